/*
 * Checks LuxText, which turns a lux value index into a 6-character display text using the given
 * decimal separator.
 */
#include "centraltables/LuxText.h"

#include <gtest/gtest.h>

using centraltables::LuxText;

TEST(LuxText, TellingRowsByteForByte) {
  const std::pair<int, const char*> rows[] = {
      {0, "0.00Lx"},   {1, "0.06Lx"},   {12, "1.00Lx"},  {13, "1.1 Lx"},  {40, "9.0 Lx"},  {42, "10.2Lx"},
      {53, "20.1Lx"},  {54, "  21Lx"},  {80, "  99Lx"},  {81, " 105Lx"},  {120, " 999Lx"}, {121, "1058Lx"},
      {123, "1188Lx"}, {160, "9999Lx"}, {161, "10592L"}, {180, "31622L"}, {200, "99999L"}};
  // The rows show each format: two decimals up to 12, one decimal with a trailing blank from 13 to
  // 53, then right-aligned whole numbers. From 161 the unit shrinks to one letter so the text
  // stays at six characters.
  for (auto [v, text] : rows) EXPECT_EQ(LuxText(v, '.'), text) << v;
}

TEST(LuxText, EveryTextHasSixCharacters) {
  // Covers every index below kLuxValues, not only the rows above.
  for (int v = 0; v < centraltables::kLuxValues; ++v) EXPECT_EQ(LuxText(v, '.').size(), 6u) << v;
}

TEST(LuxText, TheLocalesSeparatorReplacesThePoint) {
  EXPECT_EQ(LuxText(12, ','), "1,00Lx");
  EXPECT_EQ(LuxText(53, ','), "20,1Lx");
  // Value 54 has no decimals, so the separator changes nothing.
  EXPECT_EQ(LuxText(54, ','), "  21Lx");
}
