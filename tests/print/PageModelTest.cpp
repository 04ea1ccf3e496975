#include <gtest/gtest.h>

#include <algorithm>

#include "PrintFixture.h"
#include "model/MessageSigns.h"
#include "model/Messages.h"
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
  ExpectTexts(f.printer.texts, {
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
      {6,
       true,
       "",
       "Touch panels, Inputs & Others",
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

// Where the principal's and the installer's texts do not fit side by side, the installer's half
// keeps its place and both continue on a further line: nothing passes the right limit and the
// installer's address is printed whole.
TEST(PageModel, HeaderHalvesThatDoNotFitContinueBelow) {
  PrintFixture f;
  f.printer.widthMmPerPoint = 0.2;  // 1.6 mm a character at 8 points
  auto& o = f.env.prj.Options;
  o.PrincipalName = "Gemeente Midden-Groningen";
  o.PrincipalAddr1 = "Burgemeester van Nispen tot Sevenaerstraat 123";
  o.PrincipalAddr2 = "9611 AB Hoogezand-Sappemeer";
  o.InstallerName = "Elektro Kanaleneiland";
  o.InstallerAddr1 = "Koningin Wilhelminalaan 1045";
  o.InstallerAddr2 = "3527 LD Utrecht-Kanaleneiland";
  print::SetupPrinter(f.run);
  print::PrintPageHeader(f.run, 1, false, "");
  std::string installer;
  for (const auto& t : f.printer.texts) {
    EXPECT_LE(f.printer.InkRight(t), 180 + 1e-9) << t.text;
    if (t.x >= 97 && t.font.size == 8) installer += t.text + " ";
  }
  EXPECT_NE(installer.find("Address: Koningin Wilhelminalaan 1045 3527 LD Utrecht-Kanaleneiland"), std::string::npos)
      << installer;
  EXPECT_EQ(f.printer.Find("Installer: Elektro Kanaleneiland")->x, 90);
}

// The file name and the date are the desktop's texts: they print whole whatever letters the
// project's page holds, a name longer than the line continuing below it, and the program's texts
// beside them still read as they do elsewhere on the page.
TEST(PageModel, TheHeaderPrintsTheFileNameAndTheDateWhole) {
  // A desktop whose long date holds letters of neither page.
  class DesktopLocale : public platform::FixedLocale {
   public:
    std::string LongDate(const platform::LocalDateTime&) const override { return "mardi 15 décembre 2026 (вторник)"; }
  };
  struct Case {
    int32_t language;
    platform::CodePage page;
    std::string file;
  };
  const std::string longFolder = "/home/u/Проекты заказчиков " + std::string(50, 'x') + "/Жилой дом";
  const Case cases[] = {
      {model::lang::English, platform::CodePage::Cp1252, "/home/u/Квартира Иванова.vuv"},
      {model::lang::Russian, platform::CodePage::Cp1251, "/home/u/Café Jansen.vuv"},
      {model::lang::English, platform::CodePage::Cp1252, longFolder + "/Квартира Иванова.vuv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    PrintFixture f;
    f.printer.widthMmPerPoint = 0.2;  // 1.6 mm a character at 8 points: the long name takes two lines
    f.printer.codePage = c.page;
    f.env.codePage = c.page;
    f.env.prj.Options.LanguageBase = c.language;
    model::FillTextTables(f.env);
    f.env.prj.ProjectFile = c.file;
    DesktopLocale desktop;
    print::PageRun run{f.env, f.printer, desktop, f.clock, {}};
    print::SetupPrinter(run);
    print::PrintPageHeader(run, 1, false, "");

    const std::string fileLabel = platform::DecodeToUtf8(c.page, model::GetMsgWith(f.env, msg::Filename, ": "));
    const std::string system = platform::DecodeToUtf8(
        c.page, model::GetMsgWith(f.env, msg::System, ": ") + f.env.tt.SystemName[f.env.prj.SystemType]);
    const auto& texts = f.printer.texts;
    auto starting = [&](const std::string& text) {
      return std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.shown.starts_with(text); });
    };
    const auto file = starting(fileLabel), systemLine = starting(system);
    ASSERT_LT(file, systemLine);
    ASSERT_NE(systemLine, texts.end());
    EXPECT_EQ(systemLine->shown, system);
    // The lines of the name, one under the other down to the system's line.
    std::string shown;
    for (auto t = file; t != systemLine; ++t) {
      EXPECT_EQ(t->x, 0);
      EXPECT_LE(f.printer.InkRight(*t), run.RightLimit + 1e-9) << t->shown;
      shown += t->shown;
    }
    EXPECT_EQ(systemLine - file, c.file.size() > 100 ? 2 : 1);
    std::string whole = fileLabel + c.file;
    std::erase(shown, ' ');
    std::erase(whole, ' ');
    EXPECT_EQ(shown, whole);
    EXPECT_TRUE(std::any_of(systemLine, texts.end(),
                            [](const auto& t) { return t.shown.ends_with(": mardi 15 décembre 2026 (вторник)"); }));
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
  const std::vector<std::pair<int, int>> cases = {{10, 88}, {8, 53}, {9, 53}, {54, 13}, {5, 9},   {6, 9},
                                                  {7, 9},   {11, 9}, {1, 4},  {2, 4},   {200, 4}, {60, 4}};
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


// With 10-point characters 0.1 mm per point wide, each character (a blank too) is 1 mm.
struct Millimetre : PrintFixture {
  Millimetre() {
    print::SetupPrinter(run);
    printer.widthMmPerPoint = 0.1;
    printer.SetFontSize(10);
    run.RightLimit = 60;
  }
};

TEST(PageModel, ATextLongerThanItsColumnContinuesOnTheNextLines) {
  using print::WordBreak;
  struct Case {
    std::string text;
    double first, width;
    std::vector<std::string> lines;
    WordBreak breaks = WordBreak::Hyphen;
  };
  const std::vector<Case> cases = {
      {"abc def", 7, 7, {"abc def"}},
      {"abc def ghi", 7, 7, {"abc def", "ghi"}},        // the blank at the break is dropped
      {"abc    ", 3, 3, {"abc    "}},                   // blanks at the end take no room
      {" abc def", 5, 5, {" abc", "def"}},              // blanks before the first word stay
      {"abc def", 2, 7, {"", "abc def"}},               // no room left on the first line
      {"abcdefgh", 3, 3, {"ab-", "cd-", "ef-", "gh"}},  // a word longer than the column
      {"abcdefgh", 3, 3, {"abc", "def", "gh"}, WordBreak::Plain},
      {"Utrecht-Kanaleneiland 12", 14, 14, {"Utrecht-", "Kanaleneiland", "12"}},
      {"/home/u/huis.vuv", 9, 9, {"/home/u/", "huis.vuv"}},
      {"ab\xC3\xA9xy", 3, 3, {"ab", "\xC3\xA9x", "y"}, WordBreak::Plain},  // a UTF-8 letter stays whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Millimetre f;
    EXPECT_EQ(print::WrapText(f.run, c.text, c.first, c.width, c.breaks), c.lines);
  }
}

// Columns keep the places the layout gives them where the texts fit, a 2.5 mm gutter apart;
// otherwise they make room as the texts and their words need, within the line: the right limit
// is 60 mm, a character 1 mm.
TEST(PageModel, ColumnsMoveOnlyAsFarAsTheRoomLeftAllows) {
  struct Case {
    const char* what;
    std::vector<double> places;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> titles;
    std::vector<double> x;
  };
  const std::vector<Case> cases = {
      {"texts that fit", {0, 20, 40}, {{"abc", "def", "ghi"}}, {}, {0, 20, 40}},
      {"a longer text moves the next column right, a gutter past it",
       {0, 20},
       {{"aaaa aaaa aaaa aaaa aaaa", "short"}},
       {},
       {0, 26.5}},
      {"and so does a text that would end less than a gutter before it", {0, 5}, {{"abcd", "x"}}, {}, {0, 6.5}},
      {"but not where the column's own texts would lose their room",
       {0, 20},
       {{"aaaa aaaa aaaa aaaa aaaa", "word word word word word word word word word"}},
       {},
       {0, 20}},
      {"nor where the texts before would not fit even so",
       {0, 20},
       {{"aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa aaaa", "short"}},
       {},
       {0, 20}},
      {"a word before it moves it all the same",
       {0, 10, 20},
       {{"n", "Uncoupled1234", "a long reference of words longer than its room"}},
       {},
       {0, 10, 25.5}},
      {"a word longer than its place moves the columns left into the room of those before",
       {0, 20, 40},
       {{"short names", "Slaapkamerverwarming", "Badkamerventilatie"}},
       {},
       {0, 19.5, 42}},
      {"a word too long for any layout keeps the room its place gives, and the columns their places",
       {0, 30, 45},
       {{"n", std::string(50, 'W'), "short"}},
       {},
       {0, 30, 45}},
      {"where not all the words fit, the longest is broken and the others kept whole",
       {0, 30, 45},
       {{"n", std::string(40, 'W'), std::string(40, 'M')}},
       {},
       {0, 5, 20}},
      {"a column that breaks a word keeps the room the others leave, and no other column breaks a word it can hold",
       {0, 10, 35},
       {{std::string(12, 'a'), std::string(40, 'K'), std::string(25, 's')}, {"x", "None", "y"}},
       {},
       {0, 14.5, 35}},
      {"nor does a column before it",
       {0, 15, 40},
       {{std::string(23, 'a'), std::string(27, 'K'), std::string(15, 's')}, {"x", "None", "y"}},
       {},
       {0, 25.5, 45}},
      {"a title word longer than the room at its place moves it left",
       {0, 10, 55},
       {{"names", "", "1 VA"}},
       {"No.", "Title", "Powerful"},
       {0, 10, 52}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Millimetre f;
    const print::Columns columns = print::FitColumns(f.run, c.places, c.rows, c.titles);
    ASSERT_EQ(columns.x.size(), c.x.size());
    for (size_t i = 0; i < c.x.size(); ++i) EXPECT_NEAR(columns.x[i], c.x[i], 1e-9) << "column " << i;
    EXPECT_NEAR(columns.End(c.x.size() - 1), 60, 1e-9);
  }
}

// A row prints each text in its column, the longer ones on further lines of it, and ends below
// the lowest; a right-aligned text stands against its edge on the row's first line.
TEST(PageModel, ARowEndsBelowItsLongestText) {
  Millimetre f;
  f.printer.SetY(10);
  print::PrintCells(f.run, {{"one two three", 0, 8}, {"x", 10, 20}, {"9 VA", 30, 60, print::Cell::Right}});
  ExpectTexts(f.printer.texts,
              {{0, 10, "one two", false}, {10, 10, "x", false}, {56, 10, "9 VA", true}, {0, 14, "three", true}});
  EXPECT_NEAR(f.printer.Y(), 18, 1e-9);
  EXPECT_EQ(f.printer.X(), 0);
}

// A device whose '^' stacks ink 2 mm per point above its line (a line is 0.4 mm per point) and
// whose '!' reaches 50 mm whatever its size.
struct StackedMarks : testsupport::RecordingPrinter {
  Overhang TextOverhang(const std::string& text) const override {
    if (text.find('!') != std::string::npos) return {50, 0};
    if (text.find('^') != std::string::npos) return {2 * FontSize(), 0};
    return {};
  }
};

// A line whose ink reaches further than a line's height prints smaller, a quarter point at the
// least, and the text after it prints at the size it was given again, whatever the line was.
TEST(PageModel, ALineWhoseMarksReachFarPrintsSmallerAndTheNextTextAtItsSize) {
  struct Case {
    std::string text;
    bool endLine;
    std::vector<double> sizes;  // of each line printed
  };
  const std::vector<Case> cases = {
      {"letters only", true, {10}},
      {"^^^^^^^^^^^^ ^^^^^^^^^^ letters", true, {2, 2, 10}},  // 2 mm a point: 2 points reach one 10-point line
      {"a^ b^", false, {2}},
      {"!", true, {0.25}},  // reaches as far at every size
      {"", true, {10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PrintFixture f;
    StackedMarks device;
    device.widthMmPerPoint = 0.1;  // a 10-point character is 1 mm wide
    print::PageRun run{f.env, device, f.locale, f.clock, {}};
    print::SetupPrinter(run);
    run.RightLimit = 12;
    device.SetFontSize(10);
    print::PrintAt(run, c.text, 0, c.endLine);
    print::PrintLine(run, "after", 0);
    ASSERT_EQ(device.texts.size(), c.sizes.size() + 1);
    for (size_t i = 0; i < c.sizes.size(); ++i) EXPECT_EQ(device.texts[i].font.size, c.sizes[i]) << i;
    EXPECT_EQ(device.texts.back().font.size, 10);
    EXPECT_EQ(device.FontSize(), 10);
  }
}

}  // namespace
