#pragma once
// The file commands' project operations over the project model and the project file.
#include <future>
#include <string>

#include "platform/AtomicFile.h"
#include "ui/ProjectFiles.h"

namespace app {

class StoredProjectFiles : public ui::ProjectFiles {
 public:
  // Starts reading the file at `path` on a thread of its own; the next Open of that same path
  // takes what it read instead of reading the file again. The file named on the command line
  // is read so while the windows are set up.
  void ReadAhead(const std::string& path);
  void New(model::Env& env, int model) override;
  bool Open(model::Env& env, const std::string& path) override;
  bool Save(model::Env& env, const std::string& path) override;

 private:
  std::string aheadPath_;
  std::future<platform::ReadResult> ahead_;
};

}  // namespace app
