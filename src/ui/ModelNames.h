#pragma once
// The model texts the main window shows, read from the project model.
#include <string>

#include "model/Env.h"

namespace ui {

// The central-unit model's name; empty for a value outside the table (a model byte read from a
// file is not trusted).
std::string SystemNameOf(const model::Env& env, int systemType);
// The name a new project of the current model gets before it is saved ("NUVELO.VUV").
std::string DefaultFileNameOf(const model::Env& env);

}  // namespace ui
