#pragma once
// The project the benchmarks work on: a VORTANE installation at its limits, every relay named and
// every function, mood and key on an output, so that its tree of outputs has about 10,000 items;
// with touch screens, its file runs to megabytes.
#include <string>

#include "model/Env.h"

namespace bench {

// Makes that project in `env` (on the shipped English texts). `screens` input modules (at most
// 100) are touch screens with a record each.
void MakeLargeProject(model::Env& env, int screens = 0);

// Writes it to `path`; false when the save failed.
bool WriteLargeProject(const std::string& path, int screens);

}  // namespace bench
