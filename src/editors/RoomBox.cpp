/*
 * Fills the room and icon boxes, selects entries by the low byte of their item data, and reads the
 * choice back. It also runs the room's New and Edit buttons through the dispatcher's callbacks.
 * After either editor makes a change, the room box is filled again and the room is reselected by
 * item data, since the entries may have changed.
 */
#include "editors/RoomBox.h"

#include "model/Codes.h"
#include "model/Pickers.h"

namespace editors {

void FillRoomBox(const model::Env& env, platform::ListControl& rooms) {
  model::FillFunctionPicker(env, rooms, model::fnc::Room, env.SortMode);
}

bool SelectStoredEntry(platform::ListControl& box, int value, bool keep) {
  for (int i = 0; i < box.ListCount(); ++i) {
    // Only the low byte is compared, so item data of 258 matches a value of 2.
    if ((box.ItemData(i) & 255) == value) {
      box.SetListIndex(i);
      return true;
    }
  }
  // With keep, nothing is selected, so ChosenOr later returns the stored value unchanged.
  if (keep) box.SetListIndex(-1);
  else platform::SelectByItemData(box, value, 255);
  return false;
}

void LoadRoomIconBoxes(const model::Env& env, int16_t kind, platform::ListControl& rooms, platform::ListControl& icons,
                       uint8_t room, uint8_t icon, bool keep) {
  model::FillIconTypeList(env, kind, icons);
  FillRoomBox(env, rooms);
  SelectStoredEntry(rooms, room, keep);
  SelectStoredEntry(icons, icon, keep);
}

uint8_t ChosenOr(const platform::ListControl& box, uint8_t stored) {
  return box.ListIndex() < 0 ? stored : uint8_t(platform::ItemDataLow(box));
}

bool RoomEditAllowed(const platform::ListControl& rooms) { return platform::ItemDataLow(rooms) != 0; }

void RoomNewClick(const model::Env& env, platform::ListControl& rooms, const RoomEditors& editors) {
  if (!editors.newRoom) return;
  const int room = editors.newRoom();
  if (room == -1) return;
  FillRoomBox(env, rooms);
  platform::SelectByItemData(rooms, room, 255);
}

void RoomEditClick(const model::Env& env, platform::ListControl& rooms, const RoomEditors& editors) {
  const int room = platform::ItemDataLow(rooms);
  // Nothing selected, or room 0, opens no editor, as RoomEditAllowed also requires.
  if (rooms.ListIndex() < 0 || room == 0 || !editors.editRoom) return;
  // True means the editor did not end with OK, so the box is left as it was.
  if (editors.editRoom(room)) return;
  FillRoomBox(env, rooms);
  platform::SelectByItemData(rooms, room, 255);
}

}  // namespace editors
