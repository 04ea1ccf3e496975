#pragma once
// The translation of the windows: for each window, by its name, the captions, tooltips and
// toolbar pictures its controls get in the current language. Each window's branch lists its
// controls by name (and element index), so it does not depend on the window's layout; the Qt
// side applies the list to the widgets of that name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/Env.h"

namespace ui {

enum class CaptionPart { Text, ToolTip, Image };

// The control name of the window's own title.
inline constexpr const char* kWindowTitle = "Caption";

struct Caption {
  std::string control;
  int index = -1;  // element of a control array, or toolbar button number; -1 for a plain control
  CaptionPart part = CaptionPart::Text;
  std::string text;  // code-page bytes; "&" marks the access key
  int image = 0;     // CaptionPart::Image: the picture number in the window's image list

  bool operator==(const Caption&) const = default;
};

// The captions of `window` in the current language; empty for a window that is not translated
// (the splash window, the language choice). `captionKind` selects the title of windows that edit
// several kinds.
std::vector<Caption> WindowCaptions(const model::Env& env, std::string_view window,
                                    std::optional<int> captionKind = std::nullopt);

}  // namespace ui
