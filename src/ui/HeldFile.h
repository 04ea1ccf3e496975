#pragma once
// The file a program has open, as both programs keep it (the configuration program its project
// file, the clock program its clock file), so that no other program's work on it is lost: its
// identity as it was read or last written, the lock that tells other programs it is open here,
// and whether it was opened read-only. An open of a file another program has open asks first;
// a save over a file that changed or went since asks first.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/Env.h"
#include "platform/FileLock.h"
#include "platform/KeptCopies.h"

namespace ui {

struct HeldFile {
  std::string path;  // the file as last read or written; empty: none
  platform::FileIdentity identity;
  // A fingerprint of the bytes read or last written, where they could be read: a change that
  // leaves the identity as it was (the same length, on a disk that keeps no time of change)
  // shows in it, and a write that left the bytes as they were (a failed one put back) does not.
  std::optional<uint64_t> print;
  std::shared_ptr<platform::FileLock> lock;  // none where the folder holds no lock file
  bool readOnly = false;                     // opened read-only: Save asks for another name
};

// Before `path` is read: its identity noted and its lock taken, or, when another program holds
// the lock, the question whether to open it all the same, read-only, or not (nullopt). The
// lock `current` holds for the same file serves again. The caller holds the result once the
// file was read.
std::optional<HeldFile> ClaimToOpen(model::Env& env, const std::string& path, const HeldFile& current);

enum class SaveWay { Write, SaveAs, Cancel };
// What a window that shows the file `path` in its title adds to it: a blank and the word that
// it was opened read-only (in the code page) where `held` opened that file so; else nothing.
std::string ReadOnlyInTitle(const model::Env& env, const HeldFile& held, const std::string& path);

// Before the file `held` names is written again: Write, or, when it changed or went since it
// was read or last written (its bytes differ from those, where both are known; else its
// identity), the question whether to overwrite it, save under another name or not save (the
// default).
SaveWay AskIfChangedOnDisk(model::Env& env, const HeldFile& held);

// Before a file that `current` does not hold is written under the name `path` (Save As, or a
// Save to a name never opened): Write with its lock taken, where the folder holds one; or, when
// another program holds it, the question whether to overwrite it all the same, save under
// another name or not save (the default), as an open asks.
struct SaveClaim {
  SaveWay way = SaveWay::Write;
  std::shared_ptr<platform::FileLock> lock;  // for HoldSaved
};
SaveClaim ClaimToSave(model::Env& env, const std::string& path, const HeldFile& current);

// After `path` was written: `held` is that file as it is now, writable, its lock `claimed` (or
// taken now) when it is another file than the one held. `path` comes made, so that nothing but
// the lock and the bytes' note takes memory once the file is written.
void HoldSaved(HeldFile& held, std::string path, std::shared_ptr<platform::FileLock> claimed = nullptr);
// After a write of the file `held` names failed once it had reached the file (written in place,
// then put back or left damaged): the file as that write left it, so that the program's own write
// never counts as another's change at the next save. A save that failed before it reached the
// file (refused, cancelled, a second save in place waiting in vain) leaves `held` as it was: what
// stands there now may be another program's.
void HoldAfterFailedSave(HeldFile& held);

// At a program's start, once the settings are read, what platform::PutBackInterruptedSaves found
// before any file was read (the settings too): each file named in a box, put back; not put back,
// with the reason; or left as it is, written since, gone, or of a copy that cannot tell. The box
// names where what the file held is kept when it is not put back, a copy that cannot be read, and
// what in the copies' folder was left alone. A copy handed to the user has the name its box gives
// before the box is shown, and gives up its own only once that box is answered
// (platform::HandOverKeptCopy), not where the program's end closed it unread; one that could not
// be given a name is named where it stays, with the reason, and the next start names it again.
void TellInterruptedSaves(model::Env& env, const std::vector<platform::InterruptedSave>& found);

}  // namespace ui
