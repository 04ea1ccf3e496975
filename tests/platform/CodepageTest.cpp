/*
 * These tests check conversion between the five code pages in kPages and UTF-8. They cover a
 * lossless round trip of every byte, sample decodings, '?' replacement when encoding, choosing a
 * page from a locale string, and byte-to-byte recoding tables between two pages.
 */
#include "platform/Codepage.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {
// Every round-trip test loops over this list, so a page added here gets the full 256-byte check.
const CodePage kPages[] = {CodePage::Cp1250, CodePage::Cp1251, CodePage::Cp1252, CodePage::Cp1255, CodePage::Cp1257};
}

TEST(Codepage, EveryByteSurvivesDecodeAndEncodeInEachPage) {
  std::string all;
  // Each byte value 0–255 appears once, including NUL, so decoding and encoding must not stop at a
  // zero byte.
  for (int b = 0; b < 256; ++b) all += char(b);
  for (CodePage page : kPages) {
    std::string utf8 = DecodeToUtf8(page, all);
    EXPECT_EQ(EncodeFromUtf8(page, utf8), all) << "code page " << int(page);
  }
}

TEST(Codepage, DecodesTheCharactersOfEachPage) {
  EXPECT_EQ(DecodeToUtf8(CodePage::Cp1252, "\x80\xe9\xbb"), "€é»");
  EXPECT_EQ(DecodeToUtf8(CodePage::Cp1251, "\xc4\xe0"), "Да");
  EXPECT_EQ(DecodeToUtf8(CodePage::Cp1250, "\xb9"), "ą");
  EXPECT_EQ(DecodeToUtf8(CodePage::Cp1255, "\xf9"), "ש");
  EXPECT_EQ(DecodeToUtf8(CodePage::Cp1257, "\xe0"), "ą");
}

TEST(Codepage, UndefinedBytesOf1252StillRoundTrip) {
  // Even bytes with no character in 1252 must decode to something non-empty that encodes back to
  // the same byte, so no input byte is lost.
  for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    std::string one(1, char(b));
    std::string utf8 = DecodeToUtf8(CodePage::Cp1252, one);
    EXPECT_FALSE(utf8.empty());
    EXPECT_EQ(EncodeFromUtf8(CodePage::Cp1252, utf8), one);
  }
  EXPECT_EQ(DecodeToUtf8(CodePage::Cp1252, std::string(1, '\0')), std::string(1, '\0'));
}

TEST(Codepage, TypedCharactersThePageLacksBecomeOneQuestionMarkEach) {
  // The literal is split because 'b' is a hex digit and would otherwise extend the \x80 escape.
  EXPECT_EQ(EncodeFromUtf8(CodePage::Cp1252, "aД€b"),
            "a?\x80"
            "b");
  // A three-byte UTF-8 character the page lacks still yields exactly one '?'.
  EXPECT_EQ(EncodeFromUtf8(CodePage::Cp1251, "Д日"), "\xc4?");
  // A broken UTF-8 sequence takes the place of one character, keeping the width.
  EXPECT_EQ(EncodeFromUtf8(CodePage::Cp1252, "x\xc3"), "x?");
}

TEST(Codepage, PageFollowsTheLocaleLanguage) {
  struct Case {
    const char* locale;
    CodePage page;
  } cases[] = {{"ru_RU.UTF-8", CodePage::Cp1251}, {"he_IL.UTF-8", CodePage::Cp1255},
               {"hu_HU", CodePage::Cp1250},       {"pl_PL.UTF-8", CodePage::Cp1250},
               {"cs_CZ", CodePage::Cp1250},       {"lv_LV.UTF-8", CodePage::Cp1257},
               {"lt_LT", CodePage::Cp1257},       {"nl_NL.UTF-8", CodePage::Cp1252},
               {"C", CodePage::Cp1252},           {"", CodePage::Cp1252}};
  // Only the language part of the locale matters; "C" and the empty string fall back to Cp1252.
  for (const Case& c : cases) EXPECT_EQ(CodePageForLocale(c.locale), c.page) << c.locale;
  EXPECT_EQ(CodePageFromNumber(1251), CodePage::Cp1251);
  EXPECT_FALSE(CodePageFromNumber(437));
}

TEST(Codepage, RecodingGivesEachByteTheByteOfItsCharacterInTheOtherPage) {
  // The table is indexed by source byte and holds the target byte, or -1 when the target page has
  // no such character.
  const std::array<int16_t, 256> to1251 = PageRecoding(CodePage::Cp1252, CodePage::Cp1251);
  EXPECT_EQ(to1251[0x80], 0x88);  // €
  EXPECT_EQ(to1251[0xE9], -1);    // é
  EXPECT_EQ(to1251['A'], 'A');
  EXPECT_EQ(to1251[0], 0);
  const std::array<int16_t, 256> to1257 = PageRecoding(CodePage::Cp1250, CodePage::Cp1257);
  EXPECT_EQ(to1257[0xB9], 0xE0);  // ą
}
