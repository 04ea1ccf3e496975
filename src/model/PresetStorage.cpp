#include "model/PresetStorage.h"

#include <algorithm>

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

bool PresetsInUse(const Project& prj) {
  const auto used = [](const auto& codes) {
    return std::any_of(codes.begin(), codes.end(), [](int16_t c) { return c != 0; });
  };
  return used(prj.TvPresets.FreqCode) || used(prj.RadioPresets.FreqCode) || used(prj.DoorPresets.Code);
}

}  // namespace model
