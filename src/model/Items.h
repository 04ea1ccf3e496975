#pragma once
// Operations on single records of the project tables: clearing a record back to its free
// state, removing an item of any kind, the list category of a module type, the output module
// that holds an output, and the outputs that other logic drives. Indexes are table indexes;
// one outside the table's capacity throws std::out_of_range and changes nothing.
#include <cstdint>

#include "model/Codes.h"
#include "model/Env.h"

namespace model {

// All five fields 0.
void ClearFncRef(FncRef& ref);
// Fnc, Opt and Load 0; the level and delay stay (several resets name only these three).
void ClearFncOptLoad(FncRef& ref);

// Fnc, Opt and Load of both functions 0, comment and engravings blank; flags stay.
void ResetKeyFunctionsAndTexts(KeyRecord& key);

void ClearOutput(Project& prj, int index);  // BusNames
// Also drops the module's touch-screen record when it is a screen interface.
void ClearInputInterface(Project& prj, int address);
void ClearSensorZone(Project& prj, int index);
void ClearAudioZone(Project& prj, int index);
void ClearTransparent(Project& prj, int index);
void ClearTimedFunction(Project& prj, int index);
void ClearMotor(Project& prj, int index);
void ClearFan(Project& prj, int index);
void ClearLocalMood(Project& prj, int index);
void ClearTimedLocalMood(Project& prj, int index);
void ClearGeneralMood(Project& prj, int index);
void ClearCondition(Project& prj, int index);
void ClearMessage(Project& prj, int index);
void ClearOutputModule(Project& prj, int slot);
// The module's channels only: names blank, icon, power, pulse and room 0.
void ClearOutputChannels(OutputModuleRecord& module);

// Removes the item of a kind (function code) at an index. Relay and dimmer outputs (kinds 1
// and 2) are not removed here; a kind without a table of its own shows an error box.
void RemoveItem(Env& env, int16_t kind, int index);

// kind 1: the category of OutputModules[index], kind 2: of Modules[index]; other kinds
// cat::UnknownKind.
InterfaceCategory GetListCategory(const Env& env, int index, int kind);
// 2 relay, 3 dimmer, 4 motor; cat::NoCategory for any other type.
InterfaceCategory OutputModuleCategory(int type);
// 7 touch panels, 8 inputs, 9 sensor zones, 10 audio zones, 11 other; cat::NoCategory for any
// other type. The clock program knows no AIRZONE interface (type 42).
InterfaceCategory InputInterfaceCategory(const ModuleRecord& module, Program program);

// The slot of the output module that holds output n (counted from 1), or -1; also -1 for an
// output number below 1 or above the model's number of such outputs.
int FindRelayModule(const Project& prj, int n);
int FindDimmerModule(const Project& prj, int n);
int FindMotorModule(const Project& prj, int n);

// True when a motor or a temperature channel switches relay output n.
bool RelayReserved(const Project& prj, int n);
// True when a temperature channel drives dimmer output n.
bool DimmerReserved(const Project& prj, int n);

}  // namespace model
