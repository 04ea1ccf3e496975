/*
 * Runs a peer loop on its own thread and stops it with a pipe. Stop writes one byte to the pipe.
 * The loop's watch on the read end reads it and sets stopped_ on the loop's thread. RunUntil then
 * returns, and Stop joins the thread.
 */
#include "peers/PeerThread.h"

#include <fcntl.h>
#include <unistd.h>

#include <stdexcept>

namespace peers {

PeerThread::PeerThread() {
  if (pipe2(stop_, O_CLOEXEC) != 0) throw std::runtime_error("peer thread: no pipe");
  loop.Watch(stop_[0], [this] {
    char c;
    stopped_ = read(stop_[0], &c, 1) >= 0;
  });
}

PeerThread::~PeerThread() {
  Stop();
  close(stop_[0]);
  close(stop_[1]);
}

void PeerThread::Run() {
  thread_ = std::thread([this] { loop.RunUntil([this] { return stopped_; }, platform::TimePoint::max()); });
}

void PeerThread::Stop() {
  if (!thread_.joinable()) return;
  // A pipe with room: the byte goes in.
  if (write(stop_[1], "x", 1) != 1) return;
  thread_.join();
}

}  // namespace peers
