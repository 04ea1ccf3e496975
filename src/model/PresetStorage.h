#pragma once
// Where the TV, radio and door presets are kept: the project file holds them only beside the
// touch-screen records, and a save makes the first record for the first touch screen.
#include "model/Project.h"

namespace model {

// The bus address of the PALVEN or ORVEX screen that a save gives the first touch-screen record;
// -1 when the project has records already or no such screen.
int ScreenForFirstRecord(const Project& prj);
// Whether saving the project keeps its presets.
bool PresetsAreSaved(const Project& prj);
// Whether any TV, radio or door preset is in use (its code not 0).
bool PresetsInUse(const Project& prj);

}  // namespace model
