#include "platform/qt/QtEventLoop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>
#include <vector>

namespace platform {

void QtEventLoop::DoEvents() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  EventLoop::DoEvents();
}

void QtEventLoop::WaitForEvents(TimePoint deadline) {
  if (HasPosted()) return;
  TimePoint until = std::min(deadline, NextTimerDue());
  TimePoint now = Now();
  if (until <= now) return;
  if (!PollWatches(Millis(0)).empty()) return;

  // The wake-up timer and the port notifiers are event sources of this thread, so one blocking
  // pass returns when any of them, or a window event, arrives.
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  if (until != TimePoint::max()) {
    auto ms = std::chrono::ceil<Millis>(until - now).count();
    wake.start(int(std::min<long long>(ms, 24LL * 3600 * 1000)));
  }
  std::vector<std::unique_ptr<QSocketNotifier>> notifiers;
  for (const WatchEntry& w : watches_) notifiers.push_back(std::make_unique<QSocketNotifier>(w.fd, QSocketNotifier::Read));
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace platform
