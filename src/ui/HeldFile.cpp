#include "ui/HeldFile.h"

#include <new>

#include "messages/MessageIds.h"
#include "model/Messages.h"
#include "model/StdBoxes.h"
#include "platform/AtomicFile.h"
#include "ui/InterruptedSaves.h"

namespace ui {
namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

std::string Line(const model::Env& env, msg::Id id) { return model::InUtf8(env, model::GetMsg(env, id)); }

std::string HolderText(const platform::LockHolder& h) {
  auto shown = [](const std::string& s) { return s.empty() ? std::string("?") : s; };
  return shown(h.user) + "@" + shown(h.host) + ", PID " + shown(h.process);
}

// Whether a lock is the one of the file `path` names.
bool LocksFile(const std::shared_ptr<platform::FileLock>& lock, const std::string& path) {
  return lock && lock->Path() == platform::LockPathOf(path);
}

// The box of a file another program has open: the file, who has it open, and the question; for a
// lock another host holds by its name only, its lock file too.
Answer AskAboutHolder(model::Env& env, const std::string& path, const platform::LockHolder& holder, msg::Id question,
                      int defaultButton, const std::string& lockFile = {}) {
  std::string text = Line(env, msg::TheFileIsOpenInAnotherProgram) + model::kBoxBreak + path + model::kBoxBreak +
                     model::FillIn(Line(env, msg::ItWasOpenedBy), HolderText(holder)) + model::kBoxBreak;
  if (!lockFile.empty())
    text += model::FillIn(Line(env, msg::ItsLockFileNamesAnotherComputer), lockFile) + model::kBoxBreak;
  text += Line(env, question);
  return model::MsgBoxUtf8(env, text, Buttons::YesNoCancel, Icon::Exclamation, defaultButton, model::kTitleSystems);
}

// As AskAboutHolder, for the lock `lock` found of the file `path`: a lock of another host that no
// program here holds is offered to be taken over (`takeOverQuestion`), as a stale one may be its
// computer's that ended without closing the file. Yes to it takes it over: `lock` is then the lock
// taken, or whatever holds the file now, asked about in turn; one whose lock file cannot be removed
// says why, and the question comes again.
Answer AskAboutLock(model::Env& env, const std::string& path, platform::LockTry& lock, msg::Id question,
                    msg::Id takeOverQuestion, int defaultButton) {
  while (lock.heldBy) {
    if (!lock.byNameOnly) return AskAboutHolder(env, path, *lock.heldBy, question, defaultButton);
    const std::string lockFile = platform::LockPathOf(path);
    const Answer a = AskAboutHolder(env, path, *lock.heldBy, takeOverQuestion, defaultButton, lockFile);
    if (a != Answer::Yes) return a;
    std::string error;
    platform::LockTry now = platform::TakeOverLock(path, *lock.heldBy, error);
    if (!error.empty())
      model::ShowFileProblem(env, msg::ItsLockCouldNotBeTakenOver, lockFile, error, Icon::Exclamation);
    else lock = std::move(now);
  }
  return Answer::Yes;
}

}  // namespace

std::optional<HeldFile> ClaimToOpen(model::Env& env, const std::string& path, const HeldFile& current) {
  TellInterruptedSavesOf(env, path);
  HeldFile held;
  held.path = path;
  // Noted before the read: a change made while it is read then shows at the save.
  held.identity = platform::IdentityOf(path);
  if (LocksFile(current.lock, path)) {
    held.lock = current.lock;
    held.readOnly = current.readOnly;
    return held;
  }
  platform::LockTry lock = platform::TakeLock(path);
  held.lock = lock.lock;
  if (!lock.heldBy) return held;
  switch (AskAboutLock(env, path, lock, msg::OpenItAllTheSameReadOnlyOrNot, msg::TakeOverItsLockAndOpenItReadOnlyOrNot,
                       2)) {
    case Answer::Yes: held.lock = lock.lock; return held;
    case Answer::No: held.readOnly = true; return held;
    default: return std::nullopt;
  }
}

std::string ReadOnlyInTitle(const model::Env& env, const HeldFile& held, const std::string& path) {
  if (!held.readOnly || path.empty() || held.path != path) return {};
  return " " + model::GetMsg(env, msg::OpenedReadOnlyInTitle);
}

SaveWay AskIfChangedOnDisk(model::Env& env, const HeldFile& held) {
  if (held.path.empty()) return SaveWay::Write;
  const platform::FileIdentity now = platform::IdentityOf(held.path);
  bool changed = platform::ChangedSince(held.identity, now);
  // A write of the same length may leave a file's time as it was on such a disk: the bytes tell.
  if (!changed && held.print && platform::MayKeepItsTime(held.identity)) {
    const std::optional<uint64_t> print = platform::FingerprintOf(held.path, now);
    changed = print && *print != *held.print;
  }
  if (!changed) return SaveWay::Write;
  const msg::Id what = now.state == platform::FileIdentity::State::Missing ? msg::TheFileHasBeenRemovedFromDisk
                                                                           : msg::TheFileHasChangedOnDisk;
  const std::string text = Line(env, what) + model::kBoxBreak + held.path + model::kBoxBreak +
                           Line(env, msg::OverwriteItSaveAsOrDoNotSave);
  switch (model::MsgBoxUtf8(env, text, Buttons::YesNoCancel, Icon::Exclamation, 3, model::kTitleSystems)) {
    case Answer::Yes: return SaveWay::Write;
    case Answer::No: return SaveWay::SaveAs;
    default: return SaveWay::Cancel;
  }
}

SaveClaim ClaimToSave(model::Env& env, const std::string& path, const HeldFile& current) {
  if (LocksFile(current.lock, path)) return {SaveWay::Write, current.lock};
  platform::LockTry lock = platform::TakeLock(path);
  if (!lock.heldBy) return {SaveWay::Write, lock.lock};
  switch (AskAboutLock(env, path, lock, msg::OverwriteItSaveAsOrDoNotSave,
                       msg::TakeOverItsLockAndOverwriteItSaveAsOrNot, 3)) {
    case Answer::Yes: return {SaveWay::Write, lock.lock};
    case Answer::No: return {SaveWay::SaveAs, nullptr};
    default: return {SaveWay::Cancel, nullptr};
  }
}

void HoldSaved(HeldFile& held, std::string path, std::shared_ptr<platform::FileLock> claimed,
               std::optional<uint64_t> print) {
  held.path.swap(path);
  // The lock of a file held before that is not this one goes at once: that file is no longer
  // open here, whatever memory the lock of this one takes.
  if (claimed) held.lock = std::move(claimed);
  else if (path != held.path) held.lock.reset();
  held.readOnly = false;
  // Noted without memory, before its lock, which may take memory: a lock that cannot be had then
  // leaves the file noted all the same, so that another's change is asked about at the next save.
  held.identity = platform::IdentityOf(held.path);
  held.print = print;
  try {
    if (!LocksFile(held.lock, held.path)) held.lock = platform::TakeLock(held.path).lock;
  } catch (const std::bad_alloc&) {  // held without a lock of its own
  }
}

void HoldAfterFailedSave(HeldFile& held, std::optional<uint64_t> print) {
  if (held.path.empty()) return;
  held.identity = platform::IdentityOf(held.path);
  held.print = print;
}

}  // namespace ui
