#pragma once
// The programmable functions of a project: each record kind is named by its function code.
#include <array>
#include <cstdint>

#include "model/FncRef.h"
#include "model/Text.h"

namespace model {

// Code 15.
struct FlagRecord {
  Text<50> Name;
  uint8_t Room = 0;
  uint8_t Icon = 0;

  bool operator==(const FlagRecord&) const = default;
};

// Code 11.
struct TransparentRecord {
  Text<50> Name;
  FncRef TargetFnc;  // the function passed on

  bool operator==(const TransparentRecord&) const = default;
};

// Codes 5 (timed function) and 12 (motion detector) share this record and its table.
struct TimedFncRecord {
  FncRef OutputFnc;
  Text<50> Name;

  bool operator==(const TimedFncRecord&) const = default;
};

// Code 4.
struct IfThenElseRecord {
  Text<50> Name;
  FncRef IfFnc;  // the condition
  FncRef ThenFnc;
  FncRef ElseFnc;

  bool operator==(const IfThenElseRecord&) const = default;
};

// Code 7.
struct FanRecord {
  FncRef LightFnc;
  FncRef FanFnc;  // the ventilator output, with its delay
  Text<50> Name;
  uint8_t Setting = 0;  // 0 ventilator on when the light goes off, 1 when it goes on

  bool operator==(const FanRecord&) const = default;
};

// Codes 6 and 55. Two relays: PowerFnc.Fnc 1 with the power relay in PowerFnc.Load and the
// direction relay in DirectionFnc; a motor interface: PowerFnc.Fnc 103 and the motor output
// number in DirectionFnc.Load.
struct MotorRecord {
  FncRef DirectionFnc;
  FncRef PowerFnc;
  Text<50> Name;

  bool operator==(const MotorRecord&) const = default;
};

// Code 8.
struct LocalMoodRecord {
  std::array<FncRef, 10> MemberFnc{};
  uint8_t Toggle = 0;
  Text<50> Name;
  uint8_t Room = 0;
  uint8_t Icon = 0;

  bool operator==(const LocalMoodRecord&) const = default;
};

// Code 9: the fields of a local mood with the toggle byte first.
struct TimedLocalMoodRecord {
  uint8_t Toggle = 0;
  std::array<FncRef, 10> MemberFnc{};
  Text<50> Name;
  uint8_t Room = 0;
  uint8_t Icon = 0;

  bool operator==(const TimedLocalMoodRecord&) const = default;
};

// Code 10. Levels are indexed by output number (entry 0 is used by no output); UncoupledLevel
// marks an output the mood leaves alone.
struct GeneralMoodRecord {
  std::array<uint8_t, 241> RelayLevel{};
  std::array<uint8_t, 121> DimmerLevel{};
  std::array<FncRef, 6> MemberFnc{};  // the editor uses the first five
  Text<50> Name;
  uint8_t Room = 0;
  uint8_t Icon = 0;

  bool operator==(const GeneralMoodRecord&) const = default;
};

// Code 60. Row k compares TermFnc[k]; the low nibble of OpWord[k] is the comparison
// (=, >, <, >=, <=), bits 4-7 the logic to the next row (0 OR, 1 AND).
struct ConditionRecord {
  Text<50> Name;
  std::array<FncRef, 6> TermFnc{};
  std::array<int16_t, 6> OpWord{};

  bool operator==(const ConditionRecord&) const = default;
};

// Code 54.
struct DisplayMessageRecord {
  Text<50> Name;
  Text<16> Line1;
  Text<16> Line2;
  uint8_t Panel = 0;  // 0 = an alarm on every LCD interface, else the interface that shows it
  uint8_t Beeps = 0;

  bool operator==(const DisplayMessageRecord&) const = default;
};

// Code 3. Setting bits 0-1: the monitoring mode; bit 4: keep the output when de-activated.
struct ProcessRecord {
  Text<50> Name;
  FncRef MonitoredFnc;
  FncRef ExecutedFnc;
  int16_t Setting = 0;

  bool operator==(const ProcessRecord&) const = default;
};

}  // namespace model
