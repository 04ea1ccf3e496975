#include "app/StoredProjectFiles.h"

#include "app/ModelNames.h"
#include "model/StdBoxes.h"

namespace app {

void StoredProjectFiles::New(model::Env& env, int model) {
  uint8_t systemType = env.prj.SystemType;
  env.prj = model::Project{};
  env.prj.SystemType = systemType;
  env.prj.FileVersion = 73;
  env.prj.Options.LanguageBase = env.IniLanguage;
  env.prj.Options.LinkBaudrate = env.IniBaudrate;
  SelectSystemModel(env, model);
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
