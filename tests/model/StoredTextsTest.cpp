// The stored texts of a project moving from one code page to another.
#include "model/StoredTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>

#include "model/RecordCodec.h"

using namespace model;
using platform::CodePage;

namespace {

// Every table and single record with its text fields and text bytes per record, from the file
// layout (the reserved text of a bus name is no stored text).
template <class F>
void EachTable(Project& p, F f) {
  f("BusNames", std::span(p.BusNames), 1, 50);
  f("Modules", std::span(p.Modules), 1 + 8 * 3, 50 + 8 * (50 + 7 + 7));
  f("OutputModules", std::span(p.OutputModules), 1 + 8, 50 + 8 * 50);
  f("Rooms", std::span(p.Rooms), 1, 25);
  f("Flags", std::span(p.Flags), 1, 50);
  f("Transparents", std::span(p.Transparents), 1, 50);
  f("TimedFncs", std::span(p.TimedFncs), 1, 50);
  f("IfThenElses", std::span(p.IfThenElses), 1, 50);
  f("Fans", std::span(p.Fans), 1, 50);
  f("Motors", std::span(p.Motors), 1, 50);
  f("LocalMoods", std::span(p.LocalMoods), 1, 50);
  f("TimedLocalMoods", std::span(p.TimedLocalMoods), 1, 50);
  f("GeneralMoods", std::span(p.GeneralMoods), 1, 50);
  f("Sensors", std::span(p.Sensors), 1, 50);
  f("AudioZones", std::span(p.AudioZones), 1, 50);
  f("Conditions", std::span(p.Conditions), 1, 50);
  f("DisplayMessages", std::span(p.DisplayMessages), 3, 50 + 16 + 16);
  f("Processes", std::span(p.Processes), 1, 50);
  f("SecurityZones", std::span(p.SecurityZones), 1, 50);
  f("Options", std::span(&p.Options, 1), 6, 6 * 50);
  f("Modem", std::span(&p.Modem, 1), 3, 3 * 50);
  f("TvPresets", std::span(&p.TvPresets, 1), 50, 50 * 25);
  f("RadioPresets", std::span(&p.RadioPresets, 1), 50, 50 * 25);
  f("DoorPresets", std::span(&p.DoorPresets, 1), 150, 50 * (25 + 5 + 5));
}

// Every byte of every record, numbers included, set to `byte`.
std::unique_ptr<Project> FilledWith(char byte) {
  auto p = std::make_unique<Project>();
  EachTable(*p, [byte](const char*, auto table, int, int) {
    for (auto& r : table) DecodeRecord(std::string(EncodeRecord(r).size(), byte), r);
  });
  return p;
}

}  // namespace

// 'Ø' is byte 0xD8 on 1252 and 0xA8 on 1257: every text byte moves, nothing else does, and the
// way back gives the project as it was.
TEST(StoredTexts, EveryTextFieldMovesToTheNewPageAndBack) {
  std::unique_ptr<Project> p = FilledWith('\xD8');
  const auto before = std::make_unique<Project>(*p);
  RecodeStoredTexts(*p, CodePage::Cp1252, CodePage::Cp1257);
  EachTable(*p, [](const char* name, auto table, int, int textBytes) {
    for (size_t i = 0; i < table.size(); ++i) {
      const std::string image = EncodeRecord(table[i]);
      const auto moved = std::count(image.begin(), image.end(), '\xA8');
      EXPECT_EQ(moved, textBytes) << name << " " << i;
      EXPECT_EQ(std::count(image.begin(), image.end(), '\xD8'), ptrdiff_t(image.size()) - moved) << name << " " << i;
    }
  });
  RecodeStoredTexts(*p, CodePage::Cp1257, CodePage::Cp1252);
  EXPECT_TRUE(*p == *before);
}

// 'é' (0xE9) is on 1252 and 1257 but not on 1251: every text field would lose it there, and
// then holds "?" in its place.
TEST(StoredTexts, TextsWithALetterTheNewPageLacksAreCountedAndGetAQuestionMark) {
  std::unique_ptr<Project> p = FilledWith('\xE9');
  int fields = 0;
  EachTable(*p, [&](const char*, auto table, int perRecord, int) { fields += int(table.size()) * perRecord; });
  EXPECT_EQ(TextsLackingPage(*p, CodePage::Cp1252, CodePage::Cp1251), fields);
  EXPECT_EQ(TextsLackingPage(*p, CodePage::Cp1252, CodePage::Cp1257), 0);
  EXPECT_EQ(TextsLackingPage(*p, CodePage::Cp1252, CodePage::Cp1252), 0);

  RecodeStoredTexts(*p, CodePage::Cp1252, CodePage::Cp1251);
  EXPECT_EQ(p->Rooms[3].Name.View(), std::string(25, '?'));
  EXPECT_EQ(p->DoorPresets.TalkDTMF[49].View(), "?????");
  EXPECT_EQ(p->BusNames[7].SpareChar.View(), "\xE9") << "reserved";
  EXPECT_EQ(TextsLackingPage(*p, CodePage::Cp1251, CodePage::Cp1252), 0);
}
