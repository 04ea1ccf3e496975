#pragma once
// Central-unit models and the capacity limits they fix, and the constant tables of levels,
// fade times and bit values.
#include <array>
#include <cstdint>

namespace model {

// SystemType values.
namespace sysmodel {
inline constexpr uint8_t Vortane = 0;
inline constexpr uint8_t Miralex = 1;
inline constexpr uint8_t MiralexEducational = 2;
inline constexpr uint8_t Nuvelo = 3;
inline constexpr uint8_t Tarsen = 4;
}  // namespace sysmodel

// How much of each table a model may use. Every list, free-slot search, table builder and the
// project file read these.
struct ModelLimits {
  int16_t MaxModuleAddr;     // highest input-module address
  int16_t MaxRelays;         // relay outputs
  int16_t MaxDimmers;        // dimmer outputs
  int16_t MaxSensors;        // sensor zones
  int16_t MaxAudioZones;     // audio zones
  int16_t MaxOutputModules;  // output-module slots
  int16_t RelayAddrLimit;    // bound of Address * 8 for relay-type output modules
  int16_t DimmerAddrLimit;   // the same for dimmer-type output modules
  int16_t MaxTimedFncs;      // timed functions and motion detectors
  int16_t MaxFlags;
  int16_t MaxIfThenElses;
  int16_t MaxConditions;
  int16_t MaxMotors;
  int16_t MaxClocks;  // clock lines, read by the clock program only
  int16_t MaxLocalMoods;
  int16_t MaxProcesses;
  int16_t MaxMessages;  // display messages

  bool operator==(const ModelLimits&) const = default;
};

inline constexpr ModelLimits kVortaneLimits{99, 240, 120, 36, 32, 67, 144, 120, 70, 50, 50, 40, 88, 70, 160, 40, 20};
inline constexpr ModelLimits kMiralexLimits{50, 120, 56, 24, 16, 36, 72, 40, 40, 45, 40, 35, 56, 100, 130, 30, 50};
inline constexpr ModelLimits kNuveloLimits{35, 96, 24, 18, 10, 23, 40, 16, 30, 40, 30, 30, 32, 50, 100, 20, 50};

// The limits of models 0, 1 and 3; nullptr for models without limits of their own (2, 4, and
// anything else), which work with the limits applied before.
const ModelLimits* LimitsOfModel(int model);

// Entry i (0..100) is the output level of i percent; entry 101 is the uncoupled level.
inline constexpr std::array<uint8_t, 102> LevelTable = [] {
  std::array<uint8_t, 102> t{};
  for (int i = 0; i <= 100; ++i) t[i] = uint8_t(i * 255 / 100);
  t[101] = 3;
  return t;
}();

// Fade times of the fade codes 0..15, and entry 16; sent to the central unit as its table 1.
inline constexpr std::array<int16_t, 17> TimeTable{1,   2,   4,   5,    8,    14,   20,   29, 59,
                                                   117, 234, 586, 1172, 1759, 3516, 7031, 10};

inline constexpr std::array<int16_t, 8> BitValue{1, 2, 4, 8, 16, 32, 64, 128};

// Level 0..255 to percent; the uncoupled level shows as 105.
int16_t LevelToPercent(int level);
// Percent to level; 105 and above give the uncoupled level.
int16_t PercentToLevel(double percent);

}  // namespace model
