#include <gtest/gtest.h>

#include "PrintFixture.h"
#include "model/DisplayTexts.h"
#include "print/FunctionPrint.h"

namespace {

using printtest::PrintFixture;
using Line = std::pair<double, std::string>;

// The lines printed by the item: x of the first piece and the pieces joined, each piece
// prefixed by its x when a line has more than one.
std::vector<Line> Lines(const testsupport::RecordingPrinter& p, size_t from = 0) {
  std::vector<Line> out;
  bool open = false;
  for (size_t i = from; i < p.texts.size(); ++i) {
    const auto& t = p.texts[i];
    if (!open) out.emplace_back(t.x, "");
    else out.back().second += "|" + std::to_string(int(t.x)) + "|";
    out.back().second += t.text;
    open = !t.endLine;
  }
  return out;
}

std::string Ref(const model::Env& env, int fnc, int load) { return model::FunctionNameText(env, fnc, load, 24); }

// A row holds its comparison and its link to the row after it, as the condition editor shows and
// stores them: the word between two printed rows is the upper one's, and none stands before the
// first row printed, whatever row that is, or after the last.
TEST(MoodPrint, ConditionRowsLogicWordsComparisonsAndSensorValues) {
  PrintFixture f;
  auto& c = f.env.prj.Conditions[1];
  c.Name = "Warm";
  c.TermFnc[2] = {1, 0, 4, 255, 0};
  c.OpWord[2] = 0x13;
  c.TermFnc[3] = {28, 0, 0, 130, 0};
  c.OpWord[3] = 0x02;
  c.TermFnc[4] = {28, 0, 1, 80, 0};
  c.OpWord[4] = 0x17;                          // no such comparison; AND after the last row
  c.TermFnc[5] = {1, 0, 9, 0, 0};              // the sixth row is not printed
  f.env.prj.Sensors[0].SensorSettings[0] = 1;  // temperature
  f.env.prj.Sensors[1].SensorSettings[0] = 7;  // no value of its own
  print::SetupPrinter(f.run);
  print::PrinterFnc(f.run, 60, 1);
  const std::vector<Line> want = {
      {0, Ref(f.env, 60, 1)},
      {10, Ref(f.env, 1, 4) + "|" + std::to_string(int(10 + 0.18 * Ref(f.env, 1, 4).size())) + "| >= |" +
               std::to_string(int(10 + 0.18 * (Ref(f.env, 1, 4).size() + 4))) + "|On"},
      {20, "AND"},
      {10, Ref(f.env, 28, 0) + "|" + std::to_string(int(10 + 0.18 * Ref(f.env, 28, 0).size())) + "| <  |" +
               std::to_string(int(10 + 0.18 * (Ref(f.env, 28, 0).size() + 4))) +
               "|25.0 \xB0"
               "C"},
      {20, "OR"},
      {10, Ref(f.env, 28, 1) + "|" + std::to_string(int(10 + 0.18 * Ref(f.env, 28, 1).size())) + "|"},
      {0, ""},
  };
  EXPECT_EQ(Lines(f.printer), want);
}

// Row 0 linked to row 1 by AND, as the editor stores it (the AND bit on row 0, none on row 1),
// prints AND between them; linked by OR, OR.
TEST(MoodPrint, AConditionPrintsTheLinkItsUpperRowHolds) {
  for (const bool both : {true, false}) {
    PrintFixture f;
    auto& c = f.env.prj.Conditions[0];
    c.Name = "Night";
    c.TermFnc[0] = {1, 0, 1, 255, 0};
    c.OpWord[0] = both ? 0x10 : 0x00;
    c.TermFnc[1] = {1, 0, 2, 0, 0};
    c.OpWord[1] = both ? 0x00 : 0x10;
    print::SetupPrinter(f.run);
    print::PrinterFnc(f.run, 60, 0);
    const std::vector<Line> lines = Lines(f.printer);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], Line(20, both ? "AND" : "OR"));
  }
}

TEST(MoodPrint, LocalMoodsWithoutToggleAndTimedRows) {
  PrintFixture f;
  f.env.prj.LocalMoods[0].Name = "Evening";
  f.env.prj.TimedLocalMoods[3].Name = "Leave";
  f.env.prj.TimedLocalMoods[3].Toggle = 1;
  f.env.prj.TimedLocalMoods[3].MemberFnc[4] = {1, 0, 2, 255, 30};
  print::SetupPrinter(f.run);
  print::PrinterFnc(f.run, 8, 0);
  const size_t timed = f.printer.texts.size();
  print::PrinterFnc(f.run, 9, 3);
  EXPECT_EQ(Lines(f.printer).size(), 3u + 4u);
  EXPECT_EQ(Lines(f.printer)[1], Line(10, std::string(7, ' ')));
  EXPECT_EQ(Lines(f.printer)[2], Line(0, ""));
  const std::vector<Line> want = {
      {0, Ref(f.env, 9, 3)}, {10, "Repeat"}, {15, "On|25|30 Sec|35|" + Ref(f.env, 1, 2)}, {0, ""}};
  EXPECT_EQ(Lines(f.printer, timed), want);
}

// With characters nearly as wide as a real font's (1.35 mm at 9 points) "Uncoupled" and "600 Sec"
// no longer fit their 10 mm columns with the gutter after them, while "On" and "5 Sec" do: the
// delay and reference columns of the whole mood move right, the gutter past the widest text of
// the column before; a mood whose texts fit keeps the columns at 15, 25 and 35.
TEST(MoodPrint, MoodColumnsMoveRightOnlyWhereATextWouldRunIntoTheNext) {
  for (const bool wide : {false, true}) {
    SCOPED_TRACE(wide);
    PrintFixture f;
    f.printer.widthMmPerPoint = 0.15;
    auto& m = f.env.prj.TimedLocalMoods[1];
    m.Name = "Leave";
    m.MemberFnc[0] = {1, 0, 2, 255, 5};
    if (wide) m.MemberFnc[1] = {1, 0, 3, 3, 600};
    print::SetupPrinter(f.run);
    print::PrinterFnc(f.run, 9, 1);
    const auto* on = f.printer.Find("On");
    const auto* delay = f.printer.Find("5 Sec");
    ASSERT_NE(on, nullptr);
    ASSERT_NE(delay, nullptr);
    const double delayX = wide ? 15 + 9 * 1.35 + print::kGutter : 25;
    const double refX = wide ? delayX + 7 * 1.35 + print::kGutter : 35;
    EXPECT_EQ(on->x, 15);
    EXPECT_NEAR(delay->x, delayX, 1e-9);
    EXPECT_NEAR((delay + 1)->x, refX, 1e-9);
    if (wide) {
      const auto* uncoupled = f.printer.Find("Uncoupled");
      ASSERT_NE(uncoupled, nullptr);
      EXPECT_NEAR((uncoupled + 1)->x, delayX, 1e-9);
      EXPECT_NEAR((uncoupled + 2)->x, refX, 1e-9);
    }
  }
}

TEST(MoodPrint, GeneralMoodWithNothingSet) {
  PrintFixture f;
  auto& m = f.env.prj.GeneralMoods[2];
  m.Name = "All off";
  m.RelayLevel.fill(3);
  m.DimmerLevel.fill(3);
  print::SetupPrinter(f.run);
  print::PrinterFnc(f.run, 10, 2);
  const std::vector<Line> want = {
      {0, " 02|10|" + model::FunctionNameText(f.env, 10, 2, 56)}, {0, ""}, {0, ""}, {15, "Extra functions"}, {0, ""}};
  EXPECT_EQ(Lines(f.printer), want);
  EXPECT_EQ(f.printer.texts[0].font.size, 12);
  EXPECT_EQ(f.printer.FontSize(), 12);
}

TEST(MoodPrint, GeneralMoodBreaksWithTheHeadingOfItsList) {
  PrintFixture f;
  auto& m = f.env.prj.GeneralMoods[0];
  m.Name = "Party";
  m.RelayLevel.fill(3);
  m.RelayLevel[1] = 255;
  m.DimmerLevel.fill(0);
  m.DimmerLevel[0] = 3;
  print::SetupPrinter(f.run);
  print::PrintPageHeader(f.run, 10, false, {});
  f.printer.SetY(240);
  print::PrinterFnc(f.run, 10, 0);
  // 8-point lines of 3.2 mm: the dimmer list runs over the first page's bottom.
  ASSERT_EQ(f.printer.Page(), 2);
  const auto page2 = f.printer.OnPage(2);
  const auto heading = std::find_if(page2.begin(), page2.end(),
                                    [](auto& t) { return t.text == "  0" || t.text == " 00"; });
  ASSERT_NE(heading, page2.end());
  EXPECT_EQ((heading + 1)->text, model::FunctionNameText(f.env, 10, 0, 32));
  EXPECT_EQ((heading + 1)->font.size, 11);
  EXPECT_EQ((heading + 2)->font.size, 8);
  for (const auto& t : f.printer.texts) {
    if (t.font.size == 8) {
      EXPECT_LT(t.y, 260 - 3.2 + 1e-9) << t.text;
    }
  }
}

}  // namespace
