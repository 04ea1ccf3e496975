#pragma once
// Capitals and case-blind comparison of record texts in their code page, as the lists sort and
// the value fields recognise typed words (Cyrillic and accented letters included).
#include <string>
#include <string_view>

#include "platform/Codepage.h"

namespace model {

std::string UpperCase(platform::CodePage page, std::string_view text);
std::string LowerCase(platform::CodePage page, std::string_view text);
// <0, 0, >0 as a sorts before, with or after b, letters compared without regard to case.
int CompareNoCase(platform::CodePage page, std::string_view a, std::string_view b);

}  // namespace model
