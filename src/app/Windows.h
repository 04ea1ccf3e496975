#pragma once
// The one list of the windows of both programs: each window's name (its objectName), its
// captions, and the kinds it is opened for. The dispatcher registers the editors for the kinds
// listed here (app/Editors.cpp), and the tests translate and walk every window of it.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "model/Env.h"
#include "ui/Captions.h"

namespace app {

struct WindowEntry {
  std::string_view name;
  // None for a window that is not translated (the splash window, the language choice).
  ui::CaptionBranch captions = nullptr;
  // What the window is opened for, each perhaps with captions of its own: an editor's function
  // kinds, the list window's list modes (ui::listmode).
  std::vector<int16_t> kinds;
  // Opened by the dispatcher (editors::FormInteractie) for its kinds.
  bool editor = false;
};

std::span<const WindowEntry> Windows();

// The entry of the window named; a name that is not in the list throws std::invalid_argument.
const WindowEntry& WindowNamed(std::string_view name);

// The captions of the window named, in the current language; none for a window that is not
// translated or not in the list.
std::vector<ui::Caption> WindowCaptions(const model::Env& env, std::string_view window,
                                        std::optional<int> captionKind = std::nullopt);

}  // namespace app
