#pragma once
// For the start-up benchmark: with TRAMELO_EXIT_WHEN_PAINTED set in the environment, the program
// ends as soon as its main window (the top-level window named `windowName`) has been painted
// once, so that the time from its start to its window on the screen can be taken from outside.
// With TRAMELO_PAINTED_FD=<n> too, it first writes that moment to descriptor n as one line,
// "painted <CLOCK_MONOTONIC nanoseconds>": the benchmark reads it, so what the process does
// after its paint (its end, the freeing of its memory) is not counted. Without the variables
// nothing changes. Header only: the bare window it is compared with uses it too, and links
// nothing of ours.
#include <time.h>
#include <unistd.h>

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
        ReportPainted();
        std::fflush(nullptr);
        std::_Exit(0);
      });
    }
    return false;
  }

 private:
  static void ReportPainted() {
    bool ok = false;
    const int fd = qEnvironmentVariableIntValue("TRAMELO_PAINTED_FD", &ok);
    if (!ok || fd < 0) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[64];
    const int n = std::snprintf(line, sizeof line, "painted %lld\n",
                                static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    if (n > 0 && write(fd, line, size_t(n)) < 0) std::perror("TRAMELO_PAINTED_FD");
  }

  QString windowName_;
  bool done_ = false;
};

}  // namespace app
