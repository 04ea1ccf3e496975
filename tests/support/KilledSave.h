#pragma once
// What a save in place leaves when it is killed once its copy is kept: the copy of what the file
// held, as KeepCopy keeps it in the user's state folder ($XDG_STATE_HOME), which no running save
// holds any longer.
#include <optional>
#include <string>

#include "platform/KeptCopies.h"

namespace testsupport {

// The copy that a save over `old`, what `path` holds, leaves when it is killed; empty where none
// could be kept.
inline std::string KilledSave(const std::string& path, const std::string& old) {
  std::optional<platform::KeptCopy> copy = platform::KeepCopy(path, old, nullptr);
  if (!copy) return "";
  copy->Leave();  // killed
  return copy->Path();
}

}  // namespace testsupport
