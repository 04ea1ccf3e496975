#include "app/StoredProjectFiles.h"

#include "model/ProjectSetup.h"
#include "model/StdBoxes.h"

namespace app {

void StoredProjectFiles::New(model::Env& env, int model) {
  env.prj.FileVersion = 73;
  model::NewProject(env, env.IniBaudrate, env.IniLanguage);
  model::SetSystemModel(env, int16_t(model));
}

bool StoredProjectFiles::Open(model::Env& env, const std::string&) {
  model::ShowNoProjectFile(env);
  return false;
}

bool StoredProjectFiles::Save(model::Env& env, const std::string&) {
  model::MsgBox(env, "Saving projects is not available in this build.", platform::Buttons::OK,
                platform::Icon::Critical, 1, model::kTitleSystems);
  return false;
}

}  // namespace app
