#pragma once
// The room and icon boxes of the editors that give an item a room and an icon for the screens,
// with the room box's New and Edit buttons. A stored room or icon that the box no longer offers
// is shown with nothing selected and stored back as it was unless the user picks another.
#include <cstdint>
#include <functional>

#include "model/Env.h"
#include "platform/ListControl.h"

namespace editors {

// The rooms in use, in the program's sort order.
void FillRoomBox(const model::Env& env, platform::ListControl& rooms);
// Selects the entry whose item data has `value` as its low byte. Without one: with `keep` the
// box is left with nothing selected, else the first entry is taken (SelectByItemData). True when
// the entry was there.
bool SelectStoredEntry(platform::ListControl& box, int value, bool keep);
// Fills the room box and the icon box of an item of `kind` and selects its stored room and icon
// (SelectStoredEntry).
void LoadRoomIconBoxes(const model::Env& env, int16_t kind, platform::ListControl& rooms, platform::ListControl& icons,
                       uint8_t room, uint8_t icon, bool keep);
// The low byte of the selected entry's item data; `stored` while nothing is selected.
uint8_t ChosenOr(const platform::ListControl& box, uint8_t stored);
// The room Edit button: a room other than room 0 is selected.
bool RoomEditAllowed(const platform::ListControl& rooms);

// The dispatcher's two operations for rooms.
struct RoomEditors {
  std::function<int()> newRoom;            // the new room's index, -1 when none was made
  std::function<bool(int room)> editRoom;  // true when the room editor did not end with OK
};
// New: a room made in its editor is listed and selected. Edit: the selected room's editor; after
// its OK the list is filled again with that room selected. A cancelled editor changes nothing.
void RoomNewClick(const model::Env& env, platform::ListControl& rooms, const RoomEditors& editors);
void RoomEditClick(const model::Env& env, platform::ListControl& rooms, const RoomEditors& editors);

}  // namespace editors
