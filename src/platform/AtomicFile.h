#pragma once
// Saving that never loses the previous file: the data goes to a temporary file beside the
// target, is flushed to disk and then renamed over the target. On any failure the temporary
// file is removed and the target is untouched.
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

// Reads a whole file; nullopt with the reason in *error when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error = nullptr);

namespace faults {
// The next WriteFileAtomic on this thread fails after writing `bytes` bytes of the temporary
// file, as a full disk would.
void FailNextWriteAfter(size_t bytes);
}  // namespace faults

}  // namespace platform
