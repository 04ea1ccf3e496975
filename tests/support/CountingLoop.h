#pragma once
// An event loop that counts its passes (DoEvents) and its waits (WaitForEvents), so that a test
// tells a wait that sleeps from one that spins without reading the clock: a sleeping wait passes
// a few times, one that spins thousands of times, and a loaded machine only makes it fewer.
#include "platform/EventLoop.h"

namespace testsupport {

template <class Loop>
class CountingLoop : public Loop {
 public:
  using Loop::Loop;
  void DoEvents() override {
    ++passes;
    Loop::DoEvents();
  }
  void WaitForEvents(platform::TimePoint deadline) override {
    ++waits;
    Loop::WaitForEvents(deadline);
  }
  int passes = 0;
  int waits = 0;
};

}  // namespace testsupport
