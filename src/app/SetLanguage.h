#pragma once
// Translates a window: the captions of WindowCaptions for the window's name, applied to its
// widgets, menus and toolbar buttons found by their object names.
#include <QIcon>
#include <QWidget>
#include <functional>
#include <optional>

#include "model/Env.h"

namespace app {

// `images` gives the toolbar pictures by number, for the windows whose branch assigns them.
void SetLanguage(const model::Env& env, QWidget& window, std::optional<int> captionKind = std::nullopt,
                 const std::function<QIcon(int)>& images = {});

// Tooltips have no access key: "&Open..." shows as "Open...", "&&" as one "&".
QString WithoutAccessKeys(const QString& text);

}  // namespace app
