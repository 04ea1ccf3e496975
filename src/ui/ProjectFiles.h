#pragma once
// What the file commands ask of the project model and the project file, behind one interface
// so that the commands run in tests against a double (a save that fails, a file that is missing).
#include <cstdint>
#include <optional>
#include <string>

#include "model/Env.h"

namespace ui {

// What a save did to its file.
enum class SaveOutcome {
  Written,             // the file holds the whole project
  NotWritten,          // refused, cancelled or failed before it reached the file: it is as it was found
  FailedAfterWriting,  // failed once its write had reached the file (written in place, then put back
                       // or left damaged): the file's bytes or time are the program's own
};

class ProjectFiles {
 public:
  virtual ~ProjectFiles() = default;
  // A new project of central-unit model `model`: current file version, every table reset to
  // its defaults, the model's limits.
  virtual void New(model::Env& env, int model) = 0;
  // Reads the project file at `path` and tidies what no key uses; reports its own problems.
  // False when the file was not read: the project in memory is then as it was. `print`: a
  // fingerprint (platform/FileBasics.h) of the bytes it read, where it read them all.
  virtual bool Open(model::Env& env, const std::string& path, std::optional<uint64_t>& print) = 0;
  // Writes the project to `path`; reports its own problems. `print`: a fingerprint of what the
  // file holds once the save is done, where the write knows it without reading the file.
  virtual SaveOutcome Save(model::Env& env, const std::string& path, std::optional<uint64_t>& print) = 0;
};

}  // namespace ui
