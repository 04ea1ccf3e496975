#pragma once
// Table 18 of the central unit, the clock table: 14n + 12 bytes for the n = MaxClocks usable
// lines. Line records of 7 bytes (hour, minute, day, month, 0, year, table), then one column of
// n bytes each for repeat unit, repeat count, function, item, option, level and chain link,
// the five chain heads and the date and time the unit may set its clock to.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "clock/ClkLine.h"
#include "model/Env.h"
#include "platform/Locale.h"

namespace clk {

inline constexpr size_t ClkImageLength(int n) { return size_t(14 * n + 12); }
inline constexpr uint8_t kChainEnd = 254;    // last line of a chain; empty chain
inline constexpr uint8_t kNotChained = 255;  // line in no chain

// n is the project's MaxClocks. Brings the dates of lines 0..n-1 up to the present (past one-time lines are freed), links
// the used lines of each clock table into a chain, and returns the image. `timeSet`: append the
// date and time of one reading of `clock`, which also serves the date normalisation.
// A line that would go (used once its date is brought up) with a value that has no place in a
// byte, or a clock table above 4, makes it refuse: one message lists those lines, nothing changes
// and nullopt comes back.
std::optional<std::vector<uint8_t>> BuildClkImage(model::Env& env, ClkLineTable& lines,
                                                  const platform::WallClock& clock, bool timeSet);

// Lines 0..count-1 as read from outside the program (a clock file, the unit's table), checked: a
// used line whose function no clock line executes, whose clock table is above 4, or whose time is
// not a real one is left out (freed), and so is one whose date is not a real one, outside the
// workday and weekend tables (the program dates those itself). One repeating in a unit above 7
// occurs once; in the workday and weekend tables, which go every day whatever the unit, its unit
// becomes days. One message names those lines and what was done.
void CheckLinesRead(model::Env& env, ClkLineTable& lines, const Moment& now, int count);

// Reads a received image into lines 0..n-1 and checks them (CheckLinesRead). Delay, the lines
// from n on and ClkModified stay. The unit leaves a table's trailing zeros out: one of 14n + 4 to
// 14n + 12 bytes, or none, is this model's. Any other length is refused with a message naming both
// lengths: false, and the lines stay as they were.
bool ReadClkImage(model::Env& env, ClkLineTable& lines, std::span<const uint8_t> received, const Moment& now);

}  // namespace clk
