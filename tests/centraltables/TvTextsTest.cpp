/*
 * Checks the text conversion for the TV interface and the block that BuildTvInterfaceTexts writes
 * for one TV module. PutTvText turns page-encoded text into the interface's character codes
 * through an ImageWriter, cutting it to a width and ending a shorter text with a zero. The block
 * tests fill a PalvenRecord's lists with SetEntries and read the result at fixed offsets: a page
 * table of two big-endian words per slot, room, text and key areas, and 33-byte item records from
 * byte 6555.
 */
#include "centraltables/TvTexts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/Palven.h"
#include "support/ScreenFixture.h"

using namespace model;
using centraltables::BuildTvInterfaceTexts;
using centraltables::ImageWriter;
using centraltables::PutTvText;

namespace {

// Fills a 40-byte buffer with 0xEE so an unwritten byte would stand out, then cuts it at the
// writer's position so the result is exactly what PutTvText wrote.
std::vector<uint8_t> TvText(std::string_view text, int width, platform::CodePage page = platform::CodePage::Cp1252) {
  std::vector<uint8_t> image(40, 0xEE);
  ImageWriter w(image);
  PutTvText(w, page, text, width);
  image.resize(size_t(w.Pos()));
  return image;
}

// Appends each {function, load, flags} triple at the list's EntryCount and advances it, so
// repeated calls add to a list rather than replace it.
void SetEntries(PalvenList& list, std::initializer_list<std::array<int, 3>> entries) {
  for (const auto& e : entries) {
    list.EntryFnc[list.EntryCount] = uint8_t(e[0]);
    list.EntryLoad[list.EntryCount] = uint8_t(e[1]);
    list.EntryFlags[list.EntryCount] = uint8_t(e[2]);
    ++list.EntryCount;
  }
}

// Reads a 16-bit value stored high byte first.
int Word(const std::vector<uint8_t>& b, size_t at) { return b[at] << 8 | b[at + 1]; }

}  // namespace

TEST(TvText, ConvertsToTheInterfacesCharacterCodes) {
  struct Case {
    std::string text;
    int width;
    std::vector<uint8_t> bytes;
  };
  // Characters without a code become 12, the blank, as the last two of the ten symbols show. A
  // text shorter than the width ends with a zero byte, and a longer one is cut to the width.
  const Case cases[] = {
      {"09-AZ:.,/'az", 12, {1, 10, 11, 13, 38, 39, 40, 40, 41, 42, 43, 68}},
      {"\xE0\xE2\xE4\xE1\xE9\xE8\xEB\xEA\xEC\xEE\xEF\xED", 12, {69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80}},
      {"\xF2\xF4\xF6\xF3\xF9\xFB\xFC\xFA\xC4\xD6\xDC\xE7", 12, {81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91, 92}},
      {"\xDF\xF1+*\xBB\xAB\xC5\xE5\xC9\xD1?_", 12, {93, 94, 95, 96, 98, 99, 106, 107, 108, 110, 113, 115}},
      {"=&><^|$@~%", 10, {121, 122, 123, 124, 125, 126, 127, 128, 12, 12}},
      {"  Hi  ", 5, {12, 12, 20, 51, 0}},  // leading blanks stay, trailing ones go
      {"Exact", 5, {17, 66, 43, 45, 62}},
      {"Longer", 3, {24, 57, 56}},
  };
  for (const Case& c : cases) EXPECT_EQ(TvText(c.text, c.width), c.bytes) << c.text;
  // Cyrillic letters have no code: they show as blanks.
  EXPECT_EQ(TvText("\xC0\xE1", 2, platform::CodePage::Cp1251), (std::vector<uint8_t>{12, 12}));
}

// A Latin letter with a mark that the interface lacks goes as the letter under its mark, in
// every page that holds it; the marks the interface has stay; a letter without one under its
// mark, and a letter of another script, is a blank.
TEST(TvText, AMarkedLetterTheInterfaceLacksGoesAsItsBaseLetter) {
  using platform::CodePage;
  struct Case {
    CodePage page;
    const char* text;  // UTF-8
    const char* sent;  // as the interface shows it, in UTF-8; "~" for a blank
  };
  const Case cases[] = {
      {CodePage::Cp1250, "Fürdőszoba", "Fürdoszoba"},
      {CodePage::Cp1250, "Łódź Řež Ţ", "Lódz Rez T"},
      {CodePage::Cp1257, "Āķis Ļoti Ūdens ģērbj", "Akis Loti Udens gerbj"},
      {CodePage::Cp1257, "Øre Šķūnis", "Ore Skunis"},
      {CodePage::Cp1252, "Ãõ Ÿý Ž Ùú", "Ao Yy Z Uú"},
      {CodePage::Cp1252, "ÆŒ Þð", "~~ ~~"},
      {CodePage::Cp1251, "Ёж", "~~"},
      {CodePage::Cp1255, "\u05D0a", "~a"},
  };
  for (const Case& c : cases) {
    const std::string stored = platform::EncodeFromUtf8(c.page, c.text);
    // The round trip must give the text back, so the page holds every letter of the case and
    // nothing is lost before the conversion under test.
    ASSERT_EQ(platform::DecodeToUtf8(c.page, stored), c.text) << c.text;
    // The expected text is encoded in Cp1252, and '~' there becomes the blank code.
    const std::string sent = platform::EncodeFromUtf8(CodePage::Cp1252, c.sent);
    // Equal lengths let one width serve both texts.
    ASSERT_EQ(sent.size(), stored.size()) << c.text;
    const int width = int(stored.size());
    EXPECT_EQ(TvText(stored, width, c.page), TvText(sent, width)) << c.text;
  }
  // Whatever a page holds, every byte sent is a code of the interface's table.
  std::set<uint8_t> table{12};
  for (char32_t ch = 0; ch < 0x3000; ++ch) table.insert(centraltables::TvCharCode(ch));
  for (CodePage page : {CodePage::Cp1250, CodePage::Cp1251, CodePage::Cp1252, CodePage::Cp1255, CodePage::Cp1257}) {
    std::string all;
    for (int b = 1; b < 256; ++b) all += char(b);
    std::vector<uint8_t> image(300, 0xEE);
    ImageWriter w(image);
    PutTvText(w, page, all, 255);
    for (int i = 0; i < w.Pos(); ++i) EXPECT_TRUE(table.count(image[size_t(i)])) << int(page) << " " << i + 1;
  }
}

// Builds the block for module 7 from the ScreenEnv project, with three room entries, light, device
// and sensor lists, and eight keys given as function and load pairs.
TEST(TvBlock, FixedOffsetsPagesKeysAndItems) {
  Env env = testsupport::ScreenEnv();
  Project& prj = env.prj;
  prj.OutputModules[0].Channel[2].Room = 1;  // output 3: a light in the Kitchen
  prj.Sensors[0].Name = "Hall";
  prj.Sensors[0].SensorSettings = {0x0A, 40, 50, 0, 1};
  prj.DoorPresets.DoorFnc[0] = 1;
  prj.DoorPresets.DoorLoad[0] = 5;
  ModuleRecord& tv = prj.Modules[7];
  tv.Type = itype::TvInterface;
  const std::pair<int, int> keys[] = {{0, 0}, {1, 3}, {3, 4}, {66, 3}, {66, 0}, {6, 0}, {1, 300}, {0, 0}};
  for (int k = 0; k < 8; ++k) tv.Key[k].ShortFnc = FncRef{int16_t(keys[k].first), 0, int16_t(keys[k].second), 0, 0};

  PalvenRecord rec;
  SetEntries(rec.RoomList, {{101, 1, 0}, {101, 2, 1}, {101, 3, 2}});
  SetEntries(rec.List(palvenkind::Lights, 0), {{1, 3, 0}, {1, 9, 1}});
  SetEntries(rec.List(palvenkind::Devices, 2), {{1, 4, 0}});
  SetEntries(rec.List(palvenkind::Sensors, 0), {{20, 0, 0}});
  SetEntries(rec.List(palvenkind::Lights, 1), {{1, 4, 0}});  // a hidden room's items stay off

  // 21751 bytes is the whole area the build may write; the end of the test requires every byte
  // past len to stay zero.
  std::vector<uint8_t> image(21751, 0);
  int16_t len = 0;
  ASSERT_TRUE(BuildTvInterfaceTexts(env, rec, 7, image, len).ok);
  // Items: 0 none, 1 door, 2 (1,3), 3 (1,4), 4 (20,0), then the keys' 5 (0,4), 6 (31,2), 7 (55,0).
  ASSERT_EQ(len, 6555 + 8 * 33);
  // A len of 6555 + 8 * 33 = 6819 means the item records begin at byte 6555 and the eight items
  // listed above were written.
  EXPECT_EQ(std::string(image.begin(), image.begin() + 4), "TV01");
  // Slot s of page p is 4 bytes at 4 + (p * 50 + s) * 4, read as two words; each page holds 50
  // slots.
  auto page = [&](int p, int slot) {
    return std::pair(Word(image, 4 + (p * 50 + slot) * 4), Word(image, 6 + (p * 50 + slot) * 4));
  };
  EXPECT_EQ(page(0, 0), std::pair(2, 2));
  EXPECT_EQ(page(0, 1), std::pair(0, 0));
  EXPECT_EQ(page(1, 1), std::pair(3, 3));
  EXPECT_EQ(page(4, 0), std::pair(4, 4));
  EXPECT_EQ(page(5, 49), std::pair(0, 0));

  const std::vector<uint8_t> kitchen = {23, 51, 62, 45, 50, 47, 56};
  // Room records are 33 bytes from byte 1204: the name's codes ending in a zero, and at bytes 30
  // to 32 the room entry's function, load and flags.
  EXPECT_TRUE(std::equal(kitchen.begin(), kitchen.end(), image.begin() + 1204));
  EXPECT_EQ(image[1204 + 7], 0);
  EXPECT_EQ((std::vector<uint8_t>(image.begin() + 1204 + 30, image.begin() + 1204 + 33)),
            (std::vector<uint8_t>{101, 1, 0}));
  // The second room record holds room 3, so room 2, whose entry has flags 1, is left out, and the
  // third record stays empty.
  EXPECT_EQ((std::vector<uint8_t>(image.begin() + 1237 + 30, image.begin() + 1237 + 33)),
            (std::vector<uint8_t>{101, 3, 2}));
  EXPECT_EQ(image[1270 + 30], 0);

  EXPECT_EQ((std::vector<uint8_t>(image.begin() + 2854, image.begin() + 2861)),
            (std::vector<uint8_t>{24, 51, 49, 50, 62, 61, 0}));
  EXPECT_EQ(image[2854 + 14 * 25], 113);  // the first unused line of group A
  EXPECT_EQ((std::vector<uint8_t>(image.begin() + 3879, image.begin() + 3884)),
            (std::vector<uint8_t>{25, 43, 51, 56, 0}));
  EXPECT_EQ(image[4099], 31);  // "Select with < or >"
  EXPECT_EQ(image[4099 + 17], 123);

  const std::vector<uint8_t> keyBytes = {0, 0, 0, 0, 0, 2, 1, 1, 0, 5, 0, 0, 0, 6, 0, 6,
                                         0, 0, 0, 0, 0, 7, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0};
  // Eight keys of 4 bytes start at 5317. Key 1, function 1 with load 3, gives the word 2 in its
  // first two bytes, which is the item (1,3).
  EXPECT_EQ(std::vector<uint8_t>(image.begin() + 5317, image.begin() + 5349), keyBytes);

  // Records of 6 bytes follow from 5349; records 0, 12 and 13 are checked.
  EXPECT_EQ(std::vector<uint8_t>(image.begin() + 5349, image.begin() + 5355),
            (std::vector<uint8_t>{1, 40, 1, 1, 24, 66}));
  EXPECT_EQ(std::vector<uint8_t>(image.begin() + 5349 + 12 * 6, image.begin() + 5355 + 12 * 6),
            (std::vector<uint8_t>{2, 40, 1, 1, 24, 66}));
  EXPECT_EQ(std::vector<uint8_t>(image.begin() + 5349 + 13 * 6, image.begin() + 5355 + 13 * 6),
            (std::vector<uint8_t>{2, 40, 2, 12, 24, 66}));

  // Bytes from..to-1 of item record i.
  auto item = [&](int i, int from, int to) {
    // Item i occupies the 33 bytes from 6555 + 33 * i.
    return std::vector<uint8_t>(image.begin() + 6555 + i * 33 + from, image.begin() + 6555 + i * 33 + to);
  };
  EXPECT_EQ(item(0, 0, 5), (std::vector<uint8_t>{26, 57, 56, 47, 0}));
  // The door item ends with the door preset's function 1 and load 5 at bytes 30 and 31.
  EXPECT_EQ(item(1, 24, 33), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 1, 5, 2}));
  EXPECT_EQ(item(4, 24, 33), (std::vector<uint8_t>{0, 50, 90, 0x82, 40, 50, 20, 0, 0}));
  EXPECT_EQ(item(5, 0, 1), (std::vector<uint8_t>{26}));  // (0, 4) is named "None"
  EXPECT_EQ(item(6, 30, 33), (std::vector<uint8_t>{31, 2, 0}));
  // Nothing may be written past the reported length.
  for (size_t i = size_t(len); i < image.size(); ++i) ASSERT_EQ(image[i], 0);
}

// The door item takes its name from the timed function that DoorPresets names, here timed function
// 2, and its last three bytes carry that function and load.
TEST(TvBlock, TheDoorItemIsNamedByWhateverFunctionOpensTheDoor) {
  Env env = testsupport::ScreenEnv();
  env.prj.Modules[7].Type = itype::TvInterface;
  env.prj.TimedFncs[2].Name = "Door";
  env.prj.DoorPresets.DoorFnc[0] = fnc::Timed;
  env.prj.DoorPresets.DoorLoad[0] = 2;
  std::vector<uint8_t> image(21751, 0);
  int16_t len = 0;
  ASSERT_TRUE(BuildTvInterfaceTexts(env, PalvenRecord{}, 7, image, len).ok);
  const auto door = image.begin() + 6555 + 33;
  EXPECT_EQ(std::vector<uint8_t>(door, door + 5), (std::vector<uint8_t>{16, 57, 57, 60, 0}));
  EXPECT_EQ(std::vector<uint8_t>(door + 30, door + 33), (std::vector<uint8_t>{fnc::Timed, 2, 2}));
}

// Nine rooms of 50 lights and a tenth of 8 give 458 listed items plus 2 fixed ones. 6555 + 460 *
// 33 = 21735 fits in 21751 bytes, while a 461st item would need 21768.
TEST(TvBlock, MoreItemsThanTheImageHoldsAreRefused) {
  Env env = testsupport::ScreenEnv();
  env.prj.Modules[7].Name = "Lounge TV";
  env.prj.Modules[7].Type = itype::TvInterface;
  PalvenRecord rec;
  for (int r = 1; r <= 9; ++r) {
    SetEntries(rec.RoomList, {{101, r, 0}});
    for (int j = 0; j < 50; ++j) SetEntries(rec.List(palvenkind::Lights, r - 1), {{1, j, 0}});
  }
  SetEntries(rec.RoomList, {{101, 10, 0}});
  for (int j = 0; j < 8; ++j) SetEntries(rec.List(palvenkind::Lights, 9), {{1, j, 0}});

  // 2 fixed items + 458 listed: exactly what fits.
  std::vector<uint8_t> image(21751, 0);
  int16_t len = 0;
  ASSERT_TRUE(BuildTvInterfaceTexts(env, rec, 7, image, len).ok);
  EXPECT_EQ(len, 6555 + 460 * 33);

  SetEntries(rec.List(palvenkind::Lights, 9), {{1, 8, 0}});
  // On refusal len is set to 0, and the error names the module by address and name and gives the
  // count 460.
  const auto r = BuildTvInterfaceTexts(env, rec, 7, image, len);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(len, 0);
  EXPECT_NE(r.error.find("7 Lounge TV"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("460"), std::string::npos);
}
