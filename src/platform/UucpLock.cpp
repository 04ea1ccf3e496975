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
#include <mutex>
#include <set>
#include <system_error>
#include <vector>

#include "platform/AtomicFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A lock file holds a process ID and at most a program and user name after it.
constexpr size_t kLockHead = 128;

// The folders of `devRoot` whose links name a serial device by its place or its adapter.
constexpr const char* kLinkFolders[] = {"serial/by-id", "serial/by-path"};

// The names a lock of `device` may stand under: those of each path that reaches it (the device
// itself first, the path it is given by, the links to it in the folders above), each both as its
// last part ("ttyUSB0", as cu writes it) and, where it lies in `devRoot`, as its path there with
// "_" for "/" ("pts_0", "serial_by-id_usb-FTDI_…", as minicom writes it).
std::vector<std::string> LockNames(const std::string& device, const std::string& devRoot) {
  std::vector<std::string> names;
  const auto add = [&names](std::string name) {
    if (!name.empty() && name != "." && name != ".." && std::find(names.begin(), names.end(), name) == names.end())
      names.push_back(std::move(name));
  };
  const fs::path root = fs::path(devRoot).lexically_normal();
  const auto addPath = [&](const fs::path& p) {
    add(p.filename().string());
    const fs::path inRoot = p.lexically_normal().lexically_relative(root);
    if (inRoot.empty() || *inRoot.begin() == "..") return;
    std::string name = inRoot.generic_string();
    std::replace(name.begin(), name.end(), '/', '_');
    add(std::move(name));
  };
  std::error_code ec;
  const fs::path target = fs::canonical(device, ec);
  if (!ec) addPath(target);
  addPath(fs::path(device));
  if (ec) return names;
  for (const char* folder : kLinkFolders) {
    std::error_code listed;
    for (fs::directory_iterator it(root / folder, listed), end; !listed && it != end; it.increment(listed)) {
      std::error_code resolved;
      if (fs::canonical(it->path(), resolved) == target && !resolved) addPath(it->path());
    }
  }
  return names;
}

// The lock files this process made and holds, each for one of its open ports.
std::mutex heldMutex;
std::set<std::string> held;

bool Held(const std::string& path) {
  const std::lock_guard<std::mutex> guard(heldMutex);
  return held.count(path) != 0;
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

// A process runs while the system knows it. A lock that names this very process and that none of
// its ports made was left by a run before it, killed under the same number: a container numbers
// its processes afresh at each start.
bool Running(long pid, const std::string& lockFile) {
  if (pid == long(getpid())) return Held(lockFile);
  return kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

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
  if (!Running(*pid, lockFile)) return {LockState::Stale, {}};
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

std::optional<PortClaim> UucpLock::Take(const std::string& dir, const std::string& device, const std::string& devRoot) {
  Release();
  const std::vector<std::string> names = LockNames(device, devRoot);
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
      const std::lock_guard<std::mutex> guard(heldMutex);
      held.insert(path_);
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
  const std::lock_guard<std::mutex> guard(heldMutex);
  held.erase(path_);
  path_.clear();
}

}  // namespace platform
