#pragma once
// The order the lists of items are shown in: Env::SortMode, stepped by Alt+S in the list window,
// the mood editor and the touch-screen editor.
#include <cstdint>

namespace model {

// Alt+S: 0 -> 1 -> 2 -> 0; a value from elsewhere becomes 1.
inline int16_t NextSortMode(int16_t sortMode) {
  if (sortMode == 1) return 2;
  return sortMode == 2 ? 0 : 1;
}

}  // namespace model
