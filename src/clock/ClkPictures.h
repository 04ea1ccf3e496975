#pragma once
// The clock program's pictures, drawn rather than stored: the nine clock icons, the twelve
// toolbar pictures and the two day bands.
#include <QIcon>
#include <QPixmap>

namespace clk {

// Clock icon n (1..9): on, off, buzzer, message, audio, sensor, day, night, frost. 11 x 20 pixels.
QPixmap ClkIconPicture(int n);
// Toolbar picture k (1..12).
QIcon ClkToolbarPicture(int k);
// The band behind a day row: a workday or another day.
QColor DayBandColour(bool workday);

}  // namespace clk
