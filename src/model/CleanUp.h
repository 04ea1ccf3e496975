#pragma once
// Sensor and audio zones live only while the short function of some key refers to them.
#include "model/Project.h"

namespace model {

// Clears every sensor zone and audio zone that no key's short function refers to, in all 100
// module records and regardless of the model's limits. A key whose zone reference names no
// zone loses its short function (Fnc, Opt and Load 0).
void CleanUpZones(Project& prj);
void CleanUpSensorZones(Project& prj);
void CleanUpAudioZones(Project& prj);
// Frees the sensor and audio-zone records that no key links, judging by the stored modules and
// by `alsoLinking` (an editor's working copy, or none); no key is changed. True when a record
// was freed.
bool FreeUnlinkedZones(Project& prj, const ModuleRecord* alsoLinking = nullptr);

// True when a module at address 1..MaxModuleAddr is a touch screen or TV interface.
bool HasScreenInterface(const Project& prj);

}  // namespace model
