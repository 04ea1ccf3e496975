#pragma once
// Saving that never loses the previous file: the data goes to a temporary file beside the
// target, is flushed to disk and then renamed over the target, and the folder is flushed after
// it. On any failure the temporary file is removed and the target is untouched. A target that is
// a symbolic link has the file it points to replaced; the link stays. When the folder takes no
// new file but the target itself is writable, the target is written in place instead.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct WriteResult {
  bool ok = false;
  std::string error;  // the system's reason when not ok
};

WriteResult WriteFileAtomic(const std::string& path, std::string_view data);

// The file a path names once symbolic links in its last part are followed: the path itself
// when it is no link. A link that leads nowhere gives the file it would name.
std::string LinkTarget(const std::string& path);

// Removes the temporary files that saves of `path` left behind when they were killed; a
// temporary that another save is still writing stays. Returns how many were removed.
int RemoveStaleTemporaries(const std::string& path);

// Reads a whole file; nullopt with the reason in *error when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error = nullptr);

struct ReadResult {
  std::optional<std::string> data;  // nullopt: not read
  std::string error;                // the system's reason when it could not be read
  bool tooLarge = false;            // longer than the limit: not read at all
};
// Reads a whole file of at most `maxSize` bytes; a longer one is refused before it is read.
ReadResult ReadFileUpTo(const std::string& path, size_t maxSize);

namespace faults {
// The next WriteFileAtomic on this thread fails after writing `bytes` bytes of the temporary
// file (or of the file written in place), as a full disk would.
void FailNextWriteAfter(size_t bytes);
// The next temporary file on this thread cannot be created, with the system's error `err`, as
// in a folder the user may not write to.
void FailNextTemporary(int err);
}  // namespace faults

}  // namespace platform
