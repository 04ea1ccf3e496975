/*
 * Computes the main window's layout and texts as free functions with no shared state: the cover
 * picture scaled and centred, the tree filling the space between the bars, the caption, version
 * and About texts, the build-stage warning, the start dialog's buttons and the command-line path.
 */
#include "app/MainScreen.h"

#include "messages/MessageIds.h"
#include "model/Messages.h"

namespace app {

CoverLayout VoorbladLayout(double clientWidth, double clientHeight, double toolbarHeight, double statusHeight) {
  CoverLayout out;
  double h = (clientHeight - statusHeight - toolbarHeight) * 0.9;
  double w = clientWidth * 0.9;
  const double ratio = kCoverWidth / kCoverHeight;
  double pw, ph;
  // Fits the tighter side at the cover's ratio: with 9000 by 3000 free, 3000 times about 1.84 is
  // 5530, under 9000, so the height wins at 3000 and the width becomes 5530.
  if (h * ratio > w) {
    pw = w;
    ph = w / ratio;
  } else {
    ph = h;
    pw = h * ratio;
  }
  // Never larger than the natural size: any overshoot sets both sides back to 6000 by 3255.
  if (ph > kCoverHeight || pw > kCoverWidth) {
    ph = kCoverHeight;
    pw = kCoverWidth;
  }
  if (pw >= 0) out.width = pw;
  if (ph >= 0) out.height = ph;
  // Centred in the whole client area, the bars included.
  out.top = clientHeight / 2 - ph / 2;
  out.left = clientWidth / 2 - pw / 2;
  out.tree.top = toolbarHeight;
  out.tree.height = clientHeight - toolbarHeight - statusHeight;
  out.treeHeightSet = out.tree.height >= 0;
  out.tree.left = 0;
  out.tree.width = clientWidth;
  return out;
}

std::string MainCaption(const std::string& projectFile) { return "VANTORIX Domotics - " + projectFile; }

std::string VersionText(const model::Env& env, const model::ProgramVersion& v) {
  return model::GetMsg(env, msg::Version) + " " + model::VersionNumberText(v);
}

std::string AboutText(const model::Env& env, const model::ProgramVersion& v) {
  return model::GetMsg(env, msg::VantorixDomoticSystems) + "\n" + model::GetMsg(env, msg::TrameloVersion) +
         model::VersionNumberText(v);
}

std::optional<std::string> BuildStageWarning(const model::ProgramVersion& v) {
  switch (model::StageOf(v)) {
    case model::BuildStage::Alpha: return "<SAVE> NOT AVAILABLE IN ALFA VERSION";
    case model::BuildStage::Beta: return "ATTENTION THIS IS A BETA VERSION";
    case model::BuildStage::Release: break;
  }
  return std::nullopt;
}

SelectActLayout LayOutSelectAct(int visibleButtons) {
  SelectActLayout out;
  double top = 1200;
  // Buttons start at 1200 and step 600; three buttons sit at 1200, 1800 and 2400, leaving top at
  // 3000, the frame 3150 and the dialog 3725.
  for (int i = 0; i < visibleButtons; ++i, top += 600) out.buttonTops.push_back(top);
  out.frameHeight = top + 150;
  out.dialogHeight = top + 725;
  return out;
}

std::string CommandLinePath(const std::vector<std::string>& args) {
  std::string path;
  for (const std::string& a : args) {
    if (!path.empty()) path += ' ';
    path += a;
  }
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
  return path;
}

}  // namespace app
