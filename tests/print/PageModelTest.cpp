#include <gtest/gtest.h>

#include "PrintFixture.h"
#include "print/PageModel.h"

namespace {

using printtest::PrintFixture;
using testsupport::RecordingPrinter;

struct Expected {
  double x, y;
  std::string text;
  bool endLine;
};

void ExpectTexts(const std::vector<RecordingPrinter::Text>& got, const std::vector<Expected>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].text);
    EXPECT_EQ(got[i].text, want[i].text);
    EXPECT_NEAR(got[i].x, want[i].x, 1e-9);
    EXPECT_NEAR(got[i].y, want[i].y, 1e-9);
    EXPECT_EQ(got[i].endLine, want[i].endLine);
  }
}

TEST(PageModel, SetupPutsTheOriginAndLimitsFiveMillimetresInside) {
  PrintFixture f;
  f.printer.SetX(7);
  f.run.FirstPage = false;
  print::SetupPrinter(f.run);
  EXPECT_EQ(f.printer.OriginLeft(), -15);
  EXPECT_EQ(f.printer.OriginTop(), -15);
  EXPECT_EQ(f.run.RightLimit, 180);
  EXPECT_EQ(f.run.BottomLimit, 260);
  EXPECT_EQ(f.printer.X(), 0);
  EXPECT_EQ(f.printer.CurrentFont().name, "Arial");
  EXPECT_TRUE(f.run.FirstPage);
}

// Metrics of the recording device: width 0.02 mm per point and character, line 0.4 mm per
// point. At 8 pt a line is 3.2 mm, at 16 pt 6.4 mm, at 12 pt 4.8 mm.
TEST(PageModel, HeaderOfTheRelayListLaidOutByHand) {
  PrintFixture f;
  auto& o = f.env.prj.Options;
  o.PrincipalName = "  Jansen ";
  o.PrincipalAddr1 = "Dorpstraat 1";
  o.PrincipalAddr2 = "Ede";
  o.InstallerName = "Elektro BV";
  f.env.prj.ProjectFile = "/home/u/huis.vuv";
  print::SetupPrinter(f.run);
  print::PrintPageHeader(f.run, 1, false, "");

  const std::string system = "System: " + f.env.tt.SystemName[f.env.prj.SystemType];
  const std::string date = "Date: " + f.locale.LongDate(f.clock.Now());
  auto w8 = [](const std::string& s) { return 0.16 * double(s.size()); };
  ExpectTexts(f.printer.texts,
              {
                  {90 - w8("VANTORIX domotic systems") / 2, -12, "VANTORIX domotic systems", true},
                  {0, -6.8, "Principal/Site: Jansen", false},
                  {90, -6.8, "Installer: Elektro BV", true},
                  {12, -3.6, "Address: Dorpstraat 1 Ede", false},
                  {97, -3.6, "Address:  ", true},
                  {180 - w8("Pg. 1"), -0.4, "Pg. 1", true},
                  {0, 2.8, "Filename: /home/u/huis.vuv", true},
                  {0, 6.0, system, false},
                  {180 - w8(date), 6.0, date, true},
                  {90 - 0.32 * 6 / 2, 12.2, "Relays", true},
                  {0, 20.6, "No.", false},
                  {10, 20.6, "Name", false},
                  {158, 20.6, "Power", true},
              });
  EXPECT_TRUE(f.printer.texts[0].font.bold && f.printer.texts[0].font.underline);
  EXPECT_FALSE(f.printer.texts[1].font.bold || f.printer.texts[1].font.underline);
  EXPECT_EQ(f.printer.texts[9].font.size, 16);
  EXPECT_TRUE(f.printer.texts[10].font.underline);
  ASSERT_EQ(f.printer.rects.size(), 1u);
  EXPECT_NEAR(f.printer.rects[0].x1, -4, 1e-9);
  EXPECT_NEAR(f.printer.rects[0].y1, 11.2, 1e-9);
  EXPECT_NEAR(f.printer.rects[0].x2, 184, 1e-9);
  EXPECT_NEAR(f.printer.rects[0].y2, 18.6, 1e-9);
  // The section's lines follow in plain 11-point Arial.
  EXPECT_NEAR(f.printer.Y(), 26.4, 1e-9);
  EXPECT_EQ(f.printer.X(), 0);
  EXPECT_EQ(f.printer.CurrentFont(), (RecordingPrinter::Font{"Arial", 11, false, false, false}));
  EXPECT_EQ(f.printer.Page(), 1);
  EXPECT_GT(f.eventPasses, 0);
}

TEST(PageModel, TitlesAndColumnsByModeAndKind) {
  struct Case {
    int kind;
    bool mode;
    std::string subtitle;
    std::string title;  // empty: none
    std::vector<std::pair<std::string, double>> columns;
  };
  const std::vector<Case> cases = {
      {2, false, "", "Dimmers", {{"No.", 0}, {"Name", 10}, {"Rampspeed", 132}, {"Power", 158}}},
      {200, false, "", "Not connected", {{"No.", 0}, {"Name", 10}}},
      {67, false, "", "Option", {}},
      {1, true, "", "Relay modules & Dimmer modules", {{"No.", 0}, {"Name", 21}}},
      {6, true, "", "Touch panels, Inputs & Others",
       {{"No.", 0}, {"Name", 21}, {"Audio zone", 120}, {"Sensor zone", 150}}},
      {7, true, "Hall panel", "Hall panel", {}},
      {2, true, "ignored", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    PrintFixture f;
    print::SetupPrinter(f.run);
    print::PrintPageHeader(f.run, c.kind, c.mode, c.subtitle);
    const auto& t = f.printer.texts;
    ASSERT_GE(t.size(), 9u);
    size_t next = 9;
    if (!c.title.empty()) {
      ASSERT_GT(t.size(), next);
      EXPECT_EQ(t[next].text, c.title);
      EXPECT_EQ(t[next].font.size, 16);
      ++next;
    } else {
      // The frame encloses only the 1 mm strip above the title's place.
      EXPECT_NEAR(f.printer.rects.at(0).y2 - f.printer.rects.at(0).y1, 1, 1e-9);
    }
    ASSERT_EQ(t.size(), next + c.columns.size());
    for (size_t i = 0; i < c.columns.size(); ++i) {
      EXPECT_EQ(t[next + i].text, c.columns[i].first);
      EXPECT_NEAR(t[next + i].x, c.columns[i].second, 1e-9);
      EXPECT_EQ(t[next + i].endLine, i + 1 == c.columns.size());
    }
  }
}

TEST(PageModel, EveryHeaderButTheFirstStartsANewPageAndCountsIt) {
  PrintFixture f;
  print::SetupPrinter(f.run);
  print::PrintPageHeader(f.run, 1, false, "");
  print::PrintPageHeader(f.run, 5, false, "");
  print::PrintPageHeader(f.run, 6, true, "");
  EXPECT_EQ(f.printer.Page(), 3);
  EXPECT_NE(f.printer.Find("Pg. 1"), nullptr);
  ASSERT_NE(f.printer.Find("Pg. 3"), nullptr);
  EXPECT_EQ(f.printer.Find("Pg. 3")->page, 3);
  EXPECT_EQ(f.printer.OnPage(2).at(0).text, "VANTORIX domotic systems");
}

TEST(PageModel, PageSpaceIsLinesOfTheCurrentFontRoundedHalfToEven) {
  PrintFixture f;
  f.printer.SetFontSize(11);  // 4.4 mm a line
  const std::vector<std::pair<int, int>> cases = {
      {10, 88}, {8, 53}, {9, 53}, {54, 13}, {5, 9}, {6, 9}, {7, 9}, {11, 9}, {1, 4}, {2, 4}, {200, 4}, {60, 4}};
  for (auto [kind, mm] : cases) EXPECT_EQ(print::CheckPageSpace(f.run, kind), mm) << kind;
  f.printer.SetFontSize(11.25);  // 4.5 mm: halves go to the even neighbour
  EXPECT_EQ(print::CheckPageSpace(f.run, 1), 4);
  f.printer.SetFontSize(13.75);  // 5.5 mm
  EXPECT_EQ(print::CheckPageSpace(f.run, 1), 6);
}

TEST(PageModel, PositioningNeitherClipsNorMovesTheLine) {
  PrintFixture f;
  print::SetupPrinter(f.run);
  f.printer.SetFontSize(10);  // 0.2 mm a character
  f.printer.SetY(33);
  const std::string wide(1000, 'W');  // 200 mm
  EXPECT_EQ(print::AtRight(f.run, wide, 5), wide);
  EXPECT_NEAR(f.printer.X(), 180 - 5 - 200, 1e-9);
  EXPECT_EQ(print::AtCenter(f.run, "abcd"), "abcd");
  EXPECT_NEAR(f.printer.X(), 90 - 0.4, 1e-9);
  print::AtLeft(f.run, "x", 42.5);
  EXPECT_EQ(f.printer.X(), 42.5);
  EXPECT_EQ(f.printer.Y(), 33);
  EXPECT_EQ(f.eventPasses, 3);
}

}  // namespace
