#pragma once
// For the start-up benchmark: with TRAMELO_EXIT_WHEN_PAINTED set in the environment, the program
// ends as soon as each of its windows named has been painted with what the start shows and that
// paint has been handed to the display, so that the time from its start to those windows on the
// screen can be taken from outside (the configuration program's main window; the clock
// program's week with its start chooser over it). What the start shows is there at the windows'
// first paint, or, for a program that fills its window after showing it (the project read from
// its file), once it calls Shown(). With TRAMELO_PAINTED_FD=<n> too, it first writes that moment
// to descriptor n as one line, "painted <CLOCK_MONOTONIC nanoseconds>": the benchmark reads it,
// so what the process does after its paint (other windows, its end, the freeing of its memory)
// is not counted. Without the variables nothing changes. Header only: the bare window it is
// compared with uses it too, and links nothing of ours.
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "platform/qt/PassOnFilter.h"

namespace platform {

class StartProbe : public PassOnFilter {
 public:
  StartProbe(QStringList windowNames, bool armed)
      : PassOnFilter(qApp), windowNames_(std::move(windowNames)), armed_(armed) {}

  // `windowNames`: the top-level windows that must all have been painted; `untilShown`: the
  // paints before Shown() do not count.
  static void InstallIfAsked(const QStringList& windowNames, bool untilShown = false) {
    if (qEnvironmentVariableIsEmpty("TRAMELO_EXIT_WHEN_PAINTED")) return;
    instance_ = new StartProbe(windowNames, !untilShown);
    qApp->installEventFilter(instance_);
  }

  // The window holds what the start shows: its next paint, asked for here, counts.
  static void Shown(QWidget& window) {
    if (!instance_) return;
    instance_->armed_ = true;
    window.update();
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (done_ || !armed_) return false;
    const QEvent::Type type = e->type();
    if (type == QEvent::Paint && Watched(o)) {
      painted_.insert(o->objectName());
      // A paint outside the deliveries below (a repaint() of its own): once it has reached the
      // screen.
      if (!Passing() && AllPainted()) {
        done_ = true;
        QTimer::singleShot(0, [] { ReportPaintedAndExit(); });
      }
      return false;
    }
    // A window's paint is done, and flushed to the display, when the event that caused it has
    // been handled: it is delivered here, and the moment taken after it, before the events of
    // any other window that were waiting with it.
    if ((type == QEvent::UpdateRequest || type == QEvent::Expose) && !Passing() && WatchedOrItsHandle(o)) {
      Pass(o, e);
      if (AllPainted()) ReportPaintedAndExit();
      return true;
    }
    return false;
  }

 private:
  bool Watched(QObject* o) const {
    return o->isWidgetType() && static_cast<QWidget*>(o)->isWindow() && windowNames_.contains(o->objectName());
  }
  bool WatchedOrItsHandle(QObject* o) const {
    if (Watched(o)) return true;
    if (!o->isWindowType()) return false;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->windowHandle() == o) return Watched(w);
    return false;
  }
  bool AllPainted() const {
    for (const QString& name : windowNames_)
      if (!painted_.contains(name)) return false;
    return true;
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
  QStringList windowNames_;
  bool armed_;
  QSet<QString> painted_;
  bool done_ = false;
};

}  // namespace platform
