#include "model/CleanUp.h"

#include <vector>

#include "model/Items.h"

namespace model {
namespace {

void CleanUp(Project& prj, int16_t code, size_t zoneCount, void (*clearZone)(Project&, int)) {
  std::vector<bool> used(zoneCount, false);
  for (ModuleRecord& m : prj.Modules) {
    for (KeyRecord& k : m.Key) {
      if (k.ShortFnc.Fnc != code) continue;
      const int zone = k.ShortFnc.Load - 1;
      if (zone < 0 || size_t(zone) >= zoneCount)
        ClearFncOptLoad(k.ShortFnc);  // a reference to no zone is repaired, not followed
      else
        used[zone] = true;
    }
  }
  for (size_t z = 0; z < zoneCount; ++z)
    if (!used[z]) clearZone(prj, int(z));
}

}  // namespace

void CleanUpSensorZones(Project& prj) { CleanUp(prj, fnc::Sensor, prj.Sensors.size(), ClearSensorZone); }

void CleanUpAudioZones(Project& prj) { CleanUp(prj, fnc::AudioZone, prj.AudioZones.size(), ClearAudioZone); }

void CleanUpZones(Project& prj) {
  CleanUpSensorZones(prj);
  CleanUpAudioZones(prj);
}

bool HasScreenInterface(const Project& prj) {
  for (int i = 1; i <= prj.Limits.MaxModuleAddr; ++i) {
    const ModuleRecord& m = prj.Modules[i];
    if (m.Name != NotUsedName && itype::IsScreen(m.Type)) return true;
  }
  return false;
}

}  // namespace model
