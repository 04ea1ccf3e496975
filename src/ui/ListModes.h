#pragma once
// The four lists of the list window, which the window's captions follow as well.

namespace ui::listmode {

inline constexpr int Outputs = 1;
inline constexpr int Interfaces = 2;
inline constexpr int Functions = 3;
inline constexpr int Rooms = 4;

}  // namespace ui::listmode
