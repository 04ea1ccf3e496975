#include "platform/ListControl.h"

namespace platform {

int SelectByItemData(ListControl& list, int32_t value, int32_t mask) {
  if (value == -1) value = mask;
  const int count = list.ListCount();
  for (int i = 0; i < count; ++i) {
    if ((list.ItemData(i) & mask) == value) {
      list.SetListIndex(i);
      return i;
    }
  }
  if (count == 0) return -1;
  // A leading "None" entry is not a choice of its own: fall back to the first real entry.
  const int fallback = (list.ItemData(0) & 255) == 255 ? 1 : 0;
  if (fallback >= count) return -1;
  list.SetListIndex(fallback);
  return fallback;
}

int ItemDataLow(const ListControl& list) {
  const int i = list.ListIndex();
  return i < 0 ? 0 : list.ItemData(i) & 255;
}

int ItemDataHigh(const ListControl& list) {
  const int i = list.ListIndex();
  if (i < 0) return 0;
  const int32_t data = list.ItemData(i);
  return data == -1 ? 0 : (data & -256) / 256;
}

}  // namespace platform
