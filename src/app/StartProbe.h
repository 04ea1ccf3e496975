#pragma once
// For the start-up benchmark: with TRAMELO_EXIT_WHEN_PAINTED set in the environment, the program
// ends as soon as its main window (the top-level window named `windowName`) has been painted
// with what the start shows and that paint has been handed to the display, so that the time from
// its start to that window on the screen can be taken from outside. What the start shows is
// there at the window's first paint, or, for a program that fills its window after showing it
// (the project read from its file), once it calls Shown(). With TRAMELO_PAINTED_FD=<n> too, it first
// writes that moment to descriptor n as one line, "painted <CLOCK_MONOTONIC nanoseconds>": the
// benchmark reads it, so what the process does after its paint (other windows, its end, the
// freeing of its memory) is not counted. Without the variables nothing changes. Header only: the
// bare window it is compared with uses it too, and links nothing of ours.
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/PassOnFilter.h"

namespace app {

class StartProbe : public platform::PassOnFilter {
 public:
  StartProbe(QString windowName, bool armed) : PassOnFilter(qApp), windowName_(std::move(windowName)), armed_(armed) {}

  // `untilShown`: the paints before Shown() do not count.
  static void InstallIfAsked(const QString& windowName, bool untilShown = false) {
    if (qEnvironmentVariableIsEmpty("TRAMELO_EXIT_WHEN_PAINTED")) return;
    instance_ = new StartProbe(windowName, !untilShown);
    qApp->installEventFilter(instance_);
  }

  // The main window holds what the start shows: its next paint, asked for here, counts.
  static void Shown(QWidget& window) {
    if (!instance_) return;
    instance_->armed_ = true;
    window.update();
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (done_ || !armed_) return false;
    const QEvent::Type type = e->type();
    if (type == QEvent::Paint && IsMainWindow(o)) {
      painted_ = true;
      // A paint outside the deliveries below (a repaint() of its own): once it has reached the
      // screen.
      if (!Passing()) {
        done_ = true;
        QTimer::singleShot(0, [] { ReportPaintedAndExit(); });
      }
      return false;
    }
    // The window's paint is done, and flushed to the display, when the event that caused it has
    // been handled: it is delivered here, and the moment taken after it, before the events of any
    // other window that were waiting with it (the start dialog's own first paint).
    if ((type == QEvent::UpdateRequest || type == QEvent::Expose) && !Passing() && IsMainWindowOrItsHandle(o)) {
      Pass(o, e);
      if (painted_) ReportPaintedAndExit();
      return true;
    }
    return false;
  }

 private:
  bool IsMainWindow(QObject* o) const {
    return o->isWidgetType() && static_cast<QWidget*>(o)->isWindow() && o->objectName() == windowName_;
  }
  bool IsMainWindowOrItsHandle(QObject* o) const {
    if (IsMainWindow(o)) return true;
    if (!o->isWindowType()) return false;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowHandle() == o) return IsMainWindow(w);
    return false;
  }

  static void ReportPaintedAndExit() {
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue("TRAMELO_PAINTED_FD", &ok);
    if (ok && fd >= 0) {
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      char line[64];
      const int n = std::snprintf(line, sizeof line, "painted %lld\n",
                                  static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
      if (n > 0 && write(fd, line, size_t(n)) < 0) std::perror("TRAMELO_PAINTED_FD");
    }
    std::fflush(nullptr);
    std::_Exit(0);
  }

  inline static StartProbe* instance_ = nullptr;
  QString windowName_;
  bool armed_;
  bool painted_ = false;
  bool done_ = false;
};

}  // namespace app
