#pragma once
// What a file held before a save overwrites it where it stands (a save in place: no new file can
// take its place), as vim keeps its backup: a copy of that content alone, in the user's state
// folder, made whole and flushed before the file's first byte is written and removed once the file
// holds the whole new content. A save that fails puts what the file held back at once. One that
// was killed leaves its copy, and nothing puts it back unasked: each start of a program, and each
// open of that file, names it with the file as it is now, and the user puts it back, keeps the file
// as it is (the copy goes), or leaves both for later.
#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileLock.h"

namespace platform {

struct WriteResult;

// The folder of the copies: "tramelo/saves-in-place" in the user's state folder, this user's own
// (mode 0700). The copies of a file are kept below it at the file's own path, as a folder: those of
// /home/ann/site.vuv in ".../saves-in-place/home/ann/site.vuv/", each named "kept-" with six
// letters or digits and the name of the computer whose save made it.
std::string KeptCopiesFolder();

// The file `path` names as its copies name it (InterruptedSave::file): absolute, its folder
// without links, "." or "..", so that every path to one file leads to the same copies.
std::string KeptName(const std::string& path);

// A copy held while its save runs: locked, so that no start or open here names it meanwhile.
class KeptCopy {
 public:
  // `top`: the length of the copies' folder's name, the start of `path`.
  KeptCopy(int fd, std::string path, size_t top) : fd_(fd), path_(std::move(path)), top_(top) {}
  ~KeptCopy();
  KeptCopy(KeptCopy&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)), top_(other.top_) {
    other.fd_ = -1;
  }
  KeptCopy(const KeptCopy&) = delete;
  KeptCopy& operator=(const KeptCopy&) = delete;
  // The file holds what it held, or the whole new content: the copy goes.
  void Drop();
  // The file holds neither: the copy stays for the user.
  void Leave();
  const std::string& Path() const { return path_; }

 private:
  int fd_;
  std::string path_;
  size_t top_;
};

// Keeps `old`, what the file `target` holds now, as a copy made whole under its name (it is
// written under another first) and flushed. nullopt with the reason in *error where none could be.
std::optional<KeptCopy> KeepCopy(const std::string& target, std::string_view old, std::string* error);

// Whether a copy of `target` (whose disk `st` describes) takes room of that disk: the copies'
// folder on the same device, or on one that shows the same room in every figure (subvolumes of one
// pool show devices of their own).
bool CopiesShareRoomWith(const std::string& target, const struct stat& st);

// A save in place that did not end, as its copy and its file are now.
struct InterruptedSave {
  std::string file;      // the file the save wrote
  std::string copy;      // where what it held before is kept
  std::string host;      // the computer whose save made the copy
  FileIdentity kept;     // the copy: its length, and its time, when the save began
  FileIdentity fileNow;  // the file now: Missing, or its length and time (Unknown: `error` says why)
  std::string error;
  // The copies' folder is not this user's own, or others may enter it (`copy`): nothing in it is
  // named, nor taken for a copy.
  bool notOurs = false;
};
// Every save in place of this user's that did not end, the oldest first: each copy in the folder
// that no running save here holds.
std::vector<InterruptedSave> FindInterruptedSaves();
// Those of the file `path`.
std::vector<InterruptedSave> InterruptedSavesOf(const std::string& path);
// `save` looked at again: its copy and its file as they are now; nullopt where the copy is gone.
std::optional<InterruptedSave> LookAgain(const InterruptedSave& save);

// What the user chose, done only where the copy and the file are as `save` showed them: the file
// written where it stands with what it held before (holding its flock; one that is gone is made
// anew), and then the copy removed. The write's result: `changed` where the copy or the file is
// no longer as shown (nothing written), `held` where another program writes the file now.
WriteResult PutBackKeptCopy(const InterruptedSave& save);
// The copy removed, the file left as it is; false where the copy is no longer as shown.
bool RemoveKeptCopy(const InterruptedSave& save);

}  // namespace platform
