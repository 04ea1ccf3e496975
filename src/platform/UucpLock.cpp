#include "platform/UucpLock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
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

// The name of the device's lock that lockdev writes first, by its numbers in System V's form:
// "LCK.188.000" for major 188, minor 0. None for what is no character device.
std::optional<std::string> NumbersName(const std::string& device) {
  struct stat st {};
  if (::stat(device.c_str(), &st) != 0 || !S_ISCHR(st.st_mode)) return std::nullopt;
  char name[32];
  std::snprintf(name, sizeof name, "LCK.%03u.%03u", major(st.st_rdev), minor(st.st_rdev));
  return std::string(name);
}

// A lock file whose process cannot be read (empty, or not a number: its maker killed as it wrote
// it) claims the device this long after it was last written, while its maker may still be writing.
constexpr time_t kUnreadLockGraceS = 3;

bool WithinGrace(const std::string& lockFile) {
  struct stat st {};
  if (::stat(lockFile.c_str(), &st) != 0) return true;
  const time_t now = std::time(nullptr);
  return st.st_mtime > now - kUnreadLockGraceS;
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

// A lock that cannot be read is a claim. One that names no process is too while its maker may be
// writing it; later it is stale, as lockdev takes it.
Look LookAt(const std::string& lockFile) {
  const ReadResult r = ReadFileHead(lockFile, kLockHead);
  // A link that leads nowhere names no process, and no lock could be made beside it.
  struct stat st {};
  if (r.missing) return ::lstat(lockFile.c_str(), &st) == 0 ? Look{LockState::Stale, {}} : Look{};
  const std::optional<long> pid = r.data ? PidOf(*r.data) : std::nullopt;
  if (!pid && r.data && !WithinGrace(lockFile)) return {LockState::Stale, {}};
  if (!pid) return {LockState::Claimed, {0, {}, lockFile}};
  if (!Running(*pid, lockFile)) return {LockState::Stale, {}};
  return {LockState::Claimed, {*pid, ProcessName(*pid), lockFile}};
}

bool WriteAll(int fd, const std::string& text) {
  return ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && ::close(fd) == 0;
}

// Makes the lock files `paths` that name this process, each whole when it appears: written beside
// them first, then linked to each name, which fails where a lock stands; those made already go
// again. errno tells why one was not made.
bool MakeLocks(const std::string& dir, const std::vector<std::string>& paths) {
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
  std::vector<std::string> made;
  int err = 0;
  for (const std::string& path : paths) {
    if (::link(temporary.c_str(), path.c_str()) == 0) {
      made.push_back(path);
      continue;
    }
    err = errno;
    if (err == EPERM || err == EOPNOTSUPP) {
      // A file system without hard links: the lock is written in place.
      fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
      if (fd >= 0 && WriteAll(fd, text)) {
        made.push_back(path);
        continue;
      }
      err = errno;
      if (fd >= 0) ::unlink(path.c_str());
    }
    break;
  }
  ::unlink(temporary.c_str());
  if (made.size() == paths.size()) return true;
  for (const std::string& path : made) ::unlink(path.c_str());
  errno = err;
  return false;
}

}  // namespace

std::optional<PortClaim> UucpLock::Take(const std::string& dir, const std::string& device, const std::string& devRoot) {
  Release();
  const std::vector<std::string> names = LockNames(device, devRoot);
  if (names.empty()) return std::nullopt;
  std::vector<std::string> files;
  for (const std::string& name : names) files.push_back(dir + "/LCK.." + name);
  // lockdev's programs claim it by its numbers as well, and look there first.
  const std::optional<std::string> numbers = NumbersName(device);
  if (numbers) files.push_back(dir + "/" + *numbers);
  std::vector<std::string> own{files.front()};
  if (numbers) own.push_back(files.back());
  // A lock that appears meanwhile is looked at once more.
  for (int tries = 0; tries < 2; ++tries) {
    std::vector<std::string> stale;
    for (const std::string& file : files) {
      Look look = LookAt(file);
      if (look.state == LockState::Claimed) return look.claim;
      if (look.state == LockState::Stale) stale.push_back(file);
    }
    // A stale lock under any name goes: it would claim the device again once its number is
    // another process's.
    for (const std::string& file : stale) ::unlink(file.c_str());
    if (MakeLocks(dir, own)) {
      paths_ = own;
      const std::lock_guard<std::mutex> guard(heldMutex);
      held.insert(paths_.begin(), paths_.end());
      return std::nullopt;
    }
    // A folder that takes no file of ours, or a stale lock that is not ours to remove: only looked.
    if (errno != EEXIST) return std::nullopt;
  }
  for (const std::string& file : own) {
    Look look = LookAt(file);
    if (look.state == LockState::Claimed) return look.claim;
  }
  return std::nullopt;
}

void UucpLock::Release() {
  if (paths_.empty()) return;
  for (const std::string& path : paths_) {
    const ReadResult r = ReadFileHead(path, kLockHead);
    if (r.data && PidOf(*r.data) == long(getpid())) ::unlink(path.c_str());
  }
  const std::lock_guard<std::mutex> guard(heldMutex);
  for (const std::string& path : paths_) held.erase(path);
  paths_.clear();
}

}  // namespace platform
