/*
 * Tests two things: how PutFixedText fills zero-padded fields of a fixed width, and how
 * BuildLcdTextTable lays out its text groups at fixed offsets, with a length that depends on the
 * system type. Build makes a fresh environment holding only a system type and a project file, then
 * builds the table with a fixed send day, so banner bytes can be compared exactly. The last test
 * runs the whole table set instead, passing in a locale separator and a wall clock. That test
 * checks that both reach the LCD and lux tables.
 */
#include "centraltables/LcdTextTable.h"
#include "centraltables/TableSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace centraltables;

namespace {

// Fixed so the project banner's date digits are the same on every run. They do not come from the
// real clock.
const platform::LocalDateTime kSendDay{2026, 12, 14};

// Heap-held so each case gets a zeroed environment and block. At returns n raw bytes from pos,
// zeros included, so padding is compared too.
struct Built {
  std::unique_ptr<model::Env> env = std::make_unique<model::Env>();
  std::unique_ptr<TableBlock> block = std::make_unique<TableBlock>();

  std::string At(int pos, int n) const {
    return std::string(reinterpret_cast<const char*>(&block->Image[size_t(pos)]), size_t(n));
  }
};

// The default path uses backslash separators. The banner test swaps in other paths.
Built Build(uint8_t systemType, std::string projectFile = "C:\\Jobs\\HOUSE.VUV") {
  Built b;
  b.env->prj.SystemType = systemType;
  b.env->prj.ProjectFile = std::move(projectFile);
  BuildLcdTextTable(*b.block, *b.env, kSendDay);
  return b;
}

// `text` followed by zeros to the field's width.
std::string Field(std::string text, int w) {
  // Pads with zeros, or cuts a text longer than w, so it matches a field byte for byte.
  text.resize(size_t(w), '\0');
  return text;
}

}  // namespace

// For width W, PutFixedText writes W + 1 bytes and returns pos + W. Traced: at pos 10 with W 5 it
// keeps four characters, writes bytes 10 to 15 and sets pos to 16, but returns 15. The next field
// can then start on the trailing zero.
TEST(LcdTextTable, PutFixedTextWritesWidthPlusOneAndReturnsTheNextStart) {
  auto block = std::make_unique<TableBlock>();
  block->Image.fill(0xEE);
  int pos = 10;
  EXPECT_EQ(PutFixedText(*block, pos, "ABCDEFG", 5), 15);  // cut to W - 1
  EXPECT_EQ(pos, 16);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&block->Image[10]), 6), std::string("ABCD\0\0", 6));
  EXPECT_EQ(block->Image[9], 0xEE);
  EXPECT_EQ(block->Image[16], 0xEE);
  pos = 15;
  // This field starts at the returned 15, so it overwrites the previous field's trailing zero and
  // ends at 18.
  EXPECT_EQ(PutFixedText(*block, pos, "", 3), 18);  // an empty text: zeros only
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&block->Image[10]), 9), std::string("ABCD\0\0\0\0\0", 9));
  // At the end of the buffer nothing is written past it.
  pos = int(kBlockSize) - 3;
  // The field would end past the buffer. The return value still counts on to kBlockSize + 1, while
  // the writes stop at the last byte.
  EXPECT_EQ(PutFixedText(*block, pos, "XY", 4), int(kBlockSize) + 1);
  EXPECT_EQ(block->Image[kBlockSize - 1], 0);
}

// Every model but 3 gives 2314 bytes; model 3 gives 3681. Either way the day names begin 49 bytes
// before the end: seven 7-byte fields, Mon at the start and Sun 42 bytes on.
TEST(LcdTextTable, LengthsAndGroupStartsByModel) {
  struct Case {
    uint8_t model;
    int len, days;
  };
  for (Case c :
       {Case{0, 2314, 2265}, Case{1, 2314, 2265}, Case{2, 2314, 2265}, Case{3, 3681, 3632}, Case{4, 2314, 2265}}) {
    SCOPED_TRACE(int(c.model));
    Built b = Build(c.model);
    EXPECT_EQ(b.block->ImageLen, c.len);
    EXPECT_EQ(b.At(0, 11), Field(" ON", 11));
    EXPECT_EQ(b.At(165, 11), Field("         ", 11));  // the text of nine blanks, then nine empty fields
    EXPECT_EQ(b.At(176, 99), std::string(99, '\0'));
    EXPECT_EQ(b.At(275, 21), Field("Hit ENTER", 21));
    EXPECT_EQ(b.At(317, 21), Field("Day Set:  ", 21));
    EXPECT_EQ(b.At(716, 21), Field("Delete Function? Y", 21));
    EXPECT_EQ(b.At(737, 21), Field("Int.Buffer overflow!", 21));  // exactly W - 1: the last byte is 0
    EXPECT_EQ(b.At(800, 41), Field("Press a Key to Quit", 41));
    EXPECT_EQ(b.At(1538, 41), Field("Time (hh:mm:ss):   :  :                 ", 41));
    EXPECT_EQ(b.At(1743, 41), Field("Int    :   Try  Press a Key", 41));
    EXPECT_EQ(b.At(1825, 20), Field("User Support", 20));
    EXPECT_EQ(b.At(2245, 20), Field("Edit Function", 20));
    EXPECT_EQ(b.At(c.days, 7), Field("Mon", 7));
    EXPECT_EQ(b.At(c.days + 42, 7), Field("Sun", 7));
    // This is the W + 1 zero of the last field, which lies one byte beyond ImageLen.
    EXPECT_EQ(b.block->Image[size_t(c.len)], 0);  // the extra zero lies just past the image
  }
}

// Only model 3 has the function-name group. It uses 11-byte fields where other models put the day
// names, so function n starts at 2265 + 11 * n.
TEST(LcdTextTable, NuveloCarriesFunctionNamesRepeatUnitsAndSelectionLines) {
  Built b = Build(3);
  EXPECT_EQ(b.At(2265, 11), Field("No Fnc.   ", 11));
  // A field of 11 holds only 10 characters, so a name of 11 loses its last one.
  EXPECT_EQ(b.At(2265 + 11 * 12, 11), Field("Motion Det", 11));  // 11 characters lose the last blank
  EXPECT_EQ(b.At(2265 + 11 * 100, 11), Field("FNC 100", 11));
  EXPECT_EQ(b.At(3376, 11), Field("One Time ", 11));
  EXPECT_EQ(b.At(3453, 11), Field("Weekendday", 11));
  EXPECT_EQ(b.At(3464, 42), Field(" TEMP  REGIM  TIME  QUIT ", 42));
  EXPECT_EQ(b.At(3590, 42), Field(" CONT  WORKD  WENDD  SIMUL  CUSTOM  QUIT ", 42));
}

// The banner is a 41-byte field at 1661. Models 2 to 4 share one text; models 0 and 1 each differ
// only in the last word.
TEST(LcdTextTable, ModelBanner) {
  const std::pair<uint8_t, const char*> cases[] = {{0, "VANTORIX Keldora                 VORTANE"},
                                                   {1, "VANTORIX Keldora                 MIRALEX"},
                                                   {2, "VANTORIX Keldora                  NUVELO"},
                                                   {3, "VANTORIX Keldora                  NUVELO"},
                                                   {4, "VANTORIX Keldora                  NUVELO"}};
  for (auto [model, banner] : cases) EXPECT_EQ(Build(model).At(1661, 41), Field(banner, 41)) << int(model);
}

// Only the part after the last slash or backslash is used, whichever comes last. It is padded or
// cut to 13 characters and put into the code page, where a character the page lacks becomes '?'.
// An empty path gives 13 blanks.
TEST(LcdTextTable, ProjectBannerTakesTheFileNameBehindTheLastSeparator) {
  const std::pair<std::string, std::string> cases[] = {
      {"C:\\Jobs\\HOUSE.VUV", "HOUSE.VUV    "},
      {"/home/ann/jobs/villa.vuv", "villa.vuv    "},
      {"/home/ann\\mixed/last.vuv", "last.vuv     "},
      {"plain.vuv", "plain.vuv    "},
      {"/jobs/AVeryLongProjectName.vuv", "AVeryLongProj"},
      {"", "             "},
      {"/jobs/caf\xC3\xA9.vuv", "caf\xE9.vuv     "},               // in the code page: one byte
      {"/jobs/\xE2\x82\xAC\xE6\x97\xA5.vuv", "\x80?.vuv       "},  // the euro is in it, the other is not
  };
  for (const auto& [file, name] : cases) {
    Built b = Build(1, file);
    // At is 41 bytes: the 40-character banner and its terminating zero.
    EXPECT_EQ(b.At(1702, 41), "***      <141226 " + name + ">      ***" + std::string(1, '\0')) << file;
  }
}

TEST(LcdTextTable, ProjectBannerDateHasTwoDigitsEach) {
  // The date goes as day, month and the year's last two digits, each with a leading zero.
  EXPECT_EQ(ProjectBanner(platform::CodePage::Cp1252, "a", {2009, 3, 5}), "***      <050309 a            >      ***");
}

// BuildAllTables takes its separator and day from the locale and wall clock passed to it. Table 21
// shows the separator in its first text, and table 22 shows the clock's day in its banner.
TEST(LcdTextTable, TheWholeBuildTakesTheSeparatorAndTheDayFromItsServices) {
  auto env = std::make_unique<model::Env>();
  env->prj.ProjectFile = "/jobs/Farm.vuv";
  auto blocks = std::make_unique<TableBlocks>();
  ClearTableBlocks(*blocks, kLastTable);
  Diagnostics diags = BuildAllTables(*env, *blocks, platform::FixedLocale(','), platform::FixedWallClock({2027, 1, 2}));
  EXPECT_TRUE(diags.empty());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&blocks->Blocks[21].Image[0]), 6), "0,00Lx");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&blocks->Blocks[22].Image[1702]), 40),
            "***      <020127 Farm.vuv     >      ***");
  // A default environment takes the long LCD layout.
  EXPECT_EQ(blocks->Blocks[22].ImageLen, kLcdTableLongLen);  // a default project is a NUVELO one
  EXPECT_EQ(blocks->Blocks[13].ImageLen, 2472);
  EXPECT_EQ(blocks->Blocks[14].ImageLen, 4463);
}
