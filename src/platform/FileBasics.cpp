/*
 * Splits and joins paths, fits names for side files within a folder's name limit, makes private
 * folders, writes and flushes whole buffers, takes an flock with a bounded wait, and computes a
 * fingerprint. FingerprintSum hashes each full eight-byte word into h_ and keeps up to seven
 * leftover bytes in carry_ between Add calls. Value then hashes those leftover bytes one at a
 * time, then the total length. Fingerprint is one Add followed by Value.
 */
#include "platform/FileBasics.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <thread>

namespace platform {

PathParts Split(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  // "/etc" splits into "/" and "etc"; "a/b" splits into "a" and "b".
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Join("/", "x") gives "/x", not "//x".
std::string Join(const std::string& dir, const std::string& name) { return (dir == "/" ? "" : dir) + "/" + name; }

std::string_view FitName(const std::string& dir, std::string_view base, size_t around) {
  long limit = pathconf(dir.c_str(), _PC_NAME_MAX);
  // Used when pathconf fails or reports no limit.
  if (limit <= 0) limit = NAME_MAX;
  // Room is clamped to zero when `around` is larger than the limit, so the subtraction cannot
  // wrap.
  const size_t room = size_t(limit) - std::min(size_t(limit), around);
  size_t keep = std::min(base.size(), room);
  if (keep < base.size())
    while (keep > 0 && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80) --keep;
  return base.substr(0, keep);
}

std::string SideName(const std::string& dir, std::string_view base, std::string_view mark, size_t extra) {
  // The reserved room counts the leading dot, the mark and `extra`.
  return "." + std::string(FitName(dir, base, 1 + mark.size() + extra)) + std::string(mark);
}

int MakeOwnFolders(const std::string& dir) {
  if (dir.empty()) return ENOENT;
  struct stat st {};
  if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
  const size_t slash = dir.rfind('/');
  if (slash != std::string::npos && slash > 0)
    if (int err = MakeOwnFolders(dir.substr(0, slash))) return err;
  // EEXIST counts as success, since the folder may appear between the stat and the mkdir.
  return mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST ? 0 : errno;
}

bool IsOwnPrivateFolder(const std::string& dir) {
  struct stat st {};
  // lstat is used, so a symbolic link to a folder does not qualify.
  return lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

int Descriptor::Close() {
  if (fd < 0) return 0;
  // The descriptor is reset to -1 before closing, so a second Close or the destructor does
  // nothing.
  return close(std::exchange(fd, -1)) == 0 ? 0 : errno;
}

bool SameFile(int fd, const std::string& path) {
  struct stat a {
  }, b{};
  return fstat(fd, &a) == 0 && lstat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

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
  // With failAt set, ENOSPC is returned even when every byte was written.
  return failAt ? ENOSPC : 0;
}

int OverwriteFile(int fd, std::string_view data, const std::optional<size_t>& failAt) {
  if (lseek(fd, 0, SEEK_SET) != 0) return errno;
  if (int err = WriteAll(fd, data, failAt)) return err;
  // Truncating after the write drops any old tail when the new data is shorter.
  if (ftruncate(fd, off_t(data.size())) != 0) return errno;
  return fsync(fd) == 0 ? 0 : errno;
}

int LockWithin(int fd, std::chrono::milliseconds wait) {
  constexpr std::chrono::milliseconds kTry{20};
  // With a 50 ms wait, it tries at 0, 20, 40 and 60 ms, then gives up. With a zero wait it tries
  // once.
  for (auto waited = std::chrono::milliseconds(0);; waited += kTry) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno != EWOULDBLOCK && errno != EINTR) return errno;
    if (waited >= wait) return EWOULDBLOCK;
    std::this_thread::sleep_for(kTry);
  }
}

int SyncFolder(const std::string& dir) {
  int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened is not reported.
  if (fd < 0) return 0;
  int err = fsync(fd) == 0 ? 0 : errno;
  close(fd);
  return err == EIO ? EIO : 0;
}

namespace {
constexpr uint64_t kFingerprintPrime = 1099511628211ull;
}  // namespace

void FingerprintSum::Add(std::string_view bytes) {
  // An empty view may point nowhere, which memcpy may not be given even for no bytes.
  if (bytes.empty()) return;
  size_ += bytes.size();
  size_t at = 0;
  if (carried_ > 0) {
    at = std::min(bytes.size(), sizeof carry_ - carried_);
    std::memcpy(carry_ + carried_, bytes.data(), at);
    carried_ += at;
    // The carry is still short of eight bytes, so nothing is hashed yet.
    if (carried_ < sizeof carry_) return;
    uint64_t word;
    std::memcpy(&word, carry_, 8);
    h_ = (h_ ^ word) * kFingerprintPrime;
    carried_ = 0;
  }
  uint64_t h = h_;
  for (; at + 8 <= bytes.size(); at += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + at, 8);
    h = (h ^ word) * kFingerprintPrime;
  }
  h_ = h;
  carried_ = bytes.size() - at;
  // Leaves 0 to 7 bytes for the next Add or for Value.
  std::memcpy(carry_, bytes.data() + at, carried_);
}

uint64_t FingerprintSum::Value() const {
  uint64_t h = h_;
  for (size_t i = 0; i < carried_; ++i) h = (h ^ static_cast<unsigned char>(carry_[i])) * kFingerprintPrime;
  // The length, so that a content and the same with zero bytes added differ.
  return (h ^ size_) * kFingerprintPrime;
}

uint64_t Fingerprint(std::string_view bytes) {
  FingerprintSum sum;
  sum.Add(bytes);
  return sum.Value();
}

}  // namespace platform
