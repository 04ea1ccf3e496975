#pragma once
// The texts by which every list, tree, label and print-out shows a project item: output names,
// the room and icon of a function, interface labels and the display text of a function
// reference. They read the project and the text tables and change nothing. An index outside
// the table it names gives no text (nullopt) where the caller must know it.
#include <cstdint>
#include <optional>
#include <string>

#include "model/Env.h"

namespace model {

// Flag bits of the display texts.
namespace nameflag {
inline constexpr int IconFirst = 2;  // the icon column before the room column
inline constexpr int Details = 8;    // item number (type code of an interface), room and icon
inline constexpr int Code = 16;      // function code ("I "/"O " and number of an interface)
inline constexpr int Tabs = 32;      // columns separated by tabs, for grids
// A reference's one-line text, "REL  05  Kitchen - Light - Ceiling", as print-outs show it.
inline constexpr int Reference = Code | Details;
// The same parts in tab-separated columns.
inline constexpr int ReferenceColumns = Code | Details | Tabs;
}  // namespace nameflag

// The 50-character name of output n (counted from 1); NotUsedName when no module holds it.
Text<50> RelayOutputName(const Project& prj, int n);
Text<50> DimmerOutputName(const Project& prj, int n);
Text<50> MotorOutputName(const Project& prj, int n);

// Room of the item a function reference points to: 0 no room or not found, 1..49 a room,
// -1 for a kind of function that has no room.
int16_t FunctionRoomOf(const Project& prj, int fnc, int index);
// Its icon type (0 when not found). Motor functions always show the two motor icons as one;
// `motorIconsAsMotor` does that for every kind.
int16_t FunctionAttrOf(const Project& prj, int fnc, int index, bool motorIconsAsMotor = false);

// Label of an interface in the interface lists: "O 03  RNO" and the 50-character name.
std::optional<std::string> NumberedLabel(const Env& env, ListCategory category, int index, int flags);

// Display text of a function reference, e.g. "REL  05  Kitchen - Light - Ceiling"; "None" for
// code 0. A step that cannot be built ends the text there; it always gives a text.
std::string FunctionNameText(const Env& env, int fnc, int index, int flags);
// The word that links a condition's row to the rows before it: "AND" or "OR".
std::string LogicWord(const Env& env, bool andLink);
std::optional<std::string> FunctionRoomText(const Env& env, int fnc, int index, int flags);
std::optional<std::string> FunctionIconText(const Env& env, int fnc, int index, int flags);
// Name of the item a function reference points to, without trailing blanks.
std::optional<std::string> FunctionItemName(const Env& env, int fnc, int index);

// Whether key 0..7 of an input module of a type carries functions.
bool KeysInUseByType(int key, int type);

}  // namespace model
