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
  uint8_t SystemType = 3;   // central-unit model: 0 VORTANE, 1 MIRALEX, 2 MIRALEX Educational, 3 NUVELO, 4 TARSEN
  uint8_t FileVersion = 73;
};

}  // namespace model
