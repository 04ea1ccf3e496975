#pragma once
// What the file commands ask of the project model and the project file, behind one interface
// so that the commands run in tests against a double (a save that fails, a file that is missing).
#include <string>

#include "model/Env.h"

namespace ui {

class ProjectFiles {
 public:
  virtual ~ProjectFiles() = default;
  // A new project of central-unit model `model`: current file version, every table reset to
  // its defaults, the model's limits.
  virtual void New(model::Env& env, int model) = 0;
  // Reads the project file at `path` and tidies what no key uses; reports its own problems.
  // False when the file was not read: the project in memory is then as it was.
  virtual bool Open(model::Env& env, const std::string& path) = 0;
  // Writes the project to `path`; reports its own problems. True only when the file was written.
  virtual bool Save(model::Env& env, const std::string& path) = 0;
};

}  // namespace ui
