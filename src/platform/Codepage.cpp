/*
 * Converts text between five single-byte Windows code pages and UTF-8 through per-page tables
 * built from iconv on first use. Table builds each page's PageTable once, under a mutex, and keeps
 * it for the life of the process; decoding, encoding, recoding and the fit checks all read through
 * it. BuildTable gives each of the 256 bytes its own character, so fromUnicode reverses toUnicode
 * and decoded text encodes back to the same bytes. AppendUtf8 writes UTF-8 and NextCodePoint reads
 * it.
 */
#include "platform/Codepage.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

// toUnicode is indexed by byte; fromUnicode is its inverse, looked up by character.
struct PageTable {
  std::array<char32_t, 256> toUnicode{};
  std::unordered_map<char32_t, unsigned char> fromUnicode;
};

const char* IconvName(CodePage page) {
  switch (page) {
    case CodePage::Cp1250: return "CP1250";
    case CodePage::Cp1251: return "CP1251";
    case CodePage::Cp1252: return "CP1252";
    case CodePage::Cp1255: return "CP1255";
    case CodePage::Cp1257: return "CP1257";
  }
  // Reached only for a value outside the enum, such as one cast from an int.
  return "CP1252";
}

// A byte that iconv does not define keeps a character of its own: the C1 control of the same
// value for 0x80..0x9F (as Windows does), a private-use character otherwise.
char32_t Undefined(unsigned b) { return b >= 0x80 && b <= 0x9F ? char32_t(b) : char32_t(0xF000 + b); }

PageTable BuildTable(CodePage page) {
  PageTable t;
  // If iconv_open fails, bytes 0x80..0xFF keep their Undefined characters, and the table still
  // round-trips.
  iconv_t cd = iconv_open("UTF-32LE", IconvName(page));
  for (unsigned b = 0; b < 256; ++b) {
    char32_t cp = Undefined(b);
    // Bytes below 0x80 are taken as ASCII without asking iconv; the ASCII fast path in
    // EncodeFromUtf8 depends on this.
    if (b < 0x80) {
      cp = b;
    } else if (cd != iconv_t(-1)) {
      char in = char(b);
      unsigned char out[8] = {};
      char* inp = &in;
      size_t inLeft = 1;
      char* outp = reinterpret_cast<char*>(out);
      size_t outLeft = sizeof out;
      // Resets the conversion state so that a letter held back from the previous byte cannot
      // appear in this byte's output.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      // CP1255 holds a letter back until it knows no point combines with it: flush it out.
      bool ok = iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1) &&
                iconv(cd, nullptr, nullptr, &outp, &outLeft) != size_t(-1);
      // Exactly four output bytes means one UTF-32 character; no output, or a letter plus a mark,
      // keeps the Undefined value.
      if (ok && sizeof out - outLeft == 4) {
        // The top byte is widened to uint32_t before the shift by 24, so the shift does not reach
        // the sign bit of int.
        cp = char32_t(out[0] | out[1] << 8 | out[2] << 16 | uint32_t(out[3]) << 24);
      }
    }
    // Keep decoding one-to-one even if two bytes were to give the same character.
    if (t.fromUnicode.count(cp)) cp = char32_t(0xF000 + b);
    t.toUnicode[b] = cp;
    t.fromUnicode.emplace(cp, static_cast<unsigned char>(b));
  }
  if (cd != iconv_t(-1)) iconv_close(cd);
  return t;
}

// Returned references stay valid after later pages are added, because unordered_map never moves
// its elements when it rehashes.
const PageTable& Table(CodePage page) {
  static std::mutex mutex;
  static std::unordered_map<int, PageTable> tables;
  std::lock_guard lock(mutex);
  auto it = tables.find(int(page));
  if (it == tables.end()) it = tables.emplace(int(page), BuildTable(page)).first;
  return it->second;
}

// Example: U+00E9 becomes 0xC0|3 and 0x80|0x29, that is, 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// Next code point of a UTF-8 text; an invalid sequence yields U+FFFD for one byte.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  unsigned char c = s[i++];
  if (c < 0x80) return c;
  // A continuation byte (0x80..0xBF) used as a lead byte gets -1.
  int extra = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
  // On failure, i has moved past the lead byte only, so the next call resumes at the byte after
  // it.
  if (extra < 0 || i + extra > s.size()) return 0xFFFD;
  // 0x3F >> extra keeps the lead byte's payload bits. Example: for 0xC3 0xA9 it keeps 0x1F & 0xC3
  // = 3, and then 3 << 6 | 0x29 gives U+00E9.
  char32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    unsigned char cc = s[i + k];
    if ((cc & 0xC0) != 0x80) return 0xFFFD;
    cp = cp << 6 | (cc & 0x3F);
  }
  i += extra;
  return cp;
}

}  // namespace

std::optional<CodePage> CodePageFromNumber(long number) {
  switch (number) {
    case 1250: return CodePage::Cp1250;
    case 1251: return CodePage::Cp1251;
    case 1252: return CodePage::Cp1252;
    case 1255: return CodePage::Cp1255;
    case 1257: return CodePage::Cp1257;
    default: return std::nullopt;
  }
}

CodePage CodePageForLocale(std::string_view locale) {
  // With no '_', '.' or '@', npos makes substr keep the whole string, so "pl" alone works;
  // "ru_RU.UTF-8" gives "ru".
  std::string_view lang = locale.substr(0, locale.find_first_of("_.@"));
  if (lang == "ru") return CodePage::Cp1251;
  if (lang == "he" || lang == "iw") return CodePage::Cp1255;
  if (lang == "hu" || lang == "pl" || lang == "cs") return CodePage::Cp1250;
  if (lang == "lv" || lang == "lt") return CodePage::Cp1257;
  return CodePage::Cp1252;
}

CodePage SystemCodePage() {
  for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* v = std::getenv(var);
    // An empty variable counts as unset; the first non-empty one decides, even if it names no
    // listed language.
    if (v && *v) return CodePageForLocale(v);
  }
  return CodePage::Cp1252;
}

std::string DecodeToUtf8(CodePage page, std::string_view bytes) {
  const PageTable& t = Table(page);
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char b : bytes) AppendUtf8(out, t.toUnicode[b]);
  return out;
}

std::string EncodeFromUtf8(CodePage page, std::string_view utf8) {
  const PageTable& t = Table(page);
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    // A run of ASCII is the same bytes in every page (BuildTable): copied whole, unlooked-up.
    size_t ascii = i;
    while (ascii < utf8.size() && uint8_t(utf8[ascii]) < 0x80) ++ascii;
    out.append(utf8.data() + i, ascii - i);
    if ((i = ascii) == utf8.size()) break;
    char32_t cp = NextCodePoint(utf8, i);
    auto it = t.fromUnicode.find(cp);
    // Each code point gives one byte, so a missing character, or the U+FFFD of an invalid
    // sequence, adds a single '?'.
    out += it == t.fromUnicode.end() ? '?' : char(it->second);
  }
  return out;
}

std::array<int16_t, 256> PageRecoding(CodePage from, CodePage to) {
  const PageTable& source = Table(from);
  const PageTable& target = Table(to);
  std::array<int16_t, 256> bytes{};
  for (unsigned b = 0; b < 256; ++b) {
    // An undefined byte decodes to a C1 or private-use character of its own value, so it is found
    // in the target only where the target gives that same byte the same character.
    auto it = target.fromUnicode.find(source.toUnicode[b]);
    bytes[b] = it == target.fromUnicode.end() ? int16_t(-1) : int16_t(it->second);
  }
  return bytes;
}

bool FitsCodePage(CodePage page, char32_t c) { return Table(page).fromUnicode.count(c) != 0; }

bool FitsCodePage(CodePage page, std::string_view utf8) {
  const PageTable& t = Table(page);
  for (size_t i = 0; i < utf8.size();)
    if (!t.fromUnicode.count(NextCodePoint(utf8, i))) return false;
  return true;
}

}  // namespace platform
