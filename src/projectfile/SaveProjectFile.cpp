#include <utility>

#include "messages/MessageIds.h"
#include "model/Messages.h"
#include "model/PresetStorage.h"
#include "model/StdBoxes.h"
#include "platform/AtomicFile.h"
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
  const int a = model::ScreenForFirstRecord(prj);
  if (a < 0) return;
  prj.PalvenCount = 1;
  prj.PalvenMap[size_t(a)] = 1;
  prj.Palvens.assign(2, model::PalvenRecord{});
  if (options.syncPalvenRecord) options.syncPalvenRecord(env, prj.Palvens[1], true);
}

// The file keeps the presets only beside a touch-screen record: a project that lost its last
// touch screen would drop them without a word. OK saves without them, Cancel saves nothing.
bool MaySaveWithoutPresets(Env& env) {
  if (model::PresetsAreSaved(env.prj) || !model::PresetsInUse(env.prj)) return true;
  const std::string text = model::GetMsg(env, msg::PresetsWillNotBeSavedWithoutATouchScreen);
  return model::MsgBox(env, text, platform::Buttons::OKCancel, platform::Icon::Exclamation, 2, model::kTitleSystems) ==
         platform::Answer::OK;
}

}  // namespace

std::optional<std::string> SaveProjectBytes(Env& env, const SaveOptions& options, std::string room) {
  if (options.stage == model::BuildStage::Alpha) {
    model::MsgBox(env, "NOT AVAILABLE IN ALFA VERSION");
    return std::nullopt;
  }
  if (options.stage == model::BuildStage::Beta) {
    model::MsgBox(env, "ATTENTION THIS IS A BETA VERSION");
    return std::nullopt;
  }
  if (env.prj.FileVersion != model::kCurrentFileVersion &&
      model::MsgBox(env,
                    model::GetMsg(env, msg::FileIsFromAnEarlierTrameloVersion) + model::kBoxBreak +
                        model::GetMsg(env, msg::TheFileWillNoLongerBeUsableByEarlierVersions),
                    platform::Buttons::OKCancel, platform::Icon::Exclamation, 2,
                    model::kTitleSystems) == platform::Answer::Cancel)
    return std::nullopt;
  if (!MaySaveWithoutPresets(env)) return std::nullopt;

  CreateFirstPalvenRecord(env, options);
  return EncodeProjectV73(env.prj, std::move(room));
}

bool SaveProjectFile(Env& env, const std::string& path, const SaveOptions& options) {
  const std::optional<std::string> bytes = SaveProjectBytes(env, options);
  if (!bytes) return false;
  platform::WriteResult written = platform::WriteFileAtomic(path, *bytes);
  if (!written.ok) {
    model::ShowFileProblem(env, msg::FileNotSaved, path, model::ReasonOf(env, written));
    return false;
  }
  env.prj.FileVersion = model::kCurrentFileVersion;
  env.prj.ProjectFile = path;
  return true;
}

}  // namespace projectfile
