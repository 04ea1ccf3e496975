#include "model/CleanUp.h"

#include <array>
#include <span>

#include "model/Items.h"

namespace model {
namespace {

// The zones' marks are on the stack: a project just read is cleaned up as memory runs out too, so
// that an open that took it takes it whole.
template <class Table>
void CleanUp(Project& prj, int16_t code, const Table&, void (*clearZone)(Project&, int)) {
  std::array<bool, std::tuple_size_v<Table>> used{};
  const size_t zoneCount = used.size();
  for (ModuleRecord& m : prj.Modules) {
    for (KeyRecord& k : m.Key) {
      if (k.ShortFnc.Fnc != code) continue;
      const int zone = k.ShortFnc.Load - 1;
      if (zone < 0 || size_t(zone) >= zoneCount)
        ClearFncOptLoad(k.ShortFnc);  // a reference to no zone is repaired, not followed
      else used[zone] = true;
    }
  }
  for (size_t z = 0; z < zoneCount; ++z)
    if (!used[z]) clearZone(prj, int(z));
}

// Marks the zones that the keys of a module link with `code`; a link to no zone marks nothing.
void MarkLinked(const ModuleRecord& m, int16_t code, std::span<bool> used) {
  for (const KeyRecord& k : m.Key) {
    const int zone = k.ShortFnc.Load - 1;
    if (k.ShortFnc.Fnc == code && zone >= 0 && size_t(zone) < used.size()) used[size_t(zone)] = true;
  }
}

template <class Table>
bool FreeUnlinked(Project& prj, const ModuleRecord* also, int16_t code, Table& table,
                  void (*clearZone)(Project&, int)) {
  std::array<bool, std::tuple_size_v<Table>> used{};
  for (const ModuleRecord& m : prj.Modules) MarkLinked(m, code, used);
  if (also) MarkLinked(*also, code, used);
  bool freed = false;
  for (size_t z = 0; z < table.size(); ++z) {
    if (used[z] || table[z].Name == NotUsedName) continue;
    clearZone(prj, int(z));
    freed = true;
  }
  return freed;
}

}  // namespace

bool FreeUnlinkedZones(Project& prj, const ModuleRecord* alsoLinking) {
  const bool sensors = FreeUnlinked(prj, alsoLinking, fnc::Sensor, prj.Sensors, ClearSensorZone);
  const bool zones = FreeUnlinked(prj, alsoLinking, fnc::AudioZone, prj.AudioZones, ClearAudioZone);
  return sensors || zones;
}

void CleanUpSensorZones(Project& prj) { CleanUp(prj, fnc::Sensor, prj.Sensors, ClearSensorZone); }

void CleanUpAudioZones(Project& prj) { CleanUp(prj, fnc::AudioZone, prj.AudioZones, ClearAudioZone); }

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
