#pragma once
// What a program notes of a file it opens, so that no other program's work on it is lost: the
// file's identity as it was read or last written (a save first looks whether it changed since),
// and a lock file beside it that names who has it open (user, host, process), as the desktop's
// editors leave one. The lock is an flock on that file: the system lets it go when the process
// ends, however it ends, so a lock file whose process is gone is taken over; one that names
// another host is not (its flock may not reach here, its process cannot be looked at), and a
// user's own file that bears a lock's name is left as it is.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

struct WriteResult;

// Device, inode, size and modification time of the file a path names (through links).
struct FileIdentity {
  enum class State { Unknown, Missing, Present } state = State::Unknown;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  long long mtimeSec = 0;
  long mtimeNsec = 0;
  bool operator==(const FileIdentity&) const = default;
};
FileIdentity IdentityOf(const std::string& path);
// Whether the file is another, or gone, since `noted`: changed in place, replaced, removed or
// made. A look that could not be made (a folder that cannot be searched) changes nothing.
bool ChangedSince(const FileIdentity& noted, const FileIdentity& now);
// Whether the disk of a file noted as `noted` may keep its time through a write of the same length:
// one that keeps times to the second, or to two (ext4 of small inodes, vfat, sshfs), which shows in
// a time of no fraction of a second. Elsewhere every write moves the time.
bool MayKeepItsTime(const FileIdentity& noted);
// Whether a write of `path` that memory cut short reached the file, noted as `before` the write:
// `w` is what the write said, where it got to say it. A write that says it left the file holding
// what it found has not reached it, whatever moved its time: another program that wrote it while
// the save waited, or a put-back whose time this user cannot give back.
bool WriteReached(const WriteResult& w, const FileIdentity& before, const std::string& path);
// A fingerprint (FileBasics.h) of the bytes the file holds, read up to the size of `id`, its
// identity just looked at; nullopt where it cannot be read, or holds more or fewer bytes now.
std::optional<uint64_t> FingerprintOf(const std::string& path, const FileIdentity& id);

// Who has a file open, as its lock file says; the fields the file lacks stay empty.
struct LockHolder {
  std::string user, host, process;
  bool operator==(const LockHolder&) const = default;
};

// A lock file held: removed when the holder lets it go.
class FileLock {
 public:
  FileLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  const std::string& Path() const { return path_; }

 private:
  int fd_;
  std::string path_;
};

struct LockTry {
  std::shared_ptr<FileLock> lock;    // taken
  std::optional<LockHolder> heldBy;  // another process has the file open
  // Neither: the folder can hold no lock file (a folder the user may not write), or a file of
  // the user's own bears the lock's name; the file is opened without one.
  // Held only as its lock file names another host, whose program cannot be looked at from here
  // and holds no flock of it here: it may have ended without letting go (that computer switched
  // off), and the user may take the lock over (TakeOverLock).
  bool byNameOnly = false;
};
// The lock of the file `path` names (beside the file a link names, so every path to it shares
// one). A lock file made is readable by whoever may read that file, whatever the user's mask.
LockTry TakeLock(const std::string& path);
// The lock of another host that the user chose to take over: its lock file, where it still names
// `seen` and no program holds its flock, is removed and the lock taken anew (what stands there
// otherwise is found as TakeLock finds it). Nothing, with the system's reason in `error`, where
// the lock file cannot be removed.
LockTry TakeOverLock(const std::string& path, const LockHolder& seen, std::string& error);
// The name of that lock file.
std::string LockPathOf(const std::string& path);

namespace faults {
// IdentityOf on this thread gives times as a disk that keeps them to the second gives them
// (`true`), or as they are (`false`).
void TimesToTheSecond(bool on);
// The next TakeLock on this thread that makes a new lock file runs `f` once it has made it,
// before it takes its flock (what another program that opens it then does).
void WhileMakingALockFile(std::function<void()> f);
}  // namespace faults

}  // namespace platform
