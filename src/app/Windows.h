#pragma once
// The one list of the windows of both programs: each window's id (its objectName), its
// captions, and the kinds it is opened for. The lines stand in app/WindowList.h; the dispatcher
// registers the editors of the lines that name one (app/Editors.cpp), and the tests translate
// and walk every window of it.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/Env.h"
#include "platform/Controls.h"
#include "ui/Captions.h"

namespace app {

struct WindowEntry {
  platform::WindowName name;
  // None for a window that is not translated (the splash window, the language choice).
  ui::CaptionBranch captions = nullptr;
  // What the window is opened for, each perhaps with captions of its own: an editor's function
  // kinds, the list window's list modes (ui::listmode).
  std::vector<int16_t> kinds;
  // Opened by the dispatcher (editors::FormInteractie) for its kinds.
  bool editor = false;
};

std::span<const WindowEntry> Windows();

// The entry of the window; a window whose line the list lacks throws std::invalid_argument.
const WindowEntry& WindowNamed(platform::WindowName window);

// The captions of the window, in the current language; none for a window that is not
// translated or not in the list.
std::vector<ui::Caption> WindowCaptions(const model::Env& env, platform::WindowName window,
                                        std::optional<int> captionKind = std::nullopt);

}  // namespace app
