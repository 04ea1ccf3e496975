#pragma once
// What the touch screens need to know of a project item (a function code and an item number):
// whether it exists, its plain name, its room and icon, and how far each kind's table is used.
// Only the kinds that a screen can show are known here; any other kind has no room.
#include <cstdint>
#include <string>

#include "model/Env.h"

namespace model {

// False for index -1 and for an index outside the kind's table; presets and door entries
// exist while their code is not 0, the VOLUME entry (153) always.
bool ScreenItemExists(const Env& env, int16_t fnc, int index);
// The plain name in code-page bytes, without trailing blanks (rooms also without leading
// ones); "None" for code 0, "VOLUME" for 153, empty for an index outside the table.
std::string ScreenItemName(const Env& env, int16_t fnc, int index);
// Room byte of outputs, motors, moods and flags (flags only while the project has a screen);
// -1 for the kinds without a room, 0 for an item that cannot be found.
int ScreenItemRoom(const Project& prj, int16_t fnc, int index);
// Icon byte of the same items; a motor's power or direction icon counts as "Motor".
int ScreenItemIcon(const Project& prj, int16_t fnc, int index);
// The highest used index of a kind's table, 0 when none is used or the kind has no table.
int ScreenLastUsedIndex(const Env& env, int16_t kind);

}  // namespace model
