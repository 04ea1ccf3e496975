#include "ui/HeldFile.h"

#include "messages/MessageIds.h"
#include "model/Messages.h"
#include "model/StdBoxes.h"
#include "platform/AtomicFile.h"
#include "platform/KeptCopies.h"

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

}  // namespace

std::optional<HeldFile> ClaimToOpen(model::Env& env, const std::string& path, const HeldFile& current) {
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
  const std::string text = Line(env, msg::TheFileIsOpenInAnotherProgram) + model::kBoxBreak + path + model::kBoxBreak +
                           model::FillIn(Line(env, msg::ItWasOpenedBy), HolderText(*lock.heldBy)) + model::kBoxBreak +
                           Line(env, msg::OpenItAllTheSameReadOnlyOrNot);
  switch (model::MsgBoxUtf8(env, text, Buttons::YesNoCancel, Icon::Exclamation, 2, model::kTitleSystems)) {
    case Answer::Yes: return held;
    case Answer::No: held.readOnly = true; return held;
    default: return std::nullopt;
  }
}

SaveWay AskIfChangedOnDisk(model::Env& env, const HeldFile& held) {
  const platform::FileIdentity now = platform::IdentityOf(held.path);
  if (held.path.empty() || !platform::ChangedSince(held.identity, now)) return SaveWay::Write;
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

void HoldSaved(HeldFile& held, const std::string& path) {
  if (!LocksFile(held.lock, path)) held.lock = platform::TakeLock(path).lock;
  held.path = path;
  held.identity = platform::IdentityOf(path);
  held.readOnly = false;
}

void PutBackInterruptedSaves(model::Env& env) {
  for (const platform::InterruptedSave& save : platform::PutBackInterruptedSaves()) {
    if (save.putBack) {
      model::MsgBoxUtf8(env, Line(env, msg::ASaveWasInterruptedAndPutBack) + model::kBoxBreak + save.file, Buttons::OK,
                        Icon::Information, 1, model::kTitleSystems);
      continue;
    }
    model::MsgBoxUtf8(env,
                      Line(env, msg::ASaveWasInterruptedAndNotPutBack) + model::kBoxBreak + save.file +
                          model::kBoxBreak + save.error + model::kBoxBreak + Line(env, msg::WhatItHeldBeforeIsKeptIn) +
                          model::kBoxBreak + save.copy,
                      Buttons::OK, Icon::Critical, 1, model::kTitleSystems);
  }
}

}  // namespace ui
