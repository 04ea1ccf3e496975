#pragma once
// English message texts for the model tests, so they do not depend on the shipped catalogue,
// and an Env that uses them.
#include "model/Env.h"
#include "model/Messages.h"

namespace modeltest {

// English (base 0) and a second block (base 20000) whose texts differ, for language changes.
const model::MessageCatalog& Catalog(model::Program program = model::Program::Configuration);

// An Env on that catalogue, its text tables filled; no Ui, so boxes take their default button.
model::Env MakeEnv(model::Program program = model::Program::Configuration);

// An Env on the shipped texts (English), its text tables filled, with a point as decimal sign.
model::Env MakeShippedEnv();

}  // namespace modeltest
