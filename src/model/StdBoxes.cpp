/*
 * Builds and shows the program's message boxes: each box goes through MsgBox or MsgBoxUtf8, which
 * hand it to env.ui or, with no UI attached, return the platform's default answer. Message-table
 * texts pass through InUtf8 before being joined with file names and system reasons, which go in as
 * they are, so one UTF-8 box holds both. The memory-shortage reports are noexcept: if building the
 * box throws bad_alloc, they fall back to a fixed line written straight to standard error and a
 * beep. ReasonOf turns a platform read or write result into the reason line these boxes show.
 */
#include "model/StdBoxes.h"

#include <sys/uio.h>
#include <unistd.h>

#include <cmath>
#include <new>

#include "messages/MessageIds.h"
#include "model/Messages.h"
#include "model/ValueText.h"

namespace model {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

Answer MsgBox(Env& env, const std::string& text, Buttons buttons, Icon icon, int defaultButton,
              std::optional<std::string> title) {
  platform::Box box{text, buttons, icon, defaultButton, std::move(title)};
  // Without a UI no box appears; the platform's default answer for the box is returned, so callers
  // still get an Answer.
  if (!env.ui) return platform::DefaultAnswer(box);
  return env.ui->MsgBox(box);
}

Answer MsgBoxUtf8(Env& env, const std::string& utf8, Buttons buttons, Icon icon, int defaultButton,
                  std::optional<std::string> title) {
  // The trailing flag marks the text as UTF-8, so message-table text must be converted with InUtf8
  // first, as the Ask and Show functions below do.
  platform::Box box{utf8, buttons, icon, defaultButton, std::move(title), true};
  if (!env.ui) return platform::DefaultAnswer(box);
  return env.ui->MsgBox(box);
}

Answer AskDataLost(Env& env) {
  // Yes/No with the second button as default.
  return MsgBox(env, GetMsg(env, msg::DataWillBeLost) + kBoxBreak + GetMsg(env, msg::Continue), Buttons::YesNo,
                Icon::Exclamation, 2, kTitleSystems);
}

Answer AskSaveChanged(Env& env, const std::string& fileName) {
  // Only the message parts are converted; the file name goes in as it is, and the first button is
  // the default.
  return MsgBoxUtf8(env,
                    InUtf8(env, GetMsg(env, msg::File) + " ") + fileName +
                        InUtf8(env, " " + GetMsg(env, msg::IsChanged) + kBoxBreak + GetMsg(env, msg::SaveNow)),
                    Buttons::YesNoCancel, Icon::Question, 1, kTitleSystem);
}

Answer AskSaveReadOnly(Env& env, const std::string& fileName, msg::Id reason) {
  return MsgBoxUtf8(
      env,
      InUtf8(env, GetMsg(env, msg::FileNotSaved) + kBoxBreak) + fileName +
          InUtf8(env, kBoxBreak + GetMsg(env, reason) + kBoxBreak + GetMsg(env, msg::SaveItUnderAnotherName)),
      Buttons::YesNo, Icon::Exclamation, 1, kTitleSystems);
}

void ShowWrongVersion(Env& env, const std::string& path) { ShowFileProblem(env, msg::WrongVersion, path); }
void ShowOldVersion(Env& env, const std::string& path) {
  ShowFileProblem(env, msg::OldVersionUseV232OrV215ForConversion, path);
}

Answer ShowConversionNotice(Env& env) {
  return MsgBox(env,
                GetMsg(env, msg::FileIsFromAnEarlierTrameloVersion) + kBoxBreak +
                    GetMsg(env, msg::TheFileWillNoLongerBeUsableByEarlierVersions),
                Buttons::OKCancel, Icon::Exclamation, 1, kTitleSystems);
}

void ShowNoProjectFile(Env& env, const std::string& path) { ShowFileProblem(env, msg::NoTrameloFile, path); }
void ShowEnterName(Env& env) {
  MsgBox(env, GetMsg(env, msg::EnterAName), Buttons::OK, Icon::Critical, 1, kTitleSystems);
}

void ShowFileProblem(Env& env, msg::Id what, const std::string& path, const std::string& reason, Icon icon) {
  // Paths and the system's reasons are the desktop's UTF-8: the box shows them whole.
  std::string text = InUtf8(env, GetMsg(env, what) + kBoxBreak) + path;
  if (!reason.empty()) text += kBoxBreak + reason;
  MsgBoxUtf8(env, text, platform::Buttons::OK, icon, 1, kTitleSystems);
}

namespace {

// What says that memory ran out where a box could not: nothing here allocates.
void TellWithoutMemory(Env& env, const std::string& path) noexcept {
  // A static array plus pointers to the path's own bytes, so the report needs no allocation.
  static constexpr char kLine[] = "Not enough memory for the file, nor for the box that says so: ";
  iovec line[] = {{const_cast<char*>(kLine), sizeof kLine - 1},
                  {const_cast<char*>(path.data()), path.size()},
                  {const_cast<char*>("\n"), 1}};
  (void)!writev(STDERR_FILENO, line, 3);
  // The beep is still tried, but a bad_alloc from it is swallowed to keep the noexcept promise.
  try {
    if (env.ui) env.ui->Beep();
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace

void ShowNotEnoughMemoryFor(Env& env, msg::Id what, const std::string& path, const char* reason) noexcept {
  try {
    ShowFileProblem(env, what, path, reason);
  } catch (const std::bad_alloc&) {
    TellWithoutMemory(env, path);
  }
}

void ShowNotEnoughMemoryToSave(Env& env, const std::string& path, bool reached) noexcept {
  try {
    // With `reached` true no reason line is added; otherwise the box also says the file was left
    // as it was.
    ShowFileProblem(env, msg::ThereIsNotEnoughMemoryToSaveTheFile, path,
                    reached ? std::string() : InUtf8(env, GetMsg(env, msg::TheFileWasLeftAsItWas)));
  } catch (const std::bad_alloc&) {
    TellWithoutMemory(env, path);
  }
}

void ShowNotEnoughMemoryToOpen(Env& env, const std::string& path) noexcept {
  ShowNotEnoughMemoryFor(env, msg::ThereIsNotEnoughMemoryToOpenTheFile, path);
}

std::string ReasonOf(const Env& env, const platform::ReadResult& read) {
  // Checked in order: not a regular file, too large, then the system's own error text.
  if (read.notRegular) return InUtf8(env, GetMsg(env, msg::ItIsAFolderADeviceOrAPipe));
  if (read.tooLarge) return InUtf8(env, GetMsg(env, msg::ItIsLargerThanAFileOfItsKind));
  return read.error;
}

std::string ReasonOf(const Env& env, const platform::WriteResult& written) {
  if (written.notRegular) return InUtf8(env, GetMsg(env, msg::ItIsAFolderADeviceOrAPipe));
  if (written.readOnly) return InUtf8(env, GetMsg(env, msg::TheFileIsReadOnly));
  // The system error is the base reason; a held file or a lack of room replaces it.
  std::string reason = written.error;
  if (written.held) {
    reason = InUtf8(env, GetMsg(env, msg::AnotherProgramIsWritingTheFile));
  } else if (written.roomNeeded) {
    // In megabytes of a tenth, the need rounded up and the room down, as `df -H` shows the room.
    auto mb = [&](double tenths) { return FormatNumber(tenths / 10, 1, DecimalSeparator(env)); };
    // Sizes arrive in bytes and dividing by 1e5 gives tenths of a megabyte: 12,340,000 needed
    // gives 123.4, ceil 124, shown "12.4"; 9,990,000 free gives 99.9, floor 99, shown "9.9", each
    // with the user's decimal separator.
    reason = InUtf8(
        env, FillIn(GetMsg(env, msg::NotRoomEnoughOnItsDisk),
                    {mb(std::ceil(double(written.roomNeeded) / 1e5)), mb(std::floor(double(written.roomFree) / 1e5))}));
  }
  // A kept file gets the reason plus the note that it was left as it was.
  if (written.kept) return reason + InUtf8(env, kBoxBreak + GetMsg(env, msg::TheFileWasLeftAsItWas));
  // A damaged file reports the raw system error rather than the held or room reason, followed by
  // the damage note and written.keptCopy.
  if (written.damaged)
    return written.error +
           InUtf8(env, kBoxBreak + GetMsg(env, msg::TheFileIsDamagedByAFailedSave) + kBoxBreak +
                           GetMsg(env, msg::WhatItHeldBeforeIsKeptIn) + kBoxBreak) +
           written.keptCopy;
  return reason;
}

}  // namespace model
