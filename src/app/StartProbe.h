#pragma once
// For the start-up benchmark: with TRAMELO_EXIT_WHEN_PAINTED set in the environment, the program
// ends as soon as its main window (the top-level window named `windowName`) has been painted
// once, so that the time from its start to its window on the screen can be taken from outside.
// Without the variable nothing changes. Header only: the bare window it is compared with uses it
// too, and links nothing of ours.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace app {

class StartProbe : public QObject {
 public:
  explicit StartProbe(QString windowName) : QObject(qApp), windowName_(std::move(windowName)) {}

  static void InstallIfAsked(const QString& windowName) {
    if (qEnvironmentVariableIsEmpty("TRAMELO_EXIT_WHEN_PAINTED")) return;
    qApp->installEventFilter(new StartProbe(windowName));
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (!done_ && e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow() &&
        o->objectName() == windowName_) {
      done_ = true;
      // Once this paint has reached the screen.
      QTimer::singleShot(0, [] {
        std::fflush(nullptr);
        std::_Exit(0);
      });
    }
    return false;
  }

 private:
  QString windowName_;
  bool done_ = false;
};

}  // namespace app
