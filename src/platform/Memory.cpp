#include "platform/Memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace platform {

void PopulateForWrite(void* p, size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  if (!p || bytes < 64 * 1024) return;
  const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
  const uintptr_t begin = (uintptr_t(p) + page - 1) & ~(page - 1);
  const uintptr_t end = (uintptr_t(p) + bytes) & ~(page - 1);
  if (end <= begin) return;
#ifdef MADV_HUGEPAGE
  // Where it spans whole huge pages (2 MiB), those are taken: a handful of faults for a file of
  // megabytes instead of one per 4 KiB. A system that does not give them maps small pages.
  if (bytes >= 4 * 1024 * 1024) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
  // Older kernels refuse the advice (EINVAL): the pages then come one fault at a time, as before.
  madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
  (void)p;
  (void)bytes;
#endif
}

void KeepFreedMemory() {
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
}

}  // namespace platform
