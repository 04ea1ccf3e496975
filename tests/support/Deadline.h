#pragma once
// A test that opens pipes and devices must end even when the code under test waits on one: past
// the deadline the system's alarm ends the test program, which fails the test instead of
// hanging the suite. Every test case runs as a program of its own.
#include <unistd.h>

namespace testsupport {

class Deadline {
 public:
  explicit Deadline(unsigned seconds) { alarm(seconds); }
  ~Deadline() { alarm(0); }
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;
};

}  // namespace testsupport
