#include "clock/WeekView.h"

#include <gtest/gtest.h>

#include "ClockFixtures.h"
#include "clock/ClkDates.h"

using namespace clk;
using clocktest::At;
using clocktest::Line;
using clocktest::Str;

namespace {

// Thursday 17 December 2026; the current week starts on Monday 14 December.
const Moment kNow = At(2026, 12, 17, 10, 0);

class WeekViewTest : public ::testing::Test {
 protected:
  WeekContext ctx{100, {1, 1, 1, 1, 1, 0, 0}, kNow};
  ClkLineTable lines{};
  WeekView view;

  void Show(int weeksAhead = 0) { ShowWeek(view, lines, ctx, weeksAhead); }

  // Left and Top of the visible repeat markers of line i, in element order.
  std::vector<std::pair<double, double>> RepeatSpots(int i) const {
    std::vector<std::pair<double, double>> spots;
    for (const ClkMarker& m : view.KlokR)
      if (m.ClkIndex == -2 - i && m.Visible) spots.emplace_back(m.Left, m.Top);
    return spots;
  }
  // The weekdays (Monday 1) of the visible repeat markers of line i, in element order.
  std::vector<int> RepeatDays(int i) const {
    std::vector<int> weekdays;
    for (auto [left, top] : RepeatSpots(i)) weekdays.push_back(int((top + 25 - 40) / 70) + 1);
    return weekdays;
  }
  static double LeftOf(int hour, int minute) { return 20 + hour * 20 + minute / 3.0 - 5; }
  static double TopOf(int weekday) { return 40 + (weekday - 1) * 70 - 25; }
};

}  // namespace

TEST_F(WeekViewTest, HourAndMinuteRepeatsShowOnTheFirstDayOnly) {
  lines[0] = Line(kContinueTable, kHours, 2, At(2026, 12, 14, 8, 0));
  lines[1] = Line(kContinueTable, kMinutes, 15, At(2026, 12, 14, 8, 0));
  Show();
  EXPECT_EQ(Str(ClkDate(lines[0], kNow)), "2026-12-14 08:00:00");  // stepping back stops at Monday 00:00
  EXPECT_TRUE(view.Klok[0].Visible);
  EXPECT_EQ(view.Klok[0].Left, LeftOf(8, 0));
  EXPECT_EQ(view.Klok[0].Top, TopOf(1));

  std::vector<std::pair<double, double>> everyTwoHours;
  for (int h = 10; h <= 22; h += 2) everyTwoHours.emplace_back(LeftOf(h, 0), TopOf(1));
  EXPECT_EQ(RepeatSpots(0), everyTwoHours);

  auto quarters = RepeatSpots(1);
  ASSERT_EQ(quarters.size(), 25u);
  EXPECT_EQ(quarters.front(), std::pair(LeftOf(8, 15), TopOf(1)));
  EXPECT_EQ(quarters.back(), std::pair(LeftOf(14, 15), TopOf(1)));
  EXPECT_EQ(view.KlokRCount, 32);
}

TEST_F(WeekViewTest, WorkdayAndWeekendTablesRepeatDailyThroughTheDayFilter) {
  lines[0] = Line(kWorkdayTable, kOnce, 0, At(2026, 11, 3, 7, 0));  // "once" still repeats daily
  lines[1] = Line(kWorkdayTable, kMinutes, 1, At(2026, 11, 3, 9, 0));
  lines[2] = Line(kWeekendTable, kWorkdays, 1, At(2026, 11, 3, 11, 0));  // the workday test comes first
  lines[3] = Line(kWorkdayTable, kWeekendDays, 1, At(2026, 11, 3, 13, 0));
  lines[4] = Line(kWeekendTable, kDays, 0, At(2026, 11, 3, 15, 0));
  lines[5] = Line(kContinueTable, kWeekendDays, 1, At(2026, 12, 14, 0, 0));
  Show();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Str(ClkDate(lines[size_t(i)], kNow)).substr(0, 10), "2026-12-13") << i;

  EXPECT_EQ(RepeatDays(0), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(RepeatDays(1), (std::vector<int>{1}));
  EXPECT_EQ(RepeatDays(2), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(RepeatDays(3), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(RepeatDays(4), (std::vector<int>{6, 7}));
  EXPECT_EQ(RepeatDays(5), (std::vector<int>{6, 7}));  // its own moment on Monday is never filtered
  EXPECT_TRUE(view.Klok[5].Visible);
  EXPECT_FALSE(view.Klok[0].Visible);  // Sunday lies in the previous week

  Show(-1);
  EXPECT_TRUE(view.Klok[0].Visible);
  EXPECT_EQ(view.Klok[0].Top, TopOf(7));
  EXPECT_TRUE(RepeatSpots(0).empty());
}

// A day byte that is not 0 marks a workday, as the options dialog shows it: an old file's 248.
TEST_F(WeekViewTest, EveryDayByteButZeroIsAWorkday) {
  ctx.Workday = {0, 248, 32, 1, 0, 255, 2};
  lines[0] = Line(kWorkdayTable, kOnce, 0, At(2026, 11, 3, 7, 0));
  lines[1] = Line(kWeekendTable, kOnce, 0, At(2026, 11, 3, 9, 0));
  Show();
  EXPECT_EQ(RepeatDays(0), (std::vector<int>{2, 3, 4, 6, 7}));
  EXPECT_EQ(RepeatDays(1), (std::vector<int>{1, 5}));
}

TEST_F(WeekViewTest, TheLastMarkerOnASpotCarriesTheCount) {
  lines[0] = Line(kContinueTable, kOnce, 0, At(2026, 12, 15, 9, 0));
  lines[1] = Line(kSimulationTable, kOnce, 0, At(2026, 12, 15, 9, 0));
  lines[2] = Line(kContinueTable, kOnce, 0, At(2026, 12, 15, 9, 3));
  Show();
  EXPECT_EQ(view.Klok[0].ClkCount, 0);
  EXPECT_EQ(view.Klok[1].ClkCount, 2);
  EXPECT_EQ(view.Klok[2].ClkCount, 1);
  PaintAClock(view, lines, ctx, 0, kRepaintLine);
  EXPECT_EQ(view.Klok[0].ClkCount, 2);
  EXPECT_EQ(view.Klok[1].ClkCount, 0);
}

// However many lines the model holds, each shows all its moments of the week: a NUVELO full of
// daily lines, and the largest model full of minute repetitions (25 markers each).
TEST_F(WeekViewTest, EveryLineShowsEveryOccurrenceWhateverTheOthersTake) {
  ctx.MaxClocks = 50;
  for (int i = 0; i < 50; ++i)
    lines[size_t(i)] = Line(kContinueTable, kDays, 1, At(2026, 12, 14, i * 28 / 60, i * 28 % 60));
  Show();
  for (int i = 0; i < 50; ++i) {
    const size_t repeats = RepeatSpots(i).size();
    EXPECT_EQ(repeats + (view.Klok[size_t(i)].Visible ? 1 : 0), 7u) << i;
  }
  EXPECT_TRUE(view.Klok[0].Visible);  // Monday 00:00 stays its own reference moment

  ctx.MaxClocks = 100;
  for (int i = 0; i < 100; ++i)
    lines[size_t(i)] = Line(kContinueTable, kMinutes, 1, At(2026, 12, 14, i % 24, i / 24 * 10));
  Show();
  for (int i = 0; i < 100; ++i) EXPECT_EQ(RepeatSpots(i).size(), 25u) << i;
  EXPECT_EQ(view.KlokRCount, 2500);
  EXPECT_EQ(RepeatSpots(99).back(), std::pair(LeftOf(4, 5), TopOf(1)));  // 03:40 + 25 minutes
  // A line dragged once the week holds all these keeps its markers and takes new ones.
  lines[99].RepeatCount = 2;
  PaintAClock(view, lines, ctx, 99, kDragMove);
  EXPECT_EQ(RepeatSpots(99).size(), 25u);
  EXPECT_EQ(RepeatSpots(99).back(), std::pair(LeftOf(4, 30), TopOf(1)));
  EXPECT_EQ(view.KlokRCount, 2500);
  EXPECT_FALSE(view.KlokR[0].Visible);  // element 0 is never used
}

TEST_F(WeekViewTest, RepaintingALineReusesItsMarkersAndFreesTheRest) {
  lines[0] = Line(kContinueTable, kHours, 2, At(2026, 12, 14, 8, 0));
  lines[1] = Line(kContinueTable, kHours, 4, At(2026, 12, 14, 0, 0));
  Show();
  ASSERT_EQ(RepeatSpots(0).size(), 7u);
  ASSERT_EQ(view.KlokRCount, 7 + 5);
  // Dropped at 18:00 the line steps back to Monday 00:00 on its two-hour rhythm: it keeps its
  // seven markers and takes four free ones after those of line 1.
  MoveClk(lines, 0, {72, 0}, view.WeekStart, kNow);
  EXPECT_EQ(Str(ClkDate(lines[0], kNow)), "2026-12-14 00:00:00");
  PaintAClock(view, lines, ctx, 0, kDragMove);
  std::vector<std::pair<double, double>> everyTwoHours;
  for (int h = 2; h <= 22; h += 2) everyTwoHours.emplace_back(LeftOf(h, 0), TopOf(1));
  EXPECT_EQ(RepeatSpots(0), everyTwoHours);
  EXPECT_EQ(view.KlokR[7].ClkIndex, -2);
  EXPECT_EQ(view.KlokR[8].ClkIndex, -3);
  EXPECT_EQ(view.KlokR[13].ClkIndex, -2);
  EXPECT_EQ(view.KlokRCount, 11 + 5);

  lines[0].RepeatUnit = kOnce;
  PaintAClock(view, lines, ctx, 0, kRepaintLine);
  EXPECT_TRUE(RepeatSpots(0).empty());
  EXPECT_EQ(view.KlokR[1].ClkIndex, -1);
  EXPECT_EQ(view.KlokRCount, 5);
  EXPECT_EQ(RepeatSpots(1).size(), 5u);
}

TEST_F(WeekViewTest, StepsThatDoNotAdvanceShowNoRepetition) {
  lines[0] = Line(kContinueTable, kDays, 0, At(2026, 12, 16, 8, 0));
  lines[1] = Line(kSpecialTable, 9, 5, At(2026, 12, 16, 9, 0));
  lines[2] = Line(kContinueTable, kMinutes, 0, At(1977, 1, 1, 8, 0));
  lines[3] = Line(kWorkdayTable, kDays, 0, At(2026, 12, 16, 10, 0));   // repeats daily all the same
  lines[4] = Line(kContinueTable, kMinutes, 1, At(1977, 1, 1, 8, 0));  // decades of minutes before the week
  Show();
  EXPECT_TRUE(RepeatSpots(0).empty());
  EXPECT_TRUE(RepeatSpots(1).empty());
  EXPECT_TRUE(RepeatSpots(2).empty());
  EXPECT_EQ(RepeatSpots(3).size(), 5u);
  auto minutes = RepeatSpots(4);
  ASSERT_EQ(minutes.size(), 25u);
  EXPECT_EQ(minutes.front(), std::pair(LeftOf(0, 0), TopOf(1)));
  EXPECT_TRUE(view.Klok[0].Visible);
  EXPECT_TRUE(view.Klok[1].Visible);
  EXPECT_EQ(Str(ClkDate(lines[0], kNow)), "2026-12-16 08:00:00");
  EXPECT_EQ(CheckCoord(view, lines, ctx, LeftOf(8, 0) + 5, TopOf(4) + 25), 0);
  EXPECT_EQ(CheckCoord(view, lines, ctx, LeftOf(8, 0) + 5, TopOf(3) + 25), 1);
}

// Nor is a line of a table whose filter is released, when it is repainted alone (the selection
// moving away from it): what a press cannot find is not drawn.
TEST_F(WeekViewTest, LinesOfAnUnknownOrHiddenTableAreNeitherShownNorHit) {
  lines[0] = Line(7, kHours, 1, At(2026, 12, 15, 8, 0));
  lines[1] = Line(kContinueTable, kHours, 1, At(2026, 12, 15, 8, 0));
  view.TableShown[0] = false;
  Show();
  EXPECT_FALSE(view.Klok[0].Visible);
  EXPECT_FALSE(view.Klok[1].Visible);
  EXPECT_EQ(view.KlokRCount, 0);
  EXPECT_EQ(CheckCoord(view, lines, ctx, LeftOf(8, 0) + 5, TopOf(2) + 25), 0);
  for (int i : {0, 1}) {
    PaintAClock(view, lines, ctx, i, kRepaintLine);
    EXPECT_FALSE(view.Klok[size_t(i)].Visible) << i;
    EXPECT_TRUE(RepeatSpots(i).empty()) << i;
  }
}

TEST_F(WeekViewTest, CheckCoordReachesFiveAndTwentyFivePixels) {
  lines[3] = Line(kContinueTable, kOnce, 0, At(2026, 12, 16, 6, 30));
  Show();
  const ClkMarker& m = view.Klok[3];
  EXPECT_EQ(CheckCoord(view, lines, ctx, m.Left, m.Top), 1);  // the top-left corner of its marker
  EXPECT_EQ(view.SpotList[0], 4);
  EXPECT_EQ(CheckCoord(view, lines, ctx, m.Left + 10, m.Top + 50), 1);
  EXPECT_EQ(CheckCoord(view, lines, ctx, m.Left - 0.5, m.Top), 0);
  EXPECT_EQ(view.SpotList[0], 0);
  EXPECT_EQ(CheckCoord(view, lines, ctx, m.Left, m.Top + 50.5), 0);
}

// A point finds the lines drawn there and no other: every corner and the tip of every marker of a
// week of all kinds of lines finds exactly the lines with a visible marker over that point, in
// line order. The moments the drawing leaves out (minutes beyond the 25th, minutes and hours after
// the first day, the days a filter hides) are found by no press.
TEST_F(WeekViewTest, CheckCoordFindsTheLinesDrawnAtThePointAndNoOther) {
  lines[0] = Line(kContinueTable, kHours, 1, At(2026, 12, 14, 0, 33));  // Monday only, at every xx:33
  lines[1] = Line(kContinueTable, kDays, 1, At(2026, 12, 14, 11, 33));
  lines[2] = Line(kContinueTable, kMinutes, 15, At(2026, 12, 14, 8, 0));  // 25 markers, to 14:15
  lines[3] = Line(kSpecialTable, kMinutes, 30, At(2026, 12, 15, 14, 0));  // from Tuesday on
  lines[4] = Line(kWorkdayTable, kHours, 3, At(2026, 12, 13, 11, 33));    // one marker, on Monday
  lines[5] = Line(kWeekendTable, kDays, 1, At(2026, 12, 13, 8, 0));
  lines[6] = Line(kContinueTable, kWorkdays, 1, At(2026, 12, 14, 15, 0));
  lines[7] = Line(kSimulationTable, kWeekendDays, 2, At(2026, 12, 14, 8, 0));
  lines[8] = Line(kContinueTable, kWeeks, 1, At(2026, 12, 2, 11, 33));
  lines[9] = Line(kContinueTable, kOnce, 0, At(2026, 12, 15, 11, 33));
  lines[10] = Line(kSpecialTable, kDays, 0, At(2026, 12, 16, 9, 0));
  lines[11] = Line(kSimulationTable, kHours, 5, At(2026, 12, 14, 22, 0));
  Show();

  std::vector<std::pair<double, double>> points;
  auto addCorners = [&](const ClkMarker& m) {
    if (m.Visible) points.insert(points.end(), {{m.Left, m.Top}, {m.Left + 10, m.Top + 50}, {m.Left + 5, m.Top + 25}});
  };
  for (const ClkMarker& m : view.Klok) addCorners(m);
  for (const ClkMarker& m : view.KlokR) addCorners(m);
  // The moments left out: Tuesday 11:33 of the hourly lines, 15:30 of the minutes, Sunday 08:00.
  points.insert(
      points.end(),
      {{LeftOf(11, 33) + 5, TopOf(2) + 25}, {LeftOf(15, 30) + 5, TopOf(1) + 25}, {LeftOf(8, 0) + 5, TopOf(7) + 25}});
  ASSERT_GT(points.size(), 100u);
  for (auto [x, y] : points) {
    std::vector<int16_t> want;
    for (int i = 0; i < 12; ++i) {
      bool over = false;
      auto covers = [&](const ClkMarker& m) {
        const bool mine = m.ClkIndex == i || m.ClkIndex == -2 - i;
        over = over || (mine && m.Visible && x >= m.Left && x <= m.Left + 10 && y >= m.Top && y <= m.Top + 50);
      };
      covers(view.Klok[size_t(i)]);
      for (const ClkMarker& m : view.KlokR) covers(m);
      if (over) want.push_back(int16_t(i + 1));
    }
    const int n = CheckCoord(view, lines, ctx, x, y);
    EXPECT_EQ(std::vector<int16_t>(view.SpotList.begin(), view.SpotList.begin() + n), want) << x << ", " << y;
  }
}

// Every line at a spot is found, however many share it: each gets its tab.
TEST_F(WeekViewTest, CheckCoordFindsEveryLineAtTheSpot) {
  for (int n : {12, kClkLineCount}) {
    lines = {};
    for (int i = 0; i < n; ++i)
      lines[size_t(kClkLineCount - n + i)] = Line(i % 2 ? kContinueTable : kSpecialTable, kOnce, 0,
                                                  At(2026, 12, 18, 12, 0));
    Show();
    ASSERT_EQ(CheckCoord(view, lines, ctx, LeftOf(12, 0) + 5, TopOf(5) + 25), n);
    for (int i = 0; i < n; ++i) EXPECT_EQ(view.SpotList[size_t(i)], kClkLineCount - n + i + 1) << i;
  }
}

TEST(CheckDates, RepeatingLinesComeBackToTheCurrentMonday) {
  struct Case {
    ClkLine line;
    std::string after;
  };
  const Case cases[] = {
      {Line(kContinueTable, kWeeks, 1, At(2027, 1, 6, 10, 0)), "2026-12-09 10:00:00"},
      {Line(kContinueTable, kDays, 1, At(2026, 12, 14, 0, 0)), "2026-12-14 00:00:00"},
      {Line(kContinueTable, kDays, 1, At(2026, 12, 14, 0, 1)), "2026-12-13 00:01:00"},
      {Line(kSimulationTable, kMonths, 1, At(2027, 3, 31, 6, 0)), "2026-11-28 06:00:00"},
      {Line(kContinueTable, kWeeks, 1, At(2026, 8, 5, 10, 0)), "2026-08-05 10:00:00"},
      {Line(kContinueTable, kOnce, 0, At(2027, 6, 1, 10, 0)), "2027-06-01 10:00:00"},
      // Minutes and hours move only the date; the time of day stays.
      {Line(kContinueTable, kHours, 5, At(2026, 12, 21, 10, 0)), "2026-12-13 10:00:00"},
      {Line(kWeekendTable, kWeeks, 3, At(2027, 6, 1, 10, 0)), "2026-12-13 10:00:00"},
      {Line(kWorkdayTable, kOnce, 0, At(2020, 6, 1, 7, 45)), "2026-12-13 07:45:00"},
  };
  ClkLineTable lines{};
  for (size_t i = 0; i < std::size(cases); ++i) lines[i] = cases[i].line;
  lines[60] = Line(kContinueTable, kWeeks, 1, At(2027, 1, 6, 10, 0));  // beyond MaxClocks
  lines[20] = Line(kContinueTable, kWeeks, 1, At(2027, 1, 6, 10, 0));
  lines[20].ClkFnc.Fnc = 0;
  CheckDates(lines, 50, kNow);
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(Str(ClkDate(lines[i], kNow)), cases[i].after) << i;
  EXPECT_EQ(Str(ClkDate(lines[60], kNow)), "2027-01-06 10:00:00");
  EXPECT_EQ(Str(ClkDate(lines[20], kNow)), "2027-01-06 10:00:00");
}

TEST(MoveClk, DragPositionsRoundToQuarterHours) {
  const GridGeometry geo;
  auto q = [&](double x) { return DragPosition(geo, 520, x, 100)->q; };
  EXPECT_EQ(q(20 + 35), 7);
  EXPECT_EQ(q(20 + 37), 7);
  EXPECT_EQ(q(20 + 38), 8);
  EXPECT_EQ(q(20 + 37.5), 8);  // halves go to the even step
  EXPECT_EQ(q(20 + 42.5), 8);
  EXPECT_EQ(q(539), 96);
  EXPECT_EQ(q(1), 0);
  EXPECT_FALSE(DragPosition(geo, 520, 0, 100));
  EXPECT_FALSE(DragPosition(geo, 520, 540, 100));
  EXPECT_FALSE(DragPosition(geo, 520, 100, 15));
  EXPECT_FALSE(DragPosition(geo, 520, 100, 40 + 420 + 25));
  EXPECT_EQ(DragPosition(geo, 520, 100, 16)->d, 0);
  EXPECT_EQ(DragPosition(geo, 520, 100, 40 + 3.5 * 70)->d, 4);
  EXPECT_EQ(DragPosition(geo, 520, 100, 484)->d, 6);
}

TEST(MoveClk, ADroppedLineKeepsItsRhythmBeforeTheCurrentWeek) {
  const Moment nextNextWeek = At(2026, 12, 28);
  struct Case {
    ClkLine line;
    DragPos pos;
    std::string after;
  };
  const Case cases[] = {
      {Line(kWorkdayTable, kDays, 1, At(2026, 12, 15, 8)), {41, 3}, "2026-12-13 10:15:00"},
      {Line(kContinueTable, kWeeks, 1, At(2026, 12, 15, 8)), {40, 2}, "2026-12-09 10:00:00"},
      {Line(kContinueTable, kOnce, 0, At(2026, 12, 15, 8)), {40, 2}, "2026-12-30 10:00:00"},
      {Line(kContinueTable, kDays, 0, At(2026, 12, 15, 8)), {40, 2}, "2026-12-30 10:00:00"},
      {Line(kContinueTable, kHours, 5, At(2026, 12, 15, 8)), {40, 0}, "2026-12-13 20:00:00"},
      {Line(kContinueTable, kOnce, 0, At(2026, 12, 15, 8)), {96, 6}, "2027-01-03 23:59:00"},
      {Line(kContinueTable, kOnce, 0, At(2026, 12, 15, 8)), {0, 0}, "2026-12-28 00:00:00"},
  };
  for (const Case& c : cases) {
    ClkLineTable lines{};
    lines[5] = c.line;
    MoveClk(lines, 5, c.pos, nextNextWeek, kNow);
    EXPECT_EQ(Str(ClkDate(lines[5], kNow)), c.after) << int(c.line.RepeatUnit);
  }
}

TEST(ClkEdit, OkStepsThePickedDateBackToTheWeekOfToday) {
  struct Case {
    Moment today;
    ClkEdit edit;
    std::string stored;
  };
  auto edit = [](int table, int unit, int count, Moment picked) {
    ClkEdit e;
    e.Table = uint8_t(table);
    e.RepeatUnit = uint8_t(unit);
    e.RepeatCount = uint8_t(count);
    e.Fnc = {1, 0, 4, 255, 0};
    e.Picked = picked;
    e.Hour = 19;
    e.Minute = 45;
    return e;
  };
  const Case cases[] = {
      {At(2024, 3, 14, 11), edit(kContinueTable, kWeeks, 2, At(2024, 3, 20, 8)), "2024-03-06 19:45:00"},
      {At(2024, 6, 11, 11), edit(kSpecialTable, kMonths, 1, At(2024, 7, 31, 0)), "2024-05-30 19:45:00"},
      {At(2024, 6, 11, 11), edit(kContinueTable, kDays, 1, At(2024, 6, 10, 0)), "2024-06-10 19:45:00"},
      {At(2024, 6, 11, 11), edit(kContinueTable, kDays, 1, At(2024, 6, 10, 8)), "2024-06-09 19:45:00"},
      {At(2024, 6, 11, 11), edit(kContinueTable, kMinutes, 50, At(2024, 6, 10, 0, 30)), "2024-06-09 19:45:00"},
      {At(2024, 6, 11, 11), edit(kContinueTable, kOnce, 1, At(2024, 1, 2, 8)), "2024-01-02 19:45:00"},
      {At(2024, 6, 11, 11), edit(kContinueTable, kOnce, 1, At(2024, 9, 2, 8)), "2024-09-02 19:45:00"},
      {At(2024, 6, 11, 11), edit(kWorkdayTable, kWeeks, 1, At(2024, 9, 2, 8)), "2024-06-09 19:45:00"},
      {At(2024, 6, 16, 11), edit(kWeekendTable, kOnce, 1, At(2024, 1, 2, 8)), "2024-06-09 19:45:00"},
  };
  for (const Case& c : cases) {
    ClkLine line;
    line.ClkFnc.Delay = 77;
    line.NextLink = 5;
    line.ChainHead = 6;
    StoreClkEdit(line, c.edit, c.today);
    EXPECT_EQ(Str(ClkDate(line, c.today)), c.stored) << Str(c.edit.Picked);
    EXPECT_EQ(line.ClkFnc, (model::FncRef{1, 0, 4, 255, 77}));
    EXPECT_EQ(line.NextLink, 5);
    EXPECT_EQ(line.ChainHead, 6);
    EXPECT_EQ(line.Table, c.edit.Table);
    EXPECT_EQ(line.RepeatUnit, c.edit.RepeatUnit);
    EXPECT_EQ(line.RepeatCount, c.edit.RepeatCount);
  }
}

TEST(ClkEdit, TheRepeatAndDateControlsShowByTableUnitAndCountText) {
  struct Case {
    int table, unit;
    const char* count;
    bool repeat, countShown, date;
  };
  const Case cases[] = {
      {kWorkdayTable, kWeeks, "2", false, false, false},
      {kWeekendTable, kOnce, "1", false, false, false},
      {kContinueTable, kOnce, "1", true, false, true},
      {kSimulationTable, kMinutes, "5", true, true, false},
      {kSpecialTable, kHours, "1", true, true, false},
      {kContinueTable, kDays, "1", true, true, false},
      {kContinueTable, kWorkdays, "2", true, true, true},
      {kContinueTable, kWeekendDays, "01", true, true, true},  // only the text "1" itself hides it
      {kContinueTable, kWeeks, "1", true, true, true},
      {kContinueTable, kMonths, "1", true, true, true},
  };
  for (const Case& c : cases) {
    ClkEditShown s = ClkEditControls(c.table, c.unit, c.count);
    EXPECT_EQ(s.repeat, c.repeat) << c.table << " " << c.unit;
    EXPECT_EQ(s.count, c.countShown) << c.table << " " << c.unit;
    EXPECT_EQ(s.date, c.date) << c.table << " " << c.unit << " " << c.count;
  }
}

TEST(ClkTimeX, RoundsTheTimeToAPixelWithHalvesToEven) {
  auto x = [](const GridGeometry& geo, int hour, int minute) {
    ClkLine l;
    l.Hour = uint8_t(hour);
    l.Minute = uint8_t(minute);
    return ClkTimeX(l, geo);
  };
  const GridGeometry design;
  EXPECT_EQ(x(design, 0, 0), 20);
  EXPECT_EQ(x(design, 6, 30), 150);
  EXPECT_EQ(x(design, 23, 59), 500);
  const GridGeometry wide = GridGeometry::ForSize(780, 504);  // 1.5 times as wide: 2 minutes a pixel
  EXPECT_EQ(wide.MinutesPerPixel, 2);
  EXPECT_EQ(x(wide, 0, 1), 30);  // 30.5
  EXPECT_EQ(x(wide, 0, 3), 32);  // 31.5
  EXPECT_EQ(x(wide, 1, 0), 60);
}
