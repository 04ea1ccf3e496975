#pragma once
// What a file held before it is overwritten where it stands (a save in place cannot rename a
// whole new file over it): a copy in the user's cache, made and flushed before the first byte
// of the file is written, and removed once the file holds the whole new content. A save that
// fails puts the copy back at once; one that was killed leaves the copy, and the next start
// puts it back. So a file is never left neither old nor new without a word.
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The folder of the copies: the cache's "tramelo/in-place-saves".
std::string KeptCopiesFolder();

// A copy being held while its file is written: locked, so that no start of a program takes it
// for one that a killed save left.
class KeptCopy {
 public:
  KeptCopy(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~KeptCopy();
  KeptCopy(KeptCopy&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) { other.fd_ = -1; }
  KeptCopy(const KeptCopy&) = delete;
  KeptCopy& operator=(const KeptCopy&) = delete;
  // The file holds what it held or the whole new content: the copy goes.
  void Drop();
  // The file holds neither: the copy stays for the next start to put back.
  void Leave();
  const std::string& Path() const { return path_; }

 private:
  int fd_;
  std::string path_;
};

// Keeps `old`, what the file `target` (device and inode of `st`) holds now, before `data`
// overwrites it. nullopt with the system's reason in *error when no copy could be made.
std::optional<KeptCopy> KeepCopy(const std::string& target, const struct stat& st, std::string_view old,
                                 std::string_view data, std::string* error);

// What the start found of a save that did not end.
struct InterruptedSave {
  std::string file;  // the file that was being written
  std::string copy;  // where what it held before is kept, while it is not put back
  bool putBack = false;
  std::string error;  // why it could not be put back
};
// Puts back what each killed save of a file in place left neither old nor new; copies of files
// that hold their old or new content, or are since replaced, go without a word. A save that is
// running now is left alone.
std::vector<InterruptedSave> PutBackInterruptedSaves();

}  // namespace platform
