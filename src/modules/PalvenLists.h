#pragma once
// The rows the touch-screen editor shows of a record, and their way back into it: the room list
// (or the three media groups of kind 3), the item list of one kind and slot, moving a row and
// stepping through the rooms. The editor never adds or removes entries: the record's upkeep
// does that; here only order and flags change.
#include <string>
#include <vector>

#include "model/Env.h"

namespace modules {

// One row of the room or item list.
struct PalvenRow {
  std::string text;  // the plain name
  std::string code;  // the function code's three letters, a blank and the number
  int fnc = 0;       // the entry it shows (for a media group: 0 and the group 1..3)
  int load = 0;
  bool shown = true;      // ticked: not hidden
  bool password = false;  // shows the password icon

  bool operator==(const PalvenRow&) const = default;
};

// The rooms of the record in display order (hidden ones left out when `selectedOnly`); for
// kind 3 the groups "TV", "RADIO" and "CAMERA".
std::vector<PalvenRow> RoomRows(const model::Env& env, const model::PalvenRecord& record, int kind, bool selectedOnly);
// The entries of list (kind, slot) in display order (hidden ones left out when `selectedOnly`).
std::vector<PalvenRow> ItemRows(const model::Env& env, const model::PalvenRecord& record, int kind, int slot,
                                bool selectedOnly);

// The row that shows slot `slot` (room slot + 1, or media group slot + 1); -1 when none does.
int RowOfSlot(const std::vector<PalvenRow>& rooms, int slot);

// Writes the room rows back as the room list's order and flags (hidden and password); nothing
// while only the shown entries are listed or for kind 3. The count stays.
void UpdateRooms(model::PalvenRecord& record, const std::vector<PalvenRow>& rows, int kind, bool selectedOnly);
// Writes the item rows back into list (kind, slot); nothing while only the shown entries are
// listed. The count stays.
void UpdateList(model::PalvenRecord& record, int kind, int slot, const std::vector<PalvenRow>& rows, bool selectedOnly);

// Moves row `row` one place up (delta -1) or down (+1); false, nothing moved, when it is the
// first (last) row or no row.
bool MoveRow(std::vector<PalvenRow>& rows, int row, int delta);
// The row before (-1) or after (+1) `row`, wrapping round; -1 for an empty list.
int WrapRow(int count, int row, int step);

// The hidden sort column: position + 1 as three digits.
std::string SortText(int position);

}  // namespace modules
