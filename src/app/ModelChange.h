#pragma once
// What a change of the central unit's model takes from the project, found by applying the new
// model to a copy of it: the modules that become the unit's own inputs and outputs, the records
// the new model clears or does not keep, and what refers to either. The options dialog asks
// before a change only when it takes something, and says what.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/Env.h"
#include "platform/Ui.h"

namespace app {

struct ModelChangeLoss {
  // The types of the modules in use that become the unit's own, each with how many (names in
  // code-page bytes).
  std::vector<std::pair<std::string, int>> replaced;
  // The records cleared or not kept: one line per table and run of numbers, each after a break.
  std::string notKept;
  // The named outputs that no module holds any more, each with the module that held it: a line
  // each, after a break.
  std::string outputs;
  // The kinds of the records and input modules left referring to what goes, with how many.
  std::vector<std::pair<std::string, int>> users;

  bool Empty() const { return replaced.empty() && notKept.empty() && outputs.empty() && users.empty(); }
};

ModelChangeLoss LossOfModelChange(const model::Env& env, int16_t newModel);

// The question before a change that takes something: what it takes, then "Data will be lost!"
// and "Continue?", Yes or No.
platform::Answer AskModelChange(model::Env& env, const ModelChangeLoss& loss);

}  // namespace app
