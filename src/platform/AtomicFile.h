#pragma once
// Saving that never loses the previous file: the data goes to a temporary file beside the
// target, is flushed to disk and then renamed over the target, and the folder is flushed after
// it. The temporary takes the target's owner, group, mode, ACL and other extended attributes
// first. On any failure the temporary file is removed and the target is untouched. A target that
// is a symbolic link has the file it points to replaced; the link stays. Where a new file cannot
// take the old one's place as the same file (a folder that takes no new file, a file of several
// links, an owner, group or attribute the user cannot give, a rename the folder refuses), a
// writable target is written in place instead, with what it held kept first (KeptCopies.h) and
// put back at once when the write fails; a killed one leaves that copy for the user. Such a save
// holds the file's flock, and another save in place of the same file waits for it two seconds at
// most and else writes nothing (`held`). The temporaries carry the programs' mark in their name,
// and fit the folder's limit of a name whatever the target's.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileBasics.h"

namespace platform {

struct FileIdentity;

struct WriteResult {
  bool ok = false;
  std::string error;        // the system's reason when not ok
  bool notRegular = false;  // the target is a folder, device, pipe or socket: left as it is
  bool readOnly = false;    // the target is a file the user may not write: left as it is
  bool kept = false;        // not ok, and the target that was there holds what it held
  // Not ok, and the target written in place holds neither its old nor its new content: what it
  // held is in `keptCopy`, which each start names until the user has put it back or let it go.
  bool damaged = false;
  std::string keptCopy;
  // Not ok, nothing written: another program holds the file's flock (a save in place of it that
  // runs), and has not let it go within the wait; or the file is no longer the one the caller saw.
  bool held = false;
  bool changed = false;
  // Not ok, nothing written: a save in place that the disk has not the room for. What it needs
  // (the new content, and the copy where it takes room of the same disk) and what the disk has.
  uint64_t roomNeeded = 0, roomFree = 0;
  // A fingerprint (FileBasics.h) of what the file holds once the write is done, where the write
  // knows it without reading the file: what it wrote, or, failed, what it found there and left.
  std::optional<uint64_t> print;
  // Not ok, but this write reached the target itself, so that its bytes are the write's own now:
  // written in place and left damaged, or renamed into place with its folder not flushed. Else a
  // write that failed left the target holding what it found there (put back, with its time where
  // this user may set it), or as another program made it while the save waited.
  bool touched = false;
};

// A target that exists but is no regular file is refused: a save never replaces a folder, a
// device or a pipe, nor waits on one. Nor does it replace a file the user may not write, though
// the folder would allow the rename.
WriteResult WriteFileAtomic(const std::string& path, std::string_view data);

// `data` written over the file `path` where it stands, as a save in place writes it (its flock
// held, what it held kept and put back should the write fail), only where the file is still the
// one `expected` shows, of that length and time: else nothing is written (`changed`).
WriteResult OverwriteInPlace(const std::string& path, std::string_view data, const FileIdentity& expected);

// Whether `path` is a file the user may not write: no write bit for anyone (which holds for the
// administrator too), or none that lets this user write it. A missing file is none.
bool IsReadOnlyFile(const std::string& path);

// The file a path names once symbolic links in its last part are followed: the path itself
// when it is no link. A link that leads nowhere gives the file it would name.
std::string LinkTarget(const std::string& path);

// Removes the temporary files that saves of `path` left behind when they were killed; a
// temporary that another save is still writing stays. Returns how many were removed.
int RemoveStaleTemporaries(const std::string& path);

// What a read of a file (ReadFilePart) left in it: the bytes after those it read, taken from the
// file where they are wanted, straight into the place they go. The file stays open while this
// does. A file that is shorter by then is said so (false, nullopt); nothing is read beyond the
// length it had. The bytes read from it in order, after those of the first part, make the
// fingerprint of the file (Print).
class FileRest {
 public:
  FileRest(int fd, uint64_t at, size_t size, FingerprintSum head) : fd_(fd), at_(at), size_(size), sum_(head) {}
  ~FileRest();
  FileRest(const FileRest&) = delete;
  FileRest& operator=(const FileRest&) = delete;

  size_t Size() const { return size_; }
  // n bytes from `offset` of the rest into dst; false where the file no longer holds them all.
  bool Read(size_t offset, void* dst, size_t n);
  // `carry`, then the rest from `offset` to its end, held until the next call.
  std::optional<std::string_view> From(size_t offset, std::string_view carry);
  // The fingerprint of the whole file as it was read: its first part and every byte of the rest,
  // read in order to its end; nullopt where bytes of it were passed over or not read yet.
  std::optional<uint64_t> Print() const;

 private:
  // Bytes read from `offset`, taken into the fingerprint where they follow those taken before.
  void Note(size_t offset, std::string_view bytes);
  const int fd_;
  const uint64_t at_;  // where the rest begins in the file
  const size_t size_;
  std::string held_;
  FingerprintSum sum_;
  size_t summed_ = 0;  // the rest's bytes in sum_
  bool passedOver_ = false;
};

// Every file whose content the programs take in by its name (but Qt's own translation, which Qt
// loads) goes through ReadFileUpTo, ReadFilePart, ReadFileHead or ReadFileInPieces (a fingerprint
// of a file, FileLock.h): only a regular file is read, a
// folder, device, pipe or socket is refused without waiting (an open never blocks), and nothing
// beyond the caller's limit is read.
// What they hold open to write or lock (a save in place, a lock file) they read through the
// descriptor they hold.
struct ReadResult {
  std::optional<std::string> data;  // nullopt: not read
  std::string error;                // the system's reason when it could not be read
  bool missing = false;             // no file of that name
  bool tooLarge = false;            // ReadFileUpTo: longer than the limit, not read at all
  bool notRegular = false;          // a folder, device, pipe or socket: not read at all
  bool leftOver = false;            // ReadFileHead: bytes beyond the limit follow, unread
  std::shared_ptr<FileRest> rest;   // ReadFilePart: the bytes after data, left in the file
};
// A file longer than the limit is refused before a byte of it is read.
ReadResult ReadFileUpTo(const std::string& path, size_t maxSize);
// Of a file longer than the limit, its first maxSize bytes.
ReadResult ReadFileHead(const std::string& path, size_t maxSize);
// As ReadFileUpTo, but of a file longer than `head` only its first `head` bytes are read into
// data, and the rest is left in the file (rest), to be read where it is wanted.
ReadResult ReadFilePart(const std::string& path, size_t maxSize, size_t head);
// As ReadFileUpTo, but the bytes are handed to `take` piece by piece as they are read, through a
// buffer of a few pages, for what looks at each byte once and keeps none: a file that is read
// whole takes no memory at all, so that it is read as memory runs out too. The number of bytes,
// or nullopt where the file is not read whole (refused as ReadFileUpTo refuses it, longer than
// maxSize, or a read failed).
std::optional<uint64_t> ReadFileInPieces(const std::string& path, size_t maxSize,
                                         const std::function<void(std::string_view)>& take);

// The fingerprint of the file a read took in (FileBasics.h), from the bytes it read: those of a
// file read whole, or of its first part and the rest read since (FileRest::Print); nullopt where
// it was not read whole (a head of a longer file, a rest not read to its end).
std::optional<uint64_t> FingerprintOfRead(const ReadResult& read);

// A whole file of any size (the tests' fixtures); nullopt with the reason in *error when it
// cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error = nullptr);

namespace faults {
// The next WriteFileAtomic on this thread fails after writing `bytes` bytes of the temporary
// file (or of the file written in place), as a full disk would.
void FailNextWriteAfter(size_t bytes);
// The next temporary file on this thread cannot be created, with the system's error `err`, as
// in a folder the user may not write to.
void FailNextTemporary(int err);
// The next in-place save on this thread that fails cannot put the old bytes back either: that
// write stops after `bytes` bytes, as on a copy-on-write disk that is full.
void FailNextPutBackAfter(size_t bytes);
// The next in-place save on this thread finds `bytes` of room on its disk.
void RoomOnDisk(uint64_t bytes);
// The next mode given to a temporary on this thread fails with `err` (ENOSYS as on vfat).
void FailNextMode(int err);
// Runs `f` once, in the next in-place save on this thread, once its copy is kept and before the
// file is written: what another program does meanwhile.
void WhileWritingInPlace(std::function<void()> f);
// Runs `f` once, in the next in-place save on this thread that finds another holding the file's
// flock, before it waits for it: what that other does meanwhile.
void WhileWaitingToWriteInPlace(std::function<void()> f);
// The next save on this thread that replaces its file by a new one cannot flush the folder that
// holds it (EIO), as on a disk that fails; false takes that back.
void FailNextFolderSync(bool fail = true);
}  // namespace faults

}  // namespace platform
