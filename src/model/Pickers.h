#pragma once
// The list fillers: the function picker (the items a function reference of a code can point
// to), its sorting by room and icon, the function-type lists of a key, the icon lists and the
// interface rows of the interface grids.
#include <cstdint>
#include <vector>

#include "model/Env.h"
#include "platform/ListControl.h"

namespace model {

// Flag bits of the picker; 8, 16 and 32 (nameflag::) go on to the display texts.
namespace pickflag {
inline constexpr int ByRoom = 1;     // sorted by room, icon, name
inline constexpr int ByIcon = 2;     // sorted by icon, room, name; the icon shown first
inline constexpr int WithNone = 64;  // "None" first
inline constexpr int Grid = 256;     // the list is a grid: item data goes to the new row's row data
inline constexpr int Keep = 1024;    // add to the entries already there
}  // namespace pickflag

// One picker entry in the layout of a function reference: Fnc the code, Opt the item number,
// Load its room (FunctionRoomOf), Lvl its icon (FunctionAttrOf).
using PickList = std::vector<FncRef>;

// Item data of a picker entry: the function code in the high byte, the item number below.
inline int32_t PickerItemData(int fnc, int item) { return fnc * 256 + item; }

// Fills a list with the items of a function code, each shown by its display text.
void FillFunctionPicker(const Env& env, platform::ListControl& list, int fnc, int flags);
// Orders the entries by room (flags bit 1) or by icon (bit 2), then by the other, then by item
// name without regard to case; entries equal in all three keep their order.
void SortPickerItems(const Env& env, PickList& picks, int flags);
// The function types that a key's short and long press of a module type offer.
void FillFunctionTypeLists(const Env& env, platform::ListControl& shortPress, platform::ListControl& longPress,
                           int moduleType);
// The icon types offered to items of a function code; none for most codes.
void FillIconTypeList(const Env& env, int fnc, platform::ListControl& list);
// One row per interface of a category, with row data category * 256 + index.
void AddInterfaceRows(const Env& env, platform::ListControl& grid, ListCategory category, int flags);

}  // namespace model
