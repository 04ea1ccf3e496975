#pragma once
// What the calendar shows of a clock line in words and pictures: its icon, the legend, the two
// lines of its detail row, the delete question; and what the Edit commands set up: the
// defaults of a new line and the week that brings a line into view.
#include <string>

#include "clock/ClkLine.h"
#include "model/Env.h"

namespace clk {

inline constexpr int kClkIconCount = 9;


// Picture 1..9 of the clock icons for a function reference.
int ClkIcon(const model::FncRef& f);
// The legend text under icon n (1..9).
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
