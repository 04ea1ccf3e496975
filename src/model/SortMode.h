#pragma once
// The order the lists of items are shown in: Env::SortMode, stepped by Alt+S in the list window,
// the mood editor and the touch-screen editor.
#include <cstdint>

namespace model {

// The sort modes; the orders are the picker's flag bits of the same names, so callers add the
// mode to the flags.
namespace sortmode {
inline constexpr int16_t Unsorted = 0;
inline constexpr int16_t ByRoom = 1;
inline constexpr int16_t ByIcon = 2;
}  // namespace sortmode

// Alt+S: unsorted -> by room -> by icon -> unsorted; a value from elsewhere becomes by room.
inline int16_t NextSortMode(int16_t sortMode) {
  if (sortMode == sortmode::ByRoom) return sortmode::ByIcon;
  return sortMode == sortmode::ByIcon ? sortmode::Unsorted : sortmode::ByRoom;
}

}  // namespace model
