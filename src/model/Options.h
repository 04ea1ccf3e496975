#pragma once
// The single records of a project: installation options, modem settings and the alarm.
#include <array>
#include <cstdint>

#include "model/FncRef.h"
#include "model/Text.h"

namespace model {

struct OptionsRecord {
  int32_t LinkBaudrate = 0;  // the link speed stored with the project
  Text<50> PrincipalName;    // printed in the page header
  Text<50> PrincipalAddr1;
  Text<50> PrincipalAddr2;
  Text<50> InstallerName;
  Text<50> InstallerAddr1;
  Text<50> InstallerAddr2;
  int32_t LanguageBase = 0;  // message texts are looked up as number + LanguageBase
  uint8_t RelayDelay = 0;
  uint8_t LongPressDelay = 0;
  std::array<uint8_t, 7> Workday{};  // Monday..Sunday, 1 = workday (read through IsWorkday)
  uint8_t HeatingType = 0;
  uint8_t CoolingType = 0;
  uint8_t DeltaWarmCool = 0;
  uint8_t AntiFreeze = 0;
  uint8_t AnalogScale = 0;
  uint8_t HumHysteresis = 0;
  uint8_t LightHysteresis = 0;
  std::array<uint8_t, 7> IdCode{};        // character codes of the ID code, from the first; unused 0
  std::array<uint8_t, 7> IdCodeDigits{};  // the same as digit values (code - 48), last first
  FncRef StartFnc;
  uint8_t SummerAuto = 0;  // daylight saving: 0 off, anything else on
  uint8_t DefaultFadeIn = 0;
  uint8_t DefaultFadeOut = 0;
  std::array<uint8_t, 3> OptionSpare{};

  bool operator==(const OptionsRecord&) const = default;
};

// The one reading of a day's byte of Workday (Monday 0), in both programs: any byte but 0 marks a
// workday. Old files hold other bytes than 1; the options dialog ticks such a day and stores 1.
constexpr bool IsWorkday(const std::array<uint8_t, 7>& workday, int day) { return workday[size_t(day)] != 0; }

struct ModemRecord {
  uint8_t ModemUsed = 0;
  uint8_t ModemType = 0;
  Text<50> InitString;
  Text<50> PhoneNumber;
  Text<50> CallBack;  // blank = no call-back

  bool operator==(const ModemRecord&) const = default;
};

struct AlarmRecord {
  FncRef AlarmFnc;
  uint8_t NoActionDelay = 0;

  bool operator==(const AlarmRecord&) const = default;
};

}  // namespace model
