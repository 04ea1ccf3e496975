/*
 * Tests the options page print. Each test sets project options, sets up the printer, prints the
 * page and compares the recorded texts. `Lines` rebuilds the page below the header as joined lines
 * with their indentation, so the tests can check wording, order and indentation. The tests also
 * cover unknown heating and cooling types, French spacing before colons and the Hungarian mark of
 * seconds.
 */
#include <gtest/gtest.h>

#include "PrintFixture.h"
#include "model/MessageSigns.h"
#include "model/Messages.h"
#include "model/ValueText.h"
#include "print/OptionsPage.h"

namespace {

using printtest::PrintFixture;

// Each line of the page below the header: its texts joined, and the x of its first text.
std::vector<std::pair<double, std::string>> Lines(const PrintFixture& f) {
  std::vector<std::pair<double, std::string>> out;
  bool open = false;
  for (const auto& t : f.printer.texts) {
    if (t.y < 20) continue;  // the header; the page starts at 21.6 without column titles
    // A text that did not end its line is appended to the open entry, so a caption and its value
    // printed as separate texts compare as one line.
    if (!open) out.emplace_back(t.x, "");
    out.back().second += t.text;
    open = !t.endLine;
  }
  return out;
}

TEST(OptionsPage, EveryLineInItsPlace) {
  PrintFixture f;
  auto& o = f.env.prj.Options;
  o.IdCode = {' ', '1', '2', ' ', '4', 0, '9'};  // the seventh byte is not printed
  // By the expected line, each unit is 2 ms: 25 gives "50 mSec".
  o.RelayDelay = 25;
  // Indexes 0, 2 and 6 are set, which the expected lines show as Monday, Wednesday and Sunday.
  o.Workday = {1, 0, 1, 0, 0, 0, 1};
  // Half seconds per unit: 3 gives "1.5 s".
  o.LongPressDelay = 3;
  o.HeatingType = 4;
  o.CoolingType = 2;
  o.DeltaWarmCool = 5;
  o.AntiFreeze = 90;
  o.AnalogScale = 0;
  o.HumHysteresis = 7;
  o.LightHysteresis = 0;
  // Fifteen minutes per unit: 9 × 15 = 135 min, printed "02u 15m".
  f.env.prj.AlarmSetting.NoActionDelay = 9;
  print::SetupPrinter(f.run);
  print::PrintOptions(f.run);
  // The leading blank of the ID code is missing from the expected text, and so is everything from
  // the zero byte on.
  const std::vector<std::pair<double, std::string>> want = {
      {0, ""},
      {0, "Specials:"},
      {10, "ID code: '12 4'"},
      {10, "Relays delay: 50 mSec"},
      {0, ""},
      {0, "Workdays:"},
      {10, "Monday"},
      {10, "Wednesday"},
      {10, "Sunday"},
      {0, ""},
      {0, "Inputs"},
      {10, "Direct inputs: LONG press : 1.5 s"},
      {0, ""},
      {0, "Service Options"},
      {10, "Automatic start function: None"},
      {10, "No-Action Control ON/OFF: None"},
      {10, "No-Action timer: 02u 15m"},
      {0, ""},
      {0, ""},
      {0, "Sensor"},
      {10, "Type of heating system: Underfloor (cyclustime 30min)"},
      {10, "Type of cooling system (air conditioning): "},
      {0, "Air (cyclustime 15min)"},
      {10,
       "Delta Heat/Cool: 2.5 \xB0"
       "C"},
      {10,
       "Frost protection temp.: 5.0 \xB0"
       "C"},
      {10,
       "Delta-T \xB0"
       "C/10 Volt: 0.0 \xB0"
       "C"},
      {10, "Hysteresis humidity sensor: 7 %"},
      {10, "Hysteresis light sensor: 0.00 Lux"},
  };
  EXPECT_EQ(Lines(f), want);
  EXPECT_NE(f.printer.Find("Option"), nullptr);
  for (const auto& t : f.printer.texts)
    if (t.y > 20) {
      // Every text below the header is expected in 11 points.
      EXPECT_EQ(t.font.size, 11) << t.text;
    }
}

TEST(OptionsPage, NoWorkdayAndUnknownClimateTypes) {
  PrintFixture f;
  f.env.prj.Options.HeatingType = 5;
  f.env.prj.Options.CoolingType = 3;
  print::SetupPrinter(f.run);
  print::PrintOptions(f.run);
  const auto lines = Lines(f);
  // With 23 lines or more, the indexes below stay in range.
  ASSERT_GT(lines.size(), 22u);
  EXPECT_EQ(lines[5].second, "Workdays:");
  // With no workday ticked, an empty line follows the caption, so "Inputs" moves up to index 7.
  EXPECT_EQ(lines[6].second, "");
  EXPECT_EQ(lines[7].second, "Inputs");
  EXPECT_EQ(lines[2].second, "ID code: ''");
  // A heating type with no name is printed as its number.
  EXPECT_EQ(lines[17].second, "Type of heating system: 5");
  EXPECT_EQ(lines[19].second, "3");
}

// In French the printed captions set their colons with a no-break space before them, as the
// windows do; the page header's captions too.
TEST(OptionsPage, FrenchPutsANoBreakSpaceBeforeEachColon) {
  PrintFixture f;
  f.env.prj.Options.LanguageBase = 20000;
  model::FillTextTables(f.env);
  print::SetupPrinter(f.run);
  print::PrintOptions(f.run);
  const std::string sign = model::Sign(f.env, ":");
  // The sign is the language's spacing followed by the colon, so dropping its last byte leaves the
  // no-break space.
  const std::string noBreak = sign.substr(0, sign.size() - 1);
  ASSERT_FALSE(noBreak.empty());
  int colons = 0;
  for (const auto& t : f.printer.texts)
    for (size_t i = t.text.find(':'); i != std::string::npos; i = t.text.find(':', i + 1), ++colons)
      EXPECT_TRUE(t.text.substr(0, i).ends_with(noBreak)) << "\"" << t.text << "\" at " << i;
  // Without this check, a page with no colons would pass the loop without testing anything.
  EXPECT_GT(colons, 10);
}

// The long press is printed with the language's mark of seconds, as the options dialog shows it.
TEST(OptionsPage, TheLongPressTakesTheLanguagesMarkOfSeconds) {
  PrintFixture f;
  f.env.prj.Options.LanguageBase = model::lang::Hungarian;
  // Six half seconds are expected as "3<separator>0 mp".
  f.env.prj.Options.LongPressDelay = 6;
  model::FillTextTables(f.env);
  print::SetupPrinter(f.run);
  print::PrintOptions(f.run);
  int found = 0;
  for (const auto& t : f.printer.texts)
    found += t.text.ends_with("3" + std::string(1, model::DecimalSeparator(f.env)) + "0 mp");
  EXPECT_EQ(found, 1);
}

}  // namespace
