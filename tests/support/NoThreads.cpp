#include "support/NoThreads.h"

#include <dlfcn.h>
#include <pthread.h>

#include <cerrno>

namespace testsupport {
namespace {

thread_local bool none = false;
thread_local int refused = 0;

}  // namespace

NoThreads::NoThreads() {
  none = true;
  refused = 0;
}
NoThreads::~NoThreads() { none = false; }
int NoThreads::Refused() const { return refused; }

}  // namespace testsupport

// Before the system's (and before the sanitizers' own, which it calls in turn).
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*),
                              void* argument) {
  if (testsupport::none) {
    ++testsupport::refused;
    return EAGAIN;
  }
  using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  static const auto system = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
  return system(thread, attributes, start, argument);
}
