#pragma once
// The event loop of the programs: waits let the windows' events run (so Cancel can stop a
// transfer) and sleep in Qt's own loop until a window event, a readable port or the deadline.
//
// Between waits the window loop serves the same sources: a watched port that becomes readable
// and a timer that falls due run their handlers from Qt's loop, so a live link hears its unit
// while its window idles. Inside a wait or a DoEvents only those calls run handlers, as on the
// other loops.
#include <QObject>
#include <map>
#include <memory>
#include <vector>

#include "platform/EventLoop.h"

class QSocketNotifier;
class QTimer;

namespace platform {

class QtEventLoop : public EventLoop {
 public:
  QtEventLoop();
  ~QtEventLoop() override;
  QtEventLoop(const QtEventLoop&) = delete;
  QtEventLoop& operator=(const QtEventLoop&) = delete;

  TimePoint Now() const override { return SteadyClock::now(); }
  void DoEvents() override;
  void WaitForEvents(TimePoint deadline) override;

 protected:
  void SourcesChanged() override;

 private:
  void SleepUntil(TimePoint deadline);
  // Runs what is ready, called from the window loop.
  void Serve();
  void OnNotifier(QSocketNotifier* n);
  // One notifier per watch; those of watches that ended are disabled and kept until no
  // handler of theirs can be running.
  void SyncNotifiers();
  // Outside every call of ours: notifiers enabled again, the serve timer set to the next due
  // timer (or a posted task).
  void Rearm();

  // Calls of ours under way (DoEvents, WaitForEvents, Serve), nested ones counted.
  int depth_ = 0;
  // A notifier's handler is on the stack, so retired notifiers must stay.
  int notifierCalls_ = 0;
  std::unique_ptr<QObject> context_;
  QTimer* serveTimer_ = nullptr;  // owned by context_
  std::map<int, std::unique_ptr<QSocketNotifier>> notifiers_;
  std::vector<std::unique_ptr<QSocketNotifier>> retired_;
};

}  // namespace platform
