#pragma once
// Keeping reference dates near the present: repeating lines are stepped back by whole repeat
// intervals to the current week's Monday, lines of the workday and weekend tables are dated
// the Sunday before it. The week calendar does this before every repaint, a drag after every
// move, and the clock-line editor when it stores a line.
#include <cstdint>
#include <string>

#include "clock/ClkLine.h"

namespace clk {

// Before a repaint: lines 0..maxClocks-1 in use get their reference dates normalised against
// the week of `now` (not the shown week). Hour and Minute stay; ClkModified is not touched.
void CheckDates(ClkLineTable& lines, int maxClocks, const Moment& now);

// A drag position: q quarter-hours after 00:00 (0..96) on day row d (0 = the shown Monday).
struct DragPos {
  int q = 0;
  int d = 0;
};
// Sets line i's time and date from a drag position in the week starting `weekStart`.
void MoveClk(ClkLineTable& lines, int i, DragPos pos, const Moment& weekStart, const Moment& now);

// What the clock-line editor confirms.
struct ClkEdit {
  uint8_t Table = 0;
  uint8_t RepeatUnit = 0;
  uint8_t RepeatCount = 1;
  model::FncRef Fnc;  // Delay is not taken over
  Moment Picked;      // the picked reference day with the time of day it was opened with
  uint8_t Hour = 0;   // the time picker
  uint8_t Minute = 0;
};
// The reference date the editor stores for `e`.
Moment EditedReferenceDate(const ClkEdit& e, const Moment& now);
// Writes the confirmed fields into the line; Delay, NextLink and ChainHead stay.
void StoreClkEdit(ClkLine& line, const ClkEdit& e, const Moment& now);

// Which of the editor's repeat and date controls show for a table, a repeat unit and the text
// of the repeat count (the time shows always). A daily repeat every single day needs no date.
struct ClkEditShown {
  bool repeat = false;  // LblRepeat, CboRepeat
  bool count = false;   // TxtRepeat, UpdRepeat
  bool date = false;    // LblDate, DatePic
};
ClkEditShown ClkEditControls(int table, int unit, const std::string& countText);

}  // namespace clk
