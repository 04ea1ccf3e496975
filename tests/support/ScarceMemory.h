#pragma once
// Memory that runs out, as it does on a desktop short of it (a process under a limit of its
// address space): from a given allocation on, every allocation of at least a given size on this
// thread fails as the system's does, operator new throwing std::bad_alloc; smaller ones go on.
// The test program that uses it links ScarceMemory.cpp, which replaces the global operator new
// and delete (they take and give back through malloc and free) and nothing else.
#include <cstddef>

namespace testsupport {

class ScarceMemory {
 public:
  // `allowed` allocations of `bytes` or more succeed first. `refusals`: after that many were
  // refused, memory is there again, as where what the failed work held is given back (-1: never).
  ScarceMemory(size_t bytes, int allowed = 0, int refusals = -1);
  ~ScarceMemory();
  ScarceMemory(const ScarceMemory&) = delete;
  ScarceMemory& operator=(const ScarceMemory&) = delete;

  // How many allocations were refused.
  int Refused() const;
};

// Runs `work` as memory is scarce as above, and says how many allocations were refused; memory
// is there again once it returns.
template <class Work>
int RefusedWhile(size_t bytes, int allowed, int refusals, const Work& work) {
  const ScarceMemory scarce(bytes, allowed, refusals);
  work();
  return scarce.Refused();
}

}  // namespace testsupport
