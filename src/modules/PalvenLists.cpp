/*
 * Turns the entry lists of a touch-screen record into display rows and writes edited rows back.
 * ListRows reads entries in order and builds each row's name, code and flags. WriteBack stores
 * rows in that same order, so a caller reads rows, reorders them with MoveRow and hands them to
 * UpdateRooms or UpdateList. Writing back is skipped while hidden entries are filtered out, since
 * WriteBack clears every position past the rows it is given.
 */
#include "modules/PalvenLists.h"

#include <algorithm>
#include <cstdio>

#include "messages/MessageIds.h"
#include "model/DisplayTexts.h"
#include "model/Messages.h"
#include "model/Palven.h"

namespace modules {
namespace {

using model::PalvenList;
using model::palvenflag::Hidden;
using model::palvenflag::Password;

PalvenRow EntryRow(const model::Env& env, const PalvenList& list, int p) {
  PalvenRow row;
  row.fnc = list.EntryFnc[size_t(p)];
  row.load = list.EntryLoad[size_t(p)];
  std::string name = model::FunctionNameText(env, row.fnc, row.load, 0);
  // Trailing blanks are cut. An all-blank name gives npos, and npos + 1 wraps to 0, so the whole
  // name is erased.
  name.erase(name.find_last_not_of(' ') + 1);
  row.text = std::move(name);
  row.code = env.tt.FncCode[size_t(row.fnc)] + " " + std::to_string(row.load);
  row.shown = !model::TestBits(list.EntryFlags[size_t(p)], Hidden);
  row.password = model::TestBits(list.EntryFlags[size_t(p)], Password);
  return row;
}

// The live entries of a list: up to its count, ending early at an empty entry.
std::vector<PalvenRow> ListRows(const model::Env& env, const PalvenList& list, bool selectedOnly) {
  std::vector<PalvenRow> rows;
  // The stored count is clamped, so a count beyond the capacity reads no further than the arrays.
  const int n = std::min<int>(list.EntryCount, PalvenList::Capacity);
  // An entry with function 0 ends the list even before the count is reached.
  for (int p = 0; p < n && list.EntryFnc[size_t(p)] != 0; ++p) {
    PalvenRow row = EntryRow(env, list, p);
    if (!selectedOnly || row.shown) rows.push_back(std::move(row));
  }
  return rows;
}

void WriteBack(PalvenList& list, const std::vector<PalvenRow>& rows) {
  // Rows past the capacity are dropped. Only the Hidden and Password bits are set or cleared, so
  // other flag bits of each entry stay.
  const size_t n = std::min<size_t>(rows.size(), PalvenList::Capacity);
  for (size_t p = 0; p < n; ++p) {
    list.EntryFnc[p] = uint8_t(rows[p].fnc);
    list.EntryLoad[p] = uint8_t(rows[p].load);
    uint8_t& flags = list.EntryFlags[p];
    rows[p].shown ? model::ClearBits(flags, Hidden) : model::SetBits(flags, Hidden);
    rows[p].password ? model::SetBits(flags, Password) : model::ClearBits(flags, Password);
  }
  // Positions past the rows get function and load 0, which ListRows reads as the end; their flags
  // and the count are left alone.
  for (size_t p = n; p < PalvenList::Capacity; ++p) list.EntryFnc[p] = list.EntryLoad[p] = 0;
}

}  // namespace

std::vector<PalvenRow> RoomRows(const model::Env& env, const model::PalvenRecord& record, int kind, bool selectedOnly) {
  if (kind == model::palvenkind::Media) {
    // The media kind shows three fixed groups rather than record entries: function 0 and load 1 to
    // 3.
    std::vector<PalvenRow> groups;
    int group = 0;
    for (const std::string& name :
         {model::GetMsg(env, msg::Tv), model::GetMsg(env, msg::MediaRadio), model::GetMsg(env, msg::MediaCamera)})
      groups.push_back({name, "", 0, ++group});
    return groups;
  }
  return ListRows(env, record.RoomList, selectedOnly);
}

std::vector<PalvenRow> ItemRows(const model::Env& env, const model::PalvenRecord& record, int kind, int slot,
                                bool selectedOnly) {
  // A kind or slot out of range returns no rows and never calls record.List.
  if (kind < 0 || kind >= model::PalvenRecord::Kinds || slot < 0 || slot >= model::PalvenRecord::Slots) return {};
  return ListRows(env, record.List(kind, slot), selectedOnly);
}

int RowOfSlot(const std::vector<PalvenRow>& rooms, int slot) {
  // Matches a load of slot + 1, so slot 0 finds the row with load 1; the first match wins.
  for (size_t i = 0; i < rooms.size(); ++i)
    if (rooms[i].load == slot + 1) return int(i);
  return -1;
}

void UpdateRooms(model::PalvenRecord& record, const std::vector<PalvenRow>& rows, int kind, bool selectedOnly) {
  if (selectedOnly || kind == model::palvenkind::Media) return;
  WriteBack(record.RoomList, rows);
}

void UpdateList(model::PalvenRecord& record, int kind, int slot, const std::vector<PalvenRow>& rows,
                bool selectedOnly) {
  if (selectedOnly || kind < 0 || kind >= model::PalvenRecord::Kinds || slot < 0 || slot >= model::PalvenRecord::Slots)
    return;
  WriteBack(record.List(kind, slot), rows);
}

bool MoveRow(std::vector<PalvenRow>& rows, int row, int delta) {
  const int to = row + delta;
  // The row and its target must both lie in the list; moving the first row up gives -1 and is
  // refused.
  if (row < 0 || row >= int(rows.size()) || to < 0 || to >= int(rows.size())) return false;
  std::swap(rows[size_t(row)], rows[size_t(to)]);
  return true;
}

int WrapRow(int count, int row, int step) {
  if (count <= 0) return -1;
  if (row < 0 || row >= count) return step > 0 ? 0 : count - 1;
  // Adding count before the second modulo keeps a backward step non-negative: count 5, row 0 and
  // step -1 give (-1 % 5 + 5) % 5 = 4. A row out of range starts at either end instead.
  return ((row + step) % count + count) % count;
}

std::string SortText(int position) {
  char buf[8];
  // Clamping after adding one keeps the text at three digits, 000 to 999, which fits the buffer;
  // position 4 gives "005".
  std::snprintf(buf, sizeof buf, "%03d", std::clamp(position + 1, 0, 999));
  return buf;
}

}  // namespace modules
