#pragma once
// The four lists of the list window, which its captions follow as well.

namespace lists {

namespace mode {
inline constexpr int Outputs = 1;
inline constexpr int Interfaces = 2;
inline constexpr int Functions = 3;
inline constexpr int Rooms = 4;
}  // namespace mode

}  // namespace lists
