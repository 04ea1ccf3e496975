#include "model/PresetStorage.h"

#include <algorithm>
#include <string>

#include "model/Codes.h"

namespace model {

int ScreenForFirstRecord(const Project& prj) {
  if (prj.PalvenCount != 0) return -1;
  for (int a = 0; a <= prj.Limits.MaxModuleAddr && a < int(prj.Modules.size()); ++a) {
    const int16_t type = prj.Modules[size_t(a)].Type;
    if (type == itype::Palven || type == itype::Orvex) return a;
  }
  return -1;
}

bool PresetsAreSaved(const Project& prj) {
  // The writer stores the records there are, however many the count says.
  const size_t records = std::min<size_t>(prj.PalvenCount, prj.Palvens.empty() ? 0 : prj.Palvens.size() - 1);
  return records > 0 || ScreenForFirstRecord(prj) >= 0;
}

namespace {

// A block of a new project: every field empty, the names numbered from 1.
template <class Block>
Block NumberedPresets(const std::string& name) {
  Block b;
  for (size_t i = 0; i < b.Name.size(); ++i) b.Name[i] = name + std::to_string(i + 1);
  return b;
}

}  // namespace

PresetBlock NewTvPresets() { return NumberedPresets<PresetBlock>("TV preset "); }

PresetBlock NewRadioPresets() { return NumberedPresets<PresetBlock>("Radio preset "); }

DoorBlock NewDoorPresets() { return NumberedPresets<DoorBlock>("Door "); }

bool PresetsInUse(const Project& prj) {
  // A name or DTMF code without a frequency is the user's as much as a frequency is.
  return prj.TvPresets != NewTvPresets() || prj.RadioPresets != NewRadioPresets() ||
         prj.DoorPresets != NewDoorPresets();
}

}  // namespace model
