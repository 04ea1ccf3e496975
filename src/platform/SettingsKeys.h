#pragma once
// The settings keys a program writes, with the values it holds for them as it last read or
// wrote them. Both programs write into one file and either may close last: each writes back
// only the keys it changed since, and those the file lacks, into the file as it is on disk then
// (WriteChangedKeys), so what the other one changed meanwhile stays, and of a key both changed
// the later change stays.
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct SettingsKey {
  std::string section, key, value;
};

class HeldKeys {
 public:
  // The values as read from the file or written to it.
  void Hold(const std::vector<SettingsKey>& keys) {
    for (const SettingsKey& k : keys) held_[{k.section, k.key}] = k.value;
  }
  // Whether the key's value is another than the one held for it, or none is held.
  bool Changed(const SettingsKey& k) const {
    auto it = held_.find({k.section, k.key});
    return it == held_.end() || it->second != k.value;
  }

 private:
  std::map<std::pair<std::string, std::string>, std::string> held_;
};

}  // namespace platform
