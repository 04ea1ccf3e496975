#include "platform/qt/QtEventLoop.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>

namespace platform {
namespace {

// Marks a call of ours for as long as it runs.
struct Depth {
  explicit Depth(int& d) : d_(d) { ++d_; }
  ~Depth() { --d_; }
  int& d_;
};

}  // namespace

QtEventLoop::QtEventLoop() {
  // Without an application there is no window loop to serve from.
  if (!QCoreApplication::instance()) return;
  context_ = std::make_unique<QObject>();
  serveTimer_ = new QTimer(context_.get());
  serveTimer_->setSingleShot(true);
  serveTimer_->setTimerType(Qt::PreciseTimer);
  QObject::connect(serveTimer_, &QTimer::timeout, context_.get(), [this] {
    if (depth_ == 0) Serve();
  });
}

QtEventLoop::~QtEventLoop() {
  notifiers_.clear();
  retired_.clear();
  context_.reset();
}

void QtEventLoop::DoEvents() {
  {
    Depth d(depth_);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    EventLoop::DoEvents();
  }
  Rearm();
}

void QtEventLoop::WaitForEvents(TimePoint deadline) {
  {
    Depth d(depth_);
    SleepUntil(deadline);
  }
  Rearm();
}

void QtEventLoop::SleepUntil(TimePoint deadline) {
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
  if (until != TimePoint::max()) wake.start(int(WaitUntil(until, now).count()));
  SyncNotifiers();
  for (auto& [id, n] : notifiers_) n->setEnabled(true);
  QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void QtEventLoop::SourcesChanged() {
  SyncNotifiers();
  Rearm();
}

void QtEventLoop::Serve() {
  {
    Depth d(depth_);
    EventLoop::DoEvents();
  }
  Rearm();
}

void QtEventLoop::OnNotifier(QSocketNotifier* n) {
  // Inside a call of ours the descriptor is that call's to read: the notifier only woke it, and
  // rests until the call is over, so a window loop run by a handler meanwhile does not spin on it.
  if (depth_ > 0) {
    n->setEnabled(false);
    return;
  }
  Depth calls(notifierCalls_);
  Serve();
}

void QtEventLoop::SyncNotifiers() {
  if (!context_) return;
  for (auto it = notifiers_.begin(); it != notifiers_.end();) {
    bool watched = std::any_of(watches_.begin(), watches_.end(),
                               [&](const WatchEntry& w) { return w.id == it->first; });
    if (watched) {
      ++it;
      continue;
    }
    it->second->setEnabled(false);
    retired_.push_back(std::move(it->second));
    it = notifiers_.erase(it);
  }
  if (notifierCalls_ == 0) retired_.clear();
  for (const WatchEntry& w : watches_) {
    if (notifiers_.count(w.id)) continue;
    auto n = std::make_unique<QSocketNotifier>(w.fd, QSocketNotifier::Read);
    QSocketNotifier* raw = n.get();
    QObject::connect(raw, &QSocketNotifier::activated, context_.get(), [this, raw] { OnNotifier(raw); });
    notifiers_[w.id] = std::move(n);
  }
}

void QtEventLoop::Rearm() {
  if (!context_ || depth_ > 0) return;
  SyncNotifiers();
  for (auto& [id, n] : notifiers_) n->setEnabled(true);
  if (HasPosted()) {
    serveTimer_->start(0);
    return;
  }
  TimePoint next = NextTimerDue();
  if (next == TimePoint::max()) serveTimer_->stop();
  else serveTimer_->start(int(WaitUntil(next, Now()).count()));
}

}  // namespace platform
