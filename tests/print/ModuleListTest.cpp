/*
 * Tests of the module list: each test fills a project in a PrintFixture, calls SetupPrinter and
 * then PrintModuleList, and reads back the texts the recording printer kept. Passing 1 lists the
 * output modules and passing 6 lists the interfaces with their zone columns.
 */
#include <gtest/gtest.h>

#include "PrintFixture.h"
#include "print/ModuleList.h"

namespace {

using printtest::PrintFixture;

// Keeps the x and text of every text on the page that lies below y 26, the header's area, in the
// order printed.
std::vector<std::pair<double, std::string>> RowsBelowHeader(const PrintFixture& f, int page) {
  std::vector<std::pair<double, std::string>> out;
  for (const auto& t : f.printer.OnPage(page))
    if (t.y > 26) out.emplace_back(t.x, t.text);
  return out;
}

// Output module at index 5 prints as the zero-padded address "O05", its type code at x 10, then
// its name after a blank at x 21, all in 12 points.
TEST(ModuleList, OutputModulesOneLineEach) {
  PrintFixture f;
  auto& m = f.env.prj.OutputModules[5];
  m.Name = "Kitchen";
  m.Type = 101;
  print::SetupPrinter(f.run);
  print::PrintModuleList(f.run, 1);
  const std::vector<std::pair<double, std::string>> want = {{0, "O05"}, {10, f.env.tt.IfcCode[101]}, {21, " Kitchen"}};
  EXPECT_EQ(RowsBelowHeader(f, 1), want);
  EXPECT_TRUE(f.printer.texts.back().endLine);
  EXPECT_EQ(f.printer.texts.back().font.size, 12);
}

// Interfaces print in address order, so 4 comes before 99. Zone numbers count from 1: AudioZone 1
// names AudioZones[0] and TempZone 36 names Sensors[35], while zone 0 prints "None".
TEST(ModuleList, InterfacesWithZonesAndTheLastAddress) {
  PrintFixture f;
  auto& a = f.env.prj.Modules[99];
  a.Name = "Hall";
  a.Type = 2;
  auto& b = f.env.prj.Modules[4];
  b.Name = "Lounge";
  b.Type = 8;
  b.AudioZone = 1;
  b.TempZone = 36;
  f.env.prj.AudioZones[0].Name = "Music";
  f.env.prj.Sensors[35].Name = "Attic";
  print::SetupPrinter(f.run);
  print::PrintModuleList(f.run, 6);
  const std::vector<std::pair<double, std::string>> want = {
      {0, "I04"}, {10, f.env.tt.IfcCode[8]}, {21, " Lounge"}, {120, "Music"}, {150, "Attic"},
      {0, "I99"}, {10, f.env.tt.IfcCode[2]}, {21, " Hall"},   {120, "None"},  {150, "None"}};
  EXPECT_EQ(RowsBelowHeader(f, 1), want);
}

// A long audio zone no longer pushes the sensor zones away from their title, nor off the page:
// the zone columns keep their places and their titles, and the names continue on further lines.
TEST(ModuleList, ZoneTitlesStayOverTheirValuesInsideTheTextArea) {
  PrintFixture f;
  f.printer.widthMmPerPoint = 0.2;  // 2.4 mm a character at 12 points
  auto& m = f.env.prj.Modules[3];
  m.Name = "Keukenpaneel";
  m.Type = 8;
  m.AudioZone = 1;
  m.TempZone = 1;
  // 19 characters at 2.4 mm make 45.6 mm, wider than the 30 mm between the columns at 120 and 150,
  // so the name has to wrap.
  f.env.prj.AudioZones[0].Name = "Woonkamer en keuken";
  f.env.prj.Sensors[0].Name = "Temperatuur woonkamer";
  print::SetupPrinter(f.run);
  print::PrintModuleList(f.run, 6);
  const auto* title = f.printer.Find("Sensor zone");
  const auto* first = f.printer.Find("Temperatuur");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(title->x, 150);
  EXPECT_EQ(first->x, 150);
  ASSERT_NE(f.printer.Find("woonkamer"), nullptr);
  ASSERT_NE(f.printer.Find("Woonkamer"), nullptr);
  EXPECT_EQ(f.printer.Find("Woonkamer")->x, 120);
  for (const auto& t : f.printer.texts) EXPECT_LE(f.printer.InkRight(t), 180 + 1e-9) << t.text;
}

TEST(ModuleList, RowsGoOnUnderANewHeaderAtTheBottomLimit) {
  PrintFixture f;
  // 67 rows cannot all fit: rows O00 to O47 fill page 1, and O48 would start at 256.8, past 255.2.
  for (int i = 0; i < 67; ++i) f.env.prj.OutputModules[size_t(i)].Name = "M";
  print::SetupPrinter(f.run);
  print::PrintModuleList(f.run, 1);
  // 12-point rows of 4.8 mm from y 26.4; a row starts on a new page once y >= 260 - 4.8.
  ASSERT_EQ(f.printer.Page(), 2);
  for (const auto& t : f.printer.texts)
    if (t.text.starts_with("O")) {
      EXPECT_LT(t.y, 255.2) << t.text;
    }
  EXPECT_EQ(f.printer.Find("O47")->page, 1);  // at 26.4 + 47 x 4.8 = 252
  EXPECT_EQ(f.printer.Find("O48")->page, 2);
  EXPECT_NE(f.printer.Find("Pg. 2"), nullptr);
}

TEST(ModuleList, AnEmptyProjectPrintsTheHeaderAlone) {
  PrintFixture f;
  print::SetupPrinter(f.run);
  print::PrintModuleList(f.run, 6);
  // Even with no rows, the header still carries its column titles.
  EXPECT_TRUE(RowsBelowHeader(f, 1).empty());
  EXPECT_NE(f.printer.Find("Sensor zone"), nullptr);
}

}  // namespace
