#pragma once
// The model texts the main window shows, read from the project model.
#include <string>

#include "model/Env.h"
#include "model/Models.h"

namespace ui {

// The models that have a button, a menu item or an option of their own (not the educational one).
inline constexpr int kModelElements[] = {model::sysmodel::Vortane, model::sysmodel::Miralex, model::sysmodel::Nuvelo,
                                         model::sysmodel::Tarsen};

// The central-unit model's name; empty for a value outside the table (a model byte read from a
// file is not trusted).
std::string SystemNameOf(const model::Env& env, int systemType);
// The name a new project of the current model gets before it is saved ("NUVELO.VUV").
std::string DefaultFileNameOf(const model::Env& env);

}  // namespace ui
