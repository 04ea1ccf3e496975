#include "platform/KeptCopies.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>

#include "platform/AtomicFile.h"
#include "platform/FileBasics.h"
#include "platform/UserFolders.h"

namespace platform {
namespace {

constexpr std::string_view kCopyPrefix = "in-place-save-";
// A copy handed to the user: "kept-", six letters or digits, "-" and the file's name.
constexpr std::string_view kHandedPrefix = "kept-";
constexpr std::string_view kMagic = "TRAMELO KEPT 2\n";
constexpr size_t kFixed = 5 * 8;  // the trailer's numbers

// What a copy holds: what the file held, what the save writes, then the trailer: the file's
// path, the lengths and fingerprints of both contents, the path's length and the mark. The old
// content first, so that a copy handed to the user is that content once cut to its length.
struct Copy {
  std::string_view old, fresh;
  std::string path;
};

void PutU64(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out += char((v >> (8 * i)) & 0xFF);
}
uint64_t GetU64(std::string_view in, size_t at) {
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v |= uint64_t(static_cast<unsigned char>(in[at + size_t(i)])) << (8 * i);
  return v;
}

std::string Trailer(const std::string& path, std::string_view old, std::string_view fresh) {
  std::string out = path;
  for (uint64_t v :
       {uint64_t(old.size()), Fingerprint(old), uint64_t(fresh.size()), Fingerprint(fresh), uint64_t(path.size())})
    PutU64(out, v);
  return out + std::string(kMagic);
}

// nullopt for a copy that is not whole (its save was killed while it was made, before the file
// was touched).
std::optional<Copy> DecodeCopy(std::string_view copy) {
  if (copy.size() < kFixed + kMagic.size() || copy.substr(copy.size() - kMagic.size()) != kMagic) return std::nullopt;
  const size_t fixed = copy.size() - kMagic.size() - kFixed;
  const uint64_t oldSize = GetU64(copy, fixed), oldPrint = GetU64(copy, fixed + 8), newSize = GetU64(copy, fixed + 16),
                 newPrint = GetU64(copy, fixed + 24), pathSize = GetU64(copy, fixed + 32);
  if (pathSize > fixed || oldSize > fixed - pathSize || newSize != fixed - pathSize - oldSize) return std::nullopt;
  Copy c{copy.substr(0, size_t(oldSize)), copy.substr(size_t(oldSize), size_t(newSize)),
         std::string(copy.substr(fixed - size_t(pathSize), size_t(pathSize)))};
  if (Fingerprint(c.old) != oldPrint || Fingerprint(c.fresh) != newPrint || c.path.empty()) return std::nullopt;
  return c;
}

// Whether `now` is `old` with one stretch of `fresh` at its place, as an overwrite from the start
// leaves it when killed midway (the new content's head over the old), and the put-back of a
// failed overwrite (the old content's head over that). The file takes the new content's length
// only once it is whole.
bool LeftByAKilledWrite(std::string_view now, std::string_view old, std::string_view fresh) {
  if (now.size() < old.size() || now.size() > std::max(old.size(), fresh.size())) return false;
  size_t from = 0;
  while (from < old.size() && now[from] == old[from]) ++from;
  size_t to = now.size();
  if (now.size() == old.size())
    while (to > from && now[to - 1] == old[to - 1]) --to;
  return to <= fresh.size() && now.substr(from, to - from) == fresh.substr(from, to - from);
}

// The whole of an open file, or nullopt with errno set.
std::optional<std::string> ReadAll(int fd, size_t size) {
  std::string data(size, '\0');
  size_t got = 0;
  for (;;) {
    if (got == data.size()) data.resize(data.size() + 65536);
    ssize_t n = pread(fd, data.data() + got, data.size() - got, off_t(got));
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    got += size_t(n);
  }
  data.resize(got);
  return data;
}

// Whether the copies' folder and the disk of the file `st` is on share their room: the same
// device, or (subvolumes of one pool show devices of their own) the same room in every figure.
bool ShareRoom(const std::string& folder, const std::string& target, const struct stat& st) {
  struct stat f {};
  if (stat(folder.c_str(), &f) == 0 && f.st_dev == st.st_dev) return true;
  struct statvfs a {
  }, b{};
  return statvfs(folder.c_str(), &a) == 0 && statvfs(target.c_str(), &b) == 0 && a.f_blocks == b.f_blocks &&
         a.f_frsize == b.f_frsize && a.f_bfree == b.f_bfree;
}

// The file a copy names, locked while the start looks at it and puts it back, against a save in
// place of it, which holds the same lock while it writes (WriteInPlace): `fd` -1 where there is
// nothing to lock (no regular file, a file system that keeps no flock), `busy` where a save
// holds it now.
struct FileGuard {
  explicit FileGuard(const std::string& path) {
    struct stat st {};
    // Looked at before it is opened: a device is never opened.
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return;
    const int err = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? LockWithin(fd, std::chrono::milliseconds(0)) : EINVAL;
    if (err) {
      busy = err == EWOULDBLOCK;
      close(fd);
      fd = -1;
    }
  }
  ~FileGuard() {
    if (fd >= 0) close(fd);
  }
  FileGuard(const FileGuard&) = delete;
  FileGuard& operator=(const FileGuard&) = delete;
  int fd = -1;
  bool busy = false;
};

// Hands the copy open as `fd` (named `name`) to the user: renamed out of the start's way to
// "kept-XXXXXX-<file's name>" and cut to what the file held. The new name, or nullopt where it
// could not be renamed.
std::optional<std::string> HandOver(int fd, const std::string& folder, const std::string& name, const Copy& c) {
  const std::string base = Split(c.path).base;
  const std::string tail = "-" + std::string(FitName(folder, base, kHandedPrefix.size() + 7));
  std::string handed = Join(folder, std::string(kHandedPrefix) + "XXXXXX" + tail);
  const int placeholder = mkostemps(handed.data(), int(tail.size()), O_CLOEXEC);
  if (placeholder < 0) return std::nullopt;
  close(placeholder);
  if (rename(name.c_str(), handed.c_str()) != 0) {
    const int err = errno;
    unlink(handed.c_str());
    errno = err;
    return std::nullopt;
  }
  // Renamed first: a start that comes now finds no copy to act on. Cut where it can be, it holds
  // the old content alone; else the old content leads it.
  if (ftruncate(fd, off_t(c.old.size())) == 0) fsync(fd);
  SyncFolder(folder);
  return handed;
}

}  // namespace

std::string KeptCopiesFolder() { return CacheDirectory() + "/tramelo/in-place-saves"; }

KeptCopy::~KeptCopy() { Leave(); }

void KeptCopy::Drop() {
  if (fd_ < 0) return;
  if (SameFile(fd_, path_)) unlink(path_.c_str());
  close(fd_);
  fd_ = -1;
}

void KeptCopy::Leave() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
}

std::optional<KeptCopy> KeepCopy(const std::string& target, const struct stat& st, std::string_view old,
                                 std::string_view data, std::optional<uint64_t> room, std::string* error) {
  const std::string folder = KeptCopiesFolder();
  auto failed = [&](int err, bool named = true) {
    if (error) *error = named ? folder + ": " + std::strerror(err) : std::strerror(err);
    return std::nullopt;
  };
  if (int err = MakeOwnFolders(folder)) return failed(err);
  // What the user's projects held: in no folder that anyone else may read or put files in.
  if (!IsOwnPrivateFolder(folder)) return failed(EACCES);
  const std::string trailer = Trailer(target, old, data);
  const uint64_t copySize = old.size() + data.size() + trailer.size();
  if (room && *room < data.size() + (ShareRoom(folder, target, st) ? copySize : 0)) return failed(ENOSPC, false);
  int fd = -1;
  std::string name;
  for (;;) {
    name = Join(folder, std::string(kCopyPrefix) + "XXXXXX");
    fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return failed(errno);
    // Between its making and the lock a start may have taken it for a copy a killed save left.
    if (flock(fd, LOCK_EX) == 0 && SameFile(fd, name)) break;
    close(fd);
  }
  KeptCopy copy(fd, name);
  int err = WriteAll(fd, old);
  if (!err) err = WriteAll(fd, data);
  if (!err) err = WriteAll(fd, trailer);
  if (!err && fsync(fd) != 0) err = errno;
  if (!err) err = SyncFolder(folder);
  if (err) {
    copy.Drop();
    return failed(err);
  }
  return copy;
}

std::vector<InterruptedSave> PutBackInterruptedSaves() {
  using Found = InterruptedSave::Found;
  std::vector<InterruptedSave> found;
  const std::string folder = KeptCopiesFolder();
  struct stat fst {};
  if (lstat(folder.c_str(), &fst) != 0) return found;
  // Another's folder, or one others may put files in: nothing in it is taken for the user's.
  if (!IsOwnPrivateFolder(folder)) return {{Found::NotOurs, folder}};
  DIR* d = opendir(folder.c_str());
  if (!d) return found;
  std::vector<std::string> names;
  while (dirent* e = readdir(d)) {
    const std::string_view entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    struct stat st {};
    const bool own = fstatat(dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
                     st.st_uid == geteuid();
    const std::string name = Join(folder, e->d_name);
    if (own && entry.substr(0, kCopyPrefix.size()) == kCopyPrefix) names.push_back(name);
    else if (!own || entry.substr(0, kHandedPrefix.size()) != kHandedPrefix) found.push_back({Found::NotOurs, name});
  }
  closedir(d);

  // Each copy read whole and decoded, its lock held until the start is done with it.
  struct Pending {
    KeptCopy copy;
    std::string bytes;
    Copy c;  // views into `bytes`
  };
  std::vector<std::unique_ptr<Pending>> pending;
  for (const std::string& name : names) {
    // Writable: a copy handed to the user is cut to what its file held.
    int fd = open(name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    // A save that is still writing holds its copy's lock.
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid() || flock(fd, LOCK_EX | LOCK_NB) != 0 ||
        !SameFile(fd, name)) {
      close(fd);
      continue;
    }
    auto p = std::make_unique<Pending>(Pending{KeptCopy(fd, name), {}, {}});
    std::optional<std::string> bytes = ReadAll(fd, size_t(st.st_size));
    if (!bytes) continue;  // unreadable now: tried again at the next start
    p->bytes = std::move(*bytes);
    std::optional<Copy> c = DecodeCopy(p->bytes);
    if (!c) {
      p->copy.Drop();
      continue;
    }
    p->c = std::move(*c);
    pending.push_back(std::move(p));
  }

  // Round after round while a file is put back: one save in place over a file a killed one left
  // torn kept the torn content, so that its copy comes first and the earlier one's then fits.
  std::vector<ReadResult> now(pending.size());
  for (bool again = true; again;) {
    again = false;
    for (size_t i = 0; i < pending.size(); ++i) {
      Pending& p = *pending[i];
      // A save that writes the file now (or another holding its lock): what it holds is not
      // looked at, and the copy stays for the next start.
      const FileGuard guard(p.c.path);
      if (!guard.busy) now[i] = ReadFileUpTo(p.c.path, std::max(p.c.old.size(), p.c.fresh.size()));
      const std::optional<std::string>& held = now[i].data;
      InterruptedSave save{Found::NotPutBack, p.c.path, p.copy.Path()};
      bool done = false;
      if (guard.busy) {
        save.error = std::strerror(EBUSY);
        found.push_back(save);
        done = true;
      } else if (held && (*held == p.c.old || *held == p.c.fresh)) {
        p.copy.Drop();
        done = true;
      } else if (held && LeftByAKilledWrite(*held, p.c.old, p.c.fresh)) {
        // Written through what was read again: only the bytes just looked at are overwritten.
        int file = open(p.c.path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        struct stat st {};
        std::optional<std::string> seen;
        if (file < 0) save.error = std::strerror(errno);
        else if (fstat(file, &st) == 0 && S_ISREG(st.st_mode)) seen = ReadAll(file, held->size());
        if (seen == held) {
          if (int err = OverwriteFile(file, p.c.old)) save.error = std::strerror(err);
          else {
            save.found = Found::PutBack;
            save.copy.clear();
            p.copy.Drop();
            again = true;
          }
        }
        if (file >= 0) close(file);
        done = save.found == Found::PutBack || !save.error.empty();
        if (done) found.push_back(save);
      } else if (!held && !now[i].missing && !now[i].notRegular && !now[i].tooLarge) {
        // The file cannot be looked at now (a folder that cannot be entered, a disk error).
        save.error = now[i].error;
        found.push_back(save);
        done = true;
      }
      if (done) {
        pending.erase(pending.begin() + long(i));
        now.erase(now.begin() + long(i));
        --i;
      }
    }
  }
  // What stands there now is another's, or nothing: it stays, and what the file held goes to the user.
  for (size_t i = 0; i < pending.size(); ++i) {
    Pending& p = *pending[i];
    InterruptedSave save{now[i].missing ? Found::Gone : Found::Changed, p.c.path, p.copy.Path()};
    if (std::optional<std::string> handed = HandOver(p.copy.Fd(), folder, p.copy.Path(), p.c)) save.copy = *handed;
    found.push_back(save);
  }
  return found;
}

}  // namespace platform
