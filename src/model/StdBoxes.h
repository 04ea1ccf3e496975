#pragma once
// The standard message boxes of the file commands, the save question and the editors.
#include <optional>
#include <string>

#include "messages/MessageIds.h"
#include "model/Env.h"
#include "platform/AtomicFile.h"

namespace model {

inline constexpr const char* kTitleSystems = "VANTORIX Domotic systems";
inline constexpr const char* kTitleSystem = "VANTORIX Domotic system";
// Line break inside the texts of the standard boxes.
inline constexpr const char* kBoxBreak = "\n\r";

// Shows a box through the environment's Ui; with no Ui (a batch run) it answers the default button.
platform::Answer MsgBox(Env& env, const std::string& text, platform::Buttons buttons = platform::Buttons::OK,
                        platform::Icon icon = platform::Icon::None, int defaultButton = 1,
                        std::optional<std::string> title = std::nullopt);

// A box that names a file of the desktop or gives the system's reason for a failure: its text
// and title in UTF-8 (see platform::Box), so that the name shows whole whatever letters the
// code page holds. The program's own texts go into it through InUtf8 (Messages.h).
platform::Answer MsgBoxUtf8(Env& env, const std::string& utf8, platform::Buttons buttons = platform::Buttons::OK,
                            platform::Icon icon = platform::Icon::None, int defaultButton = 1,
                            std::optional<std::string> title = std::nullopt);

platform::Answer AskDataLost(Env& env);
// `fileName`: the path of the project file, or in the clock program of the clock file, in UTF-8.
platform::Answer AskSaveChanged(Env& env, const std::string& fileName);
// A save of `fileName` (UTF-8), a file the user may not write (platform::IsReadOnlyFile): says
// that it was not saved, and why (`reason`: it is read-only, or was opened so), and asks whether
// to save it under another name.
platform::Answer AskSaveReadOnly(Env& env, const std::string& fileName, msg::Id reason = msg::TheFileIsReadOnly);
// The refusals of a project file: the text, then the path (UTF-8) of the file refused.
void ShowWrongVersion(Env& env, const std::string& path);
void ShowOldVersion(Env& env, const std::string& path);
// OK or Cancel: Cancel lets the caller abort the open.
platform::Answer ShowConversionNotice(Env& env);
void ShowNoProjectFile(Env& env, const std::string& path);

// A file that was not read or written: message `what`, then the path, then the reason when there
// is one; critical icon unless another is given.
void ShowFileProblem(Env& env, msg::Id what, const std::string& path, const std::string& reason = {},
                     platform::Icon icon = platform::Icon::Critical);
// Memory that ran out, told where it may still be out: the box that says it is made of memory
// too, and where that runs out, the system's bell and a line on the standard error tell it, which
// take none; the caller goes on either way.
// A save of `path` (UTF-8): says so below the path, and that the file was left as it was unless
// `reached` (the write had reached it).
void ShowNotEnoughMemoryToSave(Env& env, const std::string& path, bool reached) noexcept;
// An open of `path` (UTF-8), before the file was taken.
void ShowNotEnoughMemoryToOpen(Env& env, const std::string& path) noexcept;
// The box `what` below which the path and `reason` (UTF-8) stand, as ShowFileProblem's.
void ShowNotEnoughMemoryFor(Env& env, msg::Id what, const std::string& path, const char* reason = "") noexcept;
// The reason such a box gives below the path, in UTF-8: ours for a folder, device or pipe, for a
// file too large to read and for one the user may not write, else the system's, with the line
// that the file was left as it was where a save left it so.
std::string ReasonOf(const Env& env, const platform::ReadResult& read);
std::string ReasonOf(const Env& env, const platform::WriteResult& written);
void ShowEnterName(Env& env);

}  // namespace model
