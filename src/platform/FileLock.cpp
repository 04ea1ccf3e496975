#include "platform/FileLock.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/FileBasics.h"

namespace platform {
namespace {

constexpr std::string_view kLockMark = ".tramelo-lock";
thread_local std::function<void()> whileMaking;
thread_local bool timesToTheSecond = false;

std::string HostName() {
  char name[HOST_NAME_MAX + 1]{};
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

std::string UserName() {
  std::vector<char> buf(16384);
  passwd entry{}, *found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buf.data(), buf.size(), &found) == 0 && found && found->pw_name)
    return found->pw_name;
  return std::to_string(geteuid());
}

bool IsRegular(int fd) {
  struct stat st {};
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

LockHolder ReadHolder(int fd) {
  char buf[4096];
  ssize_t n = pread(fd, buf, sizeof buf, 0);
  LockHolder h;
  std::string_view text(buf, n > 0 ? size_t(n) : 0);
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const size_t eq = line.find('=');
    if (eq == line.npos) continue;
    const std::string_view key = line.substr(0, eq), value = line.substr(eq + 1);
    if (key == "user") h.user = value;
    else if (key == "host") h.host = value;
    else if (key == "process") h.process = value;
  }
  return h;
}

// Whether the open file is a lock file as this program writes one (its own keys alone, or
// nothing yet, as between its making and its first write): a file of the user's that only bears
// the name is neither written nor removed.
bool IsLockFile(int fd) {
  struct stat st {};
  char buf[4096];
  if (fstat(fd, &st) != 0 || st.st_size > off_t(sizeof buf)) return false;
  const ssize_t n = pread(fd, buf, sizeof buf, 0);
  if (n < 0) return false;
  std::string_view text(buf, size_t(n));
  while (!text.empty()) {
    const size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.starts_with("user=") && !line.starts_with("host=") && !line.starts_with("process=")) return false;
  }
  return true;
}

bool WriteHolder(int fd) {
  const std::string text = "user=" + UserName() + "\nhost=" + HostName() + "\nprocess=" + std::to_string(getpid()) +
                           "\n";
  return ftruncate(fd, 0) == 0 && pwrite(fd, text.data(), text.size(), 0) == ssize_t(text.size());
}

// A lock that names another host: its flock may not travel across a shared folder, and its
// process cannot be looked at from here, so it counts as held.
bool OfAnotherHost(const LockHolder& h) { return !h.host.empty() && h.host != HostName(); }

// Where the file system keeps no flock: whether the process a lock file names may still run.
bool MayStillRun(const LockHolder& h) {
  if (h.process.empty()) return false;
  if (OfAnotherHost(h)) return true;
  char* end = nullptr;
  const long pid = std::strtol(h.process.c_str(), &end, 10);
  if (!end || *end || pid <= 0) return false;
  return kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Whether the lock file open as `fd` is held by another, tried with the flock `op` (without
// waiting): a process here holds its flock, or it names another host, or, where the file system
// keeps no flock, it names a process that may still run. `holder`: whom it names; `byNameOnly`:
// held only as it names another host, no flock of it held. Where it is not held, this process
// holds its flock now.
bool HeldElsewhere(int fd, int op, LockHolder& holder, bool& byNameOnly) {
  const bool flocked = flock(fd, op | LOCK_NB) == 0;
  const bool held = !flocked && errno == EWOULDBLOCK;
  holder = ReadHolder(fd);
  byNameOnly = !held && OfAnotherHost(holder);
  return held || (flocked ? OfAnotherHost(holder) : MayStillRun(holder));
}

// A lock file made where the user's mask keeps others out (umask 077) is readable all the same by
// whoever may read the file it locks, a group's members in a group's folder: else they would
// open the file unwarned.
void ReadableAsTheFile(int fd, const std::string& path) {
  struct stat file {
  }, lock{};
  if (stat(path.c_str(), &file) != 0 || fstat(fd, &lock) != 0) return;
  if (lock.st_gid != file.st_gid && (file.st_mode & 0040) && fchown(fd, uid_t(-1), file.st_gid) == 0)
    lock.st_gid = file.st_gid;
  const mode_t readers = file.st_mode & (lock.st_gid == file.st_gid ? 0444 : 0404);
  if ((lock.st_mode & readers) != readers) fchmod(fd, (lock.st_mode & 07777) | readers);
}

}  // namespace

FileIdentity IdentityOf(const std::string& path) {
  FileIdentity id;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) id.state = FileIdentity::State::Missing;
    return id;
  }
  id.state = FileIdentity::State::Present;
  id.dev = st.st_dev;
  id.ino = st.st_ino;
  id.size = st.st_size;
  id.mtimeSec = st.st_mtim.tv_sec;
  id.mtimeNsec = timesToTheSecond ? 0 : st.st_mtim.tv_nsec;
  return id;
}

bool MayKeepItsTime(const FileIdentity& noted) {
  return noted.state == FileIdentity::State::Present && noted.mtimeNsec == 0;
}

std::optional<uint64_t> FingerprintOf(const std::string& path, const FileIdentity& id) {
  if (id.state != FileIdentity::State::Present) return std::nullopt;
  // Looked at piece by piece: the file is read again where it is opened, and a copy of it here
  // would cost as much memory as that read.
  FingerprintSum sum;
  const std::optional<uint64_t> size = ReadFileInPieces(path, size_t(id.size),
                                                        [&](std::string_view piece) { sum.Add(piece); });
  if (!size || *size != uint64_t(id.size)) return std::nullopt;
  return sum.Value();
}

bool ChangedSince(const FileIdentity& noted, const FileIdentity& now) {
  if (noted.state == FileIdentity::State::Unknown || now.state == FileIdentity::State::Unknown) return false;
  return !(noted == now);
}

bool WriteReached(const WriteResult& w, const FileIdentity& before, const std::string& path) {
  return w.touched || (!w.kept && ChangedSince(before, IdentityOf(path)));
}

FileLock::~FileLock() {
  // Only the lock file this holder made: one that replaced it is another's.
  if (SameFile(fd_, path_)) unlink(path_.c_str());
  close(fd_);
}

std::string LockPathOf(const std::string& path) {
  const PathParts parts = Split(LinkTarget(path));
  std::string name = SideName(parts.dir, parts.base, kLockMark);
  // A name cut to fit carries a fingerprint of the whole one, so that two long names that
  // start alike have locks of their own.
  if (name.size() < 1 + parts.base.size() + kLockMark.size()) {
    char mark[32];
    std::snprintf(mark, sizeof mark, "-%016llx", static_cast<unsigned long long>(Fingerprint(parts.base)));
    name = SideName(parts.dir, parts.base, std::string(mark) + std::string(kLockMark));
  }
  return Join(parts.dir, name);
}

LockTry TakeLock(const std::string& path) {
  const std::string lockPath = LockPathOf(path);
  // A few tries: the lock file that was opened may be removed by its holder meanwhile.
  for (int attempt = 0; attempt < 8; ++attempt) {
    int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    const bool made = fd >= 0;
    if (!made && errno == EEXIST) fd = open(lockPath.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      // A lock file this user may not write may still be held by another user's program, here
      // or on another host.
      const int seen = open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
      if (seen < 0) return {};
      LockTry t;
      LockHolder holder;
      if (IsRegular(seen) && IsLockFile(seen) && HeldElsewhere(seen, LOCK_SH, holder, t.byNameOnly)) t.heldBy = holder;
      close(seen);
      return t;
    }
    if (!IsRegular(fd)) {
      close(fd);
      return {};
    }
    if (made)
      if (std::function<void()> f = std::exchange(whileMaking, nullptr)) f();
    // Memory that runs out from here on leaves no lock behind: the file it opened is closed, and
    // the lock file it made, or one it took over and wrote its name into, goes, unless another
    // program took it by now (it opened the file between its making and its flock here, and took
    // it for a lock whose holder had gone): one here holds its flock, one on another host, or
    // where the file system keeps no flock, wrote its name into it before this one wrote its own.
    struct Opened {
      int fd;
      bool made;
      const std::string& path;
      bool written = false;
      // Closes the file and leaves the lock file as it is, to the caller.
      void Close() { close(std::exchange(fd, -1)); }
      ~Opened() {
        if (fd < 0) return;
        struct stat st {};
        const bool takenByAnother = (flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) ||
                                    (!written && (fstat(fd, &st) != 0 || st.st_size > 0));
        if ((made || written) && !takenByAnother && SameFile(fd, path)) unlink(path.c_str());
        close(fd);
      }
    } opened{fd, made, lockPath};
    LockHolder holder;
    bool byNameOnly = false;
    if (HeldElsewhere(fd, LOCK_EX, holder, byNameOnly)) {
      opened.Close();
      return {nullptr, holder, byNameOnly};
    }
    if (!made && !IsLockFile(fd)) {
      opened.Close();
      return {};
    }
    if (!SameFile(fd, lockPath)) {
      opened.Close();
      continue;
    }
    ReadableAsTheFile(fd, path);
    if (!WriteHolder(fd)) {
      opened.Close();
      unlink(lockPath.c_str());
      return {};
    }
    opened.written = true;
    LockTry taken{std::make_shared<FileLock>(fd, lockPath), std::nullopt};
    opened.fd = -1;
    return taken;
  }
  return {};
}

LockTry TakeOverLock(const std::string& path, const LockHolder& seen, std::string& error) {
  const std::string lockPath = LockPathOf(path);
  const int fd = open(lockPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno != ENOENT) {
    error = std::strerror(errno);
    return {};
  }
  if (fd >= 0) {
    // Only the lock file the user was shown goes: one that names another now, or whose flock a
    // program holds, is asked about anew.
    LockHolder holder;
    bool byNameOnly = false;
    const bool asSeen = IsRegular(fd) && IsLockFile(fd) && HeldElsewhere(fd, LOCK_SH, holder, byNameOnly) &&
                        byNameOnly && holder == seen && SameFile(fd, lockPath);
    const int removed = asSeen ? unlink(lockPath.c_str()) : 0;
    const int err = errno;
    close(fd);
    if (removed != 0) {
      error = std::strerror(err);
      return {};
    }
  }
  return TakeLock(path);
}

namespace faults {
void TimesToTheSecond(bool on) { timesToTheSecond = on; }
void WhileMakingALockFile(std::function<void()> f) { whileMaking = std::move(f); }
}  // namespace faults

}  // namespace platform
