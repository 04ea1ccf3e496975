#include "peers/Scheduler.h"

namespace peers {

void Scheduler::After(long ms, std::function<void()> task) {
  // A timer cannot be freed inside its own tick: finished entries go only when no task runs.
  if (running_ == 0) entries_.remove_if([](const Entry& e) { return e.done; });
  Entry& e = entries_.emplace_back();
  e.task = std::move(task);
  e.timer = std::make_unique<platform::Timer>(loop_);
  e.timer->OnTick = [this, &e] {
    if (e.done) return;
    e.done = true;
    ++running_;
    e.task();
    --running_;
  };
  e.timer->Start(ms < 1 ? 1 : ms);
}

void Scheduler::CancelAll() {
  for (Entry& e : entries_) {
    e.done = true;
    e.timer->Stop();
  }
}

}  // namespace peers
