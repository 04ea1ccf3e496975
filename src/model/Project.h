#pragma once
// The project: every table, record and option of one installation, held as one value. Each
// table has a fixed capacity; the central-unit model's limits bound the part that is used.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Codes.h"
#include "model/FunctionRecords.h"
#include "model/ModuleRecords.h"
#include "model/Models.h"
#include "model/Options.h"
#include "model/Presets.h"
#include "model/ZoneRecords.h"

namespace model {

// The version of the project files this program writes, and so of a project made anew.
inline constexpr uint8_t kCurrentFileVersion = 73;

struct Project {
  // The model and its limits belong to the project: a file carries its model, and the limits
  // give the number of records of its tables.
  uint8_t SystemType = sysmodel::Nuvelo;
  ModelLimits Limits = kNuveloLimits;
  uint8_t FileVersion = kCurrentFileVersion;  // of the file last opened; the current one after New and saving
  std::string ProjectFile;                    // path of the project file, empty = none

  std::array<BusNameRecord, 252> BusNames{};           // by bus address; 1..250 used
  std::array<ModuleRecord, 100> Modules{};             // by bus address, 0..MaxModuleAddr
  std::array<OutputModuleRecord, 67> OutputModules{};  // by slot
  std::array<RoomRecord, 50> Rooms{};
  std::array<FlagRecord, 50> Flags{};
  std::array<TransparentRecord, 25> Transparents{};
  std::array<TimedFncRecord, 70> TimedFncs{};
  std::array<IfThenElseRecord, 50> IfThenElses{};
  std::array<FanRecord, 10> Fans{};
  std::array<MotorRecord, 88> Motors{};
  std::array<LocalMoodRecord, 160> LocalMoods{};
  std::array<TimedLocalMoodRecord, 10> TimedLocalMoods{};
  std::array<GeneralMoodRecord, 20> GeneralMoods{};
  std::array<SensorRecord, 36> Sensors{};        // sensor number - 1
  std::array<AudioZoneRecord, 32> AudioZones{};  // audio-zone number - 1
  std::array<ConditionRecord, 40> Conditions{};
  std::array<DisplayMessageRecord, 50> DisplayMessages{};
  std::array<ProcessRecord, 40> Processes{};
  std::array<Text<50>, 512> SecurityZones{};  // zones of the alarm-panel interface
  std::array<uint8_t, 101> SpareBytes{};

  // Touch-screen records: PalvenMap gives each input module's record number in Palvens
  // (1..PalvenCount, 0 = none). Palvens[0] is never used, so it always has PalvenCount + 1
  // elements.
  std::array<uint8_t, 100> PalvenMap{};
  uint8_t PalvenCount = 0;
  std::vector<PalvenRecord> Palvens = std::vector<PalvenRecord>(1);

  OptionsRecord Options;
  ModemRecord Modem;
  AlarmRecord AlarmSetting;
  PresetBlock TvPresets;
  PresetBlock RadioPresets;
  DoorBlock DoorPresets;

  bool operator==(const Project&) const = default;
};

}  // namespace model
