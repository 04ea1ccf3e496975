#pragma once
// The clock file (*.clk): "QZB", version byte, model byte, the 100 clock lines, "QZB".
// Version 2 is written; versions 1 (13-byte lines in the old function coding) and 2 are read.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "clock/ClkLine.h"
#include "model/Env.h"

namespace clk {

inline constexpr size_t kClkFileSize = 5 + kClkLineCount * kClkLineSize + 3;  // 2008
inline constexpr size_t kClkLineSizeV1 = 13;

// The bytes of a version-2 clock file.
std::string EncodeClkFile(const ClkLineTable& lines, uint8_t systemType);

// What a clock file holds, as far as it could be read.
struct ClkFileContents {
  enum class Status { Complete, NoSignature, ShortHeader, Damaged } status = Status::Complete;
  uint8_t version = 0;
  uint8_t model = 0;
  int linesRead = 0;           // lines 0..linesRead-1 of `lines` came from the file
  bool bytesAfterEnd = false;  // Complete, and bytes follow the closing "QZB"
  ClkLineTable lines{};
};
// Decodes onto `start` (the lines as cleared before the read): a version-1 line holds no
// option and no delay, so those keep the values of `start`. Version-1 references are returned
// in their old coding.
ClkFileContents DecodeClkFile(std::string_view data, const ClkLineTable& start);

// Failed: the file is as it was found; FailedAfterWriting: the write had reached the file
// (platform::WriteResult::touched).
enum class ClkSaveResult { Written, Declined, Failed, FailedAfterWriting };
// Writes the lines and the project's model to ClkFileName in version 2 (2008 bytes; the old
// file stays intact on any failure). A file of another version first asks whether to convert
// it. Written clears ClkModified; a failed write tells the user why and leaves the state as it
// was. `print`, where given: what the file holds once the save is done, where the write knows it
// (platform::WriteResult::print).
ClkSaveResult SaveClkFile(model::Env& env, ClockState& state, std::optional<uint64_t>* print = nullptr);

// Loaded and Damaged took the file; NotClockFile and ReadFailed changed nothing.
enum class ClkLoadResult { Loaded, Damaged, NotClockFile, ReadFailed };
// Reads `path` and, once it is a clock file, takes it: the lines are cleared and take what it
// holds, the project takes the file's central-unit model, version-1 references are converted
// against the project's output modules, all 100 lines are checked as received ones are
// (CheckLinesRead, two-digit years read as the nearest to `now`), the path is adopted and the
// lines are not modified. A file cut short keeps the lines it holds and says so; bytes after the
// closing "QZB" are left out, unread beyond a clock file's length, with a word that saving writes
// the file without them. A file that cannot be read, is no regular file or does not start with a
// whole header is refused with a message: the lines, their name, version and modified state and
// the model stay as they were, so no emptied table is ever left under the name of the file the
// lines came from. `print`, where given: a fingerprint of the file's bytes as they were read, where
// it was read whole (platform::FingerprintOfRead).
ClkLoadResult LoadClkFile(model::Env& env, ClockState& state, const std::string& path, const Moment& now,
                          std::optional<uint64_t>* print = nullptr);

// Frees all 100 lines; their times and dates stay. Then the window's AfterClear hook.
void ClearClkLines(ClockState& state);

// The clock-file name of a project: its file name without folder and extension, then ".clk";
// nullopt for an empty project path.
std::optional<std::string> DerivedClkFileName(const std::string& projectFile);
// After a project file was read or a new table started: the name derived from it becomes
// ClkFileName (unchanged for nullopt, when there is no project file). It takes no memory, so
// that it cannot fail once the project is read.
void AdoptDerivedClkFileName(ClockState& state, std::optional<std::string> name) noexcept;
// New: an empty table named after the project, version 2, not modified.
void NewClkLines(ClockState& state, const std::string& projectFile);

// Save must ask for a name: there is none, or it was derived and never saved to.
bool SaveNeedsDialog(const ClockState& state);
// Where the Save As dialog starts: beside the project file for a derived name.
std::string SaveAsInitialPath(const ClockState& state, const std::string& projectFile);

}  // namespace clk
