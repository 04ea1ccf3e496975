/*
 * Changes the case of code-page bytes by way of Unicode. For each of the five pages, one byte
 * table for capitals and one for small letters are built once from simple case pairs of Latin,
 * Latin Extended-A and Cyrillic. UpperCase and LowerCase then map the text through these tables
 * byte for byte, so the length of the text never changes. A letter whose other case the page
 * cannot show keeps its byte.
 */
#include "model/TextCase.h"

#include <array>
#include <string>

namespace model {
namespace {

// Simple case pairs of the scripts the five code pages hold.
char32_t ToUpper(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  // 0xB5 and 0xDF stay as they are; 0xFF goes to 0x178, outside Latin-1.
  if (c == 0xB5 || c == 0xDF || c == 0xFF) return c == 0xFF ? 0x178 : c;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  if (c >= 0x100 && c <= 0x17F) {
    // Latin Extended-A pairs an even capital with its odd small letter, except for the runs
    // 0x139..0x148 and 0x179..0x17E, which pair odd capitals with even small letters.
    const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // These four stay as they are. For example, 0x107 (odd, outside the runs) becomes 0x106, and
    // 0x13A (even, inside a run) becomes 0x139.
    if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    if (oddCapitals) return c % 2 == 0 ? c - 1 : c;
    return c % 2 == 1 ? c - 1 : c;
  }
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  // 0x450..0x45F have their capitals 80 lower; 0x430..0x44F have theirs 32 lower.
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  if (c == 0x491) return 0x490;
  return c;
}

char32_t ToLower(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0x178) return 0xFF;
  if (c >= 0x100 && c <= 0x17F) {
    const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    // Between them, the two functions leave both 0x130 and 0x131 unchanged.
    if (c == 0x130 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    if (oddCapitals) return c % 2 == 1 ? c + 1 : c;
    return c % 2 == 0 ? c + 1 : c;
  }
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if (c == 0x490) return 0x491;
  return c;
}

char32_t FirstCodePoint(const std::string& utf8) {
  const auto b = [&](size_t i) { return char32_t(static_cast<unsigned char>(utf8[i])); };
  // A cut-off sequence, such as a lone 0xC3, gives 0, which the case functions leave as it is.
  if (utf8.empty()) return 0;
  if (b(0) < 0x80) return b(0);
  if (b(0) < 0xE0 && utf8.size() >= 2) return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
  if (b(0) < 0xF0 && utf8.size() >= 3) return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
  if (utf8.size() >= 4) return (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
  return 0;
}

std::string Utf8Of(char32_t c) {
  std::string s;
  // At most three bytes are written; BuildMap never passes a code point of 0x10000 or above.
  if (c < 0x80) {
    s += char(c);
  } else if (c < 0x800) {
    s += char(0xC0 | (c >> 6));
    s += char(0x80 | (c & 0x3F));
  } else {
    s += char(0xE0 | (c >> 12));
    s += char(0x80 | ((c >> 6) & 0x3F));
    s += char(0x80 | (c & 0x3F));
  }
  return s;
}

using ByteMap = std::array<unsigned char, 256>;

// Byte to byte through the page's characters; a letter whose other case the page lacks stays.
ByteMap BuildMap(platform::CodePage page, char32_t (*convert)(char32_t)) {
  ByteMap map{};
  for (unsigned b = 0; b < 256; ++b) {
    map[b] = static_cast<unsigned char>(b);
    const char32_t c = FirstCodePoint(platform::DecodeToUtf8(page, std::string(1, char(b))));
    const char32_t other = convert(c);
    if (other == c || other >= 0x10000) continue;
    const std::string back = platform::EncodeFromUtf8(page, Utf8Of(other));
    // Only a one-byte answer other than "?" is taken, so no letter turns into a question mark.
    if (back.size() == 1 && back != "?") map[b] = static_cast<unsigned char>(back[0]);
  }
  return map;
}

struct PageMaps {
  ByteMap upper, lower;
};

const PageMaps& MapsOf(platform::CodePage page) {
  static const auto make = [](platform::CodePage p) { return PageMaps{BuildMap(p, ToUpper), BuildMap(p, ToLower)}; };
  // All five table pairs are built together on the first call, whatever page that call asks for.
  static const PageMaps cp1250 = make(platform::CodePage::Cp1250), cp1251 = make(platform::CodePage::Cp1251),
                        cp1252 = make(platform::CodePage::Cp1252), cp1255 = make(platform::CodePage::Cp1255),
                        cp1257 = make(platform::CodePage::Cp1257);
  switch (page) {
    case platform::CodePage::Cp1250: return cp1250;
    case platform::CodePage::Cp1251: return cp1251;
    case platform::CodePage::Cp1255: return cp1255;
    case platform::CodePage::Cp1257: return cp1257;
    case platform::CodePage::Cp1252: break;
  }
  // A page the switch does not name uses the Cp1252 tables.
  return cp1252;
}

std::string Mapped(const ByteMap& map, std::string_view text) {
  std::string out(text);
  for (char& c : out) c = char(map[static_cast<unsigned char>(c)]);
  return out;
}

}  // namespace

std::string UpperCase(platform::CodePage page, std::string_view text) { return Mapped(MapsOf(page).upper, text); }

std::string LowerCase(platform::CodePage page, std::string_view text) { return Mapped(MapsOf(page).lower, text); }

}  // namespace model
