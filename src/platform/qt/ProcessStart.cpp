#include "platform/qt/ProcessStart.h"

#include <pthread.h>

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/ProcessLimits.h"

namespace platform {
namespace {

// Whether a thread of that stack can be made now. The pool's own attempt that fails is not seen
// here, and leaves it counting a thread it does not have; so the pool is asked only after this.
bool ThreadCanStart() {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  pthread_attr_setstacksize(&attr, kDrawingThreadStack);
  pthread_t thread;
  const bool made = pthread_create(
                        &thread, &attr, [](void*) -> void* { return nullptr; }, nullptr) == 0;
  pthread_attr_destroy(&attr);
  if (made) pthread_join(thread, nullptr);
  return made;
}

// The threads made, each held at work until all are, so that the pool makes a new one for the
// next; then they wait for the drawing's work, never ending.
int MakeDrawingThreads() {
  QThreadPool* pool = QThreadPool::globalInstance();
  const int wanted = std::clamp(QThread::idealThreadCount(), 1, kDrawingThreadsAtMost);
  pool->setStackSize(kDrawingThreadStack);
  pool->setExpiryTimeout(-1);
  pool->setMaxThreadCount(wanted);
  // Shared with the work handed out: a thread slow to come may take it after this returned.
  struct Gate {
    QSemaphore started;
    QSemaphore released;
  };
  const auto gate = std::make_shared<Gate>();
  int asked = 0;
  int made = 0;
  while (asked < wanted && ThreadCanStart()) {
    pool->start([gate] {
      gate->started.release();
      gate->released.acquire();
    });
    ++asked;
    // One that failed after the check all the same: the pool counts it, and so does its limit.
    if (!gate->started.tryAcquire(1, 30000)) break;
    ++made;
  }
  gate->released.release(asked);
  pool->setMaxThreadCount(std::max(asked, 1));
  return made;
}

}  // namespace

bool PrepareProcess(const char* program) {
  TakeProcessLimits();
  if (MakeDrawingThreads() > 0) return true;
  std::fprintf(stderr, "%s: not enough memory to start (no thread could be made)\n", program);
  return false;
}

}  // namespace platform
