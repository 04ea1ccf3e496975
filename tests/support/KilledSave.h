#pragma once
// What a save in place leaves when it is killed once its copy is kept: the copy, as KeepCopy
// keeps it in the cache ($XDG_CACHE_HOME) and no running save holds it any longer.
#include <sys/stat.h>

#include <optional>
#include <string>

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

}  // namespace testsupport
