#pragma once
// The font configuration read on a thread of its own while the application starts and connects
// to the display: the first text drawn needs it, and it takes several milliseconds (parsing the
// configuration files, loading the font caches). Made before the QApplication; Wait() before the
// first text, so that Qt never reads it at the same time. Where no thread can be started, the
// program starts all the same and Qt reads it itself.
#include <thread>

namespace platform {

class FontWarmUp {
 public:
  FontWarmUp();
  ~FontWarmUp() { Wait(); }
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

  void Wait() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

}  // namespace platform
