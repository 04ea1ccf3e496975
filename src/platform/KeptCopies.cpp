#include "platform/KeptCopies.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/FileBasics.h"
#include "platform/UserFolders.h"

namespace platform {
namespace {

// A copy: "kept-", six letters or digits, "-" and the name of the computer whose save made it.
// It is written as ".part-" and the same six first, and takes its name once whole.
constexpr std::string_view kCopyPrefix = "kept-";
constexpr std::string_view kPartPrefix = ".part-";
constexpr size_t kRandom = 6;

std::string HostName() {
  char name[HOST_NAME_MAX + 1]{};
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

// The host a copy's name gives, where it is the name of a copy.
std::optional<std::string> HostOfCopy(std::string_view entry) {
  if (entry.size() < kCopyPrefix.size() + kRandom + 1 || !entry.starts_with(kCopyPrefix) ||
      entry[kCopyPrefix.size() + kRandom] != '-')
    return std::nullopt;
  return std::string(entry.substr(kCopyPrefix.size() + kRandom + 1));
}

}  // namespace

std::string KeptName(const std::string& path) {
  const PathParts parts = Split(LinkTarget(path));
  const std::unique_ptr<char, void (*)(void*)> dir(realpath(parts.dir.c_str(), nullptr), std::free);
  if (dir) return Join(dir.get(), parts.base);
  if (!path.empty() && path.front() == '/') return path;
  const std::unique_ptr<char, void (*)(void*)> here(getcwd(nullptr, 0), std::free);
  return here ? Join(here.get(), path) : path;
}

namespace {

// The folder of the copies of the file `file` (absolute): the file's path below the copies' folder.
std::string FolderOfCopies(const std::string& file) { return KeptCopiesFolder() + file; }

// The folders below the copies' folder (whose name is `top` long) that no copy is left in any
// longer, from that of the copy `copy` (gone now) up. It takes no memory: the file is whole by then.
void RemoveFoldersLeftEmpty(std::string_view copy, size_t top) noexcept {
  char dir[PATH_MAX];
  if (copy.size() >= sizeof dir) return;
  copy.copy(dir, copy.size());
  for (size_t n = copy.size();;) {
    while (n > 0 && dir[n - 1] != '/') --n;
    if (n == 0 || n - 1 <= top) return;
    dir[--n] = '\0';
    if (rmdir(dir) != 0) return;
  }
}

// Copies being written that a killed save left, in the folder of one file's copies: what its
// file held was never touched (a save writes its file only once the copy is whole).
void RemoveCutShortCopies(const std::string& dir) {
  const std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(dir.c_str()), closedir);
  if (!d) return;
  while (dirent* e = readdir(d.get())) {
    if (!std::string_view(e->d_name).starts_with(kPartPrefix)) continue;
    const std::string name = Join(dir, e->d_name);
    const Descriptor part(open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    // A save that still writes one holds its lock.
    if (part.fd >= 0 && flock(part.fd, LOCK_EX | LOCK_NB) == 0 && SameFile(part.fd, name)) unlink(name.c_str());
  }
}

// The file of `st` as FileLock.h notes one.
FileIdentity IdentityOfStat(const struct stat& st) {
  return {FileIdentity::State::Present, st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

// `save`'s file as it is now.
void LookAtFile(InterruptedSave& save) {
  struct stat st {};
  save.error.clear();
  save.fileNow = {};
  if (stat(save.file.c_str(), &st) == 0) {
    save.fileNow = IdentityOfStat(st);
  } else if (errno == ENOENT || errno == ENOTDIR) {
    save.fileNow.state = FileIdentity::State::Missing;
  } else {
    save.error = std::strerror(errno);
  }
}

// The copy `name` in the folder of the copies of `file`, where it is one that no running save
// here holds: the save it tells of, with its file as it is now.
std::optional<InterruptedSave> CopyAt(const std::string& name, const std::string& file, std::string host) {
  const Descriptor copy(open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (copy.fd < 0 || fstat(copy.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) return std::nullopt;
  // A save that writes its file now holds its copy's lock (one on another computer may not).
  if (flock(copy.fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) return std::nullopt;
  InterruptedSave save{file, name, std::move(host), IdentityOfStat(st)};
  LookAtFile(save);
  return save;
}

// The copies in the folder `dir`, those of the file `file`, added to `found`; and with `deeper`,
// those in the folders below it, of the files below that path.
void CopiesIn(const std::string& dir, const std::string& file, bool deeper, std::vector<InterruptedSave>& found) {
  const std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(dir.c_str()), closedir);
  if (!d) return;
  while (dirent* e = readdir(d.get())) {
    const std::string_view entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    struct stat st {};
    // Only this user's own: what else stands here is neither named nor read.
    if (fstatat(dirfd(d.get()), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || st.st_uid != geteuid()) continue;
    const std::string name = Join(dir, e->d_name);
    if (S_ISDIR(st.st_mode) && deeper) {
      CopiesIn(name, Join(file.empty() ? "/" : file, e->d_name), true, found);
    } else if (std::optional<std::string> host = HostOfCopy(entry); host && S_ISREG(st.st_mode) && !file.empty()) {
      if (std::optional<InterruptedSave> save = CopyAt(name, file, std::move(*host))) found.push_back(std::move(*save));
    }
  }
}

// The saves that `dir` (of the copies of `file`, and with `deeper` those below) tells of, the oldest first.
std::vector<InterruptedSave> SavesIn(const std::string& dir, const std::string& file, bool deeper) {
  std::vector<InterruptedSave> found;
  const std::string top = KeptCopiesFolder();
  struct stat st {};
  if (lstat(top.c_str(), &st) != 0) return found;
  // Another's folder, or one others may put files in: nothing in it is taken for the user's.
  if (!IsOwnPrivateFolder(top)) {
    found.push_back({{}, top});
    found.back().notOurs = true;
    return found;
  }
  CopiesIn(dir, file, deeper, found);
  std::stable_sort(found.begin(), found.end(), [](const InterruptedSave& a, const InterruptedSave& b) {
    return std::pair(a.kept.mtimeSec, a.kept.mtimeNsec) < std::pair(b.kept.mtimeSec, b.kept.mtimeNsec);
  });
  return found;
}

}  // namespace

std::string KeptCopiesFolder() { return StateDirectory() + "/tramelo/saves-in-place"; }

KeptCopy::~KeptCopy() { Leave(); }

void KeptCopy::Drop() {
  if (fd_ < 0) return;
  if (SameFile(fd_, path_)) unlink(path_.c_str());
  close(fd_);
  fd_ = -1;
  RemoveFoldersLeftEmpty(path_, top_);
}

void KeptCopy::Leave() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
}

std::optional<KeptCopy> KeepCopy(const std::string& target, std::string_view old, std::string* error) {
  const std::string folder = KeptCopiesFolder(), dir = FolderOfCopies(KeptName(target)), host = HostName();
  auto failed = [&](int err) {
    if (error) *error = folder + ": " + std::strerror(err);
    return std::nullopt;
  };
  // Made for this user only, and the folder it is in this user's own: the user's projects are in it.
  int err = MakeOwnFolders(folder);
  if (!err && !IsOwnPrivateFolder(folder)) err = EACCES;
  if (err) return failed(err);
  // Written under a name of its own, removed on every way out but its renaming, memory that runs
  // out among them.
  struct Part {
    std::string name;
    Descriptor file{-1};
    ~Part() { Discard(); }
    void Discard() {
      if (file.fd >= 0) unlink(name.c_str());
      file.Close();
    }
  } part;
  std::string name;
  for (int tries = 0;; ++tries) {
    // The folder of a file's copies goes with its last copy: made again where a save that ended
    // meanwhile took it away.
    if ((err = MakeOwnFolders(dir))) return failed(err);
    if (tries == 0) RemoveCutShortCopies(dir);
    part.name = Join(dir, std::string(kPartPrefix) + std::string(kRandom, 'X'));
    part.file.fd = mkostemp(part.name.data(), O_CLOEXEC);
    if (part.file.fd < 0) {
      if (errno == ENOENT && tries < 8) continue;
      return failed(errno);
    }
    name = Join(dir, std::string(kCopyPrefix) + part.name.substr(part.name.size() - kRandom) + "-" + host);
    // Locked before a save may take it for one a killed save cut short; a name that a copy has
    // (of the same six letters) is not taken.
    if (flock(part.file.fd, LOCK_EX) == 0 && SameFile(part.file.fd, part.name) && access(name.c_str(), F_OK) != 0)
      break;
    part.Discard();
  }
  const int fd = part.file.fd;
  err = WriteAll(fd, old);
  if (!err && fsync(fd) != 0) err = errno;
  if (!err && rename(part.name.c_str(), name.c_str()) != 0) err = errno;
  if (err) {
    part.Discard();
    RemoveFoldersLeftEmpty(part.name, folder.size());
    return failed(err);
  }
  // Its name on the disk before the file is written.
  KeptCopy copy(part.file.Release(), std::move(name), folder.size());
  if ((err = SyncFolder(dir))) {
    copy.Drop();
    return failed(err);
  }
  return copy;
}

bool CopiesShareRoomWith(const std::string& target, const struct stat& st) {
  // The copies' folder may not be made yet: the nearest folder above it that is there.
  std::string folder = KeptCopiesFolder();
  struct stat f {};
  while (stat(folder.c_str(), &f) != 0 && folder.size() > 1) folder = Split(folder).dir;
  if (f.st_dev == st.st_dev) return true;
  struct statvfs a {
  }, b{};
  return statvfs(folder.c_str(), &a) == 0 && statvfs(target.c_str(), &b) == 0 && a.f_blocks == b.f_blocks &&
         a.f_frsize == b.f_frsize && a.f_bfree == b.f_bfree;
}

std::vector<InterruptedSave> FindInterruptedSaves() { return SavesIn(KeptCopiesFolder(), "", true); }

std::vector<InterruptedSave> InterruptedSavesOf(const std::string& path) {
  const std::string file = KeptName(path);
  return SavesIn(FolderOfCopies(file), file, false);
}

std::optional<InterruptedSave> LookAgain(const InterruptedSave& save) {
  if (save.notOurs) return std::nullopt;
  return CopyAt(save.copy, save.file, save.host);
}

WriteResult PutBackKeptCopy(const InterruptedSave& save) {
  WriteResult r;
  // The copy as the user was shown it; read as any file the programs take in by its name.
  struct stat st {};
  const bool asShown = stat(save.copy.c_str(), &st) == 0 && IdentityOfStat(st) == save.kept;
  ReadResult held;
  if (asShown) held = ReadFileUpTo(save.copy, std::numeric_limits<size_t>::max());
  if (!asShown || (held.data && held.data->size() != uint64_t(save.kept.size))) {
    r.changed = true;
    return r;
  }
  if (!held.data) {
    r.error = held.error;
    return r;
  }
  if (save.fileNow.state == FileIdentity::State::Present) {
    r = OverwriteInPlace(save.file, *held.data, save.fileNow);
  } else if (save.fileNow.state == FileIdentity::State::Missing) {
    // Made anew: a file that has come there meanwhile is not written over.
    Descriptor file(open(save.file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    int err = file.fd < 0 ? errno : WriteAll(file.fd, *held.data);
    if (!err && fsync(file.fd) != 0) err = errno;
    if (int closed = file.Close(); !err) err = closed;
    if (!err) err = SyncFolder(Split(save.file).dir);
    r.changed = err == EEXIST;
    r.ok = !err;
    if (err && !r.changed) r.error = std::strerror(err);
  } else {
    r.error = save.error;
  }
  if (r.ok) RemoveKeptCopy(save);
  return r;
}

bool RemoveKeptCopy(const InterruptedSave& save) {
  const Descriptor copy(open(save.copy.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (copy.fd < 0 || fstat(copy.fd, &st) != 0 || !(IdentityOfStat(st) == save.kept) ||
      (flock(copy.fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) || !SameFile(copy.fd, save.copy))
    return false;
  if (unlink(save.copy.c_str()) != 0) return false;
  RemoveFoldersLeftEmpty(save.copy, KeptCopiesFolder().size());
  return true;
}

}  // namespace platform
