/*
 * Reports the kernel name and release, and the folder of the running executable, which is found
 * through /proc/self/exe, or "." when that link cannot be read.
 */
#include "platform/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <vector>

#include "platform/WorkingDir.h"

namespace platform {

std::string PlatformText() {
  utsname u{};
  if (uname(&u) != 0) return {};
  return std::string(u.sysname) + " " + u.release;
}

std::string ProgramDirectory() {
  std::vector<char> buf(4096);
  ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return ".";
  return FolderOf(std::string(buf.data(), size_t(n)));
}

}  // namespace platform
