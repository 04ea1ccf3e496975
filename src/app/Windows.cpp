/*
 * Turns the lines of the window list into entries once and answers lookups by window name over
 * them, either returning the entry, throwing for an unknown name, or producing the window's
 * captions.
 */
#include "app/Windows.h"

#include <stdexcept>
#include <string>
#include <type_traits>

#include "app/WindowList.h"

namespace app {
namespace {

const std::vector<WindowEntry>& List() {
  // Built on the first call and never changed afterwards, so the span and the pointers handed out
  // stay valid and keep the list's order.
  static const std::vector<WindowEntry> windows = [] {
    std::vector<WindowEntry> out;
    // An entry counts as an editor exactly when its line came from EditorLine, which gives Editor
    // a non-void class.
    ForEachWindow([&out]<class Editor, class Form>(const WindowLine<Editor, Form>& line) {
      out.push_back({line.window, line.captions, line.kinds, !std::is_void_v<Editor>});
    });
    return out;
  }();
  return windows;
}

const WindowEntry* Find(platform::WindowName window) {
  for (const WindowEntry& w : List())
    if (w.name == window) return &w;
  return nullptr;
}

}  // namespace

std::span<const WindowEntry> Windows() { return List(); }

const WindowEntry& WindowNamed(platform::WindowName window) {
  if (const WindowEntry* w = Find(window)) return *w;
  throw std::invalid_argument("The window " + std::string(window.Name()) +
                              " is not in the list of windows (app/WindowList.h)");
}

std::vector<ui::Caption> WindowCaptions(const model::Env& env, platform::WindowName window,
                                        std::optional<int> captionKind) {
  const WindowEntry* w = Find(window);
  // A window that is not listed, or is listed without captions, yields an empty list rather than
  // an error.
  return w && w->captions ? w->captions(env, captionKind) : std::vector<ui::Caption>{};
}

}  // namespace app
