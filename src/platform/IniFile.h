#pragma once
// A settings file with the rules of the Windows private-profile functions: section and key
// names compare without regard to case, a missing key gives the caller's default, values are
// read trimmed (one pair of surrounding quotes removed) and cut to the caller's buffer size,
// and writing a key keeps every other line (unknown sections, keys and comments) as it was. A
// value written reads back as it was: one that reading would trim or unquote is written quoted.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/SettingsKeys.h"
#include "platform/UserFolders.h"

namespace platform {

// The programs write a few hundred bytes, and the old system's profile functions read 64 KiB at
// most; a larger file is no settings file of theirs, and is not read (it could take the memory).
inline constexpr size_t kMaxSettingsSize = size_t(1) << 20;

class IniFile {
 public:
  IniFile() = default;
  explicit IniFile(std::string path) : path_(std::move(path)) {}

  // Reads the file; a missing file reads as empty. Returns whether it was read. A file that is
  // there but cannot be used (no regular file, longer than kMaxSettingsSize, unreadable, or no
  // text of sections and keys: a NUL byte, or a line that is none of them and does not follow a
  // key, as the rest of a value broken by a line break would) reads as empty too, and Problem()
  // says why: Save then leaves it as it is. Such a line after a key is no key, and is kept.
  bool Load();
  // Writes the file through the atomic writer; returns false (and leaves the old file) on failure,
  // and writes nothing over a file that Load could not use: its keys would be lost.
  bool Save() const;
  // Why the file Load found could not be used (its data empty); nullopt when it was read or missing.
  const std::optional<ReadResult>& Problem() const { return problem_; }
  // The file Load found was read but is no text of sections and keys (Problem() then names no
  // reason of the system's).
  bool NotText() const { return notText_; }

  void Parse(std::string_view text);
  std::string Text() const;

  // As GetPrivateProfileString with a buffer of `size` characters, terminator included.
  std::string GetString(std::string_view section, std::string_view key, std::string_view def, size_t size = 500) const;
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  // False, and the old value kept, for a value with a line break or NUL: no value written may
  // break the file into lines that are not its own.
  bool SetString(std::string_view section, std::string_view key, std::string_view value);
  // Key names of a section in file order.
  std::vector<std::string> Keys(std::string_view section) const;

  const std::string& Path() const { return path_; }

 private:
  struct Line {
    std::string raw;      // the line as read or written, without its line end
    std::string section;  // section it belongs to (for key lines and headers)
    std::string key;      // empty unless a key line
    bool header = false;
  };
  int FindKeyLine(std::string_view section, std::string_view key) const;
  std::string path_;
  std::vector<Line> lines_;
  std::optional<ReadResult> problem_;
  bool notText_ = false;
};

// Writes into the settings file at `path`, as it is on disk now, those of `keys` whose value
// changed since `held` took them and those the file lacks then (a missing file gets its folder
// made and all of them); `held` then holds them. A file that cannot be used is not written
// (false), nor one that has all the keys and none of them changed (true). A value that holds a
// line break or NUL is not stored: the file keeps the one it has. From the read to the rename the
// writer holds the settings' lock (SettingsLockPath), so that two programs closing at once merge
// one after the other, whatever their users and environments; a lock that another program holds
// past kSettingsLockWait stores nothing (false, its path in *heldLock). False, with the system's
// reason in *error, when the file could not be written.
bool WriteChangedKeys(const std::string& path, const std::vector<SettingsKey>& keys, HeldKeys& held,
                      std::string* error = nullptr, std::string* heldLock = nullptr);
// How long a write of the settings waits for another program's: a hung one holds up no close.
inline constexpr std::chrono::milliseconds kSettingsLockWait{2000};
// What locks the settings at `path`: the folder they stand in (of the file a link names), whose
// flock, taken on the folder opened read-only, needs no right to write there. Where that folder
// cannot be opened, a lock file in this user's cache stands in for it.
std::string SettingsLockPath(const std::string& path);

namespace faults {
// Runs `f` once, in the next WriteChangedKeys on this thread, between its read of the file and
// its write: what another program does meanwhile.
void WhileSettingsAreMerged(std::function<void()> f);
}  // namespace faults

}  // namespace platform
