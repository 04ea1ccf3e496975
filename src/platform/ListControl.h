#pragma once
// What the core needs of a combo box, list box or grid: entries with a text and an item data
// number, the entry just added, the selected entry and visibility. The windows implement it on
// their widgets; tests use an in-memory list. Texts are code-page bytes; a grid row's columns
// are separated by tabs.
#include <cstdint>
#include <string>

namespace platform {

class ListControl {
 public:
  virtual ~ListControl() = default;

  // Removes every entry; afterwards nothing is selected, and no selection event is raised.
  virtual void Clear() = 0;
  virtual void AddItem(const std::string& text) = 0;
  // Index of the entry the last AddItem added (a sorted list box may insert it anywhere).
  virtual int NewIndex() const = 0;
  virtual int ListCount() const = 0;
  virtual int32_t ItemData(int index) const = 0;
  virtual void SetItemData(int index, int32_t data) = 0;
  // The selected entry, -1 for none.
  virtual int ListIndex() const = 0;
  // Selects an entry (-1: none) and runs the list's selection handling as a user's choice
  // would, but only when the selection changes.
  virtual void SetListIndex(int index) = 0;
  virtual void SetVisible(bool visible) = 0;

  // Grids: their rows (fixed rows included) carry row data. A plain list's rows are its entries.
  virtual int Rows() const { return ListCount(); }
  virtual int32_t RowData(int row) const { return ItemData(row); }
  virtual void SetRowData(int row, int32_t data) { SetItemData(row, data); }
};

// Selects the first entry whose item data, masked, equals `value` (-1 stands for the mask
// itself) and returns its index. With no match the first entry is taken, or the second when
// the first is a "None" entry (low byte 255); -1 when nothing can be taken, and then the
// selection stays as it was.
int SelectByItemData(ListControl& list, int32_t value, int32_t mask = -1);
// Low and high byte of the selected entry's item data: item number and function code of a
// picker entry. 0 when nothing is selected; the high byte of -1 ("None") is 0 as well.
int ItemDataLow(const ListControl& list);
int ItemDataHigh(const ListControl& list);

}  // namespace platform
