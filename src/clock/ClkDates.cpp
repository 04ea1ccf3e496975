/*
 * Sets the stored dates of clock lines so that each line carries a reference date near the present
 * week. Daily-table lines get SundayBeforeWeek(now); the others go through StepBackTo with their
 * repeat unit and count and the Monday of now's week. CheckDates does this for every used line
 * within the limit. MoveClk and StoreClkEdit first set the user's date and time and then normalise
 * them the same way. ClkEditControls decides which editor controls show.
 */
#include "clock/ClkDates.h"

namespace clk {
namespace {

bool DailyTable(int table) { return table == kWorkdayTable || table == kWeekendTable; }

// Day, Month and Year of `date` with the given time of day.
void SetMoment(ClkLine& line, const Moment& date, int hour, int minute) {
  SetClkDate(line, date);
  line.Hour = uint8_t(hour);
  line.Minute = uint8_t(minute);
}

}  // namespace

void CheckDates(ClkLineTable& lines, int maxClocks, const Moment& now) {
  const Moment monday = MondayOf(now);
  for (int i = 0; i < maxClocks && i < kClkLineCount; ++i) {
    ClkLine& line = lines[size_t(i)];
    if (!line.Used()) continue;
    if (line.DailyTable()) {
      SetClkDate(line, SundayBeforeWeek(now));
      continue;
    }
    SetClkDate(line, StepBackTo(ClkDate(line, now), line.RepeatUnit, line.RepeatCount, monday));
  }
}

void MoveClk(ClkLineTable& lines, int i, DragPos pos, const Moment& weekStart, const Moment& now) {
  if (i < 0 || i >= kClkLineCount) return;
  ClkLine& line = lines[size_t(i)];
  // q is clamped to 0..96. 96 would be hour 24, which becomes 23:59; q 37 gives 9:15.
  int q = pos.q < 0 ? 0 : pos.q > 96 ? 96 : pos.q;
  int hour = q / 4;
  int minute = (q - 4 * hour) * 15;
  if (hour == 24) {
    hour = 23;
    minute = 59;
  }
  if (line.DailyTable()) {
    SetMoment(line, SundayBeforeWeek(now), hour, minute);
    return;
  }
  SetMoment(line, AddDays(weekStart, pos.d), hour, minute);
  // The date and time just set are read back through ClkDate and normalised, and the result's own
  // hour and minute are stored.
  Moment t = StepBackTo(ClkDate(line, now), line.RepeatUnit, line.RepeatCount, MondayOf(now));
  SetMoment(line, t, t.hour, t.minute);
}

Moment EditedReferenceDate(const ClkEdit& e, const Moment& now) {
  if (DailyTable(e.Table)) return SundayBeforeWeek(now);
  return StepBackTo(e.Picked, e.RepeatUnit, e.RepeatCount, MondayOf(now));
}

void StoreClkEdit(ClkLine& line, const ClkEdit& e, const Moment& now) {
  line.Table = e.Table;
  line.ClkFnc.Fnc = e.Fnc.Fnc;
  line.ClkFnc.Load = e.Fnc.Load;
  line.ClkFnc.Lvl = e.Fnc.Lvl;
  line.ClkFnc.Opt = e.Fnc.Opt;
  line.RepeatCount = e.RepeatCount;
  line.RepeatUnit = e.RepeatUnit;
  SetMoment(line, EditedReferenceDate(e, now), e.Hour, e.Minute);
}

ClkEditShown ClkEditControls(int table, int unit, const std::string& countText) {
  ClkEditShown s;
  // Daily tables show none of the three control groups.
  if (DailyTable(table)) return s;
  s.repeat = true;
  s.count = unit != kOnce;
  switch (unit) {
    case kMinutes:
    case kHours: s.date = false; break;
    case kDays:
    case kWorkdays:
    // A day-based repeat hides the date only when the count text is exactly "1".
    case kWeekendDays: s.date = countText != "1"; break;
    default: s.date = true;
  }
  return s;
}

}  // namespace clk
