#pragma once
// A peer's own event loop on a thread of its own, as a unit or modem beside the program would
// be: the program's loop serves nothing of it. Make the peers on `loop` before Run, and look at
// them only after Stop.
#include <thread>

#include "platform/EventLoop.h"

namespace peers {

class PeerThread {
 public:
  PeerThread();
  ~PeerThread();
  PeerThread(const PeerThread&) = delete;
  PeerThread& operator=(const PeerThread&) = delete;

  void Run();
  // Ends the loop at its next pass and waits for the thread.
  void Stop();

  platform::RealEventLoop loop;

 private:
  int stop_[2] = {-1, -1};
  bool stopped_ = false;  // the thread's own
  std::thread thread_;
};

}  // namespace peers
