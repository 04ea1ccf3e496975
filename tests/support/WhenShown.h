#pragma once
// A step on a modal window once it shows: a window may first ask another program something
// (the print server), while the events go on.
#include <QApplication>
#include <QTimer>
#include <functional>

namespace testsupport {

template <class Window>
void WhenShown(const std::function<void(Window&)>& act) {
  QTimer::singleShot(10, [act] {
    if (auto* shown = qobject_cast<Window*>(QApplication::activeModalWidget())) act(*shown);
    else WhenShown(act);
  });
}

}  // namespace testsupport
