#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "KeyMarks.h"
#include "PrintFixture.h"
#include "model/DisplayTexts.h"
#include "modules/ModuleTypes.h"
#include "print/InterfaceData.h"

namespace {

using printtest::PrintFixture;

// A 50 x 40 mm picture for every type: it sits at (17.5, 41.5).
std::optional<platform::PrintPicture> Picture(int type) { return platform::PrintPicture{type, 50, 40}; }

struct InterfacePages : ::testing::Test, PrintFixture {
  model::ModuleRecord& Module(int address, int type, const char* name) {
    model::ModuleRecord& m = env.prj.Modules[size_t(address)];
    m.Name = name;
    m.Type = int16_t(type);
    return m;
  }
  void Print() {
    print::SetupPrinter(run);
    print::PrintInterfaceData(run, Picture);
  }
  // Texts of a page from the key rows down (y 105 and below).
  std::vector<std::string> RowTexts(int page) const {
    std::vector<std::string> out;
    for (const auto& t : printer.OnPage(page))
      if (t.y >= 104.9) out.push_back(t.text);
    return out;
  }
};

TEST_F(InterfacePages, OnePageForEachNamedModuleInAddressOrder) {
  Module(40, 2, "Kitchen panel");
  Module(7, 4, "  Hall  ");
  Print();
  EXPECT_EQ(printer.Page(), 2);
  // The title is the trimmed name; the data column shows the field as stored, without the blanks
  // that fill it up.
  const auto p1 = printer.OnPage(1);
  EXPECT_EQ(printer.Find("Hall")->page, 1);
  EXPECT_EQ(printer.Find("Kitchen panel")->page, 2);
  ASSERT_NE(printer.Find("  Hall"), nullptr);
  EXPECT_EQ(printer.Find("7")->page, 1);
  EXPECT_EQ(printer.Find("40")->page, 2);
  ASSERT_EQ(printer.pictures.size(), 2u);
  EXPECT_EQ(printer.pictures[0].picture.id, 4);
  EXPECT_NEAR(printer.pictures[0].x, 17.5, 1e-9);
  EXPECT_NEAR(printer.pictures[0].y, 41.5, 1e-9);
}

TEST_F(InterfacePages, DataColumnLabelsAndZones) {
  Module(1, 8, "Panel");
  env.prj.AudioZones[2].Name = "Lounge";
  Print();
  const auto* label = printer.Find("Audio zone: ");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->font.underline);
  EXPECT_EQ(label->x, 90);
  ASSERT_NE(printer.Find("Sensor zone: "), nullptr);
  // Zones 0 print "None"; the value is 1 mm below its label's line, at x 95.
  const auto page = printer.OnPage(1);
  auto it = std::find_if(page.begin(), page.end(), [](auto& t) { return t.text == "Audio zone: "; });
  ASSERT_NE((it + 1), page.end());
  EXPECT_EQ((it + 1)->text, "None");
  EXPECT_EQ((it + 1)->x, 95);
  EXPECT_NEAR((it + 1)->y, it->y + 0.4 * 11 + 1, 1e-9);

  PrintFixture g;
  g.env.prj.Modules[0].Name = "Analog";
  g.env.prj.Modules[0].Type = 21;
  print::SetupPrinter(g.run);
  print::PrintInterfaceData(g.run, Picture);
  EXPECT_EQ(g.printer.Find("Audio zone: "), nullptr);
  EXPECT_EQ(g.printer.Find("Sensor zone: "), nullptr);
}

TEST_F(InterfacePages, AnalogInputRowsShowTheirSensorOrNothing) {
  model::ModuleRecord& m = Module(3, 21, "Analog");
  m.Key[0].ShortFnc.Fnc = 20;
  m.Key[0].ShortFnc.Load = 2;
  m.Key[1].Comment = "spare";
  env.prj.Sensors[1].Name = "Outside";
  env.prj.Sensors[1].SensorSettings[0] = 0x09;  // type 1 in the low three bits
  Print();
  const std::string blank7(7, ' ');
  // clang-format off
  const std::vector<std::string> want = {
      "Analog input number 1", "   ", blank7, blank7, std::string(50, ' '), "",
      "Sensor: ", env.tt.SensorTypeName[1], "Name: ", "Outside",
      "Analog input number 2", "   ", blank7, blank7, "spare" + std::string(45, ' '), ""};
  // clang-format on
  EXPECT_EQ(RowTexts(1), want);
  // Only rows 0 and 1 are in use, and a type 21 draws no marks.
  EXPECT_EQ(printer.Find("Analog input number 3"), nullptr);
}

// A sensor number outside the sensor table (a damaged file) prints as the number.
TEST_F(InterfacePages, AnAnalogInputOfNoSensorPrintsItsNumber) {
  model::ModuleRecord& m = Module(3, 11, "Analog");
  m.Key[0].ShortFnc.Load = -3;
  m.Key[1].ShortFnc.Load = 37;
  Print();
  const auto rows = RowTexts(1);
  for (const char* n : {"-3", "37"}) EXPECT_NE(std::find(rows.begin(), rows.end(), n), rows.end()) << n;
}

TEST_F(InterfacePages, KeyRowOfAPanelWithCommentLinesFunctionsOptionsAndMark) {
  model::ModuleRecord& m = Module(5, 2, "P");
  model::KeyRecord& k = m.Key[4];
  k.EngraveTop = "UP";
  k.EngraveBottom = "DOWN";
  k.Comment = std::string("first\r\nsecond");
  k.KeyFlags = 64 | 32 | 16;
  Print();
  const auto page = printer.OnPage(1);
  auto find = [&](const std::string& s) -> const testsupport::RecordingPrinter::Text& {
    for (const auto& t : page)  // within the row of key 4
      if (t.text == s && t.y >= 181 && t.y < 200) return t;
    ADD_FAILURE() << s;
    return page.front();
  };
  const auto& label = find("Button number 5");
  EXPECT_NEAR(label.y, 105 + 19 * 4, 1e-9);
  EXPECT_TRUE(label.font.underline);
  EXPECT_EQ(label.font.size, 10);
  // The engraving column: right of the label and three blanks at 10 pt, rounded (3.6 mm to 4),
  // but never nearer the label than the gutter: 3 + 2.5 mm, to the next whole millimetre.
  const double column = 6;
  const auto& top = find("UP     ");
  EXPECT_EQ(top.x, column);
  EXPECT_TRUE(top.font.bold);
  EXPECT_EQ(top.y, 181.5);
  const auto& first = find(std::string("first"));
  EXPECT_EQ(first.x, column + 20);
  EXPECT_TRUE(first.font.italic);
  EXPECT_EQ(first.y, 182);  // the row top: 181.5 to the even neighbour
  const auto& second = find("second" + std::string(37, ' '));
  EXPECT_NEAR(second.y, 182 + 3.6, 1e-9);
  const auto& shortLine = find("Short: ");
  EXPECT_EQ(shortLine.x, 10);
  EXPECT_EQ(shortLine.y, 190);  // two 9-point lines and 0.5 mm below the row top: 189.7
  EXPECT_NEAR(find("None").x, 10 + 0.18 * 7, 1e-9);
  const auto& options = find("Enable Button Control, Input Inverted");
  EXPECT_EQ(options.font.size, 7);
  EXPECT_FALSE(options.endLine);
  // Key 4 of a touch panel is marked on the picture, in 6-point Courier (its panel's 5 points
  // raised to a readable size), the two lines one under the other (where:
  // EachMarkStandsByItsOwnInputReadableAndApart).
  std::vector<const testsupport::RecordingPrinter::Text*> marks;
  for (const auto& t : page)
    if (t.font.name == "Courier" && t.y < 104) marks.push_back(&t);
  ASSERT_EQ(marks.size(), 2u * 8);
  const auto up = std::find_if(marks.begin(), marks.end(), [](auto* t) { return t->text == "UP     "; });
  ASSERT_NE(up, marks.end());
  ASSERT_NE(up + 1, marks.end());
  EXPECT_EQ((*(up + 1))->text, "DOWN   ");
  EXPECT_EQ((*up)->x, (*(up + 1))->x);
  EXPECT_NEAR((*(up + 1))->y, (*up)->y + 0.4 * 6, 1e-9);
  EXPECT_EQ((*up)->font.size, 6);
}

TEST_F(InterfacePages, LabelsByType) {
  struct Case {
    int type, k;
    std::string label;
  };
  const std::vector<Case> cases = {{9, 0, "Digital input number 1"},   {31, 7, "Digital input number 16"},
                                   {18, 0, "Digital input number 9"},  {19, 0, "Digital input number 17"},
                                   {20, 7, "Digital input number 32"}, {39, 0, "Button number 9"},
                                   {38, 7, "Button number 8"},         {42, 1, "Analog input number 2"}};
  for (const Case& c : cases) EXPECT_EQ(print::KeyLabel(env, c.type, c.k), c.label) << c.type;
}

// Where a printed text puts ink on the page: its blanks print nothing, its letters may reach
// beyond its line.
struct Ink {
  double left, top, right, bottom;
  bool Overlaps(const Ink& o) const {
    return left < o.right - 1e-9 && o.left < right - 1e-9 && top < o.bottom - 1e-9 && o.top < bottom - 1e-9;
  }
};
std::optional<Ink> InkOf(const testsupport::RecordingPrinter& p, const testsupport::RecordingPrinter::Text& t) {
  const size_t first = t.text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  return Ink{t.x + p.widthMmPerPoint * t.font.size * double(first), t.y - p.inkAboveMmPerPoint * t.font.size,
             p.InkRight(t), t.y + (p.lineMmPerPoint + p.inkBelowMmPerPoint) * t.font.size};
}

// The pictures at the editor's size on the screen, in the box that holds their inputs, as the
// program prints them.
std::optional<platform::PrintPicture> EditorPicture(int type) {
  const modules::Box box = modules::PictureExtent(type);
  if (box.width <= 0) return std::nullopt;
  return platform::PrintPicture{type, box.width * 25.4 / 96, box.height * 25.4 / 96};
}

// Every picture stands below the framed title, however many lines a long name gives it, left of
// the data column and above the key rows.
TEST(InterfacePictures, StandBelowTheTitleAndAboveTheKeyRows) {
  for (int type = 1; type <= 42; ++type) {
    if (!modules::ModulePictureSize(type)) continue;
    for (const char* name : {"Hall", "Entrance hall of the east wing, ground floor, left"}) {
      SCOPED_TRACE(testing::Message() << "type " << type << ", " << name);
      PrintFixture f;
      // As wide and high as a real font's lines: a long title takes two.
      f.printer.widthMmPerPoint = 0.2;
      f.printer.lineMmPerPoint = 0.45;
      f.env.prj.Modules[0].Name = name;
      f.env.prj.Modules[0].Type = int16_t(type);
      print::SetupPrinter(f.run);
      print::PrintInterfaceData(f.run, EditorPicture);
      ASSERT_EQ(f.printer.pictures.size(), 1u);
      ASSERT_FALSE(f.printer.rects.empty());
      const auto& pic = f.printer.pictures[0];
      const auto& frame = f.printer.rects.back();  // the title's
      EXPECT_GE(pic.y, std::max(frame.y1, frame.y2));
      EXPECT_LE(pic.y + pic.picture.heightMm, 105);
      EXPECT_GE(pic.x, 0);
      EXPECT_LE(pic.x + pic.picture.widthMm, 85 + 1e-9);
    }
  }
}

// Each key's mark stands on or beside its own input on the picture: nearer to it than to any other
// input, inside the picture, 1 mm clear of the marks of other keys side by side and not over them
// above and below, at 6 points or more; a type without marks shows none. Where the rooms hold them
// a picture shows the engravings, in 8 points (on digital inputs) or 6 (on touch panels, whose 5
// points are raised to a readable size), smaller down to 6; where a row's inputs stand too close,
// every other one's a level apart; else the keys' numbers, whose engravings the key rows print.
// Letters as wide as a monospaced font's (0.6 of their size), lines of 0.4 mm a point as in
// Liberation Mono or taller: 0.44 in Nimbus Mono PS, whose two lines of 6 points with a line's
// leading between the marks are more than the pitch of the digital inputs. Where the letters of
// every text reach beyond their lines, the header's lines make room for them too and put the
// picture lower and smaller.
TEST(InterfacePictures, EachMarkStandsByItsOwnInputReadableAndApart) {
  struct Case {
    int type;
    const char* engraving;  // the top line; the bottom one as long
    double lineMmPerPoint;
    bool numbers, staggered;
    double points;
    double inkBeyond = 0;  // how far the letters reach above and below their lines, a point
  };
  // clang-format off
  const Case cases[] = {
      {2, "LICHT", 0.4, false, false, 6},   {2, "AAN/UIT", 0.4, false, true, 6},
      {8, "AAN/UIT", 0.4, false, true, 6},  {38, "AAN/UIT", 0.4, false, false, 6},
      {9, "AAN/UIT", 0.4, false, false, 7}, {10, "AAN/UIT", 0.4, false, false, 6.5},
      {34, "LICHT", 0.4, false, false, 6.5}, {9, "AAN/UIT", 0.45, false, false, 6.5},
      {10, "AAN/UIT", 0.45, false, false, 6}, {34, "LICHT", 0.45, false, false, 6},
      {10, "AAN/UIT", 0.5, true, false, 8},
      {30, "UP", 0.4, false, false, 8},     {30, "AAN/UIT", 0.4, false, true, 7},
      {31, "AAN/UIT", 0.4, false, true, 7}, {18, "AAN/UIT", 0.4, false, false, 0},
      {2, "AAN/UIT", 0.4, false, true, 6, 0.03},   {9, "AAN/UIT", 0.4, false, false, 6, 0.03},
      {10, "AAN/UIT", 0.4, false, false, 6, 0.03}, {30, "AAN/UIT", 0.4, false, true, 6.5, 0.03},
      {38, "AAN/UIT", 0.4, false, false, 6, 0.03},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.engraving << ", lines of " << c.lineMmPerPoint
                                    << ", letters beyond them by " << c.inkBeyond);
    PrintFixture f;
    f.printer.widthMmPerPoint = 0.6 * 25.4 / 72;
    f.printer.lineMmPerPoint = c.lineMmPerPoint;
    f.printer.inkAboveMmPerPoint = f.printer.inkBelowMmPerPoint = c.inkBeyond;
    model::ModuleRecord& m = f.env.prj.Modules[0];
    m.Name = "Inputs";
    m.Type = int16_t(c.type);
    const std::string top = c.engraving, bottom = std::string(top.size(), 'M');
    std::vector<int> keys;
    for (int k = 0; k < 8; ++k) {
      m.Key[k].EngraveTop = top;
      m.Key[k].EngraveBottom = bottom;
      if (model::KeysInUseByType(k, c.type)) keys.push_back(k);
    }
    print::SetupPrinter(f.run);
    print::PrintInterfaceData(f.run, EditorPicture);
    ASSERT_EQ(f.printer.pictures.size(), 1u);
    const auto& pic = f.printer.pictures[0];
    const modules::KeysOnPicture inputs = modules::KeysOnPictureOf(c.type);
    std::vector<printtest::MarkInk> marks;
    for (const auto& t : f.printer.texts) {
      if (t.font.name != "Courier") continue;
      const size_t n = c.numbers ? marks.size() : marks.size() / 2;
      ASSERT_LT(n, keys.size()) << "a mark too many: " << t.text;
      const int k = keys[n];
      EXPECT_EQ(t.text, c.numbers          ? std::to_string(modules::KeyNumber(c.type, k))
                        : marks.size() % 2 ? m.Key[k].EngraveBottom.Str()
                                           : m.Key[k].EngraveTop.Str());
      EXPECT_EQ(t.font.size, c.points) << t.text;
      const Ink ink = *InkOf(f.printer, t);
      const printtest::LettersBox letters{ink.left, ink.top, ink.right, ink.bottom};
      marks.push_back(
          {ink.left, t.y, ink.right, t.y + f.printer.lineMmPerPoint * t.font.size, t.font.size, k, letters});
    }
    EXPECT_EQ(marks.size(), c.points == 0 ? 0 : (c.numbers ? 1 : 2) * keys.size());
    if (c.points != 0 && !c.numbers && marks.size() > 2 && inputs[0]->top == inputs[1]->top) {
      // Keys 0 and 1 stand side by side in a row: their marks a level apart where staggered.
      EXPECT_EQ(marks[0].top != marks[2].top, c.staggered);
    }
    printtest::ExpectMarksReadableAndApart(marks, pic.picture, pic.x, pic.y);
  }
}

// With the taller lines of some fonts (a 9-point line of 4.4 mm) a full key row needs more than
// 19 mm: the rows move apart so that no text runs into another, closer together again and in
// smaller fonts where eight of them would not fit, so that a module keeps one page. Inside a
// row too no text prints over another: the function lines stay below the engraving and comment
// lines, whatever their height and wherever the rounding of the row's positions puts them.
TEST_F(InterfacePages, EightKeyRowsFitOnePageWithoutOverlapWhateverTheLineHeight) {
  model::ModuleRecord& m = Module(2, 8, "Hall panel");
  for (model::KeyRecord& k : m.Key) {
    k.EngraveTop = "TOP";
    k.EngraveBottom = "BOTTOM";
    k.Comment = std::string("first line\r\nsecond line");
    k.ShortFnc = {1, 0, 3, 0, 0};
    k.KeyFlags = 64 | 128 | 32;
  }
  for (const double mmPerPoint : {0.4, 0.45, 4.4 / 9, 0.49, 0.6}) {
    for (const double height : {280.0, 250.0}) {
      SCOPED_TRACE(testing::Message() << mmPerPoint << " mm/pt, page " << height);
      printer = {};
      printer.lineMmPerPoint = mmPerPoint;
      printer.widthMmPerPoint = 0.2;  // as wide as a real font's characters
      printer.height = height;
      Print();
      struct Band {
        double top, bottom;
      };
      std::vector<Band> rows;  // from each key label to the lowest text of its row
      int marks = 0;
      for (const auto& t : printer.texts) {
        EXPECT_EQ(t.page, 1) << t.text;
        if (t.font.name == "Courier") {
          ++marks;
          continue;
        }
        if (t.text.empty()) continue;
        const double bottom = t.y + mmPerPoint * t.font.size;
        EXPECT_LE(bottom, run.BottomLimit + 1e-9) << t.text;
        if (t.text.rfind("Button number", 0) == 0) rows.push_back({t.y, bottom});
        else if (!rows.empty()) rows.back().bottom = std::max(rows.back().bottom, bottom);
      }
      ASSERT_EQ(rows.size(), 8u);
      EXPECT_TRUE(marks == 16 || marks == 8) << marks << " marks: each key's engraving or its number";
      std::vector<std::pair<Ink, std::string>> inks;
      for (const auto& t : printer.texts)
        if (const auto ink = InkOf(printer, t)) inks.push_back({*ink, t.text});
      for (size_t a = 0; a < inks.size(); ++a)
        for (size_t b = a + 1; b < inks.size(); ++b)
          EXPECT_FALSE(inks[a].first.Overlaps(inks[b].first)) << inks[a].second << " over " << inks[b].second;
      for (size_t k = 1; k < rows.size(); ++k)
        EXPECT_LE(rows[k - 1].bottom, rows[k].top + 1e-9) << "rows " << k - 1 << " and " << k;
      if (mmPerPoint == 0.4 && height == 280) {
        EXPECT_NEAR(rows[7].top, 105 + 19 * 7, 1e-9) << "rows of 19 mm where they fit";
      }
    }
  }
}

// A data column that long names and zones make taller than the picture, under a header that long
// addresses and a long file name make taller too, moves the key rows down rather than running
// into them.
TEST_F(InterfacePages, KeyRowsStartBelowATallDataColumn) {
  printer.widthMmPerPoint = 0.2;
  printer.lineMmPerPoint = 0.45;
  env.prj.ProjectFile = "/home/installer/projects/" + std::string(300, 'p') + "/house.vuv";
  for (auto* field : {&env.prj.Options.PrincipalName, &env.prj.Options.PrincipalAddr1, &env.prj.Options.PrincipalAddr2,
                      &env.prj.Options.InstallerName, &env.prj.Options.InstallerAddr1, &env.prj.Options.InstallerAddr2})
    *field = std::string(50, 'W');
  model::ModuleRecord& m = Module(6, 9, "");
  m.Name = std::string(50, 'W');
  m.AudioZone = 1;
  m.TempZone = 1;
  env.prj.AudioZones[0].Name = std::string(25, 'W');
  env.prj.Sensors[0].Name = std::string(25, 'W');
  for (model::KeyRecord& k : m.Key) {
    k.EngraveTop = "WWWWWWW";
    k.Comment = std::string(50, 'W');
  }
  Print();
  std::vector<std::pair<Ink, std::string>> inks;
  for (const auto& t : printer.texts)
    if (const auto ink = InkOf(printer, t)) inks.push_back({*ink, t.text});
  for (size_t a = 0; a < inks.size(); ++a) {
    EXPECT_LE(inks[a].first.bottom, run.BottomLimit + 1e-9) << inks[a].second;
    for (size_t b = a + 1; b < inks.size(); ++b)
      EXPECT_FALSE(inks[a].first.Overlaps(inks[b].first)) << inks[a].second << " over " << inks[b].second;
  }
  EXPECT_EQ(printer.Page(), 1);
}

TEST(InterfaceDataEmpty, AProjectWithoutNamedModulesPrintsNothing) {
  PrintFixture f;
  print::SetupPrinter(f.run);
  print::PrintInterfaceData(f.run, Picture);
  EXPECT_TRUE(f.printer.texts.empty());
}

}  // namespace
