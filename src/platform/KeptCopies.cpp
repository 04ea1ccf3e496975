#include "platform/KeptCopies.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/FileBasics.h"
#include "platform/UserFolders.h"

namespace platform {
namespace {

constexpr std::string_view kCopyPrefix = "in-place-save-";
constexpr std::string_view kMagic = "TRAMELO KEPT 1\n";

// The head of a copy: which file, what it held (its length and fingerprint, the bytes follow
// the head) and what the save was writing.
struct Head {
  uint64_t dev = 0, ino = 0, oldSize = 0, oldPrint = 0, newSize = 0, newPrint = 0;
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

std::string EncodeHead(const Head& h) {
  std::string out(kMagic);
  for (uint64_t v : {h.dev, h.ino, h.oldSize, h.oldPrint, h.newSize, h.newPrint, uint64_t(h.path.size())})
    PutU64(out, v);
  return out + h.path;
}

// The head and where the kept bytes start; nullopt for a copy that is not whole (its save was
// killed while it was made, before the file was touched).
std::optional<std::pair<Head, size_t>> DecodeCopy(std::string_view copy) {
  const size_t fixed = kMagic.size() + 7 * 8;
  if (copy.size() < fixed || copy.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  Head h;
  size_t at = kMagic.size();
  for (uint64_t* v : {&h.dev, &h.ino, &h.oldSize, &h.oldPrint, &h.newSize, &h.newPrint}) {
    *v = GetU64(copy, at);
    at += 8;
  }
  const uint64_t pathSize = GetU64(copy, at);
  at += 8;
  if (pathSize > copy.size() - at || h.oldSize != copy.size() - at - pathSize) return std::nullopt;
  h.path = std::string(copy.substr(at, size_t(pathSize)));
  at += size_t(pathSize);
  if (Fingerprint(copy.substr(at)) != h.oldPrint) return std::nullopt;
  return std::make_pair(std::move(h), at);
}

// The whole of an open file, or nullopt with errno set.
std::optional<std::string> ReadAll(int fd, size_t limit) {
  std::string data;
  char buf[65536];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n == 0) return data;
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (data.size() + size_t(n) > limit) return data + std::string(buf, size_t(n));  // longer than both: neither
    data.append(buf, size_t(n));
  }
}

// The folder and those above it that are missing, made for this user only: the copies are
// the user's projects.
int MakeFolder(const std::string& dir) {
  if (dir.empty()) return ENOENT;
  struct stat st {};
  if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  const size_t slash = dir.rfind('/');
  if (slash != std::string::npos && slash > 0)
    if (int err = MakeFolder(dir.substr(0, slash))) return err;
  return mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST ? 0 : errno;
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
                                 std::string_view data, std::string* error) {
  const std::string folder = KeptCopiesFolder();
  auto failed = [&](int err) {
    if (error) *error = folder + ": " + std::strerror(err);
    return std::nullopt;
  };
  if (int err = MakeFolder(folder)) return failed(err);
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
  Head h{uint64_t(st.st_dev), uint64_t(st.st_ino), old.size(), Fingerprint(old),
         data.size(),         Fingerprint(data),   target};
  int err = WriteAll(fd, EncodeHead(h));
  if (!err) err = WriteAll(fd, old);
  if (!err && fsync(fd) != 0) err = errno;
  if (!err) err = SyncFolder(folder);
  if (err) {
    copy.Drop();
    return failed(err);
  }
  return copy;
}

std::vector<InterruptedSave> PutBackInterruptedSaves() {
  std::vector<InterruptedSave> found;
  const std::string folder = KeptCopiesFolder();
  DIR* d = opendir(folder.c_str());
  if (!d) return found;
  while (dirent* e = readdir(d)) {
    if (std::string_view(e->d_name).substr(0, kCopyPrefix.size()) != kCopyPrefix) continue;
    const std::string name = Join(folder, e->d_name);
    int fd = open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    // A save that is still writing holds its copy's lock.
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flock(fd, LOCK_EX | LOCK_NB) != 0 || !SameFile(fd, name)) {
      close(fd);
      continue;
    }
    KeptCopy copy(fd, name);
    const std::optional<std::string> bytes = ReadAll(fd, size_t(st.st_size));
    if (!bytes) continue;  // unreadable now: tried again at the next start
    const auto decoded = DecodeCopy(*bytes);
    if (!decoded) {
      copy.Drop();
      continue;
    }
    const Head& h = decoded->first;
    const std::string_view old = std::string_view(*bytes).substr(decoded->second);
    struct stat now {};
    // The file is gone or another stands in its place: the copy is of nothing there is.
    if (stat(h.path.c_str(), &now) != 0 || uint64_t(now.st_dev) != h.dev || uint64_t(now.st_ino) != h.ino) {
      copy.Drop();
      continue;
    }
    InterruptedSave save{h.path, name};
    int file = open(h.path.c_str(), O_RDONLY | O_CLOEXEC);
    std::optional<std::string> held;
    if (file >= 0) {
      held = ReadAll(file, size_t(std::max(h.oldSize, h.newSize)));
      close(file);
    }
    if (!held) {
      save.error = std::strerror(errno);
      found.push_back(save);
      continue;
    }
    if (*held == old || (held->size() == h.newSize && Fingerprint(*held) == h.newPrint)) {
      copy.Drop();
      continue;
    }
    file = open(h.path.c_str(), O_RDWR | O_CLOEXEC);
    int err = file < 0 ? errno : OverwriteFile(file, old);
    if (file >= 0) close(file);
    if (err) {
      save.error = std::strerror(err);
    } else {
      save.putBack = true;
      copy.Drop();
    }
    found.push_back(save);
  }
  closedir(d);
  return found;
}

}  // namespace platform
