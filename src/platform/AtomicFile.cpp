#include "platform/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/Memory.h"

namespace platform {
namespace {
thread_local std::optional<size_t> injectedFailure;
thread_local int injectedTemporaryError = 0;

std::string Reason(int err) { return std::strerror(err); }

// What stands where a file was expected, for the callers that show no message of their own.
std::string NotRegularReason(mode_t mode) {
  if (S_ISDIR(mode)) return Reason(EISDIR);
  if (S_ISFIFO(mode)) return "a named pipe, not a file";
  if (S_ISSOCK(mode)) return "a socket, not a file";
  return "a device, not a file";
}

struct PathParts {
  std::string dir;   // "." for a bare name
  std::string base;  // the last part
};
PathParts Split(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}
std::string Join(const std::string& dir, const std::string& name) { return (dir == "/" ? "" : dir) + "/" + name; }

// The mark of the temporaries both programs make, between the target's name and mkstemp's six
// letters or digits: a file that lacks it is never taken for a temporary, whatever its name.
constexpr std::string_view kTemporaryMark = ".tramelo-save-";
constexpr size_t kTemporaryRandom = 6;

// The part of the target's name a temporary of it carries: the whole name, or as much of it as
// leaves the temporary within the folder's limit of a name, cut before a letter of several
// bytes rather than inside it. Names cut alike share their temporaries' clean-up, which only
// ever removes a temporary no save holds.
std::string TemporaryStem(const std::string& dir, std::string_view base) {
  long limit = pathconf(dir.c_str(), _PC_NAME_MAX);
  if (limit <= 0) limit = NAME_MAX;
  const size_t room = size_t(limit) - std::min(size_t(limit), 1 + kTemporaryMark.size() + kTemporaryRandom);
  size_t keep = std::min(base.size(), room);
  if (keep < base.size())
    while (keep > 0 && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
  return "." + std::string(base.substr(0, keep)) + std::string(kTemporaryMark);
}

// The stem and six letters or digits: a temporary that a save of a target of that stem made.
bool IsTemporaryOf(std::string_view entry, std::string_view stem) {
  if (entry.size() != stem.size() + kTemporaryRandom || entry.substr(0, stem.size()) != stem) return false;
  for (char c : entry.substr(stem.size()))
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

bool SameFile(int fd, const std::string& path) {
  struct stat a {
  }, b{};
  return fstat(fd, &a) == 0 && lstat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Writes `limit` bytes of data (all of it unless a failure is injected); 0 or the error.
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

// The folder's entry of the renamed file reaches the disk too. Only an I/O error counts: some
// file systems cannot sync a folder at all.
int SyncFolder(const std::string& dir) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  int err = fsync(fd) == 0 ? 0 : errno;
  close(fd);
  return err == EIO ? EIO : 0;
}

// Room for `size` bytes of the file, taken before its first byte is overwritten, without
// changing its length: 0, or the error of a disk that has not that room. A file system that
// cannot reserve says nothing here; the old bytes, kept in memory, then stand behind the write.
int Reserve(int fd, size_t size, const std::optional<size_t>& failAt) {
  if (failAt && *failAt < size) return ENOSPC;  // the room an injected full disk has
  if (fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(size)) == 0) return 0;
  return errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL ? 0 : errno;
}

// `data` from the start of the file, which then ends with it.
int Overwrite(int fd, std::string_view data, const std::optional<size_t>& failAt) {
  if (lseek(fd, 0, SEEK_SET) != 0) return errno;
  if (int err = WriteAll(fd, data, failAt)) return err;
  if (ftruncate(fd, off_t(data.size())) != 0) return errno;
  return fsync(fd) == 0 ? 0 : errno;
}

// The folder takes no new file, but the target may be writable as it stands: it is overwritten
// where it is. Not atomic, but the only save there is; the room for the new length is taken
// first, and a write that fails still puts the old bytes back, so a failed save leaves the file
// as it was.
std::optional<WriteResult> WriteInPlace(const std::string& target, std::string_view data,
                                        const std::optional<size_t>& failAt) {
  struct stat st {};
  if (stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  int fd = open(target.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  auto done = [&](int err, bool kept) {
    if (close(fd) != 0 && !err) err = errno;
    return err ? WriteResult{false, Reason(err), false, false, kept} : WriteResult{true, {}};
  };
  if (fstat(fd, &st) != 0) return done(errno, true);
  std::string old(size_t(st.st_size), '\0');
  for (size_t got = 0; got < old.size();) {
    ssize_t n = pread(fd, old.data() + got, old.size() - got, off_t(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return done(n < 0 ? errno : EIO, true);
    got += size_t(n);
  }
  if (data.size() > old.size())
    if (int err = Reserve(fd, data.size(), failAt)) return done(err, true);
  int err = Overwrite(fd, data, failAt);
  if (!err) return done(0, false);
  return done(err, Overwrite(fd, old, std::nullopt) == 0);
}

// A new temporary file beside the target, locked for as long as it is open so that no other
// save takes it for a stale one; -1 with errno set when the folder takes none.
int CreateTemporary(const std::string& dir, const std::string& base, std::string& name) {
  for (;;) {
    name = Join(dir, TemporaryStem(dir, base) + std::string(kTemporaryRandom, 'X'));
    if (int err = std::exchange(injectedTemporaryError, 0)) {
      errno = err;
      return -1;
    }
    int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    // Between its creation and the lock another save's clean-up may have removed it.
    if (flock(fd, LOCK_EX) != 0 || SameFile(fd, name)) return fd;
    close(fd);
  }
}

}  // namespace

namespace faults {
void FailNextWriteAfter(size_t bytes) { injectedFailure = bytes; }
void FailNextTemporary(int err) { injectedTemporaryError = err; }
}  // namespace faults

bool IsReadOnlyFile(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  // A file with no write bit for anyone is read-only for every user, the administrator too, whom
  // the system lets write any file; else the system decides for this user (another's file).
  if ((st.st_mode & 0222) == 0) return true;
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM);
}

std::string LinkTarget(const std::string& path) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    std::string to(size_t(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    ssize_t n = readlink(p.c_str(), to.data(), to.size());
    if (n < 0 || size_t(n) >= to.size()) return p;
    to.resize(size_t(n));
    p = to.front() == '/' ? to : Join(Split(p).dir, to);
  }
  return p;
}

int RemoveStaleTemporaries(const std::string& path) {
  const PathParts parts = Split(path);
  DIR* d = opendir(parts.dir.c_str());
  if (!d) return 0;
  const std::string stem = TemporaryStem(parts.dir, parts.base);
  int removed = 0;
  while (dirent* e = readdir(d)) {
    if (!IsTemporaryOf(e->d_name, stem)) continue;
    const std::string name = Join(parts.dir, e->d_name);
    int fd = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    // A save that is still writing holds its lock; a killed one held it no longer.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFile(fd, name) &&
        unlink(name.c_str()) == 0)
      ++removed;
    close(fd);
  }
  closedir(d);
  return removed;
}

WriteResult WriteFileAtomic(const std::string& path, std::string_view data) {
  std::optional<size_t> failAt = injectedFailure;
  injectedFailure.reset();

  // Through a link the file it names is replaced; the link stays as it is.
  const std::string target = LinkTarget(path);
  struct stat st {};
  if (lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return {false, Reason(ELOOP)};
  // A new file gets what the user's mask allows; a replaced one keeps its permission bits.
  mode_t mode = 0666 & ~[] {
    mode_t m = umask(0);
    umask(m);
    return m;
  }();
  const bool exists = stat(target.c_str(), &st) == 0;
  if (exists) {
    // The rename would put a file in place of a pipe or a device; over a folder it would fail.
    if (!S_ISREG(st.st_mode)) return {false, NotRegularReason(st.st_mode), true};
    // The folder would let the rename replace it; the file itself says it is not to be written.
    if (IsReadOnlyFile(target)) return {false, Reason(EACCES), false, true, true};
    mode = st.st_mode & 07777;
  }
  const PathParts parts = Split(target);
  RemoveStaleTemporaries(target);

  std::string tmp;
  int fd = CreateTemporary(parts.dir, parts.base, tmp);
  if (fd < 0) {
    int err = errno;
    if (err == EACCES || err == EPERM)
      if (std::optional<WriteResult> inPlace = WriteInPlace(target, data, failAt)) return *inPlace;
    return {false, Reason(err), false, false, exists};
  }
  auto fail = [&](int err) {
    unlink(tmp.c_str());
    close(fd);
    return WriteResult{false, Reason(err), false, false, exists};
  };

  if (fchmod(fd, mode) != 0) return fail(errno);
  if (int err = WriteAll(fd, data, failAt)) return fail(err);
  if (fsync(fd) != 0) return fail(errno);
  // Renamed while still open and locked: no clean-up of another save can take it meanwhile.
  if (rename(tmp.c_str(), target.c_str()) != 0) return fail(errno);
  close(fd);
  if (int err = SyncFolder(parts.dir)) return {false, Reason(err)};
  return {true, {}};
}

namespace {

// Plain read(2): a stream would end quietly on a read error (a failing disk, a folder) and
// hand back what it had as if it were the whole file. `head`: a longer file gives its first
// maxSize bytes, else it is refused.
ReadResult ReadFile(const std::string& path, size_t maxSize, bool head) {
  ReadResult r;
  auto fail = [&](int err) {
    r.error = Reason(err);
    r.missing = err == ENOENT;
    return r;
  };
  auto refused = [&](const struct stat& st) {
    if (!S_ISREG(st.st_mode)) {
      r.notRegular = true;
      r.error = NotRegularReason(st.st_mode);
      return true;
    }
    r.tooLarge = !head && uint64_t(st.st_size) > maxSize;
    return r.tooLarge;
  };
  // Looked at before it is opened: a device is never opened (a serial port would see its modem
  // lines move), and a pipe would wait for a writer.
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return fail(errno);
  if (refused(st)) return r;
  // Without blocking, should the name lead elsewhere by now; what was opened is looked at again.
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  auto closed = [&](int err) {
    close(fd);
    return err ? fail(err) : r;
  };
  if (fstat(fd, &st) != 0) return closed(errno);
  if (refused(st)) return closed(0);
  if (int flags = fcntl(fd, F_GETFL); flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return closed(errno);
  // Read straight into the string, sized for the whole file and one byte more, so that the read
  // that finds the end needs no second buffer. A file that grows while it is read, or one whose
  // size the system does not tell (0 in /proc), makes it grow, up to one byte over the limit.
  const size_t limit = maxSize == std::numeric_limits<size_t>::max() ? maxSize : maxSize + 1;
  const size_t first = std::min(size_t(st.st_size) + 1, limit);
  std::string data;
  data.reserve(first);
  PopulateForWrite(data.data(), data.capacity());
  data.resize(first);
  size_t got = 0;
  for (;;) {
    if (got == data.size()) {
      if (got >= limit) {
        r.tooLarge = true;
        return closed(0);
      }
      data.resize(std::min(std::max(got * 2, size_t(4096)), limit));
    }
    ssize_t n = read(fd, data.data() + got, data.size() - got);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return closed(errno);
    }
    got += size_t(n);
    if (got > maxSize) {
      if (!head) {
        r.tooLarge = true;
        return closed(0);
      }
      got = maxSize;
      r.leftOver = true;
      break;
    }
  }
  data.resize(got);
  close(fd);
  r.data = std::move(data);
  return r;
}

}  // namespace

ReadResult ReadFileUpTo(const std::string& path, size_t maxSize) { return ReadFile(path, maxSize, false); }

ReadResult ReadFileHead(const std::string& path, size_t maxSize) { return ReadFile(path, maxSize, true); }

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error) {
  ReadResult r = ReadFileUpTo(path, std::numeric_limits<size_t>::max());
  if (!r.data && error) *error = r.error;
  return std::move(r.data);
}

}  // namespace platform
