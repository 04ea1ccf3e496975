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

namespace ui {

struct HeldFile {
  std::string path;  // the file as last read or written; empty: none
  platform::FileIdentity identity;
  // A fingerprint of the bytes read or last written, as the program had them in memory (the
  // reader's, the write's): a change that leaves the identity as it was (the same length, on a
  // disk that keeps its times to the second) shows in it.
  std::optional<uint64_t> print;
  std::shared_ptr<platform::FileLock> lock;  // none where the folder holds no lock file
  bool readOnly = false;                     // opened read-only: Save asks for another name
};

// Before `path` is read: the saves in place of it that did not end named (InterruptedSaves.h),
// its identity noted and its lock taken, or, when another program holds the lock, the question
// whether to open it all the same, read-only, or not (nullopt). The lock `current` holds for the
// same file serves again. The caller holds the result once the file was read, with the
// fingerprint of the bytes it read (`print`).
std::optional<HeldFile> ClaimToOpen(model::Env& env, const std::string& path, const HeldFile& current);

enum class SaveWay { Write, SaveAs, Cancel };
// What a window that shows the file `path` in its title adds to it: a blank and the word that
// it was opened read-only (in the code page) where `held` opened that file so; else nothing.
std::string ReadOnlyInTitle(const model::Env& env, const HeldFile& held, const std::string& path);

// Before the file `held` names is written again: Write, or, when it changed or went since it
// was read or last written, the question whether to overwrite it, save under another name or not
// save (the default). Its identity tells; its bytes are read only where the identity shows no
// change on a disk that may keep a file's time through a write (FileLock.h, MayKeepItsTime).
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

// After `path` was written with the bytes of fingerprint `print` (what the write said): `held` is
// that file as it is now, writable, its lock `claimed` (or taken now) when it is another file than
// the one held. The file is not read. `path` comes made, so that nothing but the lock takes memory
// once the file is written.
void HoldSaved(HeldFile& held, std::string path, std::shared_ptr<platform::FileLock> claimed,
               std::optional<uint64_t> print);
// After a write of the file `held` names failed once it had reached the file (written in place,
// then put back or left damaged): the file as that write left it, holding the bytes of `print`
// where the write knows them, so that the program's own write never counts as another's change
// at the next save. A save that failed before it reached the file (refused, cancelled, a second
// save in place waiting in vain) leaves `held` as it was: what stands there now may be another
// program's.
void HoldAfterFailedSave(HeldFile& held, std::optional<uint64_t> print);

}  // namespace ui
