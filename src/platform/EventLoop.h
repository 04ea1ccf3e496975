#pragma once
// The one thread's event loop as the core sees it: one pass of pending events (DoEvents),
// blocking waits that end on an event, a readable descriptor or a deadline, and timers.
// A wait never spins: it sleeps in poll() on the real clock, and on the virtual clock used by
// tests it jumps straight to the next deadline when nothing is ready, so a 45-second time-out
// runs in microseconds.
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

using SteadyClock = std::chrono::steady_clock;
using TimePoint = SteadyClock::time_point;
using Millis = std::chrono::milliseconds;

// The wait from `now` to `until` in whole milliseconds, rounded up: 0 when it is due, a day at most.
Millis WaitUntil(TimePoint until, TimePoint now);

class Timer;

class EventLoop {
 public:
  virtual ~EventLoop();

  virtual TimePoint Now() const = 0;
  // Runs what is ready now: posted tasks, handlers of readable descriptors, due timers.
  // Never blocks.
  virtual void DoEvents();
  // Blocks until something may be ready (a posted task, a readable watched descriptor, a due
  // timer) or until `deadline`, whichever comes first. Does not run handlers.
  virtual void WaitForEvents(TimePoint deadline) = 0;

  // Runs `task` at a later DoEvents.
  void Post(std::function<void()> task);
  // Calls `onReadable` from DoEvents while `fd` has input; returns an id for Unwatch.
  int Watch(int fd, std::function<void()> onReadable);
  void Unwatch(int id);

  // Loops until `done` holds or `deadline` passes, running events; returns done().
  bool RunUntil(const std::function<bool()>& done, TimePoint deadline);

 protected:
  friend class Timer;
  void AddTimer(Timer* t);
  void RemoveTimer(Timer* t);
  // The earliest due time of an enabled timer, or TimePoint::max().
  TimePoint NextTimerDue() const;
  bool HasPosted() const { return !posted_.empty(); }
  // Something to be served changed: a task was posted, a descriptor watched or no longer, a
  // timer started, stopped or ticked. A loop that serves them from another event source
  // (the window loop) looks again here.
  virtual void SourcesChanged() {}
  struct WatchEntry {
    int id;
    int fd;
    std::function<void()> onReadable;
  };
  // Polls the watched descriptors, waiting at most `timeout`; returns the ready ones' ids.
  std::vector<int> PollWatches(Millis timeout) const;

  std::vector<std::function<void()>> posted_;
  std::vector<WatchEntry> watches_;
  std::vector<Timer*> timers_;
  int nextWatchId_ = 1;
};

// A timer as the legacy forms had it: an interval in milliseconds and an enabled state;
// enabling it (or changing the interval while enabled) starts the count anew. It ticks every
// interval while enabled; a single-shot timer disables itself at its tick. Fired() tells that a
// tick happened since the last Start or ClearFired, for waits that use it as a time-out.
class Timer {
 public:
  explicit Timer(EventLoop& loop, bool singleShot = true);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void SetInterval(long ms);
  long Interval() const { return interval_; }
  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }
  // Sets the interval, clears the fired flag and enables the timer.
  void Start(long ms);
  void Stop() { SetEnabled(false); }
  bool Fired() const { return fired_; }
  void ClearFired() { fired_ = false; }

  std::function<void()> OnTick;

 private:
  friend class EventLoop;
  void Restart();
  void Tick();
  EventLoop& loop_;
  bool singleShot_;
  long interval_ = 0;
  bool enabled_ = false;
  bool fired_ = false;
  TimePoint due_{};
};

// Real time: steady clock, waits sleep in poll().
class RealEventLoop : public EventLoop {
 public:
  TimePoint Now() const override { return SteadyClock::now(); }
  void WaitForEvents(TimePoint deadline) override;
};

// Virtual time for tests: time stands still while something is ready and jumps to the next
// deadline (a timer's or the wait's) when nothing is. Watched descriptors are still polled
// (without waiting), so a pseudo-terminal can take part.
class VirtualEventLoop : public EventLoop {
 public:
  VirtualEventLoop() : now_(TimePoint{} + std::chrono::hours(1)) {}
  TimePoint Now() const override { return now_; }
  void WaitForEvents(TimePoint deadline) override;
  void Advance(Millis d) { now_ += d; }

 private:
  TimePoint now_;
};

}  // namespace platform
