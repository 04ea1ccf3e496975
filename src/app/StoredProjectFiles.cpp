#include "app/StoredProjectFiles.h"

#include "model/CleanUp.h"
#include "model/ProjectSetup.h"
#include "model/StoragePage.h"
#include "projectfile/ProjectFile.h"

namespace app {

void StoredProjectFiles::New(model::Env& env, int model) {
  env.prj.FileVersion = 73;
  // The page of the new project's language before it names its rooms and built-in modules.
  env.codePage = model::StoragePageOf(env, env.IniLanguage);
  model::NewProject(env, env.IniBaudrate, env.IniLanguage);
  model::SetSystemModel(env, int16_t(model));
}

void StoredProjectFiles::ReadAhead(const std::string& path) {
  aheadPath_ = path;
  ahead_ = std::async(std::launch::async, projectfile::ReadProjectFileBytes, path);
}

bool StoredProjectFiles::Open(model::Env& env, const std::string& path) {
  // What was read ahead serves one Open of its path, the first one after it.
  std::future<platform::ReadResult> ahead = std::move(ahead_);
  const bool readAhead = ahead.valid() && path == aheadPath_;
  aheadPath_.clear();
  const bool opened = readAhead ? projectfile::OpenProjectFile(env, path, ahead.get())
                                : projectfile::OpenProjectFile(env, path);
  if (!opened) return false;
  model::CleanUpZones(env.prj);
  return true;
}

bool StoredProjectFiles::Save(model::Env& env, const std::string& path) {
  return projectfile::SaveProjectFile(env, path);
}

}  // namespace app
