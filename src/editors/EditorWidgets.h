#pragma once
// Building blocks of the small editor windows, placed in twips as the windows are drawn.
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <string_view>

#include "editors/SharedControls.h"
#include "platform/qt/FormWidgets.h"
#include "ui/Twips.h"

namespace editors {

inline void PlaceTwips(QWidget& w, int left, int top, int width, int height) {
  w.setGeometry(ui::Px(left), ui::Px(top), ui::Px(width), ui::Px(height));
}

// A control name the shared parts keep (editors/SharedControls.h), as an object name.
inline QString NameOf(std::string_view name) { return QString::fromUtf8(name.data(), qsizetype(name.size())); }

template <class W>
W* Named(W* w, const QString& name) {
  w->setObjectName(name);
  return w;
}

// A widget placed in twips, as it is made.
template <class W>
W* Placed(W* w, int left, int top, int width, int height) {
  PlaceTwips(*w, left, top, width, height);
  return w;
}

template <class W>
W* MakeControl(QWidget* parent, const QString& name, int left, int top, int width, int height) {
  auto* w = new W(parent);
  w->setObjectName(name);
  PlaceTwips(*w, left, top, width, height);
  return w;
}

// A widget for a control the window declares.
template <class W, class Form, class Kind>
W* MakeControl(QWidget* parent, platform::Control<Form, Kind> control, int left, int top, int width, int height) {
  auto* w = platform::Named(new W(parent), control);
  PlaceTwips(*w, left, top, width, height);
  return w;
}

}  // namespace editors
