/*
 * Runs a single-threaded event loop. Each DoEvents pass runs the posted tasks, then the handlers
 * of watched descriptors that are readable, then the timers that are due. RunUntil alternates
 * DoEvents with WaitForEvents: RealEventLoop blocks in poll until the next timer, the deadline or
 * input, while VirtualEventLoop sleeps not at all and moves now_ forward to the next timer or
 * deadline instead. Timers register with their loop when constructed and leave it when destroyed;
 * the loop keeps only raw pointers to them.
 */
#include "platform/EventLoop.h"

#include <poll.h>

#include <algorithm>

namespace platform {

EventLoop::~EventLoop() {
  // Marks every timer still registered as disabled.
  for (Timer* t : timers_) t->enabled_ = false;
}

void EventLoop::Post(std::function<void()> task) {
  posted_.push_back(std::move(task));
  SourcesChanged();
}

int EventLoop::Watch(int fd, std::function<void()> onReadable) {
  int id = nextWatchId_++;
  watches_.push_back({id, fd, std::move(onReadable)});
  SourcesChanged();
  return id;
}

void EventLoop::Unwatch(int id) {
  watches_.erase(std::remove_if(watches_.begin(), watches_.end(), [id](const WatchEntry& w) { return w.id == id; }),
                 watches_.end());
  SourcesChanged();
}

void EventLoop::AddTimer(Timer* t) { timers_.push_back(t); }
void EventLoop::RemoveTimer(Timer* t) {
  timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
  SourcesChanged();
}

TimePoint EventLoop::NextTimerDue() const {
  TimePoint next = TimePoint::max();
  for (const Timer* t : timers_)
    if (t->enabled_ && t->interval_ > 0) next = std::min(next, t->due_);
  return next;
}

std::vector<int> EventLoop::PollWatches(Millis timeout) const {
  std::vector<int> ready;
  if (watches_.empty()) return ready;
  std::vector<pollfd> fds;
  for (const WatchEntry& w : watches_) fds.push_back({w.fd, POLLIN, 0});
  // A negative timeout is clamped to 0, because poll takes a negative value as "wait forever".
  int n = poll(fds.data(), fds.size(), int(std::max<long>(0, timeout.count())));
  if (n <= 0) return ready;
  for (size_t i = 0; i < fds.size(); ++i)
    if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) ready.push_back(watches_[i].id);
  return ready;
}

void EventLoop::DoEvents() {
  std::vector<std::function<void()>> tasks;
  // Swapping out the batch means tasks posted by these tasks wait for the next pass, rather than
  // extending this loop.
  tasks.swap(posted_);
  for (auto& task : tasks) task();

  // Ids are looked up again, because an earlier handler may have unwatched this entry.
  for (int id : PollWatches(Millis(0))) {
    auto it = std::find_if(watches_.begin(), watches_.end(), [id](const WatchEntry& w) { return w.id == id; });
    if (it != watches_.end()) {
      // The copy keeps the handler alive while it runs, even if it erases its own entry.
      auto cb = it->onReadable;  // the handler may unwatch itself
      cb();
    }
  }

  TimePoint now = Now();
  // Due timers are collected first, so ticks that add or remove timers do not disturb the
  // iteration over timers_.
  std::vector<Timer*> due;
  for (Timer* t : timers_)
    if (t->enabled_ && t->interval_ > 0 && t->due_ <= now) due.push_back(t);
  for (Timer* t : due) {
    // A handler run before may have stopped or deleted it.
    if (std::find(timers_.begin(), timers_.end(), t) != timers_.end() && t->enabled_ && t->due_ <= now) t->Tick();
  }
}

// Returns true once done holds and false at the deadline; if done already holds after the first
// pass, it returns without waiting.
bool EventLoop::RunUntil(const std::function<bool()>& done, TimePoint deadline) {
  DoEvents();
  while (!done()) {
    if (Now() >= deadline) return false;
    WaitForEvents(deadline);
    DoEvents();
  }
  return true;
}

Millis WaitUntil(TimePoint until, TimePoint now) {
  if (until <= now) return Millis(0);
  // Rounding up keeps the wait from ending just before a timer is due, for example 2 ms for 1.2 ms
  // left. The one-day cap keeps the value in poll's int range.
  return std::min(std::chrono::ceil<Millis>(until - now), Millis(24 * 3600 * 1000));
}

void RealEventLoop::WaitForEvents(TimePoint deadline) {
  if (HasPosted()) return;
  TimePoint until = std::min(deadline, NextTimerDue());
  const Millis timeout = WaitUntil(until, Now());
  if (watches_.empty()) {
    poll(nullptr, 0, int(timeout.count()));
  } else {
    PollWatches(timeout);
  }
}

void VirtualEventLoop::WaitForEvents(TimePoint deadline) {
  if (HasPosted()) return;
  // A readable descriptor is work waiting, so the clock is not moved.
  if (!PollWatches(Millis(0)).empty()) return;
  TimePoint until = std::min(deadline, NextTimerDue());
  // The clock only ever moves forward; with no timer and no deadline it stays where it is.
  if (until != TimePoint::max() && until > now_) now_ = until;
}

Timer::Timer(EventLoop& loop, bool singleShot) : loop_(loop), singleShot_(singleShot) { loop_.AddTimer(this); }
Timer::~Timer() { loop_.RemoveTimer(this); }

void Timer::Restart() {
  due_ = loop_.Now() + Millis(interval_);
  loop_.SourcesChanged();
}

// A running timer's new interval counts from now.
void Timer::SetInterval(long ms) {
  interval_ = ms;
  if (enabled_) Restart();
}

void Timer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (enabled) Restart();
  else loop_.SourcesChanged();
}

// Clears fired_ so that a caller can wait for this start's first tick.
void Timer::Start(long ms) {
  fired_ = false;
  interval_ = ms;
  SetEnabled(true);
}

// A single-shot timer is disabled before OnTick runs, so the handler can Start it again.
void Timer::Tick() {
  fired_ = true;
  if (singleShot_) {
    enabled_ = false;
    loop_.SourcesChanged();
  } else {
    Restart();
  }
  if (OnTick) OnTick();
}

}  // namespace platform
