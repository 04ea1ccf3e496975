#include <new>
#include <utility>
#include <vector>

#include "messages/MessageIds.h"
#include "model/Messages.h"
#include "model/PresetStorage.h"
#include "model/StdBoxes.h"
#include "platform/AtomicFile.h"
#include "platform/FileLock.h"
#include "projectfile/FormatV73.h"
#include "projectfile/ProjectFile.h"

namespace projectfile {

using model::Env;
using model::Project;

namespace {

// A touch screen needs a record in the file; the first one is created on saving, for the first
// PALVEN or ORVEX screen by bus address. A TV interface gets none here. The record is made
// aside and taken with the bytes made of it: a save that runs out of memory on the way leaves
// the project as it was.
std::string EncodeWithFirstPalvenRecord(Env& env, const SaveOptions& options, std::string room) {
  Project& prj = env.prj;
  const int a = model::ScreenForFirstRecord(prj);
  if (a < 0) return EncodeProjectV73(prj, std::move(room));
  std::vector<model::PalvenRecord> records(2);
  if (options.syncPalvenRecord) options.syncPalvenRecord(env, records[1], true);
  prj.Palvens.swap(records);
  prj.PalvenCount = 1;
  const uint8_t mapped = std::exchange(prj.PalvenMap[size_t(a)], uint8_t(1));
  try {
    return EncodeProjectV73(prj, std::move(room));
  } catch (const std::bad_alloc&) {
    prj.Palvens.swap(records);
    prj.PalvenCount = 0;
    prj.PalvenMap[size_t(a)] = mapped;
    throw;
  }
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

  return EncodeWithFirstPalvenRecord(env, options, std::move(room));
}

bool SaveProjectFile(Env& env, const std::string& path, const SaveOptions& options, bool* touched,
                     std::optional<uint64_t>* print) {
  if (touched) *touched = false;
  if (print) print->reset();
  std::optional<std::string> bytes;
  // The project's new name is made first: once the file is written, nothing is left that may fail.
  std::string name;
  try {
    bytes = SaveProjectBytes(env, options);
    name = path;
  } catch (const std::bad_alloc&) {
    model::ShowNotEnoughMemoryToSave(env, path, false);
    return false;
  }
  if (!bytes) return false;
  platform::WriteResult written;
  // Memory may run out after the write has reached the file: what it did is told by the file.
  const platform::FileIdentity before = platform::IdentityOf(path);
  try {
    written = platform::WriteFileAtomic(path, *bytes);
    if (print) *print = written.print;
    if (!written.ok) {
      if (touched) *touched = written.touched;
      model::ShowFileProblem(env, msg::FileNotSaved, path, model::ReasonOf(env, written));
      return false;
    }
  } catch (const std::bad_alloc&) {
    const bool reached = platform::WriteReached(written, before, path);
    if (touched) *touched = reached;
    model::ShowNotEnoughMemoryToSave(env, path, reached);
    return false;
  }
  env.prj.FileVersion = model::kCurrentFileVersion;
  env.prj.ProjectFile.swap(name);
  return true;
}

}  // namespace projectfile
