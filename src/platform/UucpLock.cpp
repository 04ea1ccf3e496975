#include "platform/UucpLock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/AtomicFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A lock file holds a process ID and at most a program and user name after it.
constexpr size_t kLockHead = 128;

// The names a lock of `device` goes by: that of the device it stands for, then the one it is
// given by, where the two differ.
std::vector<std::string> LockNames(const std::string& device) {
  std::vector<std::string> names;
  const auto add = [&names](const fs::path& p) {
    std::string name = p.filename().string();
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  };
  std::error_code ec;
  const fs::path target = fs::canonical(device, ec);
  if (!ec) add(target);
  add(fs::path(device));
  return names;
}

// The process ID a lock file holds: ASCII digits, blanks before them and a blank or the end after
// them, or four binary bytes (which hold a zero byte, as an ID has no more than 22 bits).
std::optional<long> PidOf(const std::string& bytes) {
  if (bytes.size() == 4 && bytes.find('\0') != std::string::npos) {
    int32_t v = 0;
    std::memcpy(&v, bytes.data(), sizeof v);
    return v > 0 ? std::optional<long>(v) : std::nullopt;
  }
  size_t i = bytes.find_first_not_of(" \t");
  if (i == std::string::npos) return std::nullopt;
  long v = 0;
  const size_t first = i;
  for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
    v = v * 10 + (bytes[i] - '0');
    if (v > INT32_MAX) return std::nullopt;
  }
  if (i == first || (i < bytes.size() && !std::strchr(" \t\r\n", bytes[i]))) return std::nullopt;
  return v > 0 ? std::optional<long>(v) : std::nullopt;
}

bool Running(long pid) { return kill(pid_t(pid), 0) == 0 || errno == EPERM; }

std::string ProcessName(long pid) {
  std::optional<std::string> name = ReadFileUpTo("/proc/" + std::to_string(pid) + "/comm", 64).data;
  if (!name) return {};
  while (!name->empty() && (name->back() == '\n' || name->back() == ' ')) name->pop_back();
  return *name;
}

enum class LockState { None, Stale, Claimed };

struct Look {
  LockState state = LockState::None;
  PortClaim claim;
};

// A lock that cannot be read, or names no process, is a claim: its maker may be writing it.
Look LookAt(const std::string& lockFile) {
  const ReadResult r = ReadFileHead(lockFile, kLockHead);
  if (r.missing) return {};
  const std::optional<long> pid = r.data ? PidOf(*r.data) : std::nullopt;
  if (!pid) return {LockState::Claimed, {0, {}, lockFile}};
  if (!Running(*pid)) return {LockState::Stale, {}};
  return {LockState::Claimed, {*pid, ProcessName(*pid), lockFile}};
}

bool WriteAll(int fd, const std::string& text) {
  return ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::close(fd) == 0;
}

// Makes the lock file `path` that names this process, whole when it appears: written beside it
// first, then linked to its name, which fails where a lock stands. errno tells why it was not made.
bool MakeLock(const std::string& dir, const std::string& path) {
  char text[16];
  std::snprintf(text, sizeof text, "%10ld\n", long(getpid()));
  const std::string temporary = dir + "/LTMP." + std::to_string(getpid());
  ::unlink(temporary.c_str());  // one this process left, if any; another's the folder keeps
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  fchmod(fd, 0644);  // readable by every program that looks, whatever the mask
  if (!WriteAll(fd, text)) {
    const int err = errno;
    ::unlink(temporary.c_str());
    errno = err;
    return false;
  }
  const int linked = ::link(temporary.c_str(), path.c_str());
  int err = errno;
  ::unlink(temporary.c_str());
  if (linked == 0) return true;
  if (err == EPERM || err == EOPNOTSUPP) {
    // A file system without hard links: the lock is written in place.
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0 && WriteAll(fd, text)) return true;
    err = errno;
    if (fd >= 0) ::unlink(path.c_str());
  }
  errno = err;
  return false;
}

}  // namespace

std::optional<PortClaim> UucpLock::Take(const std::string& dir, const std::string& device) {
  Release();
  const std::vector<std::string> names = LockNames(device);
  if (names.empty()) return std::nullopt;
  for (const std::string& name : names) {
    Look look = LookAt(dir + "/LCK.." + name);
    if (look.state == LockState::Claimed) return look.claim;
  }
  const std::string path = dir + "/LCK.." + names.front();
  // A lock that appears meanwhile is looked at once more.
  for (int tries = 0; tries < 2; ++tries) {
    Look look = LookAt(path);
    if (look.state == LockState::Claimed) return look.claim;
    if (look.state == LockState::Stale) ::unlink(path.c_str());
    if (MakeLock(dir, path)) {
      path_ = path;
      return std::nullopt;
    }
    // A folder that takes no file of ours, or a stale lock that is not ours to remove: only looked.
    if (errno != EEXIST) return std::nullopt;
  }
  Look look = LookAt(path);
  if (look.state == LockState::Claimed) return look.claim;
  return std::nullopt;
}

void UucpLock::Release() {
  if (path_.empty()) return;
  const ReadResult r = ReadFileHead(path_, kLockHead);
  if (r.data && PidOf(*r.data) == long(getpid())) ::unlink(path_.c_str());
  path_.clear();
}

}  // namespace platform
