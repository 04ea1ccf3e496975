#pragma once
// Capitals and small letters of record texts in their code page, as the lists sort and
// the value fields recognise typed words (Cyrillic and accented letters included).
#include <string>
#include <string_view>

#include "platform/Codepage.h"

namespace model {

std::string UpperCase(platform::CodePage page, std::string_view text);
std::string LowerCase(platform::CodePage page, std::string_view text);

}  // namespace model
