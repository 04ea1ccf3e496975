#pragma once
// The file commands' project operations over the project model and the project file.
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "platform/AtomicFile.h"
#include "ui/ProjectFiles.h"

namespace app {

class StoredProjectFiles : public ui::ProjectFiles {
 public:
  StoredProjectFiles();
  ~StoredProjectFiles() override;
  // What the start does with the project file named on the command line, done on a thread of
  // its own from the program's first moment, while Qt and the windows are set up: the file is
  // read, the settings file at `settingsPath` is read as the start reads it (in `folder`, the
  // working folder the program started in), the text tables are filled as the main window
  // fills them when it loads, and the file is opened in all that into a project of its own.
  // The first Open of `path` takes that project when the program then holds the same settings
  // and nothing was to be shown or asked on the way (a language to choose, a settings file or
  // project file with a problem, a question); otherwise it opens the bytes read, and shows what
  // there is to show. A later Open of the path reads the file anew.
  void OpenAhead(const std::string& path, const std::string& settingsPath, const std::string& folder);
  bool OpensAtOnce(const model::Env& env, const std::string& path) override;
  void New(model::Env& env, int model) override;
  bool Open(model::Env& env, const std::string& path) override;
  bool Save(model::Env& env, const std::string& path) override;

 protected:
  // The open ahead is done, or none is waiting.
  bool OpenedAhead() { return !opening_.valid() || Done(); }

 private:
  struct Opened;
  // The open ahead, once it is done.
  const Opened* Done();

  std::string aheadPath_;
  std::future<std::unique_ptr<Opened>> opening_;
  std::unique_ptr<Opened> opened_;
};

}  // namespace app
