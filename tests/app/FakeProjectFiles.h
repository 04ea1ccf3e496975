#pragma once
// A project store for the file commands' tests: files exist by name, a save can be made to
// fail, and every call is recorded.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "model/StdBoxes.h"
#include "platform/AtomicFile.h"
#include "ui/ProjectFiles.h"

namespace testsupport {

class FakeProjectFiles : public ui::ProjectFiles {
 public:
  struct File {
    int systemType = 3;
    int languageBase = 0;
  };

  void New(model::Env& env, int model) override {
    calls.push_back("new " + std::to_string(model));
    env.prj.SystemType = uint8_t(model);
    env.prj.Options.LanguageBase = env.IniLanguage;
  }
  bool Open(model::Env& env, const std::string& path, std::optional<uint64_t>& print) override {
    calls.push_back("open " + path);
    if (onOpen) onOpen();
    auto it = files.find(path);
    if (it == files.end()) {
      model::MsgBox(env, "File not found: " + path);
      return false;
    }
    // The bytes a reader of the file on disk, where there is one, would have read.
    print = platform::FingerprintOfRead(platform::ReadFileUpTo(path, size_t(1) << 20));
    env.prj.SystemType = uint8_t(it->second.systemType);
    env.prj.Options.LanguageBase = it->second.languageBase;
    return true;
  }
  ui::SaveOutcome Save(model::Env& env, const std::string& path, std::optional<uint64_t>& print) override {
    calls.push_back("save " + path);
    print.reset();  // written nowhere on disk
    if (!saveWorks) {
      model::MsgBox(env, "Cannot write " + path);
      return ui::SaveOutcome::NotWritten;
    }
    files[path] = {env.prj.SystemType, env.prj.Options.LanguageBase};
    return ui::SaveOutcome::Written;
  }

  std::map<std::string, File> files;
  std::vector<std::string> calls;
  bool saveWorks = true;
  std::function<void()> onOpen;  // runs as an open begins
};

}  // namespace testsupport
