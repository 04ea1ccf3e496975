#pragma once
// What the calendar shows of a clock line in words and pictures: its icon, the legend, the two
// lines of its detail row, the delete question; and what the Edit commands set up: the
// defaults of a new line and the week that brings a line into view.
#include <string>

#include "clock/ClkLine.h"
#include "model/Env.h"

namespace clk {

// The clock icons, numbered as the legend shows them from left to right.
namespace clkicon {
inline constexpr int On = 1;   // a lamp, lit: a function at a level above 0
inline constexpr int Off = 2;  // a lamp, dark
inline constexpr int Buzzer = 3;
inline constexpr int Message = 4;
inline constexpr int Audio = 5;
inline constexpr int Sensor = 6;  // a sensor function of another regime
inline constexpr int Day = 7;     // the sensor regimes day, night and frost
inline constexpr int Night = 8;
inline constexpr int Frost = 9;
}  // namespace clkicon

inline constexpr int kClkIconCount = clkicon::Frost;

// The clock icon (clkicon::) of a function reference.
int ClkIcon(const model::FncRef& f);
// The legend text under clock icon n.
std::string LegendText(const model::Env& env, int n);

// Upper line of a detail row: the function type and item.
std::string DetailTextA(const model::Env& env, const ClkLine& line);
// Lower line: the level, the time and the repeat rule.
std::string DetailTextB(const model::Env& env, const ClkLine& line, const Moment& now);
// The question before a line is deleted.
std::string DeleteQuestion(const model::Env& env, const ClkLine& line);

// The first free line of 0..maxClocks-1, or -1.
int FirstFreeLine(const ClkLineTable& lines, int maxClocks);
// A new line of `table`: relay 1 on, every day, this hour on the Monday of now's week.
void SetNewLineDefaults(ClkLine& line, int table, const Moment& now);
// The week offset that shows the line: weeks from now's week to the line's, 0 for the past.
int WeekOffsetOf(const ClkLine& line, const Moment& now);

}  // namespace clk
