#pragma once
// The process's working directory: the settings restore it at start and store it at close,
// the project file dialogs leave it at the folder of the file chosen, and bare file names
// (a new project's default name, WebSrv.txt) resolve in it.
#include <string>

namespace platform {

class WorkingDir {
 public:
  virtual ~WorkingDir() = default;
  virtual std::string Get() const = 0;
  // False (and nothing changed) when the folder does not exist or cannot be entered.
  virtual bool Set(const std::string& dir) = 0;
};

class ProcessWorkingDir : public WorkingDir {
 public:
  std::string Get() const override;
  bool Set(const std::string& dir) override;
};

// The folder part of a path ("/a/b.vuv" gives "/a", "/x" gives "/"); empty for a bare name.
std::string FolderOf(const std::string& path);

}  // namespace platform
