#pragma once
// What a file command draws of its window once its work is done, where memory may have run out
// in the work and still be out: the window then shows what it showed, put right by its next draw,
// and the command ends all the same, with the project as its work left it.
#include <new>

namespace ui {

template <class Draw>
void Redraw(const Draw& draw) {
  try {
    draw();
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace ui
