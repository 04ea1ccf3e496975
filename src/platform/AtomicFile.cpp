#include "platform/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
// libacl's and libattr's copies of a file's ACL and other extended attributes.
#include <acl/libacl.h>
#include <attr/libattr.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <utility>

#include "platform/FileBasics.h"
#include "platform/FileLock.h"
#include "platform/KeptCopies.h"

namespace platform {
namespace {
thread_local std::optional<size_t> injectedFailure;
thread_local int injectedTemporaryError = 0;
thread_local std::optional<size_t> injectedPutBackFailure;
thread_local std::optional<uint64_t> injectedRoom;
thread_local int injectedModeError = 0;
thread_local std::function<void()> whileInPlace;
thread_local std::function<void()> whileWaiting;
thread_local bool injectedFolderSyncError = false;

// How long a save in place waits for another that writes the same file (a save of another
// program, the user's put-back of a copy): a hung one holds up no save for longer.
constexpr std::chrono::milliseconds kOtherWriteWait{2000};

std::string Reason(int err) { return std::strerror(err); }
// Room for the longest of the system's reasons.
constexpr size_t kReasonRoom = 128;

// What stands where a file was expected, for the callers that show no message of their own.
std::string NotRegularReason(mode_t mode) {
  if (S_ISDIR(mode)) return Reason(EISDIR);
  if (S_ISFIFO(mode)) return "a named pipe, not a file";
  if (S_ISSOCK(mode)) return "a socket, not a file";
  return "a device, not a file";
}

// The mark of the temporaries both programs make, between the target's name and mkstemp's six
// letters or digits: a file that lacks it is never taken for a temporary, whatever its name.
constexpr std::string_view kTemporaryMark = ".tramelo-save-";
constexpr size_t kTemporaryRandom = 6;

// The part of the target's name a temporary of it carries: the whole name, or as much of it as
// leaves the temporary within the folder's limit of a name. Names cut alike share their
// temporaries' clean-up, which only ever removes a temporary no save holds.
std::string TemporaryStem(const std::string& dir, std::string_view base) {
  return SideName(dir, base, kTemporaryMark, kTemporaryRandom);
}

// The stem and six letters or digits: a temporary that a save of a target of that stem made.
bool IsTemporaryOf(std::string_view entry, std::string_view stem) {
  if (entry.size() != stem.size() + kTemporaryRandom || entry.substr(0, stem.size()) != stem) return false;
  for (char c : entry.substr(stem.size()))
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// Room for `size` bytes of the file, taken before its first byte is overwritten, without
// changing its length: 0, or the error of a disk that has not that room. A file system that
// cannot reserve says nothing here; the kept copy then stands behind the write.
int Reserve(int fd, size_t size, const std::optional<size_t>& failAt) {
  if (failAt && *failAt < size) return ENOSPC;  // the room an injected full disk has
  if (fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(size)) == 0) return 0;
  return errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL ? 0 : errno;
}

// The room the file system of `fd` shows for this user; nullopt where it gives no figure.
std::optional<uint64_t> RoomOnDisk(int fd) {
  if (std::optional<uint64_t> room = std::exchange(injectedRoom, std::nullopt)) return room;
  struct statvfs vfs {};
  if (fstatvfs(fd, &vfs) != 0 || vfs.f_blocks == 0) return std::nullopt;
  return uint64_t(vfs.f_bavail) * uint64_t(vfs.f_frsize);
}

// The mode of the open file: 0 or the error. A file system that keeps modes of its own (vfat,
// some FUSE mounts) refuses with ENOSYS, EPERM or ENOTSUP; the file then has the modes it gives.
int SetMode(int fd, mode_t mode) {
  int err = std::exchange(injectedModeError, 0);
  if (!err && fchmod(fd, mode) != 0) err = errno;
  return err == ENOSYS || err == EPERM || err == ENOTSUP ? 0 : err;
}

// The temporary takes what the file it replaces had: owner and group, mode, and the ACL with the
// other extended attributes (libacl's and libattr's copies, which leave out what each new file is
// given by the system, as a security label), so the file is the same to everyone who uses it.
// False where one of them cannot be given (a group or owner this user may not give away, an
// attribute this user may not set, a file whose attributes this user may not read): the file is
// then written where it stands.
bool KeepAttributes(int fd, const std::string& target, const struct stat& st) {
  struct stat own {};
  if (fstat(fd, &own) != 0) return false;
  if (own.st_uid != st.st_uid || own.st_gid != st.st_gid) {
    const uid_t uid = own.st_uid != st.st_uid ? st.st_uid : uid_t(-1);
    const gid_t gid = own.st_gid != st.st_gid ? st.st_gid : gid_t(-1);
    if (fchown(fd, uid, gid) != 0) return false;
  }
  // After the owner: a change of owner takes the set-id bits away.
  if (SetMode(fd, st.st_mode & 07777) != 0) return false;
  const Descriptor from(open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (from.fd < 0) return false;
  // The mode is given above, whatever the file system keeps of it; an ACL beyond it only where
  // there is one.
  if (acl_extended_fd(from.fd) == 1 && perm_copy_fd(target.c_str(), from.fd, "", fd, nullptr) != 0) return false;
  return attr_copy_fd(target.c_str(), from.fd, "", fd, nullptr, nullptr) == 0;
}

// Reads until `n` bytes are in or the file ends; the bytes read, or -1 with errno.
ssize_t ReadAll(int fd, char* dst, size_t n, uint64_t at) {
  size_t got = 0;
  while (got < n) {
    const ssize_t r = pread(fd, dst + got, n - got, off_t(at + got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) break;
    got += size_t(r);
  }
  return ssize_t(got);
}

// Whether the open file holds `bytes` and nothing more: read in pieces, taking no memory.
bool Holds(int fd, std::string_view bytes) {
  struct stat now {};
  if (fstat(fd, &now) != 0 || uint64_t(now.st_size) != bytes.size()) return false;
  char piece[8192];
  for (size_t at = 0; at < bytes.size(); at += sizeof piece) {
    const size_t n = std::min(sizeof piece, bytes.size() - at);
    if (ReadAll(fd, piece, n, at) != ssize_t(n) || std::string_view(piece, n) != bytes.substr(at, n)) return false;
  }
  return true;
}

// Whether the file of `st` is the one `id` noted, of that length and time.
bool IsAsNoted(const struct stat& st, const FileIdentity& id) {
  return id.state == FileIdentity::State::Present && st.st_dev == id.dev && st.st_ino == id.ino &&
         st.st_size == id.size && st.st_mtim.tv_sec == id.mtimeSec && st.st_mtim.tv_nsec == id.mtimeNsec;
}

// The file is overwritten where it stands: in a folder that takes no new file, and where a new
// file in its place would not be the same file to all who use it (one of several links, one whose
// owner, group or attributes this user cannot give a new file, one the folder will not let
// another file replace). Only when the file system shows room for the whole new content (an
// overwrite on a copy-on-write file system takes that much) and, where the copies share it, for
// the copy too, and with what the file held kept first: a write that fails puts it back at once,
// one that is killed leaves the copy for the user, and a put-back that fails says where the copy
// is. From the read of what the file holds to the end, the save holds the file's flock: another
// save in place of it, or the user's put-back of a copy, waits and does not write between.
// `expected`: the file is written only where it is still as noted there.
WriteResult WriteInPlace(const std::string& target, std::string_view data, const std::optional<size_t>& failAt,
                         int refused, const FileIdentity* expected = nullptr) {
  struct stat st {};
  if (stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {false, Reason(refused), false, false, true};
  Descriptor file(open(target.c_str(), O_RDWR | O_CLOEXEC));
  if (file.fd < 0) return {false, Reason(errno), false, false, true};
  const int fd = file.fd;
  // What the save says takes its room before the file is written: from the first byte written on,
  // memory that runs out cannot keep the save from saying what it left.
  WriteResult r;
  r.error.reserve(kReasonRoom);
  auto done = [&](int err, bool kept) {
    if (int closed = file.Close(); closed && !err) err = closed;
    r.ok = err == 0;
    if (err) r.error.assign(std::strerror(err));
    r.kept = err && kept;
    return std::move(r);
  };
  // A file system that keeps no flock lets each save go on its own.
  int locked = LockWithin(fd, std::chrono::milliseconds(0));
  if (locked == EWOULDBLOCK) {
    if (std::function<void()> f = std::exchange(whileWaiting, nullptr)) f();
    locked = LockWithin(fd, kOtherWriteWait);
  }
  // Held all that while, or replaced meanwhile by the one that held it: not the file this save
  // was to write.
  r.held = locked == EWOULDBLOCK || !SameFile(fd, target);
  if (r.held) return done(EBUSY, true);
  if (fstat(fd, &st) != 0) return done(errno, true);
  if (expected && !IsAsNoted(st, *expected)) {
    r.changed = true;
    return done(EBUSY, true);
  }
  std::string old(size_t(st.st_size), '\0');
  if (const ssize_t got = ReadAll(fd, old.data(), old.size(), 0); got != ssize_t(old.size()))
    return done(got < 0 ? errno : EIO, true);
  // The room the overwrite and the copy take, counted before either is written.
  if (std::optional<uint64_t> room = RoomOnDisk(fd)) {
    const uint64_t need = data.size() + (CopiesShareRoomWith(target, st) ? old.size() : 0);
    if (*room < need) {
      r.roomNeeded = need;
      r.roomFree = *room;
      return done(ENOSPC, true);
    }
  }
  std::string noCopy;
  std::optional<KeptCopy> copy = KeepCopy(target, old, &noCopy);
  if (!copy) {
    file.Close();
    return {false, noCopy, false, false, true};
  }
  try {
    r.keptCopy.reserve(copy->Path().size());
  } catch (const std::bad_alloc&) {
    copy->Drop();  // the file not touched yet
    throw;
  }
  if (std::function<void()> f = std::exchange(whileInPlace, nullptr)) f();
  // The file holds what it held again (its room not taken, or put back), and so its time, where
  // the file lets it be given back. Only what it is seen to hold, byte for byte, is what it held:
  // another program that takes no lock may have written it meanwhile, and that write keeps its
  // time. Either way the file is not this save's own: where its time moved (another user's file),
  // the bytes noted, not the time, tell at the next save whether another wrote it. What the save
  // found is no proof of that: a write of another's while it waited may leave the file's times as
  // they were, within the second, or the kernel's tick, where they are kept.
  auto asItWas = [&](int err) {
    if (Holds(fd, old)) {
      const struct timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
      futimens(fd, times);
      r.print = Fingerprint(old);
    }
    copy->Drop();
    return done(err, true);
  };
  if (data.size() > old.size())
    if (int err = Reserve(fd, data.size(), failAt)) return asItWas(err);
  const int err = OverwriteFile(fd, data, failAt);
  if (!err) {
    copy->Drop();
    r.print = Fingerprint(data);
    return done(0, false);
  }
  if (OverwriteFile(fd, old, std::exchange(injectedPutBackFailure, std::nullopt)) == 0) return asItWas(err);
  // What the program wrote leads the file now.
  copy->Leave();
  r.touched = true;
  r.damaged = true;
  r.keptCopy.assign(copy->Path());
  return done(err, false);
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
void FailNextPutBackAfter(size_t bytes) { injectedPutBackFailure = bytes; }
void RoomOnDisk(uint64_t bytes) { injectedRoom = bytes; }
void FailNextMode(int err) { injectedModeError = err; }
void WhileWritingInPlace(std::function<void()> f) { whileInPlace = std::move(f); }
void WhileWaitingToWriteInPlace(std::function<void()> f) { whileWaiting = std::move(f); }
void FailNextFolderSync(bool fail) { injectedFolderSyncError = fail; }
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
  // Closed on every way out, memory that runs out among them.
  const std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(parts.dir.c_str()), closedir);
  if (!d) return 0;
  const std::string stem = TemporaryStem(parts.dir, parts.base);
  int removed = 0;
  while (dirent* e = readdir(d.get())) {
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
  return removed;
}

WriteResult WriteFileAtomic(const std::string& path, std::string_view data) {
  std::optional<size_t> failAt = injectedFailure;
  injectedFailure.reset();

  // Through a link the file it names is replaced; the link stays as it is.
  const std::string target = LinkTarget(path);
  struct stat st {};
  if (lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return {false, Reason(ELOOP)};
  // A new file gets what the user's mask allows; a replaced one keeps what it had.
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
    // A new file would part it from its other names: they keep the old bytes.
    if (st.st_nlink > 1) return WriteInPlace(target, data, failAt, EMLINK);
  }
  const PathParts parts = Split(target);
  RemoveStaleTemporaries(target);

  // Removed and closed on every way out but the rename, memory that runs out among them.
  struct Temporary {
    std::string name;
    Descriptor file{-1};
    ~Temporary() { Discard(); }
    void Discard() {
      // Removed while still locked: no clean-up of another save takes another file for it.
      if (file.fd >= 0 && !name.empty()) unlink(name.c_str());
      file.Close();
    }
  } tmp;
  tmp.file.fd = CreateTemporary(parts.dir, parts.base, tmp.name);
  const int fd = tmp.file.fd;
  if (fd < 0) {
    int err = errno;
    if (exists && (err == EACCES || err == EPERM)) return WriteInPlace(target, data, failAt, err);
    return {false, Reason(err), false, false, exists};
  }
  auto fail = [&](int err) {
    tmp.Discard();
    WriteResult r{false, Reason(err), false, false, exists};
    // A disk without room for it says how much it needs, where it shows less than that.
    struct statvfs vfs {};
    if (err == ENOSPC && statvfs(parts.dir.c_str(), &vfs) == 0 && uint64_t(vfs.f_bavail) * vfs.f_frsize < data.size()) {
      r.roomNeeded = data.size();
      r.roomFree = uint64_t(vfs.f_bavail) * vfs.f_frsize;
    }
    return r;
  };

  if (exists && !KeepAttributes(fd, target, st)) {
    tmp.Discard();
    return WriteInPlace(target, data, failAt, EPERM);
  }
  if (!exists)
    if (int err = SetMode(fd, mode)) return fail(err);
  if (int err = WriteAll(fd, data, failAt)) return fail(err);
  if (fsync(fd) != 0) return fail(errno);
  // What the save says once the file is replaced takes its room before: from then on, memory that
  // runs out cannot keep the save from saying what it did.
  WriteResult reached{true, {}};
  reached.error.reserve(kReasonRoom);
  reached.print = Fingerprint(data);
  // Renamed while still open and locked: no clean-up of another save can take it meanwhile.
  if (rename(tmp.name.c_str(), target.c_str()) != 0) {
    const int err = errno;
    // A folder that lets this user make files but not replace this one (sticky, another's).
    if (exists && (err == EPERM || err == EACCES || err == EBUSY)) {
      tmp.Discard();
      return WriteInPlace(target, data, failAt, err);
    }
    return fail(err);
  }
  tmp.name.clear();  // the target's name now
  tmp.file.Close();
  if (int err = std::exchange(injectedFolderSyncError, false) ? EIO : SyncFolder(parts.dir)) {
    reached.ok = false;
    reached.error.assign(std::strerror(err));
    reached.touched = true;
    return reached;
  }
  return reached;
}

WriteResult OverwriteInPlace(const std::string& path, std::string_view data, const FileIdentity& expected) {
  std::optional<size_t> failAt = std::exchange(injectedFailure, std::nullopt);
  return WriteInPlace(path, data, failAt, ENOENT, &expected);
}

namespace {

// What a read that failed with `err` says: the system's reason, and whether the file is missing.
bool Failed(ReadResult& r, int err) {
  r.error = Reason(err);
  r.missing = err == ENOENT;
  return false;
}

// Opens a file to be read as the reads below read it: only a regular file, and one longer than
// maxSize only where `head` takes its first bytes. False with what r says once the file is not to
// be read; else `file` holds it open to blocking reads and `st` says what it is.
bool OpenToRead(const std::string& path, size_t maxSize, bool head, ReadResult& r, Descriptor& file, struct stat& st) {
  auto fail = [&](int err) { return Failed(r, err); };
  auto refused = [&] {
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
  if (stat(path.c_str(), &st) != 0) return fail(errno);
  if (refused()) return false;
  // Without blocking, should the name lead elsewhere by now; what was opened is looked at again.
  file.fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  const int fd = file.fd;
  if (fd < 0) return fail(errno);
  if (fstat(fd, &st) != 0) return fail(errno);
  if (refused()) return false;
  if (int flags = fcntl(fd, F_GETFL); flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return fail(errno);
  return true;
}

// Plain read(2): a stream would end quietly on a read error (a failing disk, a folder) and
// hand back what it had as if it were the whole file. `head`: a longer file gives its first
// maxSize bytes, else it is refused. `split`: of a file longer than that, only so many bytes are
// read, and the rest is left in the file, which stays open.
ReadResult ReadFile(const std::string& path, size_t maxSize, bool head,
                    size_t split = std::numeric_limits<size_t>::max()) {
  ReadResult r;
  auto fail = [&](int err) {
    Failed(r, err);
    return r;
  };
  Descriptor file(-1);
  struct stat st {};
  if (!OpenToRead(path, maxSize, head, r, file, st)) return r;
  const int fd = file.fd;
  if (!head && split < uint64_t(st.st_size)) {
    std::string data(split, '\0');
    const ssize_t got = ReadAll(fd, data.data(), split, 0);
    if (got < 0) return fail(errno);
    data.resize(size_t(got));
    // A file shorter by now than it was is all in data.
    if (size_t(got) == split) {
      FingerprintSum head;
      head.Add(data);
      r.rest = std::make_shared<FileRest>(file.Release(), split, st.st_size - split, head);
    }
    r.data = std::move(data);
    return r;
  }
  // Read straight into the string, sized for the whole file and one byte more, so that the read
  // that finds the end needs no second buffer. A file that grows while it is read, or one whose
  // size the system does not tell (0 in /proc), makes it grow, up to one byte over the limit.
  const size_t limit = maxSize == std::numeric_limits<size_t>::max() ? maxSize : maxSize + 1;
  std::string data(std::min(size_t(st.st_size) + 1, limit), '\0');
  size_t got = 0;
  for (;;) {
    if (got == data.size()) {
      if (got >= limit) {
        r.tooLarge = true;
        return r;
      }
      data.resize(std::min(std::max(got * 2, size_t(4096)), limit));
    }
    ssize_t n = read(fd, data.data() + got, data.size() - got);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    got += size_t(n);
    if (got > maxSize) {
      if (!head) {
        r.tooLarge = true;
        return r;
      }
      got = maxSize;
      r.leftOver = true;
      break;
    }
  }
  data.resize(got);
  r.data = std::move(data);
  return r;
}

}  // namespace

ReadResult ReadFileUpTo(const std::string& path, size_t maxSize) { return ReadFile(path, maxSize, false); }

ReadResult ReadFileHead(const std::string& path, size_t maxSize) { return ReadFile(path, maxSize, true); }

ReadResult ReadFilePart(const std::string& path, size_t maxSize, size_t head) {
  return ReadFile(path, maxSize, false, head);
}

std::optional<uint64_t> ReadFileInPieces(const std::string& path, size_t maxSize,
                                         const std::function<void(std::string_view)>& take) {
  ReadResult r;
  Descriptor file(-1);
  struct stat st {};
  if (!OpenToRead(path, maxSize, false, r, file, st)) return std::nullopt;
  // A few pages, which stay in the processor's cache from one piece to the next; on the stack, so
  // that a file noted as memory runs out is still noted by its bytes.
  std::array<char, 64 * 1024> buffer;
  uint64_t got = 0;
  for (;;) {
    // One byte beyond the limit tells a file that has grown past it.
    const uint64_t left = uint64_t(maxSize) - got;
    const size_t want = left < buffer.size() ? size_t(left) + 1 : buffer.size();
    const ssize_t n = read(file.fd, buffer.data(), want);
    if (n == 0) return got;
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    got += uint64_t(n);
    if (got > maxSize) return std::nullopt;
    take(std::string_view(buffer.data(), size_t(n)));
  }
}

FileRest::~FileRest() { close(fd_); }

bool FileRest::Read(size_t offset, void* dst, size_t n) {
  if (offset > size_ || n > size_ - offset) return false;
  if (ReadAll(fd_, static_cast<char*>(dst), n, at_ + offset) != ssize_t(n)) return false;
  Note(offset, std::string_view(static_cast<const char*>(dst), n));
  return true;
}

std::optional<std::string_view> FileRest::From(size_t offset, std::string_view carry) {
  if (offset > size_) return std::nullopt;
  std::string held(carry.size() + (size_ - offset), '\0');
  if (!carry.empty()) std::memcpy(held.data(), carry.data(), carry.size());
  if (!Read(offset, held.data() + carry.size(), size_ - offset)) return std::nullopt;
  held_ = std::move(held);
  return std::string_view(held_);
}

void FileRest::Note(size_t offset, std::string_view bytes) {
  if (offset > summed_) passedOver_ = true;
  if (passedOver_ || offset + bytes.size() <= summed_) return;
  sum_.Add(bytes.substr(summed_ - offset));
  summed_ = offset + bytes.size();
}

std::optional<uint64_t> FileRest::Print() const {
  if (passedOver_ || summed_ != size_) return std::nullopt;
  return sum_.Value();
}

std::optional<uint64_t> FingerprintOfRead(const ReadResult& read) {
  if (!read.data || read.leftOver) return std::nullopt;
  if (read.rest) return read.rest->Print();
  return Fingerprint(*read.data);
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error) {
  ReadResult r = ReadFileUpTo(path, std::numeric_limits<size_t>::max());
  if (!r.data && error) *error = r.error;
  return std::move(r.data);
}

}  // namespace platform
