/*
 * Carries out the file commands' new, open and save on the project model and the project file.
 * Opening tidies the zones after a successful read, and saving tells a write that failed after it
 * began from one that wrote nothing.
 */
#include "app/StoredProjectFiles.h"

#include "model/CleanUp.h"
#include "model/ProjectSetup.h"
#include "model/StoragePage.h"
#include "projectfile/ProjectFile.h"

namespace app {

void StoredProjectFiles::New(model::Env& env, int model) {
  env.prj.FileVersion = model::kCurrentFileVersion;
  // The page of the new project's language before it names its rooms and built-in modules.
  env.codePage = model::StoragePageOf(env, env.IniLanguage);
  model::NewProject(env, env.IniBaudrate, env.IniLanguage);
  // The system model is set after NewProject has built the project with the baud rate and language
  // from the settings.
  model::SetSystemModel(env, int16_t(model));
}

bool StoredProjectFiles::Open(model::Env& env, const std::string& path, std::optional<uint64_t>& print) {
  if (!projectfile::OpenProjectFile(env, path, {.print = &print})) return false;
  model::CleanUpZones(env.prj);
  return true;
}

ui::SaveOutcome StoredProjectFiles::Save(model::Env& env, const std::string& path, std::optional<uint64_t>& print) {
  bool touched = false;
  if (projectfile::SaveProjectFile(env, path, {}, &touched, &print)) return ui::SaveOutcome::Written;
  // The writer sets `touched` when it failed after it had started writing, so the caller can treat
  // that case apart from a file left unwritten.
  return touched ? ui::SaveOutcome::FailedAfterWriting : ui::SaveOutcome::NotWritten;
}

}  // namespace app
