#pragma once
// Storing interfaces (bus modules) by list category: output-side bus interfaces, output
// modules with their module address and numbered name, input modules with their type's
// defaults.
#include <cstdint>
#include <string>

#include "model/Codes.h"
#include "model/Env.h"

namespace model {

// The lowest module address 0..255 that no output module of the category (2 relay, 3 dimmer,
// 4 motor) holds; 256 when every one is taken.
int FreeOutputModuleAddress(const Project& prj, InterfaceCategory category);
// How many module addresses the category has: MaxRelays / 8, MaxDimmers / 8, MaxMotors / 4;
// 0 for any other category. An address counts as free only while it is below this.
double OutputCategoryCapacity(const Project& prj, InterfaceCategory category);

// Where a new interface of a category can go: a free bus address (1..250) for a bus interface,
// a free output-module slot while the category still has a free module address, a free
// input-module address (1..MaxModuleAddr; none on a TARSEN). -1 when there is none, and then,
// unless `quiet`, the user is told "No More Interfaces Available!". With `addressTest` an
// output category answers only whether a module address is free (0) or not (-1).
int16_t NewInterfaceSlot(Env& env, InterfaceCategory category, bool quiet = false, bool addressTest = false);
// Stores an interface of a list category at an index (a bus address, an output-module slot or
// an input-module address). With `reset` it is created as new: an output module gets the
// category's free address, its name (cut to 40 characters) the output range as suffix and a
// default type; an input module gets its type's defaults with reset keys. Without `reset` it
// is renamed and retyped, keeping address and keys. `name` and `type` come back as stored.
// Category 11 and unknown categories store nothing. An index outside the category's table
// throws std::out_of_range before anything changes.
void StoreInterface(Env& env, InterfaceCategory category, int index, std::string& name, int16_t& type, bool reset);

// Applies the defaults of an input-module type to a module: zones and option bits, display
// functions, key flags and the remote-control bit. `reset` also empties the keys. The clock
// program's AIRZONE type 42 keeps its key flags.
void ApplyInterfaceTypeDefaults(Program program, InterfaceCategory category, ModuleRecord& module, int16_t type,
                                bool reset);

}  // namespace model
