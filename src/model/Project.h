#pragma once
// The project: every table, record and option of one installation, held as one value.
#include <cstdint>

namespace model {

struct OptionsRecord {
  int32_t LanguageBase = 0;  // message texts are looked up as number + LanguageBase
  int32_t LinkBaudrate = 19200;
};

struct Project {
  OptionsRecord Options;
};

}  // namespace model
