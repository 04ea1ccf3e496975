/*
 * Table-driven checks of ParseValueField and StepValueField, which read what a user typed into a
 * value field, turn it into the raw value held in the field's tag, and rewrite the field's text
 * from that raw value. Each case puts typed text and a starting tag into a MemoryField and passes
 * a range in display units. It then compares the tag, the text and the returned flag afterwards.
 * Level fields carry a sub-kind in the tag's high byte, which parsing and stepping leave in place
 * in every case shown. The range arguments are references that come back converted to raw units,
 * which BoundsComeBackInRawUnits checks on its own.
 */
#include "model/ValueFields.h"

#include <gtest/gtest.h>

#include "TestTexts.h"
#include "messages/MessageIds.h"
#include "model/ValueText.h"
#include "support/MemoryControls.h"

using namespace model;
using modeltest::MakeShippedEnv;
using testsupport::MemoryField;

namespace {

// Unit suffix that every expected temperature text ends in, written as two literals so the hex
// escape cannot run on into the letter after it.
const std::string kDegrees =
    " \xB0"
    "C";

// What the user typed into a field (or "" with the tag holding a stored value), the range the
// caller passes, and what the field then holds.
struct ParseCase {
  // Value kind as ParseValueField takes it; kind 3 is a level whose sub-kind sits in the tag's
  // high byte.
  int kind;
  // Starting raw value; when typed is empty, the field's text is rebuilt from this stored value.
  int32_t tag;
  const char* typed;
  double min, max;
  // tagAfter is the raw value the field should end with, textAfter its rewritten text, and clamped
  // the expected return, which is true in every row here whose typed text is empty.
  int32_t tagAfter;
  std::string textAfter;
  bool clamped;
};

// The range is copied because ParseValueField overwrites min and max with raw bounds; each failure
// message names the kind and the typed text so the failing table row can be found.
void CheckParse(const Env& env, const ParseCase& c) {
  MemoryField field(c.typed, c.tag);
  double min = c.min, max = c.max;
  const bool result = ParseValueField(env, field, c.kind, min, max);
  EXPECT_EQ(field.Tag(), c.tagAfter) << c.kind << " \"" << c.typed << "\"";
  EXPECT_EQ(field.Text(), c.textAfter) << c.kind << " \"" << c.typed << "\"";
  EXPECT_EQ(result, c.clamped) << c.kind << " \"" << c.typed << "\"";
}

// A level field's tag: its sub-kind in the high byte.
constexpr int32_t Level(int sub, int raw = 0) { return sub * 256 + raw; }

}  // namespace

// Positions are 1-based with 0 for not found, so "u" in "02u 30m" is at 3 and "30m" at 5; the
// match is case-sensitive, an empty needle matches at 1, and an empty haystack gives 0.
TEST(FindSubstring, OneBasedAndCaseSensitive) {
  EXPECT_EQ(FindSubstring("u", "02u 30m"), 3);
  EXPECT_EQ(FindSubstring("U", "02u 30m"), 0);
  EXPECT_EQ(FindSubstring("u", ""), 0);
  EXPECT_EQ(FindSubstring("", "abc"), 1);
  EXPECT_EQ(FindSubstring("30m", "02u 30m"), 5);
}

// Temperature raw values count half degrees from -40, so 21.5 gives (21.5 + 40) * 2 = 123 and 30
// gives 140. Half seconds double the seconds (1.5 s is 3), kind 2 halves milliseconds (40 mSec is
// 20), and kind 11 divides them by 40 (200 mSec is 5). A value outside the range comes back as the
// nearer end, with the flag set.
TEST(ParseValueField, TemperatureHalfSecondsAndMilliseconds) {
  // clang-format off
  const ParseCase cases[] = {
      {1, 0, "21.5", 0, 30, 123, "21.5" + kDegrees, false},
      {1, 0, "21,5 \xB0" "C", 0, 30, 123, "21.5" + kDegrees, false},
      {1, 0, "35", 0, 30, 140, "30.0" + kDegrees, true},
      // Below the range in degrees: the minimum, not a wrapped byte.
      {1, 0, "-50", 0, 30, 80, "0.0" + kDegrees, true},
      {1, 0, "-50", -40, 30, 0, "-40.0" + kDegrees, true},
      {1, 0, "-3", -5, 5, 74, "-3.0" + kDegrees, false},
      {1, Level(3, 0), "20", 0, 50, Level(3, 120), "20.0" + kDegrees, false},  // sub-kind kept
      {1, Level(3, 121), "", 0, 50, Level(3, 121), "20.5" + kDegrees, true},
      {6, 0, "1.5", 1, 5, 3, "1.5 s", false},
      {6, 0, "1,5 s", 1, 5, 3, "1.5 s", false},
      {6, 0, "0", 1.5, 3, 3, "1.5 s", true},
      {2, 0, "40 mSec", 24, 500, 20, "40 mSec", false},
      {2, 0, "1000", 24, 500, 250, "500 mSec", true},
      {11, 0, "200", 0, 600, 5, "200 mSec", false},
      {11, 0, "-40", 0, 600, 0, "0 mSec", true},
  };
  // clang-format on
  const Env env = MakeShippedEnv();
  for (const ParseCase& c : cases) CheckParse(env, c);
}

// Kind 4 also takes the words on and off (100 and 0 seconds), and falls back to the minimum for
// text without a number. Kind 7 counts quarter hours, so "02u 30m" is 2 * 4 + 2 = 10, "10u 45m" is
// 43, and a bare number is whole hours. Kind 8 maps lux onto a non-linear raw scale, where 99 Lux
// is raw 80 and the top raw value 239 shows as 944060 Lux.
TEST(ParseValueField, SecondsQuarterHoursLuxPercentAndPlainNumbers) {
  const ParseCase cases[] = {
      {4, 40, "", 0, 250, 40, "40 Sec", true},
      {4, 0, "on", 0, 250, 100, "100 Sec", false},
      {4, 0, "OFF ", 0, 250, 0, "0 Sec", false},
      {4, 0, "300", 0, 250, 250, "250 Sec", true},
      {4, 0, "abc", 5, 250, 5, "5 Sec", true},
      {5, 0, "90", 0, 7200, 90, "90 Sec", false},
      {7, 0, "2", 0, 250, 8, "02u 00m", false},
      {7, 0, "02u 30m", 0, 250, 10, "02u 30m", false},
      {7, 0, "2U30", 0, 250, 10, "02u 30m", false},
      {7, 0, "10u 45m", 0, 250, 43, "10u 45m", false},
      {7, 0, "2u", 0, 250, 8, "02u 00m", false},
      {7, 0, "70", 0, 250, 250, "62u 30m", true},
      {8, 0, "0", 0, 239, 0, "0.00 Lux", false},
      {8, 0, "99", 0, 239, 80, "99 Lux", false},
      {8, 0, "-5", 0, 239, 0, "0.00 Lux", true},
      {8, 0, "2000000", 0, 239, 239, "944060 Lux", true},
      {9, Level(2, 0), "50", 1, 25, Level(2, 25), "25 %", true},
      {10, 0, "7", 1, 25, 7, "7", false},
  };
  // A percent level clamps to the passed range (50 becomes 25) and keeps its sub-kind byte; kind
  // 10 shows the plain number.
  const Env env = MakeShippedEnv();
  for (const ParseCase& c : cases) CheckParse(env, c);
}

TEST(ParseValueField, Levels) {
  const ParseCase cases[] = {
      // Switch: Off below 50, On up to 104, Uncoupled above, where Max 105 allows it.
      {3, Level(1), "49", 0, 105, Level(1, 0), "Off", false},
      {3, Level(1), "50", 0, 105, Level(1, 255), "On", false},
      {3, Level(1), "105", 0, 105, Level(1, 3), "Uncoupled", false},
      {3, Level(1), "uncoupled", 0, 105, Level(1, 3), "Uncoupled", false},
      {3, Level(1), "105", 0, 100, Level(1, 255), "On", true},
      {3, Level(1), "Uncoupled", 0, 100, Level(1, 255), "On", true},
      {3, Level(1, 100), "", 0, 100, Level(1, 100), "????", true},
      // Dimming: percent, On at 100, more than the field allows is its maximum.
      {3, Level(2), "50", 0, 100, Level(2, 127), "50 %", false},
      {3, Level(2), "102", 0, 100, Level(2, 255), "On", false},
      {3, Level(2), "300", 0, 100, Level(2, 255), "On", true},
      {3, Level(2), "-20", 0, 100, Level(2, 0), "Off", true},
      {3, Level(2), "Uncoupled", 0, 105, Level(2, 3), "Uncoupled", false},
      {3, Level(6), "35 %", 0, 100, Level(6, 89), "35 %", false},
      // Counts: beeps, buttons, button simulation.
      {3, Level(51), "7", 0, 100, Level(51, 7), "7", false},
      {3, Level(51), "200", 0, 100, Level(51, 100), "100", true},
      {3, Level(44), "12", 0, 100, Level(44, 9), "9", true},
      {3, Level(52), "0", 0, 100, Level(52, 1), "1", true},
      {3, Level(52), "9", 0, 100, Level(52, 8), "8", true},
      // Motor UP/DOWN and the other on/off levels.
      {3, Level(55), "30", 0, 100, Level(55, 0), "Down", false},
      {3, Level(55), "up", 0, 100, Level(55, 255), "Up", false},
      {3, Level(8), "70", 0, 100, Level(8, 255), "On", false},
      {3, Level(8, 7), "", 0, 100, Level(8, 7), "????", true},
  };
  const Env env = MakeShippedEnv();
  for (const ParseCase& c : cases) CheckParse(env, c);
}

// Only the bounds written back are checked. 0 to 30 degrees become 80 to 140, and 24 to 500 mSec
// become 12 to 250. Level sub-kinds set raw limits of their own, such as 1 to 8 for sub-kind 52
// and 0 to 256 for a switch allowed to reach Uncoupled.
TEST(ParseValueField, BoundsComeBackInRawUnits) {
  const Env env = MakeShippedEnv();
  struct Case {
    int kind;
    int32_t tag;
    double min, max, rawMin, rawMax;
  };
  const Case cases[] = {
      {1, 0, 0, 30, 80, 140},        {2, 0, 24, 500, 12, 250},       {6, 0, 1.5, 127.5, 3, 255},
      {11, 0, 0, 600, 0, 15},        {4, 0, 0, 250, 0, 250},         {3, Level(1), 0, 105, 0, 256},
      {3, Level(2), 0, 100, 0, 255}, {3, Level(51), 0, 100, 0, 100}, {3, Level(52), 0, 100, 1, 8},
  };
  for (const Case& c : cases) {
    // Empty text keeps the case about the bounds; the return value and the field's contents are
    // not looked at.
    MemoryField field("", c.tag);
    double min = c.min, max = c.max;
    ParseValueField(env, field, c.kind, min, max);
    EXPECT_EQ(min, c.rawMin) << c.kind;
    EXPECT_EQ(max, c.rawMax) << c.kind;
  }
}

TEST(ParseValueField, WordsAndDecimalsOfTheUsersLanguageAndLocale) {
  Env env = MakeShippedEnv();
  // With a comma locale the comma is both accepted and written back, and a typed point is still
  // read as the decimal mark.
  const platform::FixedLocale comma(',');
  env.locale = &comma;
  CheckParse(env, {1, 0, "21,5", 0, 30, 123, "21,5" + kDegrees, false});
  CheckParse(env, {6, 0, "1.5", 1, 5, 3, "1,5 s", false});

  // Typed words are compared in capitals of the code page: a Russian "Вкл" typed in small letters.
  const auto catalog = MessageCatalog::FromFiles({"@base 30000\n402\t\xD0\x92\xD0\xBA\xD0\xBB\n"},
                                                 Program::Configuration);
  // The catalog holds only message 402 under base 30000, so the typed word is compared with that
  // entry, and the expected seconds unit is looked up in the same catalog through GetMsg.
  Env ru = MakeShippedEnv();
  ru.messages = &catalog;
  ru.codePage = platform::CodePage::Cp1251;
  ru.prj.Options.LanguageBase = 30000;
  CheckParse(ru, {4, 0, "\xE2\xEA\xEB", 0, 250, 100, "100 " + GetMsg(ru, msg::Seconds), false});

  // The units and the hours mark of the language; "u" still marks the hours.
  Env de = MakeShippedEnv();
  // German writes h and min, and "2 H 45" still reads as 2 * 4 + 45 / 15 = 11 quarter hours.
  de.prj.Options.LanguageBase = lang::German;
  CheckParse(de, {7, 0, "02h 30min", 0, 250, 10, "02h 30min", false});
  CheckParse(de, {7, 0, "2u30", 0, 250, 10, "02h 30min", false});
  CheckParse(de, {7, 0, "2 H 45", 0, 250, 11, "02h 45min", false});
  CheckParse(de, {4, 0, "12 s", 0, 250, 12, "12 s", false});
  CheckParse(de, {11, 0, "200", 0, 600, 5, "200 ms", false});
  Env hu = MakeShippedEnv();
  // Hungarian changes the units, but the default locale still writes a point, so "1,5 mp" comes
  // back as "1.5 mp".
  hu.prj.Options.LanguageBase = lang::Hungarian;
  CheckParse(hu, {6, 0, "1,5 mp", 1, 5, 3, "1.5 mp", false});
  CheckParse(hu, {7, 0, "03\xF3 15p", 0, 250, 13, "03\xF3 15p", false});  // ó in the western page
}

// StepValueField is called repeatedly on one field and each resulting text is recorded; stepping
// past the top or bottom state repeats that state.
TEST(StepValueField, LevelsStepThroughTheirStates) {
  const Env env = MakeShippedEnv();
  // Each step starts from the state before it; Max 105 lets the field reach "Uncoupled".
  struct Case {
    int32_t tag;
    double max;
    bool up;
    std::vector<std::string> texts;
  };
  // Dimming moves in 5 % steps, so raw 242 (95 %) goes up to On, and raw 3 (Uncoupled) goes down
  // to On, then 95 % and 90 %. Counts stop at their limits: 100 for sub-kind 51, 9 for 44 and 1
  // for 52.
  const Case cases[] = {
      {Level(1, 0), 105, true, {"On", "Uncoupled", "Uncoupled"}},
      {Level(1, 3), 105, false, {"On", "Off", "Off"}},
      {Level(1, 0), 100, true, {"On", "On"}},
      {Level(2, 242), 105, true, {"On", "Uncoupled"}},  // 95 %
      {Level(2, 242), 100, true, {"On", "On"}},
      {Level(2, 3), 105, false, {"On", "95 %", "90 %"}},
      {Level(2, 12), 100, false, {"Off", "Off"}},  // 5 %
      {Level(55, 0), 100, true, {"Up", "Up"}},
      {Level(51, 99), 100, true, {"100", "100"}},
      {Level(44, 8), 100, true, {"9", "9"}},
      {Level(52, 2), 100, false, {"1", "1"}},
  };
  for (const Case& c : cases) {
    MemoryField field("", c.tag);
    std::vector<std::string> seen;
    for (size_t i = 0; i < c.texts.size(); ++i) {
      // The range is reset before each step because every call rewrites min and max in raw units.
      double min = 0, max = c.max;
      StepValueField(env, c.up, field, vkind::Level, min, max);
      seen.push_back(field.Text());
      // Only the high byte is compared, because the sub-kind has to survive every step.
      EXPECT_EQ(field.Tag() / 256, c.tag / 256);
    }
    EXPECT_EQ(seen, c.texts) << c.tag;
  }
}

// Without a given step, one step moves the raw value by the kind's own increment: half a degree
// for temperature (123 to 124) and an hour for quarter hours (10 to 14). For kind 5, 30 goes down
// to 15 and 10 stops at 0. A passed step of 3 raw units moves 1.5 s to 3.0 s.
TEST(StepValueField, OtherKindsStepTheirRawValue) {
  const Env env = MakeShippedEnv();
  struct Case {
    int kind;
    int32_t tag;
    const char* typed;
    double min, max;
    bool up;
    std::optional<double> step;
    int32_t tagAfter;
    std::string textAfter;
    bool result;
  };
  const Case cases[] = {
      {1, 0, "21.5", 0, 30, true, {}, 124, "22.0" + kDegrees, false},
      {1, 0, "30", 0, 30, true, {}, 140, "30.0" + kDegrees, false},
      {4, 40, "", 0, 250, true, {}, 45, "45 Sec", true},
      {5, 0, "30", 0, 7200, false, {}, 15, "15 Sec", false},
      {5, 0, "10", 0, 7200, false, {}, 0, "0 Sec", false},
      {7, 0, "02u 30m", 0, 250, true, {}, 14, "03u 30m", false},
      {6, 0, "1.5", 1.5, 10, true, 3, 6, "3.0 s", false},
      {8, 0, "99", 0, 239, false, {}, 79, "93 Lux", false},
      {10, 0, "30", 1, 25, true, {}, 25, "25", true},
  };
  for (const Case& c : cases) {
    MemoryField field(c.typed, c.tag);
    double min = c.min, max = c.max;
    // A value already at the top stays there without the flag, while 30 stepped inside 1 to 25
    // comes back as 25 with it.
    EXPECT_EQ(StepValueField(env, c.up, field, c.kind, min, max, c.step), c.result) << c.kind;
    EXPECT_EQ(field.Tag(), c.tagAfter) << c.kind << " " << c.typed;
    EXPECT_EQ(field.Text(), c.textAfter) << c.kind << " " << c.typed;
  }
}
