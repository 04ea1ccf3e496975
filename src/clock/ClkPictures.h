#pragma once
// The clock program's pictures, drawn rather than stored: the nine clock icons, the twelve
// toolbar pictures and the two day bands. Each picture is drawn at its first use and shared after.
#include <QIcon>
#include <QPixmap>

namespace clk {

// Clock icon n (1..9): on, off, buzzer, message, audio, sensor, day, night, frost. 11 x 20 pixels.
QPixmap ClkIconPicture(int n);
// The toolbar buttons by number, each shown with the picture of its number; table t's button is
// FirstTable + t.
namespace clktool {
inline constexpr int New = 1;
inline constexpr int Receive = 2;
inline constexpr int Send = 3;
inline constexpr int Open = 4;
inline constexpr int Save = 5;
inline constexpr int Print = 6;
inline constexpr int Separator = 7;
inline constexpr int FirstTable = 8;
inline constexpr int Last = 12;
}  // namespace clktool

// Toolbar picture k (clktool::).
QIcon ClkToolbarPicture(int k);
// The band behind a day row: a workday or another day.
QColor DayBandColour(bool workday);

}  // namespace clk
