/*
 * Checks the clock program's calendar arithmetic: month steps that clamp to a month's last day,
 * weekdays numbered Monday 1 to Sunday 7, day differences, and stepping a moment toward a limit in
 * whole intervals. All results are wall-clock values that must not change with the time zone.
 * ClkDate turns a clock line's day, month, two-digit year, hour and minute into a moment, and
 * returns now for any invalid field or index.
 */
#include "clock/ClkDateTime.h"

#include <gtest/gtest.h>

#include <string>

#include "ClockFixtures.h"
#include "clock/ClkLine.h"
#include "support/TimeZone.h"

using namespace clk;
using clocktest::At;
using clocktest::Str;

TEST(ClkDateTime, MonthStepsClampToTheLastDayAndCarryOn) {
  Moment t = At(2026, 1, 31, 8, 0);
  // January 31 plus one month clamps to February 28, and the next step starts from the 28th,
  // giving March 28, so the clamped day is not remembered.
  t = AddMonths(t, 1);
  EXPECT_EQ(Str(t), "2026-02-28 08:00:00");
  t = AddMonths(t, 1);
  EXPECT_EQ(Str(t), "2026-03-28 08:00:00");

  Moment b = At(2024, 7, 31);
  b = AddMonths(b, -1);
  EXPECT_EQ(Str(b), "2024-06-30 00:00:00");
  b = AddMonths(b, -1);
  EXPECT_EQ(Str(b), "2024-05-30 00:00:00");

  EXPECT_EQ(Str(AddMonths(At(2024, 1, 31), 1)), "2024-02-29 00:00:00");
  EXPECT_EQ(Str(AddMonths(At(2026, 11, 30), 3)), "2027-02-28 00:00:00");
  // Stepping 14 months back from February 2026 gives December 2024, crossing two year boundaries.
  EXPECT_EQ(Str(AddMonths(At(2026, 2, 15), -14)), "2024-12-15 00:00:00");
}

TEST(ClkDateTime, WeekdaysDaysBetweenAndMondays) {
  EXPECT_EQ(Weekday(At(2024, 3, 14)), 4);  // Thursday
  EXPECT_EQ(Weekday(At(2026, 12, 14)), 1);
  EXPECT_EQ(Weekday(At(2026, 12, 20)), 7);
  EXPECT_EQ(Weekday(At(1999, 12, 31)), 5);
  // DaysBetween counts calendar dates, not 24-hour spans: 23:59 to 00:01 the next day is 1. It is
  // negative when the second moment is earlier, and gives -2 here because 2024 has February 29.
  EXPECT_EQ(DaysBetween(At(2024, 3, 14, 23, 59), At(2024, 3, 15, 0, 1)), 1);
  EXPECT_EQ(DaysBetween(At(2024, 3, 1), At(2024, 2, 28, 12)), -2);
  EXPECT_EQ(DaysBetween(At(1999, 12, 31), At(2000, 3, 1)), 61);
  // MondayOf goes back to Monday at midnight, while SundayBeforeWeek keeps the time of day:
  // Tuesday 2024-06-11 09:30 gives Sunday 06-09 09:30.
  EXPECT_EQ(Str(MondayOf(At(2026, 12, 20, 17, 45))), "2026-12-14 00:00:00");
  EXPECT_EQ(Str(MondayOf(At(2026, 12, 14, 0, 0))), "2026-12-14 00:00:00");
  EXPECT_EQ(Str(SundayBeforeWeek(At(2024, 6, 11, 9, 30))), "2024-06-09 09:30:00");
}

TEST(ClkDateTime, WallClockResultsIgnoreDaylightSavingAndTheZone) {
  // Amsterdam skips 02:00..03:00 on 29 March 2026 and repeats 02:00..03:00 on 25 October 2026.
  auto results = [] {
    return std::vector<std::string>{
        Str(AddHours(At(2026, 3, 29, 1, 30), 1)),
        Str(AddMinutes(At(2026, 10, 25, 2, 30), 60)),
        Str(AddDays(At(2026, 3, 28, 8, 0), 1)),
        Str(AddWeeks(At(2026, 10, 20, 8, 0), 1)),
        std::to_string(DaysBetween(At(2026, 3, 28, 23), At(2026, 3, 30, 1))),
        Str(StepForwardTo(At(2026, 3, 20, 8, 0), kDays, 1, At(2026, 3, 30, 12, 0))),
        Str(StepBackTo(At(2026, 11, 2, 8, 0), kHours, 6, At(2026, 10, 25, 3, 0))),
    };
  };
  const std::vector<std::string> expected = {
      "2026-03-29 02:30:00", "2026-10-25 03:30:00", "2026-03-29 08:00:00", "2026-10-27 08:00:00", "2",
      "2026-03-31 08:00:00", "2026-10-25 02:00:00",
  };
  // The zone changes on each run and the list must match every time, so no result may pass through
  // local time. For example, 01:30 plus 1 hour stays 02:30 even though Amsterdam skips that hour.
  testsupport::TimeZone tz("UTC");
  for (const char* zone : {"Europe/Amsterdam", "UTC", "America/New_York"}) {
    tz.Set(zone);
    EXPECT_EQ(results(), expected) << zone;
  }
}

TEST(ClkDateTime, StepsToALimitJumpWholeIntervals) {
  // A minute line dated decades back comes up in one go, on its own rhythm.
  EXPECT_EQ(Str(StepForwardTo(At(1990, 1, 1, 8, 0), kMinutes, 7, At(2026, 12, 15, 12, 0, 30))), "2026-12-15 12:07:00");
  // StepBackTo stops at the last step at or before the limit; with 1-minute steps from 08:00 that
  // is the limit itself.
  EXPECT_EQ(Str(StepBackTo(At(2075, 1, 1, 8, 0), kMinutes, 1, At(2026, 12, 14))), "2026-12-14 00:00:00");
  // Both stop at the limit itself: it is neither earlier nor later.
  EXPECT_EQ(Str(StepForwardTo(At(2026, 12, 1, 12), kDays, 7, At(2026, 12, 15, 12))), "2026-12-15 12:00:00");
  EXPECT_EQ(Str(StepBackTo(At(2026, 12, 28, 12), kWeeks, 1, At(2026, 12, 14, 12))), "2026-12-14 12:00:00");
  // Months step one at a time from the date reached.
  EXPECT_EQ(Str(StepForwardTo(At(2026, 1, 31, 8), kMonths, 1, At(2026, 3, 15, 12))), "2026-03-28 08:00:00");
  // Steps that do not advance leave the moment alone.
  for (auto [unit, count] : {std::pair<int, int>{kDays, 0}, {8, 1}, {0, 5}}) {
    // Count 0, unit 8 and unit 0 cannot advance, and both directions return the start unchanged.
    EXPECT_EQ(Str(StepForwardTo(At(2020, 1, 1), unit, count, At(2026, 1, 1))), "2020-01-01 00:00:00");
    EXPECT_EQ(Str(StepBackTo(At(2030, 1, 1), unit, count, At(2026, 1, 1))), "2030-01-01 00:00:00");
  }
}

// Two-digit years take the century nearest to now: in both 2026 and 2031, 30 gives 2030 and 99
// gives 1999.
TEST(ClkLine, TwoDigitYearsTakeTheNearestCentury) {
  for (int current : {2026, 2031}) {
    ClkLine l = clocktest::Line(0, 0, 0, At(2000, 5, 3, 7, 5));
    Moment now = At(current, 6, 1);
    for (auto [yy, year] : {std::pair{24, 2024}, {29, 2029}, {30, 2030}, {99, 1999}}) {
      l.Year = uint8_t(yy);
      EXPECT_EQ(ClkDate(l, now).year, year) << yy << " in " << current;
    }
  }
}

TEST(ClkLine, ClkDateIsDayFirstAndFallsBackToNow) {
  const Moment now = At(2026, 12, 15, 10, 11, 12);
  ClkLine l;
  l.Day = 5;
  l.Month = 3;
  l.Year = 24;
  l.Hour = 7;
  l.Minute = 5;
  EXPECT_EQ(Str(ClkDate(l, now)), "2024-03-05 07:05:00");

  auto broken = [&](auto change) {
    ClkLine b = l;
    change(b);
    return Str(ClkDate(b, now));
  };
  // Any field out of range, including a day the month lacks such as February 31, makes ClkDate
  // return now itself.
  EXPECT_EQ(broken([](ClkLine& b) { b.Day = 0; }), Str(now));
  EXPECT_EQ(broken([](ClkLine& b) { b.Day = 31, b.Month = 2; }), Str(now));
  EXPECT_EQ(broken([](ClkLine& b) { b.Hour = 24; }), Str(now));
  EXPECT_EQ(broken([](ClkLine& b) { b.Minute = 60; }), Str(now));
  EXPECT_EQ(broken([](ClkLine& b) { b.Month = 13; }), Str(now));
  ClkLineTable lines{};
  lines[0] = l;
  // The table overload takes an index, and 100 and -1 both fall back to now.
  EXPECT_EQ(Str(ClkDate(lines, 0, now)), "2024-03-05 07:05:00");
  EXPECT_EQ(Str(ClkDate(lines, 100, now)), Str(now));
  EXPECT_EQ(Str(ClkDate(lines, -1, now)), Str(now));
}

// DatesDiffer gives 0 for equal moments and -1 whichever of the two is later, never +1.
TEST(ClkLine, DatesDifferNeverSaysLater) {
  EXPECT_EQ(DatesDiffer(At(2026, 1, 1, 8), At(2026, 1, 1, 8)), 0);
  EXPECT_EQ(DatesDiffer(At(2026, 1, 1, 8), At(2026, 1, 2, 8)), -1);
  EXPECT_EQ(DatesDiffer(At(2026, 1, 2, 8), At(2026, 1, 1, 8)), -1);
}
