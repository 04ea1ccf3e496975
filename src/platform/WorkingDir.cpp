#include "platform/WorkingDir.h"

#include <unistd.h>

#include <vector>

namespace platform {

std::string ProcessWorkingDir::Get() const {
  std::vector<char> buf(4096);
  while (!getcwd(buf.data(), buf.size())) {
    if (buf.size() > (1u << 20)) return {};
    buf.resize(buf.size() * 2);
  }
  return buf.data();
}

// A name holding a NUL byte names no folder: the system would enter the folder before it.
bool ProcessWorkingDir::Set(const std::string& dir) {
  return !dir.empty() && dir.find('\0') == std::string::npos && chdir(dir.c_str()) == 0;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace platform
