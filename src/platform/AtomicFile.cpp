#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {
thread_local std::optional<size_t> injectedFailure;

std::string Reason(int err) { return std::strerror(err); }
}  // namespace

namespace faults {
void FailNextWriteAfter(size_t bytes) { injectedFailure = bytes; }
}  // namespace faults

WriteResult WriteFileAtomic(const std::string& path, std::string_view data) {
  std::optional<size_t> failAt = injectedFailure;
  injectedFailure.reset();

  std::string dir = ".";
  size_t slash = path.rfind('/');
  if (slash != std::string::npos) dir = slash == 0 ? "/" : path.substr(0, slash);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string tmpl = (dir == "/" ? "" : dir) + "/." + base + ".XXXXXX";

  int fd = mkstemp(tmpl.data());
  if (fd < 0) return {false, Reason(errno)};

  auto fail = [&](int err) {
    close(fd);
    unlink(tmpl.c_str());
    return WriteResult{false, Reason(err)};
  };

  struct stat st {};
  mode_t mode = 0666 & ~[] { mode_t m = umask(0); umask(m); return m; }();
  if (stat(path.c_str(), &st) == 0) mode = st.st_mode & 07777;
  if (fchmod(fd, mode) != 0) return fail(errno);

  size_t limit = failAt ? std::min(*failAt, data.size()) : data.size();
  size_t done = 0;
  while (done < limit) {
    ssize_t n = write(fd, data.data() + done, limit - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    done += size_t(n);
  }
  if (failAt) return fail(ENOSPC);
  if (fsync(fd) != 0) return fail(errno);
  if (close(fd) != 0) {
    int err = errno;
    unlink(tmpl.c_str());
    return {false, Reason(err)};
  }
  if (rename(tmpl.c_str(), path.c_str()) != 0) {
    int err = errno;
    unlink(tmpl.c_str());
    return {false, Reason(err)};
  }
  return {true, {}};
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error) {
  // Plain read(2): a stream would end quietly on a read error (a failing disk, a folder) and
  // hand back what it had as if it were the whole file.
  auto fail = [&](int err) {
    if (error) *error = Reason(err);
    return std::nullopt;
  };
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  std::string data;
  char buf[65536];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      close(fd);
      return fail(err);
    }
    data.append(buf, size_t(n));
  }
  close(fd);
  return data;
}

}  // namespace platform
