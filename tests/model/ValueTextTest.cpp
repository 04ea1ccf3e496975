/*
 * Checks the text side of the value model. FormatValue turns a raw value of each kind into its
 * display text, and FormatNumber and NormalizeNumberText do the rounding and number extraction
 * beneath it. SelectByItemData picks list entries by their item data. Every FormatValue case runs
 * twice: once in the shipped point locale and once in a comma locale, where the expected text is
 * the same with each point turned into a comma.
 */
#include "model/ValueText.h"

#include <gtest/gtest.h>

#include "TestTexts.h"
#include "platform/ListControl.h"
#include "support/MemoryControls.h"

using namespace model;
using namespace platform;
using modeltest::MakeShippedEnv;
using testsupport::MemoryList;

namespace {

// Turns each point into a comma, so the expected texts need only be written once, with points.
std::string WithComma(std::string s) {
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

// Builds a list whose entry texts and item data are the same numbers, in the given order.
MemoryList ListOf(std::initializer_list<int32_t> data) {
  MemoryList list;
  for (int32_t d : data) {
    list.AddItem(std::to_string(d));
    list.SetItemData(list.NewIndex(), d);
  }
  return list;
}

}  // namespace

TEST(FormatValue, EveryKindInADotAndACommaLocale) {
  struct Case {
    int kind;
    float value;
    int option;
    std::string text;  // with a point; the comma locale shows a comma
  };
  // clang-format off
  const Case cases[] = {
      {1, 80, 0, "0.0 \xB0" "C"},   {1, 121, 0, "20.5 \xB0" "C"}, {1, 0, 0, "-40.0 \xB0" "C"},
      {1, 255, 0, "87.5 \xB0" "C"}, {2, 25, 0, "50 mSec"},         {4, 30, 0, "30 Sec"},
      {5, 30, 0, "30 Sec"},          {6, 3, 0, "1.5 s"},            {7, 30, 0, "07u 30m"},
      {7, 0, 0, "00u 00m"},          {7, 95, 0, "23u 45m"},         {8, 0, 0, "0.00 Lux"},
      {8, 40, 0, "9.0 Lux"},         {8, 80, 0, "99 Lux"},          {8, 20, 0, "2.2 Lux"},
      {8, 10, 0, "0.78 Lux"},        {9, 50, 0, "50 %"},            {11, 5, 0, "200 mSec"},
      {12, 7, 0, "7"},               {10, 2.5f, 0, "3"},
      // States and levels of functions, by function code.
      {3, 0, 1, "Off"},      {3, 1, 1, "On"},       {3, 255, 1, "On"},     {3, 3, 1, "Uncoupled"},
      {3, 7, 1, "????"},     {3, 3, 2, "Uncoupled"}, {3, 0, 2, "0 %"},      {3, 255, 2, "100 %"},
      {3, 127, 2, "50 %"},   {3, 7, 51, "7"},        {3, 0, 55, "Down"},    {3, 255, 55, "Up"},
      {3, 1, 55, "????"},    {3, 1, 8, "On"},        {3, 0, 8, "Off"},      {3, 2, 8, "????"},
  };
  // clang-format on
  Env env = MakeShippedEnv();
  for (const Case& c : cases)
    EXPECT_EQ(FormatValue(env, c.kind, c.value, c.option), c.text) << c.kind << " " << c.value;
  const platform::FixedLocale comma(',');
  env.locale = &comma;
  for (const Case& c : cases)
    EXPECT_EQ(FormatValue(env, c.kind, c.value, c.option), WithComma(c.text)) << c.kind << " " << c.value;
}

// 1.005 giving 1.01 shows rounding on the decimal digits rather than on the nearest double. A
// result that rounds to zero drops its minus sign, and the width argument pads the digits with
// zeros after the sign.
TEST(FormatNumber, RoundsHalvesAwayFromZeroOnTheDecimalValue) {
  EXPECT_EQ(FormatNumber(2.5, 0, '.'), "3");
  EXPECT_EQ(FormatNumber(-2.5, 0, '.'), "-3");
  EXPECT_EQ(FormatNumber(0.125, 2, ','), "0,13");
  EXPECT_EQ(FormatNumber(1.005, 2, '.'), "1.01");
  EXPECT_EQ(FormatNumber(-0.001, 2, '.'), "0.00");
  EXPECT_EQ(FormatNumber(7, 0, '.', 2), "07");
  EXPECT_EQ(FormatNumber(-3, 0, '.', 2), "-03");
}

// Only the first number is taken, with a comma read as a point. A second point or a space ends it,
// so "1.2.3" gives 1.2 and "1 000" gives 1. Text without any number gives an empty string.
TEST(NormalizeNumberText, TakesTheFirstNumber) {
  // clang-format off
  const std::pair<const char*, const char*> cases[] = {
      {"12,5", "12.5"}, {" x-3.25 V", "-3.25"}, {"1.2.3", "1.2"}, {",5", ".5"}, {"--5", "-"},
      {"5-", "5-"},     {"1 000", "1"},         {"abc", ""},      {"", ""},     {"   ", ""},
      {"21.5 \xB0" "C", "21.5"}, {"02u 30m", "02"},
  };
  // clang-format on
  for (const auto& [text, number] : cases) EXPECT_EQ(NormalizeNumberText(text), number) << text;
  // LeadingNumber reads the value at the start of the text and treats a lone minus as 0.
  EXPECT_EQ(LeadingNumber("5-"), 5);
  EXPECT_EQ(LeadingNumber("-"), 0);
  EXPECT_EQ(LeadingNumber(".5"), 0.5);
}

// Item data carry the function code in the high byte and a value in the low byte, so 256 + 17 is
// code 1, value 17; the leading -1 entry stands for None.
TEST(SelectByItemData, MatchesAndFallbacks) {
  MemoryList list = ListOf({-1, 256 + 3, 256 + 17});
  EXPECT_EQ(SelectByItemData(list, 256 + 17), 2);
  EXPECT_EQ(ItemDataHigh(list), 1);
  EXPECT_EQ(ItemDataLow(list), 17);
  EXPECT_EQ(SelectByItemData(list, 256 + 17), 2);
  EXPECT_EQ(list.selectionEvents, 1);  // selecting the selected entry raises nothing

  // No match behind a "None" entry: the first real entry.
  EXPECT_EQ(SelectByItemData(list, 999), 1);
  // -1 looks for the mask itself: with mask 255 the first entry whose low byte is 255.
  EXPECT_EQ(SelectByItemData(list, -1, 255), 0);
  EXPECT_EQ(ItemDataHigh(list), 0);
  EXPECT_EQ(ItemDataLow(list), 255);
  // Masked: any entry of function code 1.
  EXPECT_EQ(SelectByItemData(list, 256, -256), 1);

  // Without a None entry in front, no match falls back to index 0.
  MemoryList plain = ListOf({5, 6});
  EXPECT_EQ(SelectByItemData(plain, 7), 0);

  // An empty list selects nothing and reports 0 for both bytes.
  MemoryList empty;
  EXPECT_EQ(SelectByItemData(empty, 3), -1);
  EXPECT_EQ(ItemDataLow(empty), 0);
  EXPECT_EQ(ItemDataHigh(empty), 0);
  // A list with only "None" selects nothing and leaves the selection alone.
  MemoryList none = ListOf({-1});
  EXPECT_EQ(SelectByItemData(none, 3), -1);
  EXPECT_EQ(none.ListIndex(), -1);
  EXPECT_EQ(none.selectionEvents, 0);
}
