#pragma once
// Putting the project into a defined state: a new project, the central-unit model with its
// built-in interfaces, and the default file name of an unsaved project.
#include <cstdint>
#include <string>

#include "model/Env.h"

namespace model {

// Resets every table and record to the defaults of an empty project: no modules, functions or
// touch-screen records, five named rooms, fifty named presets of each kind, the default
// options (with the given link speed and language base) and modem settings. SystemType,
// FileVersion, ProjectFile and the limits are the callers'. The built-in interfaces appear
// only when a model is applied afterwards.
void NewProject(Env& env, int32_t baudrate, int32_t languageBase);

// Applies a model: SystemType and the limits (models 0, 1, 3), then the built-in interfaces
// and the zone clean-up. Models 2 and 4 change neither SystemType nor the limits (a file
// opener stores the file's model byte itself); a model above 4 gives SystemType 3 and keeps
// the limits.
void SetSystemModel(Env& env, int16_t model);

// Makes the inputs and outputs that SystemType has built in exist, turns the built-in inputs
// of a smaller model back into ordinary modules, and clears the modules, sensor zones, audio
// zones and output modules above the limits.
void SetUpBuiltinInterfaces(Env& env);

// Whether the set-up names this input module (address) or output module (slot) itself, at
// every open: the unit's own interfaces and the remote control carry the system's names, which
// a later change of model recognises them by, so the editors show those names as fixed.
bool SetUpNamesInput(const Project& prj, int address);
bool SetUpNamesOutputModule(const Project& prj, int slot);

// The model's name in letters and "_" only, at most 8 of them, with ".VUV": "NUVELO.VUV".
std::string DefaultProjectFileName(const Env& env, uint8_t model);

}  // namespace model
