#include "model/StdBoxes.h"

#include "model/Messages.h"

namespace model {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

Answer MsgBox(Env& env, const std::string& text, Buttons buttons, Icon icon, int defaultButton,
              std::optional<std::string> title) {
  platform::Box box{text, buttons, icon, defaultButton, std::move(title)};
  if (!env.ui) return platform::DefaultAnswer(box);
  return env.ui->MsgBox(box);
}

Answer MsgBoxUtf8(Env& env, const std::string& utf8, Buttons buttons, Icon icon, int defaultButton,
                  std::optional<std::string> title) {
  platform::Box box{utf8, buttons, icon, defaultButton, std::move(title), true};
  if (!env.ui) return platform::DefaultAnswer(box);
  return env.ui->MsgBox(box);
}

Answer AskDataLost(Env& env) {
  return MsgBox(env, GetMsg(env, 901) + kBoxBreak + GetMsg(env, 902), Buttons::YesNo, Icon::Exclamation, 2,
                kTitleSystems);
}

Answer AskSaveChanged(Env& env, const std::string& fileName) {
  return MsgBoxUtf8(env,
                    InUtf8(env, GetMsg(env, 600) + " ") + fileName +
                        InUtf8(env, " " + GetMsg(env, 907) + kBoxBreak + GetMsg(env, 908)),
                    Buttons::YesNoCancel, Icon::Question, 1, kTitleSystem);
}

void ShowWrongVersion(Env& env) { MsgBox(env, GetMsg(env, 937), Buttons::OK, Icon::Critical, 1, kTitleSystems); }
void ShowOldVersion(Env& env) { MsgBox(env, GetMsg(env, 903), Buttons::OK, Icon::Critical, 1, kTitleSystems); }

Answer ShowConversionNotice(Env& env) {
  return MsgBox(env, GetMsg(env, 957) + kBoxBreak + GetMsg(env, 958), Buttons::OKCancel, Icon::Exclamation, 1,
                kTitleSystems);
}

void ShowNoProjectFile(Env& env) { MsgBox(env, GetMsg(env, 904), Buttons::OK, Icon::Critical, 1, kTitleSystems); }
void ShowEnterName(Env& env) { MsgBox(env, GetMsg(env, 906), Buttons::OK, Icon::Critical, 1, kTitleSystems); }

}  // namespace model
