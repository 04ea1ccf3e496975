#include <gtest/gtest.h>

#include "PrintFixture.h"
#include "print/InterfaceData.h"

namespace {

using printtest::PrintFixture;

// A 50 x 40 mm picture for every type: it sits at (17.5, 41.5).
std::optional<platform::PrintPicture> Picture(int type) {
  return platform::PrintPicture{type, 50, 40};
}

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
  // The title is the trimmed name; the data column shows the field as stored.
  const auto p1 = printer.OnPage(1);
  EXPECT_EQ(printer.Find("Hall")->page, 1);
  EXPECT_EQ(printer.Find("Kitchen panel")->page, 2);
  ASSERT_NE(printer.Find("  Hall" + std::string(44, ' ')), nullptr);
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
  const std::string sensorName = "Outside" + std::string(43, ' ');
  const std::vector<std::string> want = {
      "Analog input number 1", "   ", blank7, blank7, std::string(50, ' '), "",
      "Sensor: ", env.tt.SensorTypeName[1], "Name: ", sensorName,
      "Analog input number 2", "   ", blank7, blank7, "spare" + std::string(45, ' '), ""};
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
  for (const char* n : {"-3", "37"})
    EXPECT_NE(std::find(rows.begin(), rows.end(), n), rows.end()) << n;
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
  // The engraving column: right of the label and three blanks at 10 pt, rounded.
  const double column = 4;  // 3.6 mm rounded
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
  // Key 4 of a touch panel is marked at (19.5, 41) on the picture, in 5-point Courier.
  std::vector<const testsupport::RecordingPrinter::Text*> marks;
  for (const auto& t : page)
    if (t.font.name == "Courier" && t.x == 17.5 + 19.5) marks.push_back(&t);
  ASSERT_EQ(marks.size(), 2u * 2);  // keys 1 and 4 share the middle column
  EXPECT_EQ(marks[2]->text, "UP     ");
  EXPECT_EQ(marks[3]->text, "DOWN   ");
  EXPECT_NEAR(marks[2]->y, 41.5 + 41, 1e-9);
  EXPECT_EQ(marks[2]->font.size, 5);
}

TEST_F(InterfacePages, LabelsByType) {
  struct Case {
    int type, k;
    std::string label;
  };
  const std::vector<Case> cases = {
      {9, 0, "Digital input number 1"}, {31, 7, "Digital input number 16"},
      {18, 0, "Digital input number 9"}, {19, 0, "Digital input number 17"},
      {20, 7, "Digital input number 32"}, {39, 0, "Button number 9"},
      {38, 7, "Button number 8"}, {42, 1, "Analog input number 2"}};
  for (const Case& c : cases) EXPECT_EQ(print::KeyLabel(env, c.type, c.k), c.label) << c.type;
}

TEST_F(InterfacePages, DigitalInputsAreMarkedDownThePictureAndType18IsNot) {
  model::ModuleRecord& m = Module(0, 31, "Inputs");
  for (auto& key : m.Key) key.EngraveTop = "IN";
  Module(1, 18, "Unit 9-16").Key[0].EngraveTop = "IN";
  Print();
  std::vector<double> ys;
  for (const auto& t : printer.texts)
    if (t.font.name == "Courier" && t.text == "IN     ") {
      EXPECT_EQ(t.page, 1);
      EXPECT_EQ(t.x, 17.5 + 15);
      ys.push_back(t.y);
    }
  ASSERT_EQ(ys.size(), 8u);
  for (int k = 0; k < 8; ++k) EXPECT_NEAR(ys[size_t(k)], 41.5 + 22 + 6.375 * k, 1e-9);
}

// With the taller lines of some fonts (a 9-point line of 4.4 mm) a full key row needs more than
// 19 mm: the rows move apart so that no text runs into another, closer together again and in
// smaller fonts where eight of them would not fit, so that a module keeps one page.
TEST_F(InterfacePages, EightKeyRowsFitOnePageWithoutOverlapWhateverTheLineHeight) {
  model::ModuleRecord& m = Module(2, 8, "Hall panel");
  for (model::KeyRecord& k : m.Key) {
    k.EngraveTop = "TOP";
    k.EngraveBottom = "BOTTOM";
    k.Comment = std::string("first line\r\nsecond line");
    k.ShortFnc = {1, 0, 3, 0, 0};
    k.KeyFlags = 64 | 128 | 32;
  }
  for (const double mmPerPoint : {0.4, 0.45, 0.49, 0.6}) {
    for (const double height : {280.0, 250.0}) {
      SCOPED_TRACE(testing::Message() << mmPerPoint << " mm/pt, page " << height);
      printer = {};
      printer.lineMmPerPoint = mmPerPoint;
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
      EXPECT_EQ(marks, 16);
      for (size_t k = 1; k < rows.size(); ++k)
        EXPECT_LE(rows[k - 1].bottom, rows[k].top + 1e-9) << "rows " << k - 1 << " and " << k;
      if (mmPerPoint == 0.4 && height == 280) {
        EXPECT_NEAR(rows[7].top, 105 + 19 * 7, 1e-9) << "rows of 19 mm where they fit";
      }
    }
  }
}

TEST(InterfaceDataEmpty, AProjectWithoutNamedModulesPrintsNothing) {
  PrintFixture f;
  print::SetupPrinter(f.run);
  print::PrintInterfaceData(f.run, Picture);
  EXPECT_TRUE(f.printer.texts.empty());
}

}  // namespace
