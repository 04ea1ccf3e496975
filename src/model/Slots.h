#pragma once
// Free slots, new and copied items, and whether an item or interface exists, for the item
// tables addressed by a kind (function code) and an index.
#include <cstdint>
#include <functional>
#include <string>

#include "model/Env.h"

namespace model {

// The highest used index of a kind's table within the model's limits; 0 when none is used (or
// only index 0) and for a kind without a table. The table builders take it as the extent.
int16_t LastUsedIndex(const Project& prj, int16_t kind);
// The lowest free index of a kind's table, -1 when the table is full or the kind has none;
// then, unless `quiet`, the user is told "No More <kind> Available!".
int16_t FindFreeSlot(Env& env, int16_t kind, bool quiet = false);
// Gives the record at an index the name and the defaults of a new item of its kind. False,
// and nothing written, for an index outside the table; a kind without defaults writes nothing.
[[nodiscard]] bool ClearFunction(Env& env, int16_t kind, int index, const std::string& name);
// Copies the record at `source` to `destination`, named "Copie Of <source's name>". False, and
// nothing written, when either index lies outside the table.
[[nodiscard]] bool CopyFunction(Env& env, int16_t kind, int destination, int source);
// The record of an item as it stands now, put back to the byte by the function returned (which
// does nothing for an index outside the table or a kind without one): a new item that the user
// does not keep leaves its free record as it found it, also where a clear would leave it other.
std::function<void(Project&)> KeepRecord(const Project& prj, int16_t kind, int index);
// Whether the item of a kind at an index is defined (named, or a preset with a code); false
// for any index outside its table.
bool ItemExists(const Env& env, int16_t kind, int index);
// Whether the interface of a list category at an index is defined; false outside its table.
bool InterfaceExists(const Env& env, ListCategory category, int index);

}  // namespace model
