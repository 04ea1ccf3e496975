#pragma once
// The twelve languages as the tests name them: each block's base with the short name a
// parametrised test's name shows.
#include <cstdint>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>

#include "model/Messages.h"

namespace testsupport {

struct Language {
  int32_t base;
  const char* name;
};
// The test's name shows the language's.
inline void PrintTo(const Language& l, std::ostream* os) { *os << l.name; }

namespace lang = model::lang;
inline constexpr Language kLanguages[] = {{lang::English, "en"},    {lang::Dutch, "nl"},   {lang::French, "fr"},
                                          {lang::German, "de"},     {lang::Spanish, "es"}, {lang::Italian, "it"},
                                          {lang::Portuguese, "pt"}, {lang::Hebrew, "he"},  {lang::Hungarian, "hu"},
                                          {lang::Russian, "ru"},    {lang::Chinese, "zh"}, {lang::Latvian, "lv"}};
static_assert(std::size(kLanguages) == std::size(model::kLanguageBases));

// The language of a block's base; a base of no language throws std::invalid_argument.
inline const Language& LanguageOf(int32_t base) {
  for (const Language& l : kLanguages)
    if (l.base == base) return l;
  throw std::invalid_argument("no language has the base " + std::to_string(base));
}

}  // namespace testsupport
