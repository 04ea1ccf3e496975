#pragma once
// The file a program has open, as both programs keep it (the configuration program its project
// file, the clock program its clock file), so that no other program's work on it is lost: its
// identity as it was read or last written, the lock that tells other programs it is open here,
// and whether it was opened read-only. An open of a file another program has open asks first;
// a save over a file that changed or went since asks first.
#include <memory>
#include <optional>
#include <string>

#include "model/Env.h"
#include "platform/FileLock.h"

namespace ui {

struct HeldFile {
  std::string path;  // the file as last read or written; empty: none
  platform::FileIdentity identity;
  std::shared_ptr<platform::FileLock> lock;  // none where the folder holds no lock file
  bool readOnly = false;                     // opened read-only: Save asks for another name
};

// Before `path` is read: its identity noted and its lock taken, or, when another program holds
// the lock, the question whether to open it all the same, read-only, or not (nullopt). The
// lock `current` holds for the same file serves again. The caller holds the result once the
// file was read.
std::optional<HeldFile> ClaimToOpen(model::Env& env, const std::string& path, const HeldFile& current);

enum class SaveWay { Write, SaveAs, Cancel };
// Before the file `held` names is written again: Write, or, when it changed or went since it
// was read or last written, the question whether to overwrite it, save under another name or
// not save (the default).
SaveWay AskIfChangedOnDisk(model::Env& env, const HeldFile& held);

// After `path` was written: `held` is that file as it is now, writable, its lock taken when it
// is another file than the one held.
void HoldSaved(HeldFile& held, const std::string& path);

// At a program's start, before any file is read: what each save in place that was killed left
// neither old nor new is put back (platform::PutBackInterruptedSaves), and each is named in a box,
// with where the copy is kept when it could not be put back.
void PutBackInterruptedSaves(model::Env& env);

}  // namespace ui
