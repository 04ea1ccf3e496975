#pragma once
// Record texts hold the bytes of one single-byte Windows code page, as the files and the
// central unit carry them. Conversion to UTF-8 happens only where a text is shown or typed.
// Decoding maps every byte (NUL and the bytes a page leaves undefined included) to a
// character that encodes back to the same byte, so an untouched field is written back
// byte-identical; encoding puts "?" for a character the page lacks, so a field never
// changes width.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class CodePage { Cp1250 = 1250, Cp1251 = 1251, Cp1252 = 1252, Cp1255 = 1255, Cp1257 = 1257 };

std::optional<CodePage> CodePageFromNumber(long number);
// The page of a locale name such as "ru_RU.UTF-8": Russian 1251, Hebrew 1255, Hungarian,
// Polish and Czech 1250, Latvian and Lithuanian 1257, anything else 1252.
CodePage CodePageForLocale(std::string_view locale);
// The page of the user's locale (LC_ALL, LC_CTYPE, LANG).
CodePage SystemCodePage();

std::string DecodeToUtf8(CodePage page, std::string_view bytes);
std::string EncodeFromUtf8(CodePage page, std::string_view utf8);
// Whether the page holds every character of the text (encoding it loses nothing).
bool FitsCodePage(CodePage page, std::string_view utf8);
bool FitsCodePage(CodePage page, char32_t c);

// The byte each byte of page `from` becomes in page `to`: the byte of the same character, or -1
// where `to` lacks it. A byte `from` leaves undefined has its place only where `to` leaves the
// same byte undefined.
std::array<int16_t, 256> PageRecoding(CodePage from, CodePage to);

}  // namespace platform
