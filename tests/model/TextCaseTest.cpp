/*
 * Checks that upper and lower case map onto each other within each single-byte code page, with
 * texts written in UTF-8 and encoded to the page first.
 */
#include "model/TextCase.h"

#include <gtest/gtest.h>

using model::LowerCase;
using model::UpperCase;
using platform::CodePage;

TEST(TextCase, CapitalsInEachCodePage) {
  struct Case {
    CodePage page;
    std::string utf8Small, utf8Capital;
  };
  const Case cases[] = {
      {CodePage::Cp1252, "caf\xC3\xA9 \xC3\xBF 12", "CAF\xC3\x89 \xC5\xB8 12"},                      // café ÿ
      {CodePage::Cp1250, "\xC5\xBE\xC5\x82\xC4\x85", "\xC5\xBD\xC5\x81\xC4\x84"},                    // žłą
      {CodePage::Cp1251, "\xD0\xB2\xD0\xBA\xD0\xBB \xD1\x91", "\xD0\x92\xD0\x9A\xD0\x9B \xD0\x81"},  // вкл ё
      {CodePage::Cp1257, "\xC4\x81\xC5\xA1", "\xC4\x80\xC5\xA0"},                                    // āš
      {CodePage::Cp1255, "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D ab", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D AB"},
  };
  for (const Case& c : cases) {
    const std::string small = platform::EncodeFromUtf8(c.page, c.utf8Small);
    const std::string capital = platform::EncodeFromUtf8(c.page, c.utf8Capital);
    EXPECT_EQ(UpperCase(c.page, small), capital) << int(c.page);
    // Both directions are checked, so each mapping must undo the other.
    EXPECT_EQ(LowerCase(c.page, capital), small) << int(c.page);
  }
}
