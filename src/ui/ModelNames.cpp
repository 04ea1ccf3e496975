/*
 * Gives a model's name from the env's SystemName table, and the default file name of the project's
 * current model.
 */
#include "ui/ModelNames.h"

#include "model/ProjectSetup.h"

namespace ui {

std::string SystemNameOf(const model::Env& env, int systemType) {
  // A negative type, or one at or past the table's size, gives an empty name instead of reading
  // outside the table.
  if (systemType < 0 || systemType >= int(env.tt.SystemName.size())) return {};
  return env.tt.SystemName[size_t(systemType)];
}

std::string DefaultFileNameOf(const model::Env& env) { return model::DefaultProjectFileName(env, env.prj.SystemType); }

}  // namespace ui
