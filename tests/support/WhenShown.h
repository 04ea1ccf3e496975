#pragma once
// A step on a modal window once it shows: a window may first ask another program something
// (the print server), while the events go on.
#include <QApplication>
#include <QTimer>
#include <functional>

namespace testsupport {

// Of a modal window other than `besides` (the one that opens it) where that is given.
template <class Window>
void WhenShown(const std::function<void(Window&)>& act, const QWidget* besides = nullptr) {
  QTimer::singleShot(10, [act, besides] {
    auto* shown = qobject_cast<Window*>(QApplication::activeModalWidget());
    if (shown && shown != besides) act(*shown);
    else WhenShown(act, besides);
  });
}

}  // namespace testsupport
