#pragma once
// The projects the benchmarks work on. The first: a VORTANE installation at its limits, every relay named and
// every function, mood and key on an output, so that its tree of outputs has 11,066 nodes; with
// touch screens, its file runs to megabytes.
#include <string>

#include "model/Env.h"

namespace bench {

// Makes that project in `env` (on the shipped English texts). `screens` input modules (at most
// 100) are touch screens with a record each.
void MakeLargeProject(model::Env& env, int screens = 0);

// A project within the model's limits whose tree of outputs has no end in practice: `layers`
// layers of two local moods each, every mood holding both moods of the layer below (the first
// layer one relay), and every key of 100 input modules starting a mood of the top layer. The
// paths from the relay up double with every layer.
void MakeLayeredProject(model::Env& env, int layers);

// Writes it to `path`; false when the save failed.
bool WriteLargeProject(const std::string& path, int screens);

}  // namespace bench
