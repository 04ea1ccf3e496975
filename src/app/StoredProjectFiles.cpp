#include "app/StoredProjectFiles.h"

#include <chrono>

#include "model/CleanUp.h"
#include "model/ProjectSetup.h"
#include "model/StoragePage.h"
#include "model/TextTables.h"
#include "platform/WorkingDir.h"
#include "projectfile/ProjectFile.h"
#include "ui/Settings.h"

namespace app {
namespace {

// The user's side of work that runs where nobody sees it: anything it would show or ask is
// noted, and answered as a user who declines.
class Unseen : public platform::Ui {
 public:
  platform::Answer MsgBox(const platform::Box&) override {
    said = true;
    return platform::Answer::Cancel;
  }
  std::optional<std::string> PromptPassword(const std::string&, const std::string&) override {
    said = true;
    return std::nullopt;
  }
  void Beep() override { said = true; }
  void SetBusy(bool) override {}

  bool said = false;
};

// Everything of two environments but their projects and their user's side: the open of a file
// depends on nothing else. A field added to model::Env is compared here.
bool SameSettings(const model::Env& a, const model::Env& b) {
  return a.program == b.program && a.codePage == b.codePage && a.codePageKey == b.codePageKey &&
         a.pageWarning == b.pageWarning && a.messages == b.messages && a.locale == b.locale && a.tt == b.tt &&
         a.IniBaudrate == b.IniBaudrate && a.IniLanguage == b.IniLanguage && a.SortMode == b.SortMode &&
         a.IniComPort == b.IniComPort && a.settingsHeld == b.settingsHeld && a.ModemPassword == b.ModemPassword;
}

}  // namespace

// What the thread made of the file: its bytes; the environment the start makes, in which it
// opened them; and that environment with the project, when the open got through and said
// nothing.
struct StoredProjectFiles::Opened {
  platform::ReadResult read;
  model::Env given;
  std::optional<model::Env> env;

  // The project opened ahead serves an Open in the settings `held`.
  bool ServesIn(const model::Env& held) const { return env && SameSettings(held, given); }
};

StoredProjectFiles::StoredProjectFiles() = default;
// An open ahead still running is waited for: it works on its own copies only.
StoredProjectFiles::~StoredProjectFiles() = default;

void StoredProjectFiles::New(model::Env& env, int model) {
  env.prj.FileVersion = model::kCurrentFileVersion;
  // The page of the new project's language before it names its rooms and built-in modules.
  env.codePage = model::StoragePageOf(env, env.IniLanguage);
  model::NewProject(env, env.IniBaudrate, env.IniLanguage);
  model::SetSystemModel(env, int16_t(model));
}

void StoredProjectFiles::OpenAhead(const std::string& path, const std::string& settingsPath,
                                   const std::string& folder) {
  aheadPath_ = path;
  opened_.reset();
  opening_ = std::async(std::launch::async, [path, settingsPath, folder] {
    auto opened = std::make_unique<Opened>();
    opened->read = projectfile::ReadProjectFileBytes(path);
    model::Env& env = opened->given;
    Unseen unseen;
    env.ui = &unseen;
    platform::OwnWorkingDir wd(folder);
    // The start as it goes until the Open: the settings, their page's warning, the main
    // window's load.
    ui::ReadSettings(env, settingsPath, wd, [&] {
      unseen.said = true;  // the language is asked for
      return std::nullopt;
    });
    model::WarnIfPageLacksLanguage(env);
    model::FillTextTables(env);
    env.ui = nullptr;
    if (unseen.said) return opened;
    model::Env open = env;
    open.ui = &unseen;
    if (projectfile::OpenProjectFile(open, path, opened->read) && !unseen.said) {
      model::CleanUpZones(open.prj);
      open.ui = nullptr;
      opened->env = std::move(open);
    }
    return opened;
  });
}

const StoredProjectFiles::Opened* StoredProjectFiles::Done() {
  if (!opened_ && opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    opened_ = opening_.get();
  return opened_.get();
}

bool StoredProjectFiles::OpensAtOnce(const model::Env& env, const std::string& path) {
  const Opened* done = path == aheadPath_ ? Done() : nullptr;
  return done && done->ServesIn(env);
}

bool StoredProjectFiles::Open(model::Env& env, const std::string& path) {
  // What was read or opened ahead serves one Open of its path, the first one after it.
  const bool ahead = path == aheadPath_;
  aheadPath_.clear();
  std::future<std::unique_ptr<Opened>> opening = std::move(opening_);
  std::unique_ptr<Opened> opened = std::move(opened_);
  if (ahead && !opened && opening.valid()) opened = opening.get();
  if (ahead && opened && opened->ServesIn(env)) {
    // What the open changed comes with the project; the rest is as it was.
    platform::Ui* ui = env.ui;
    env = std::move(*opened->env);
    env.ui = ui;
    return true;
  }
  const bool done = ahead && opened ? projectfile::OpenProjectFile(env, path, opened->read)
                                    : projectfile::OpenProjectFile(env, path);
  if (!done) return false;
  model::CleanUpZones(env.prj);
  return true;
}

bool StoredProjectFiles::Save(model::Env& env, const std::string& path) {
  return projectfile::SaveProjectFile(env, path);
}

}  // namespace app
