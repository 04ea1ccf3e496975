#pragma once
// Putting the project into a defined state: a new project, the central-unit model with its
// built-in interfaces, and the default file name of an unsaved project.
#include <cstdint>
#include <string>
#include <vector>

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

// What the set-up does with the input module at an address at every open (a file opened, a
// model applied): it keeps the unit's own inputs and the remote control, with the system's
// names (which a later change of model recognises them by) and their type's key flags, and it
// clears the addresses of a TARSEN that hold none. The editors show what it decides as fixed.
enum class SetUpInput : uint8_t { Free, Kept, Cleared };
SetUpInput SetUpInputAt(const Project& prj, int address);
// The bits of every key's flags that the set-up writes on the module at an address whatever
// they held: none where it keeps no module, all where it clears the address.
uint8_t SetUpKeyFlags(const Env& env, int address, const ModuleRecord& module);
// Whether the set-up names this output module (slot) itself, at every open.
bool SetUpNamesOutputModule(const Project& prj, int slot);

// The names the program stores by itself, which the user never confirmed: those the set-up
// gives at every open (the built-in modules, the unit's outputs), and, while they are as the
// program gave them in the current language, the rooms of a new project and what a smaller model
// kept of a bigger one's built-in interfaces. A language change names them in the new language.
struct ProgramNames {
  std::vector<int> modules;        // addresses
  std::vector<int> outputModules;  // slots
  std::vector<int> rooms;
};
ProgramNames ProgramNamesOf(const Env& env);
// Blanks those names, leaving the texts of the user's own.
void BlankProgramNames(Project& prj, const ProgramNames& own);
// Names them again in the project's language and page, as a new project and the set-up do;
// the text tables are to be in that language.
void NameAgain(Env& env, const ProgramNames& own);

// The model's name in letters and "_" only, at most 8 of them, with ".VUV": "NUVELO.VUV".
std::string DefaultProjectFileName(const Env& env, uint8_t model);

}  // namespace model
