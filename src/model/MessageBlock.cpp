/*
 * Classifies one line of a message block file by its kind, number and text, and reads the
 * backslash escapes of a text as a separate step. ParseBlockLine relies on ParseNumber for every
 * number and on ParseDirective for the "@" lines.
 */
#include "model/MessageBlock.h"

#include <charconv>

namespace model {
namespace {

// Decimal digits only, the whole of `s`, within 32 bits: no sign, blank or other character.
bool ParseNumber(std::string_view s, int32_t& n) {
  // The digit check comes first because from_chars would accept a leading minus; a value past 32
  // bits, such as 2147483648, fails with an out-of-range error.
  if (s.empty() || s.find_first_not_of("0123456789") != std::string_view::npos) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), n);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseDirective(std::string_view line, std::string_view word, int32_t& n) {
  // The word carries its trailing blank, so "@base 12" matches while "@base12" and "@base  12" are
  // Bad.
  return line.substr(0, word.size()) == word && ParseNumber(line.substr(word.size()), n);
}

}  // namespace

BlockLine ParseBlockLine(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  BlockLine out;
  out.line = line;
  // front() is only reached for a line that holds a non-blank character.
  if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#') return out;
  if (line.front() == '@') {
    if (ParseDirective(line, "@base ", out.number)) {
      out.kind = BlockLine::Base;
    } else if (ParseDirective(line, "@absent ", out.number)) {
      out.kind = BlockLine::Absent;
    } else {
      out.kind = BlockLine::Bad;
    }
    return out;
  }
  // Only the first tab splits the line; any later tab belongs to the text.
  const size_t tab = line.find('\t');
  if (tab == std::string_view::npos || !ParseNumber(line.substr(0, tab), out.number)) {
    out.kind = BlockLine::Bad;
    return out;
  }
  out.kind = BlockLine::Text;
  out.text = line.substr(tab + 1);
  return out;
}

std::string UnescapeBlockText(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    // The index moves past the escaped character, so the raw text \\n gives a backslash followed
    // by a plain n, not a line end.
    switch (const char c = s[++i]) {
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      default:
        out += '\\';
        out += c;
        break;
    }
  }
  return out;
}

}  // namespace model
