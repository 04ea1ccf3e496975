#pragma once
// What an editor is told to do with its record; the clock program's line editor is told the same.
#include <cstdint>

namespace editors {

enum class EditAction : int16_t { None = 0, New = 1, Copy = 2, Edit = 3 };
namespace action {
using enum EditAction;
}  // namespace action

}  // namespace editors
