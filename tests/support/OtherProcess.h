#pragma once
// A process of the test's own that another program's lock file can name: `sleep`, ended with the
// test. Ended early, its process number names a process that is gone.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>

extern char** environ;

namespace testsupport {

class OtherProcess {
 public:
  OtherProcess() {
    char name[] = "sleep", time[] = "600";
    char* argv[] = {name, time, nullptr};
    if (posix_spawnp(&pid_, "sleep", nullptr, nullptr, argv, environ) != 0) throw std::runtime_error("no sleep");
    // Its name is the program's own only once it has started it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Name() != "sleep" && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~OtherProcess() { End(); }
  OtherProcess(const OtherProcess&) = delete;
  OtherProcess& operator=(const OtherProcess&) = delete;

  pid_t Pid() const { return pid_; }
  std::string Name() const {
    std::string name;
    std::getline(std::ifstream("/proc/" + std::to_string(pid_) + "/comm"), name);
    return name;
  }
  // Ends the process and reaps it: its number names no process any more.
  void End() {
    if (ended_) return;
    ended_ = true;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = 0;
  bool ended_ = false;
};

// The lock file of a device as cu and minicom write it: the process number in ten characters and
// a line feed, and what they add after it.
inline std::string AsciiLock(pid_t pid, const std::string& after = "") {
  char text[16];
  std::snprintf(text, sizeof text, "%10ld\n", long(pid));
  return text + after;
}
// As older programs write it: the number's four bytes.
inline std::string BinaryLock(pid_t pid) {
  const int32_t v = pid;
  return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

}  // namespace testsupport
