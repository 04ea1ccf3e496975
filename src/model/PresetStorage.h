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
// The presets of a new project: codes 0, the names "TV preset 1", "Radio preset 1", "Door 1" and
// on, no DTMF codes and no door function.
PresetBlock NewTvPresets();
PresetBlock NewRadioPresets();
DoorBlock NewDoorPresets();
// Whether any TV, radio or door preset holds what a new project's does not: a code, a name, a
// DTMF code or a door function the user gave.
bool PresetsInUse(const Project& prj);

}  // namespace model
