/*
 * Reads the unit's log-in values from the settings file's section [Unit] on top of the built-in
 * placeholders, and computes the answer to the unit's challenge byte. A key that is absent keeps
 * its placeholder. A key that is present but unusable also keeps it, and adds one problem line
 * that names only the key.
 */
#include "link/LoginConstants.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <string_view>

namespace comm {
namespace {

constexpr const char* kSection = "Unit";

// Blanks and commas separate the bytes, and each run of one or two hex digits is one byte, so "4D
// 31" gives {0x4D, 0x31}. Any other character or a run of three or more digits gives nullopt.
// Empty text gives an empty list, which the callers' size checks reject.
std::optional<std::vector<uint8_t>> HexBytes(std::string_view text) {
  std::vector<uint8_t> out;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == ',') {
      ++i;
      continue;
    }
    size_t j = i;
    while (j < text.size() && std::isxdigit(static_cast<unsigned char>(text[j]))) ++j;
    if (j == i || j - i > 2) return std::nullopt;
    unsigned v = 0;
    std::from_chars(text.data() + i, text.data() + j, v, 16);
    out.push_back(uint8_t(v));
    i = j;
  }
  return out;
}

// The whole text must be a decimal number no greater than max, so "", " 3", or "8" with max 7 each
// give nullopt.
std::optional<uint8_t> SmallNumber(std::string_view text, unsigned max) {
  unsigned v = 0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size() || v > max) return std::nullopt;
  return uint8_t(v);
}

}  // namespace

uint8_t LoginConstants::Answer(uint8_t challenge) const {
  uint8_t a = challenge ^ answerMask;
  // The test bit is looked at after the mask is applied. With the placeholders, challenge 0x00
  // becomes 0x5A, whose bit 6 is set, so the answer is 0xB4.
  if (a & (1u << answerTestBit)) a = uint8_t(unsigned(a) << answerShift);
  return a;
}

LoginConstants PlaceholderLoginConstants() {
  // PLACEHOLDER: not the firmware's values.
  LoginConstants c;
  c.identification = "PLCHLDR8";
  c.unitIdentifier = "PLC";
  c.modelCode = {{{0x30, 0x50}, {0x31, 0x50}, {0x32, 0x50}, {0x33, 0x50}, {0x34, 0x50}}};
  c.softwareCode = {0x51, 0x00};
  c.answerMask = 0x5A;
  c.answerShift = 1;
  c.answerTestBit = 6;
  return c;
}

LoadedLoginConstants LoadLoginConstants(const platform::IniFile& settings) {
  LoadedLoginConstants out{PlaceholderLoginConstants(), {}};
  LoginConstants& c = out.constants;
  auto bad = [&](const std::string& key, const char* want) {
    out.problems.push_back("[Unit] " + key + ": " + want + "; the built-in value is used");
  };
  auto text = [&](const char* key, size_t len, std::string& into) {
    auto v = settings.Find(kSection, key);
    if (!v) return;
    if (v->size() == len) into = *v;
    else bad(key, len == 8 ? "needs 8 characters" : "needs 3 characters");
  };
  auto pair = [&](const std::string& key, std::array<uint8_t, 2>& into) {
    auto v = settings.Find(kSection, key);
    if (!v) return;
    auto bytes = HexBytes(*v);
    if (bytes && bytes->size() == 2) into = {(*bytes)[0], (*bytes)[1]};
    else bad(key, "needs two hexadecimal bytes");
  };
  text("Identification", 8, c.identification);
  text("UnitIdentifier", 3, c.unitIdentifier);
  // Keys ModelCode0 to ModelCode4, one for each central-unit model.
  for (size_t m = 0; m < c.modelCode.size(); ++m) pair("ModelCode" + std::to_string(m), c.modelCode[m]);
  pair("SoftwareCode", c.softwareCode);
  if (auto v = settings.Find(kSection, "AnswerMask")) {
    auto bytes = HexBytes(*v);
    if (bytes && bytes->size() == 1) c.answerMask = (*bytes)[0];
    else bad("AnswerMask", "needs one hexadecimal byte");
  }
  for (auto [key, field] : {std::pair{"AnswerShift", &c.answerShift}, std::pair{"AnswerTestBit", &c.answerTestBit}}) {
    auto v = settings.Find(kSection, key);
    if (!v) continue;
    if (auto n = SmallNumber(*v, 7)) *field = *n;
    else bad(key, "needs a number from 0 to 7");
  }
  return out;
}

}  // namespace comm
