#pragma once
// What every project file shares, whatever its version: the signature at both ends, the five
// header bytes, and the numbers of records of the tables whose length follows the model.
#include <cstdint>
#include <string_view>

#include "model/Models.h"

namespace projectfile {

inline constexpr std::string_view kSignature = "Q&V";
// Signature, version byte, model byte.
inline constexpr size_t kHeaderSize = 5;

// How many records of each table a file holds where that number is not the same in every
// file. A file stores no counts: the version and the model fix them.
struct TableCounts {
  int Modules;
  int AudioZones;
  int TimedFncs;
  int IfThenElses;
  int Motors;
  int LocalMoods;
  int Sensors;
  int Conditions;
  int Messages;
  int OutputModules;
  int Processes;
  int Flags;
  // false: the touch-screen records are stepped over and the project holds none (the clock
  // program, which shows none of them and never saves the project).
  bool TouchScreens = true;
};

// The counts of the current version: the model's limits.
TableCounts CountsOfLimits(const model::ModelLimits& limits);

}  // namespace projectfile
