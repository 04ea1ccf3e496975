/*
 * Replaces the global operator new and delete so that every allocation goes through Take, which
 * checks a thread-local Scarcity. A ScarceMemory's constructor sets that Scarcity and its
 * destructor turns it off, so refusals happen only on the thread that made the ScarceMemory, and
 * only while it lives.
 */
#include "support/ScarceMemory.h"

#include <cstdlib>
#include <new>

namespace testsupport {
namespace {

// The settings of the current ScarceMemory. Refused counts the throws so far.
struct Scarcity {
  bool on = false;
  size_t bytes = 0;
  int allowed = 0;
  int refusals = -1;
  int refused = 0;
};
thread_local Scarcity scarcity;

void* Take(size_t n) {
  Scarcity& s = scarcity;
  // Only requests of at least `bytes` count. A refusals of -1 never equals refused, so such memory
  // never comes back. Example: allowed 2 and refusals 1 pass two large requests, throw on the
  // third, then pass all later ones.
  if (s.on && n >= s.bytes && s.refused != s.refusals) {
    if (s.allowed == 0) {
      ++s.refused;
      throw std::bad_alloc();
    }
    --s.allowed;
  }
  // A request for zero bytes still asks malloc for one, so it gets a pointer it can free.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}

// The nothrow forms turn a refusal into nullptr instead of a throw.
void* TakeOrNull(size_t n) noexcept {
  try {
    return Take(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace

// Overwrites any earlier setting on this thread, and starts the refused count at zero.
ScarceMemory::ScarceMemory(size_t bytes, int allowed, int refusals) { scarcity = {true, bytes, allowed, refusals, 0}; }
ScarceMemory::~ScarceMemory() { scarcity.on = false; }
int ScarceMemory::Refused() const { return scarcity.refused; }

}  // namespace testsupport

// The alignments beyond the default are left to the library: they pair among themselves.
void* operator new(size_t n) { return testsupport::Take(n); }
void* operator new[](size_t n) { return testsupport::Take(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return testsupport::TakeOrNull(n); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return testsupport::TakeOrNull(n); }
// Each form of new took its memory from malloc, so every delete form frees it.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
