#pragma once
// The fixed values of the log-in exchange with the central unit. They must equal the values of
// the unit's firmware. The built-in values are PLACEHOLDERS that only the simulated unit of the
// tests shares; a real unit needs its firmware's values in the settings file's section [Unit].
// The values are never logged.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/IniFile.h"

namespace comm {

struct LoginConstants {
  std::string identification;                       // 8 characters, first log-in frame
  std::string unitIdentifier;                       // 3 characters, the unit's first answer
  std::array<std::array<uint8_t, 2>, 5> modelCode;  // per central-unit model 0 to 4
  std::array<uint8_t, 2> softwareCode;              // only the first byte is used
  uint8_t answerMask = 0;
  uint8_t answerShift = 0;    // left shift, 0 to 7
  uint8_t answerTestBit = 0;  // bit 0 to 7 that enables the shift

  // The answer to the unit's challenge byte.
  uint8_t Answer(uint8_t challenge) const;
  std::string ReversedIdentification() const { return std::string(identification.rbegin(), identification.rend()); }
};

// PLACEHOLDER values, not the firmware's.
LoginConstants PlaceholderLoginConstants();

struct LoadedLoginConstants {
  LoginConstants constants;
  // One line per key of [Unit] that was present but unusable (and so left at its placeholder);
  // the lines name the key, never its value.
  std::vector<std::string> problems;
};

// The placeholders with what the section [Unit] sets:
//   Identification=<8 characters>   UnitIdentifier=<3 characters>
//   ModelCode0..ModelCode4=<2 hex bytes>   SoftwareCode=<2 hex bytes>   (as "4D 31")
//   AnswerMask=<hex byte>   AnswerShift=<0..7>   AnswerTestBit=<0..7>
LoadedLoginConstants LoadLoginConstants(const platform::IniFile& settings);

}  // namespace comm
