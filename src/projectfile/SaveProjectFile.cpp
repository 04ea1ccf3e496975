#include "messages/MessageIds.h"
#include "model/Messages.h"
#include "model/StdBoxes.h"
#include "platform/AtomicFile.h"
#include "projectfile/FileBoxes.h"
#include "projectfile/FormatV73.h"
#include "projectfile/ProjectFile.h"

namespace projectfile {

using model::Env;
using model::Project;

namespace {

// A touch screen needs a record in the file; the first one is created on saving, for the first
// PALVEN or ORVEX screen by bus address. A TV interface gets none here.
void CreateFirstPalvenRecord(Env& env, const SaveOptions& options) {
  Project& prj = env.prj;
  if (prj.PalvenCount != 0) return;
  for (int a = 0; a <= prj.Limits.MaxModuleAddr && a < int(prj.Modules.size()); ++a) {
    const int16_t type = prj.Modules[a].Type;
    if (type != model::itype::Palven && type != model::itype::Orvex) continue;
    prj.PalvenCount = 1;
    prj.PalvenMap[a] = 1;
    prj.Palvens.assign(2, model::PalvenRecord{});
    if (options.syncPalvenRecord) options.syncPalvenRecord(env, prj.Palvens[1], true);
    return;
  }
}

}  // namespace

bool SaveProjectFile(Env& env, const std::string& path, const SaveOptions& options) {
  if (options.stage == model::BuildStage::Alpha) {
    model::MsgBox(env, "NOT AVAILABLE IN ALFA VERSION");
    return false;
  }
  if (options.stage == model::BuildStage::Beta) {
    model::MsgBox(env, "ATTENTION THIS IS A BETA VERSION");
    return false;
  }
  if (env.prj.FileVersion != kCurrentVersion &&
      model::MsgBox(env,
                    model::GetMsg(env, msg::FileIsFromAnEarlierTramelo) + model::kBoxBreak +
                        model::GetMsg(env, msg::TheFileWillNoLongerBeUsable),
                    platform::Buttons::OKCancel, platform::Icon::Exclamation, 2,
                    model::kTitleSystems) == platform::Answer::Cancel)
    return false;

  CreateFirstPalvenRecord(env, options);
  platform::WriteResult written = platform::WriteFileAtomic(path, EncodeProjectV73(env.prj));
  if (!written.ok) {
    ShowFileProblem(env, msg::FileNotSaved, path, written.error);
    return false;
  }
  env.prj.FileVersion = kCurrentVersion;
  env.prj.ProjectFile = path;
  return true;
}

}  // namespace projectfile
