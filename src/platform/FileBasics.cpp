#include "platform/FileBasics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace platform {

PathParts Split(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

std::string Join(const std::string& dir, const std::string& name) { return (dir == "/" ? "" : dir) + "/" + name; }

std::string SideName(const std::string& dir, std::string_view base, std::string_view mark, size_t extra) {
  long limit = pathconf(dir.c_str(), _PC_NAME_MAX);
  if (limit <= 0) limit = NAME_MAX;
  const size_t room = size_t(limit) - std::min(size_t(limit), 1 + mark.size() + extra);
  size_t keep = std::min(base.size(), room);
  if (keep < base.size())
    while (keep > 0 && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
  return "." + std::string(base.substr(0, keep)) + std::string(mark);
}

bool SameFile(int fd, const std::string& path) {
  struct stat a {
  }, b{};
  return fstat(fd, &a) == 0 && lstat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int WriteAll(int fd, std::string_view data, const std::optional<size_t>& failAt) {
  const size_t limit = failAt ? std::min(*failAt, data.size()) : data.size();
  size_t done = 0;
  while (done < limit) {
    ssize_t n = write(fd, data.data() + done, limit - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += size_t(n);
  }
  return failAt ? ENOSPC : 0;
}

int OverwriteFile(int fd, std::string_view data, const std::optional<size_t>& failAt) {
  if (lseek(fd, 0, SEEK_SET) != 0) return errno;
  if (int err = WriteAll(fd, data, failAt)) return err;
  if (ftruncate(fd, off_t(data.size())) != 0) return errno;
  return fsync(fd) == 0 ? 0 : errno;
}

int SyncFolder(const std::string& dir) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  int err = fsync(fd) == 0 ? 0 : errno;
  close(fd);
  return err == EIO ? EIO : 0;
}

uint64_t Fingerprint(std::string_view bytes) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

}  // namespace platform
