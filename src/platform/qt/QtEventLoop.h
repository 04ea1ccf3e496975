#pragma once
// The event loop of the programs: waits let the windows' events run (so Cancel can stop a
// transfer) and sleep in Qt's own loop until a window event, a readable port or the deadline.
#include "platform/EventLoop.h"

namespace platform {

class QtEventLoop : public EventLoop {
 public:
  TimePoint Now() const override { return SteadyClock::now(); }
  void DoEvents() override;
  void WaitForEvents(TimePoint deadline) override;
};

}  // namespace platform
