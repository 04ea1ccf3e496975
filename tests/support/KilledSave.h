#pragma once
// What a save in place leaves when it is killed once its copy is kept: the copy, as KeepCopy
// keeps it in the cache ($XDG_CACHE_HOME) and no running save holds it any longer.
#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/FileBasics.h"
#include "platform/KeptCopies.h"

namespace testsupport {

// The copy that a save of `fresh` over `old`, what `path` holds, leaves when it is killed; empty
// where none could be kept.
inline std::string KilledSave(const std::string& path, const std::string& old, const std::string& fresh) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return "";
  std::string error;
  std::optional<platform::KeptCopy> copy = platform::KeepCopy(path, st, old, fresh, std::nullopt, &error);
  if (!copy) return "";
  copy->Leave();  // killed
  return copy->Path();
}

inline void PutU64(std::string& out, uint64_t v) {
  for (int i = 0; i < 8; ++i) out += char((v >> (8 * i)) & 0xFF);
}

// A copy as the earlier version kept it: its head (mark, device, inode, the lengths and prints of
// the old and the new content, the path's length), the path, and the old content alone.
inline std::string EarlierCopy(const std::string& path, const std::string& old, const std::string& fresh) {
  struct stat st {};
  stat(path.c_str(), &st);
  std::string out = "TRAMELO KEPT 1\n";
  for (uint64_t v : {uint64_t(st.st_dev), uint64_t(st.st_ino), uint64_t(old.size()), platform::Fingerprint(old),
                     uint64_t(fresh.size()), platform::Fingerprint(fresh), uint64_t(path.size())})
    PutU64(out, v);
  return out + path + old;
}

}  // namespace testsupport
