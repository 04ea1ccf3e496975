#pragma once
// The file commands' project operations over the project model and the project file.
#include <string>

#include "ui/ProjectFiles.h"

namespace app {

class StoredProjectFiles : public ui::ProjectFiles {
 public:
  void New(model::Env& env, int model) override;
  bool Open(model::Env& env, const std::string& path, std::optional<uint64_t>& print) override;
  ui::SaveOutcome Save(model::Env& env, const std::string& path, std::optional<uint64_t>& print) override;
};

}  // namespace app
