/*
 * Ignores SIGXFSZ and raises the soft open-descriptor limit to the hard one where lower; any
 * failing call changes nothing.
 */
#include "platform/ProcessLimits.h"

#include <sys/resource.h>

#include <csignal>

namespace platform {

void TakeProcessLimits() {
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit files {};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
}

}  // namespace platform
