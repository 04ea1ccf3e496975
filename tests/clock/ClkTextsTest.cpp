// The words and pictures of a clock line on the calendar, and the set-up of the Edit commands.
#include "clock/ClkTexts.h"

#include <gtest/gtest.h>

#include "ClockFixtures.h"
#include "model/MessageSigns.h"
#include "model/ProjectSetup.h"
#include "model/TextTables.h"

using namespace clk;
using clocktest::At;

namespace {

// Builds the clock program's environment with model 1 and its text tables filled; the locale is
// static because env keeps only its address, which must outlive this call.
model::Env ShippedClockEnv() {
  static const platform::FixedLocale dot('.');
  model::Env env;
  env.program = model::Program::Clock;
  env.locale = &dot;
  model::SetSystemModel(env, 1);
  model::FillTextTables(env);
  return env;
}

TEST(ClkTexts, IconsFollowTheFunction) {
  struct Case {
    int16_t fnc, opt, lvl;
    int icon;
  };
  // Each row is function, option, level and the expected icon: function 65 picks its icon by
  // option alone (26, 25, 24, 3 give 7, 8, 9, 6), 51 gives 3 at level 0 and 255 alike, and 1 gives
  // 1 at level 255 but 2 at level 0, as function 0 does.
  const Case cases[] = {{65, 26, 0, 7},  {65, 25, 9, 8}, {65, 24, 0, 9}, {65, 3, 0, 6}, {66, 0, 0, 5}, {51, 0, 0, 3},
                        {51, 0, 255, 3}, {54, 0, 1, 4},  {1, 0, 255, 1}, {1, 0, 0, 2},  {0, 0, 0, 2}};
  for (const Case& c : cases) EXPECT_EQ(ClkIcon({c.fnc, c.opt, 1, c.lvl, 0}), c.icon) << c.fnc << "/" << c.opt;
  model::Env env = ShippedClockEnv();
  EXPECT_EQ(LegendText(env, 8), "Night");
  EXPECT_EQ(LegendText(env, 4), "Messages ");  // cut to 9 characters
  EXPECT_EQ(LegendText(env, 2), "Off");
}

TEST(ClkTexts, TheDetailRowNamesLevelTimeAndRepeatRule) {
  model::Env env = ShippedClockEnv();
  ClkLine daily = clocktest::Line(0, 3, 1, At(2026, 12, 14, 7, 30));
  // Line's unit 3 with count 1 reads "Every 1 Day(s)", unit 4 with count 2 reads "Every 2 Week(",
  // and unit 0 reads "Once" with its count of 5 left unsaid.
  EXPECT_EQ(DetailTextB(env, daily, At(2026, 12, 16)).substr(0, 26), " On: 07:30 Every 1 Day(s) ");
  ClkLine weekly = clocktest::Line(0, 4, 2, At(2026, 12, 14, 18, 5));
  weekly.ClkFnc.Lvl = 0;
  EXPECT_EQ(DetailTextB(env, weekly, At(2026, 12, 16)).substr(0, 25), " Off: 18:05 Every 2 Week(");
  ClkLine once = clocktest::Line(0, 0, 5, At(2026, 12, 14, 6, 0));
  std::string b = DetailTextB(env, once, At(2026, 12, 16));
  EXPECT_EQ(b.substr(0, 15), " On: 06:00 Once");
  EXPECT_EQ(b.find("Every"), std::string::npos);
  EXPECT_EQ(DeleteQuestion(env, once), "Delete On " + DetailTextA(env, once) + "?");
  // The texts follow LanguageBase only once FillTextTables runs again; the Dutch question wraps
  // the detail text rather than just prefixing it.
  env.prj.Options.LanguageBase = 10000;
  model::FillTextTables(env);
  EXPECT_EQ(DeleteQuestion(env, once), "Mag Aan " + DetailTextA(env, once) + " verwijderd worden?");
}

// The repeat word is the language's own, and French sets the colon after the level with its space.
TEST(ClkTexts, TheDetailRowInFrench) {
  model::Env env = ShippedClockEnv();
  env.prj.Options.LanguageBase = 20000;
  const std::string colon = model::Sign(env, ":");
  // The substring length of 27 below holds only while this sign is two bytes.
  ASSERT_EQ(colon.size(), 2u);
  ClkLine daily = clocktest::Line(0, 3, 1, At(2026, 12, 14, 7, 30));
  EXPECT_EQ(DetailTextB(env, daily, At(2026, 12, 16)).substr(0, 27), " Marche" + colon + " 07:30 tous les 1 ");
}

TEST(ClkTexts, ANewLineIsRelayOneOnDailyFromThisWeeksMonday) {
  ClkLine line;
  line.ClkFnc.Delay = 44;
  line.NextLink = 9;
  SetNewLineDefaults(line, 4, At(2026, 12, 16, 14, 35));  // a Wednesday
  EXPECT_EQ(line.ClkFnc, (model::FncRef{1, 0, 1, 255, 44}));
  // The date becomes Monday 14 December, the year is kept as two digits, the hour stays and the
  // minute is cleared; Delay and NextLink survive from before the call.
  EXPECT_EQ((std::array{line.Day, line.Month, line.Year, line.Hour, line.Minute}),
            (std::array<uint8_t, 5>{14, 12, 26, 14, 0}));
  EXPECT_EQ(line.Table, 4);
  EXPECT_EQ(line.RepeatUnit, kDays);
  EXPECT_EQ(line.RepeatCount, 1);
  EXPECT_EQ(line.NextLink, 9);
}

TEST(ClkTexts, FreeLinesAndTheWeekOfALine) {
  ClkLineTable lines{};
  for (int i = 0; i < 5; ++i) lines[size_t(i)].ClkFnc.Fnc = 1;
  lines[2].ClkFnc.Fnc = 0;
  EXPECT_EQ(FirstFreeLine(lines, 50), 2);
  lines[2].ClkFnc.Fnc = 1;
  EXPECT_EQ(FirstFreeLine(lines, 5), -1);
  EXPECT_EQ(FirstFreeLine(lines, 0), -1);

  // Weeks run Monday to Sunday, so 10 January 23:59 is in the week of 4 January, three on from 14
  // December; a line in a past week counts as 0.
  const clk::Moment now = At(2026, 12, 20, 23, 0);  // a Sunday
  EXPECT_EQ(WeekOffsetOf(clocktest::Line(0, 0, 0, At(2026, 12, 1, 8, 0)), now), 0);
  EXPECT_EQ(WeekOffsetOf(clocktest::Line(0, 0, 0, At(2026, 12, 14, 0, 0)), now), 0);
  EXPECT_EQ(WeekOffsetOf(clocktest::Line(0, 0, 0, At(2026, 12, 21, 0, 0)), now), 1);
  EXPECT_EQ(WeekOffsetOf(clocktest::Line(0, 0, 0, At(2027, 1, 10, 23, 59)), now), 3);
}

}  // namespace
