#include "platform/KeptCopies.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/FileBasics.h"
#include "platform/UserFolders.h"

namespace platform {
namespace {

constexpr std::string_view kCopyPrefix = "in-place-save-";
// A copy handed to the user: "kept-", the copy's own six letters or digits, "-" and the file's name.
constexpr std::string_view kHandedPrefix = "kept-";
constexpr std::string_view kMagic = "TRAMELO KEPT 2\n";
constexpr size_t kFixed = 5 * 8;  // the trailer's numbers
// The copies of an earlier version: a head (this mark, the file's device and inode, the lengths
// and fingerprints of what it held and of what its save wrote, the path's length), the path, and
// what the file held. What the save wrote is not in it.
constexpr std::string_view kEarlierMagic = "TRAMELO KEPT 1\n";
constexpr size_t kEarlierFixed = 7 * 8;

// How long a start waits for another start that goes through the copies (both programs started
// together): a hung one holds up no start for longer.
constexpr std::chrono::milliseconds kOtherStartWait{2000};

thread_local std::function<void()> whilePuttingBack;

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

// What the start makes of a copy.
struct Decoded {
  enum class Kind {
    Whole,       // `c` whole
    CutShort,    // its save was killed while it was made, before the file was touched
    Earlier,     // an earlier version's copy, whole: `c.fresh` is not known, only its length and print
    Mismatched,  // its trailer whole, but what it holds does not fit its prints: cut short or damaged
    Unreadable,  // none of these
  } kind = Kind::Unreadable;
  Copy c;
  uint64_t oldPrint = 0, freshSize = 0, freshPrint = 0;
  bool oldWhole = false;  // Mismatched: what the file held fits its print
  // Mismatched: what follows the trailer is what a save killed while it made the copy leaves,
  // what it wrote from the start with nothing (zero bytes) after it.
  bool cutShape = false;
};

// The longest trailer: the longest path, the numbers and the mark.
constexpr size_t kLongestTrailer = PATH_MAX + kFixed + kMagic.size();

// Its trailer is written first: a copy cut short has it whole, with contents that do not fit it,
// or part of it after nothing (zero bytes), or is empty yet.
Decoded DecodeCopy(std::string_view copy) {
  using Kind = Decoded::Kind;
  Decoded d;
  if (copy.empty()) return {Kind::CutShort};
  if (copy.substr(0, kEarlierMagic.size()) == kEarlierMagic) {
    // The earlier version wrote its head first, then what the file held.
    const size_t fixed = kEarlierMagic.size() + kEarlierFixed;
    if (copy.size() < fixed) return {Kind::CutShort};
    const uint64_t oldSize = GetU64(copy, fixed - 40), oldPrint = GetU64(copy, fixed - 32),
                   pathSize = GetU64(copy, fixed - 8);
    d.freshSize = GetU64(copy, fixed - 24);
    d.freshPrint = GetU64(copy, fixed - 16);
    if (pathSize > copy.size() - fixed || oldSize > copy.size() - fixed - pathSize) return {Kind::CutShort};
    if (oldSize != copy.size() - fixed - pathSize) return {Kind::Unreadable};
    d.c.path = std::string(copy.substr(fixed, size_t(pathSize)));
    d.c.old = copy.substr(fixed + size_t(pathSize));
    d.kind = Fingerprint(d.c.old) == oldPrint && !d.c.path.empty() ? Kind::Earlier : Kind::Unreadable;
    return d;
  }
  if (copy.size() < kFixed + kMagic.size() || copy.substr(copy.size() - kMagic.size()) != kMagic) {
    // Killed while its trailer was written: nothing before it, and less than a trailer after.
    const size_t from = copy.find_first_not_of('\0');
    if (from == std::string_view::npos || (from > 0 && copy.size() - from <= kLongestTrailer)) d.kind = Kind::CutShort;
    return d;
  }
  const size_t fixed = copy.size() - kMagic.size() - kFixed;
  const uint64_t oldSize = GetU64(copy, fixed), newSize = GetU64(copy, fixed + 16), pathSize = GetU64(copy, fixed + 32);
  d.oldPrint = GetU64(copy, fixed + 8);
  d.freshSize = newSize;
  d.freshPrint = GetU64(copy, fixed + 24);
  if (pathSize == 0 || pathSize > fixed || oldSize > fixed - pathSize || newSize != fixed - pathSize - oldSize)
    return d;
  d.c = {copy.substr(0, size_t(oldSize)), copy.substr(size_t(oldSize), size_t(newSize)),
         std::string(copy.substr(fixed - size_t(pathSize), size_t(pathSize)))};
  d.oldWhole = Fingerprint(d.c.old) == d.oldPrint;
  if (d.oldWhole && Fingerprint(d.c.fresh) == d.freshPrint) {
    d.kind = Kind::Whole;
    return d;
  }
  // What the save wrote, from the start: what the file held, then what it writes. Killed midway,
  // nothing follows what it wrote; where what the file held is not whole, nothing of the rest.
  const std::string_view contents = copy.substr(0, size_t(oldSize + newSize));
  const size_t end = contents.find_last_not_of('\0');
  const size_t written = end == std::string_view::npos ? 0 : end + 1;
  d.cutShape = d.oldWhole ? written < contents.size() : written < d.c.old.size();
  d.kind = Kind::Mismatched;
  return d;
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

// `content` as the file `to` of this user's, flushed: made anew, or where a file of this user's
// that has no other name holds the start of it (what a start killed while it wrote it left), that
// file made whole. 0, or the error (EEXIST where another file has that name). A file made anew
// that could not be made whole goes.
int WriteKeptFile(const std::string& to, std::string_view content) {
  size_t from = 0;
  int fd = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  const bool made = fd >= 0;
  if (!made) {
    if (errno != EEXIST) return errno;
    fd = open(to.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return EEXIST;
    Descriptor there(fd);
    struct stat st {};
    // Another name of a file (the user's, linked here) is never written through.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid() || st.st_nlink != 1 ||
        uint64_t(st.st_size) > content.size())
      return EEXIST;
    const std::optional<std::string> held = ReadAll(fd, size_t(st.st_size));
    if (!held || *held != content.substr(0, held->size())) return EEXIST;
    from = held->size();
    fd = there.Release();
  }
  Descriptor file(fd);
  int err = lseek(fd, off_t(from), SEEK_SET) < 0 ? errno : WriteAll(fd, content.substr(from));
  if (!err && fsync(fd) != 0) err = errno;
  if (int closed = file.Close(); !err) err = closed;
  if (err && made) unlink(to.c_str());
  return err;
}

// Gives the copy `copy` a name of its own beside the copies before the user is told of it:
// "kept-", `tag` (its own letters), a number where another file has that name, and "-" and the
// file's name. `link`: the copy itself takes the name, beside its own, which goes once the user
// has been told; else, or where the folder keeps no second name of a file, a file of `content`
// does. A name the copy or such a file has already (given it by a start killed before it was done)
// serves again. The name, or empty with the reason in *error.
std::string GiveKeptName(const std::string& folder, std::string_view tag, std::string_view base, const KeptCopy& copy,
                         bool link, std::string_view content, bool* linked, std::string* error) {
  int err = EEXIST;
  for (int n = 1; n < 100; ++n) {
    std::string name = std::string(kHandedPrefix) + std::string(tag) + (n > 1 ? "-" + std::to_string(n) : "");
    if (!base.empty()) name += "-" + std::string(FitName(folder, base, name.size() + 1));
    const std::string path = Join(folder, name);
    *linked = link && (SameFile(copy.Fd(), path) || ::link(copy.Path().c_str(), path.c_str()) == 0);
    if (*linked) return path;
    err = WriteKeptFile(path, content);
    if (err == 0) return path;
    if (err != EEXIST) break;
  }
  *error = std::strerror(err);
  return "";
}

// A kept file `name` that is still a whole copy, under no other name: a start was killed as it
// handed the copy over, once the user had been told and before it cut the copy to what its file
// held. It is cut now. Anything else by such a name (a copy that could not be read, handed over as
// it is; what a start handing it over holds now; a file linked elsewhere too) is left as it is.
void FinishHandOver(const std::string& name) {
  Descriptor file(open(name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (file.fd < 0 || fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid() || st.st_nlink != 1 ||
      uint64_t(st.st_size) < kFixed + kMagic.size() || flock(file.fd, LOCK_EX | LOCK_NB) != 0 ||
      !SameFile(file.fd, name))
    return;
  std::string mark(kMagic.size(), '\0');
  if (pread(file.fd, mark.data(), mark.size(), st.st_size - off_t(mark.size())) != ssize_t(mark.size()) ||
      mark != kMagic)
    return;
  const std::optional<std::string> bytes = ReadAll(file.fd, size_t(st.st_size));
  if (!bytes) return;
  const Decoded d = DecodeCopy(*bytes);
  if (d.kind == Decoded::Kind::Whole && ftruncate(file.fd, off_t(d.c.old.size())) == 0) fsync(file.fd);
}

}  // namespace

class HandedCopy {
 public:
  HandedCopy(KeptCopy copy, bool linked, std::optional<uint64_t> cutTo)
      : copy(std::move(copy)), linked(linked), cutTo(cutTo) {}
  KeptCopy copy;  // locked until the user is told
  // The copy itself has the name the box gives, beside its own: once told, it keeps only that one,
  // cut to `cutTo` (what the file held leads it). Else a file of its own holds what is handed
  // over, and the copy goes.
  bool linked;
  std::optional<uint64_t> cutTo;
};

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
  KeptCopy copy(fd, std::move(name));
  // The trailer first: a copy cut short by a killed save has it, and shows that it is.
  int err = lseek(fd, off_t(old.size() + data.size()), SEEK_SET) < 0 ? errno : WriteAll(fd, trailer);
  if (!err && lseek(fd, 0, SEEK_SET) != 0) err = errno;
  if (!err) err = WriteAll(fd, old);
  if (!err) err = WriteAll(fd, data);
  if (!err && fsync(fd) != 0) err = errno;
  if (!err) err = SyncFolder(folder);
  if (err) {
    copy.Drop();
    return failed(err);
  }
  return copy;
}

namespace {

// What PutBackInterruptedSaves does, each save it finds added to `found` as it is found.
void PutBackInto(std::vector<InterruptedSave>& found) {
  using Found = InterruptedSave::Found;
  using Kind = Decoded::Kind;
  const std::string folder = KeptCopiesFolder();
  struct stat fst {};
  if (lstat(folder.c_str(), &fst) != 0) return;
  // Another's folder, or one others may put files in: nothing in it is taken for the user's.
  if (!IsOwnPrivateFolder(folder)) {
    found.push_back({Found::NotOurs, folder});
    return;
  }
  // One start at a time: of two that come together, the second would find a copy the first holds
  // and take the file it must fit for another's. Where the folder keeps no flock, each goes alone.
  Descriptor lock(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (lock.fd < 0 || LockWithin(lock.fd, kOtherStartWait) == EWOULDBLOCK) return;
  std::vector<std::string> names, handed;
  const std::unique_ptr<DIR, int (*)(DIR*)> d(opendir(folder.c_str()), closedir);
  if (!d) return;
  while (dirent* e = readdir(d.get())) {
    const std::string_view entry = e->d_name;
    if (entry == "." || entry == "..") continue;
    struct stat st {};
    const bool own = fstatat(dirfd(d.get()), e->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
                     st.st_uid == geteuid();
    const std::string name = Join(folder, e->d_name);
    if (own && entry.substr(0, kCopyPrefix.size()) == kCopyPrefix) names.push_back(name);
    else if (own && entry.substr(0, kHandedPrefix.size()) == kHandedPrefix) {
      if (st.st_nlink == 1) handed.push_back(name);
    } else {
      found.push_back({Found::NotOurs, name});
    }
  }
  for (const std::string& name : handed) FinishHandOver(name);

  // Each copy read whole and decoded, its lock held until the start is done with it.
  struct Pending {
    KeptCopy copy;
    std::string bytes;
    Decoded d;  // views into `bytes`
  };
  std::vector<std::unique_ptr<Pending>> pending, earlier;
  // Handed to the user once told: the copy, what leads it (or what the file held, for a file of
  // its own), and the file's name for the copy's.
  auto handOver = [&](InterruptedSave save, Pending& p, const std::string& base, std::optional<uint64_t> cutTo,
                      bool link, std::string_view content) {
    // A copy that cannot be read keeps its whole name in its new one; the others their letters.
    const std::string entry = Split(p.copy.Path()).base;
    const std::string tag = save.found == Found::Unreadable ? entry : entry.substr(kCopyPrefix.size());
    bool linked = false;
    save.copy = GiveKeptName(folder, tag, base, p.copy, link, content, &linked, &save.error);
    if (save.copy.empty()) save.copy = p.copy.Path();  // stays where it is, named again at the next start
    else save.handed = std::make_shared<HandedCopy>(std::move(p.copy), linked, cutTo);
    found.push_back(std::move(save));
  };
  for (const std::string& name : names) {
    // Writable: a copy handed to the user is cut to what its file held.
    Descriptor fd(open(name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.fd < 0) continue;
    // A save that is still writing holds its copy's lock, and so does a start that tells of it now.
    struct stat st {};
    if (fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid() ||
        flock(fd.fd, LOCK_EX | LOCK_NB) != 0 || !SameFile(fd.fd, name))
      continue;
    std::string path = name;  // taken before the copy holds the descriptor, which is closed should it fail
    auto p = std::make_unique<Pending>(Pending{KeptCopy(fd.Release(), std::move(path)), {}, {}});
    std::optional<std::string> bytes = ReadAll(p->copy.Fd(), size_t(st.st_size));
    if (!bytes) continue;  // unreadable now: tried again at the next start
    if (std::function<void()> f = std::exchange(whilePuttingBack, nullptr)) f();
    p->bytes = std::move(*bytes);
    p->d = DecodeCopy(p->bytes);
    switch (p->d.kind) {
      case Kind::Whole: pending.push_back(std::move(p)); break;
      case Kind::Earlier: earlier.push_back(std::move(p)); break;
      case Kind::CutShort: p->copy.Drop(); break;
      case Kind::Mismatched:
        // Nothing is lost where its file holds what it held or what its save wrote, nor where the
        // save was killed while it made the copy, before it wrote the file: then what the file holds
        // is no write of that save's. Else the copy is damaged, and goes to the user as it is.
        if (const ReadResult now = ReadFileUpTo(p->d.c.path, std::max(p->d.c.old.size(), p->d.c.fresh.size()));
            (now.data && ((now.data->size() == p->d.c.old.size() && Fingerprint(*now.data) == p->d.oldPrint) ||
                          (now.data->size() == p->d.freshSize && Fingerprint(*now.data) == p->d.freshPrint))) ||
            (p->d.cutShape &&
             !(p->d.oldWhole && now.data && LeftByAKilledWrite(*now.data, p->d.c.old, p->d.c.fresh)))) {
          p->copy.Drop();
          break;
        }
        [[fallthrough]];
      case Kind::Unreadable: handOver({Found::Unreadable, name}, *p, {}, std::nullopt, true, p->bytes); break;
    }
  }

  // Round after round while a file is put back: one save in place over a file a killed one left
  // torn kept the torn content, so that its copy comes first and the earlier one's then fits.
  std::vector<ReadResult> now(pending.size());
  for (bool again = true; again;) {
    again = false;
    for (size_t i = 0; i < pending.size(); ++i) {
      Pending& p = *pending[i];
      const Copy& c = p.d.c;
      // A save that writes the file now (or another holding its lock): what it holds is not
      // looked at, and the copy stays for the next start.
      const FileGuard guard(c.path);
      if (!guard.busy) now[i] = ReadFileUpTo(c.path, std::max(c.old.size(), c.fresh.size()));
      const std::optional<std::string>& held = now[i].data;
      InterruptedSave save{Found::NotPutBack, c.path, p.copy.Path()};
      bool done = false;
      if (guard.busy) {
        save.error = std::strerror(EBUSY);
        found.push_back(save);
        done = true;
      } else if (held && (*held == c.old || *held == c.fresh)) {
        p.copy.Drop();
        done = true;
      } else if (held && LeftByAKilledWrite(*held, c.old, c.fresh)) {
        // Written through what was read again: only the bytes just looked at are overwritten.
        found.reserve(found.size() + 1);  // what is put back is told, whatever memory is left then
        const Descriptor file(open(c.path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
        struct stat st {};
        std::optional<std::string> seen;
        if (file.fd < 0) save.error = std::strerror(errno);
        else if (fstat(file.fd, &st) == 0 && S_ISREG(st.st_mode)) seen = ReadAll(file.fd, held->size());
        if (seen == held) {
          if (int err = OverwriteFile(file.fd, c.old)) save.error = std::strerror(err);
          else {
            save.found = Found::PutBack;
            save.copy.clear();
            p.copy.Drop();
            again = true;
          }
        }
        done = save.found == Found::PutBack || !save.error.empty();
        if (done) found.push_back(std::move(save));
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
    handOver({now[i].missing ? Found::Gone : Found::Changed, p.d.c.path}, p, Split(p.d.c.path).base, p.d.c.old.size(),
             true, p.d.c.old);
  }
  // An earlier version's copy, once the others are put back: a file that holds neither what it
  // held nor what its save wrote may be torn or another's, which the copy cannot tell. It stays
  // as it is, and what it held goes to the user as a file of its own.
  for (const std::unique_ptr<Pending>& e : earlier) {
    Pending& p = *e;
    const Copy& c = p.d.c;
    const FileGuard guard(c.path);
    const ReadResult held = guard.busy ? ReadResult{}
                                       : ReadFileUpTo(c.path, std::max(c.old.size(), size_t(p.d.freshSize)));
    if (guard.busy || (!held.data && !held.missing && !held.notRegular && !held.tooLarge)) {
      found.push_back({Found::NotPutBack, c.path, p.copy.Path(), guard.busy ? std::strerror(EBUSY) : held.error});
    } else if (held.data && (*held.data == c.old ||
                             (held.data->size() == p.d.freshSize && Fingerprint(*held.data) == p.d.freshPrint))) {
      p.copy.Drop();
    } else {
      handOver({held.missing ? Found::Gone : Found::Unchecked, c.path}, p, Split(c.path).base, std::nullopt, false,
               c.old);
    }
  }
}

}  // namespace

std::vector<InterruptedSave> PutBackInterruptedSaves() {
  std::vector<InterruptedSave> found;
  // Memory that runs out (a copy of a large file is read whole) leaves the copies not gone
  // through yet as they are, for the next start, and says so; what was put back or handed over
  // until then is told as well.
  try {
    PutBackInto(found);
  } catch (const std::bad_alloc&) {
    found.push_back({InterruptedSave::Found::NotPutBack, KeptCopiesFolder(), "", std::strerror(ENOMEM)});
  }
  return found;
}

void HandOverKeptCopy(const InterruptedSave& save) {
  if (!save.handed || save.handed->copy.Fd() < 0) return;
  HandedCopy& h = *save.handed;
  const std::string& from = h.copy.Path();
  if (!h.linked) {
    h.copy.Drop();
  } else {
    // Its own name first: should the cut fail, what the file held leads it all the same.
    if (SameFile(h.copy.Fd(), from)) unlink(from.c_str());
    if (h.cutTo && ftruncate(h.copy.Fd(), off_t(*h.cutTo)) == 0) fsync(h.copy.Fd());
  }
  try {
    SyncFolder(Split(from).dir);
  } catch (const std::bad_alloc&) {
    // Short of memory for the folder's name: the names stand as they are, unsynced.
  }
  h.copy.Leave();
}

namespace faults {
void WhilePuttingBack(std::function<void()> f) { whilePuttingBack = std::move(f); }
}  // namespace faults

}  // namespace platform
