#pragma once
// Runs a task after a delay on the event loop's clock (real or virtual).
#include <functional>
#include <list>
#include <memory>

#include "platform/EventLoop.h"

namespace peers {

class Scheduler {
 public:
  explicit Scheduler(platform::EventLoop& loop) : loop_(loop) {}
  void After(long ms, std::function<void()> task);
  // Drops every task not yet run.
  void CancelAll();

 private:
  struct Entry {
    std::unique_ptr<platform::Timer> timer;
    std::function<void()> task;
    bool done = false;
  };
  platform::EventLoop& loop_;
  std::list<Entry> entries_;
  int running_ = 0;
};

}  // namespace peers
