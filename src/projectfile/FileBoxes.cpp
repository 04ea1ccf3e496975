#include "projectfile/FileBoxes.h"

#include "model/Messages.h"
#include "model/StdBoxes.h"

namespace projectfile {

std::string NotKeptLine(const std::string& table, int first, int last) {
  std::string line = model::kBoxBreak + table + " " + std::to_string(first);
  if (last > first) line += " - " + std::to_string(last);
  return line;
}

bool NamedInUse(std::string_view name) { return name.find_first_not_of(std::string_view(" \0", 2)) != name.npos; }

void ShowFileProblem(model::Env& env, msg::Id what, const std::string& path, const std::string& reason) {
  // Paths and the system's reasons are the desktop's UTF-8: the box shows them whole.
  std::string text = model::InUtf8(env, model::GetMsg(env, what) + model::kBoxBreak) + path;
  if (!reason.empty()) text += model::kBoxBreak + reason;
  model::MsgBoxUtf8(env, text, platform::Buttons::OK, platform::Icon::Critical, 1, model::kTitleSystems);
}

std::string ReasonOf(const model::Env& env, const platform::ReadResult& read) {
  if (read.notRegular) return model::InUtf8(env, model::GetMsg(env, msg::ItIsAFolderADeviceOrAPipe));
  if (read.tooLarge) return model::InUtf8(env, model::GetMsg(env, msg::ItIsLargerThanAFileOfItsKind));
  return read.error;
}

std::string ReasonOf(const model::Env& env, const platform::WriteResult& written) {
  if (written.notRegular) return model::InUtf8(env, model::GetMsg(env, msg::ItIsAFolderADeviceOrAPipe));
  if (written.readOnly) return model::InUtf8(env, model::GetMsg(env, msg::TheFileIsReadOnly));
  if (written.kept)
    return written.error + model::InUtf8(env, model::kBoxBreak + model::GetMsg(env, msg::TheFileWasLeftAsItWas));
  return written.error;
}

}  // namespace projectfile
