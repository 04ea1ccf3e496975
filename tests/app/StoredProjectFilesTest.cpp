// The project files of the main window's commands, on the real project code.
#include "app/StoredProjectFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "model/Messages.h"
#include "model/ProjectSetup.h"
#include "model/StoragePage.h"
#include "model/TextTables.h"
#include "platform/AtomicFile.h"
#include "platform/WorkingDir.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "ui/Settings.h"

// A new project names its rooms in its own language's page, whatever page the project before
// it was in (a Russian file open while the program's language is German).
TEST(StoredProjectFiles, ANewProjectNamesItsRoomsInThePageOfItsLanguage) {
  model::Env env;
  model::FillTextTables(env);
  env.IniLanguage = model::lang::German;
  env.prj.Options.LanguageBase = model::lang::Russian;
  env.codePage = platform::CodePage::Cp1251;
  app::StoredProjectFiles files;
  files.New(env, 3);
  EXPECT_EQ(env.prj.Options.LanguageBase, model::lang::German);
  ASSERT_EQ(env.codePage, platform::CodePage::Cp1252);
  EXPECT_EQ(platform::DecodeToUtf8(env.codePage, env.prj.Rooms[1].Name.RightTrimmed()), "Küche");
}

// The file named at start is read and opened ahead; that serves the first Open of its own path
// only: an Open of another file reads that file, and a later Open of the same one reads it anew.
TEST(StoredProjectFiles, AnOpenAheadServesTheFirstOpenOfItsPathOnly) {
  const testsupport::TempDir dir;
  const std::string settings = dir.Write("Tramelo.ini", "[Global]\nLanguage=0\n");
  model::Env env;
  model::FillTextTables(env);
  app::StoredProjectFiles files;
  const std::string first = dir / "first.vuv", second = dir / "second.vuv";
  const auto saveNamed = [&](const std::string& path, const char* principal) {
    files.New(env, 3);
    env.prj.Options.PrincipalName = principal;
    ASSERT_TRUE(files.Save(env, path));
  };
  const auto principal = [&] { return env.prj.Options.PrincipalName.RightTrimmed(); };
  saveNamed(first, "First");
  saveNamed(second, "Second");

  files.OpenAhead(first, settings, dir.path());
  ASSERT_TRUE(files.Open(env, first));
  EXPECT_EQ(principal(), "First");
  saveNamed(first, "First again");
  ASSERT_TRUE(files.Open(env, first));
  EXPECT_EQ(principal(), "First again");

  files.OpenAhead(first, settings, dir.path());
  ASSERT_TRUE(files.Open(env, second));
  EXPECT_EQ(principal(), "Second");
  ASSERT_TRUE(files.Open(env, first));
  EXPECT_EQ(principal(), "First again");
}

namespace {

// The environment the start makes before it opens the file named: the settings read (in the
// folder `dir`), their page's warning given, the text tables filled as the main window loads.
model::Env AtStart(const std::string& settings, const std::string& dir, platform::Ui* ui = nullptr) {
  model::Env env;
  env.ui = ui;
  platform::OwnWorkingDir wd(dir);
  ui::ReadSettings(env, settings, wd, nullptr);
  model::WarnIfPageLacksLanguage(env);
  model::FillTextTables(env);
  return env;
}

std::string LanguageSettings(const testsupport::TempDir& dir, int32_t language) {
  return dir.Write("Tramelo.ini", "[Global]\nLanguage=" + std::to_string(language) + "\n");
}

// The project files of the program, whose open ahead a test can wait for.
class WaitedFiles : public app::StoredProjectFiles {
 public:
  void WaitForOpenAhead() {
    for (int ms = 0; ms < 20000 && !OpenedAhead(); ++ms) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
};

void ExpectSameOpen(const model::Env& ahead, const model::Env& read) {
  EXPECT_TRUE(ahead.prj == read.prj);
  EXPECT_EQ(ahead.codePage, read.codePage);
  EXPECT_EQ(ahead.pageWarning, read.pageWarning);
  EXPECT_TRUE(ahead.tt == read.tt);
}

}  // namespace

// The file named at start, opened beside the windows, gives the project an Open gives: in the
// running language, in another (read once more in it, its page taken), and with a touch screen
// and the tables of a larger model.
TEST(StoredProjectFiles, AnOpenAheadGivesTheProjectAnOpenGives) {
  const testsupport::TempDir dir;
  struct Case {
    int32_t running, project;
    int model;
  };
  for (const Case c : {Case{0, 0, 1}, Case{0, model::lang::Russian, 3}, Case{model::lang::German, 0, 4}}) {
    SCOPED_TRACE(testing::Message() << c.project << " in " << c.running << ", model " << c.model);
    const std::string path = dir / "Villa.vuv";
    {
      model::Env made = AtStart(LanguageSettings(dir, c.project), dir.path());
      app::StoredProjectFiles files;
      files.New(made, c.model);
      made.prj.Options.PrincipalName = "Jansen";
      made.prj.Modules[6].Name = "Hall panel";
      made.prj.Modules[6].Type = 8;
      ASSERT_TRUE(files.Save(made, path));
    }
    const std::string settings = LanguageSettings(dir, c.running);
    app::StoredProjectFiles plain;
    WaitedFiles started;
    started.OpenAhead(path, settings, dir.path());
    model::Env read = AtStart(settings, dir.path()), ahead = AtStart(settings, dir.path());
    ASSERT_TRUE(plain.Open(read, path));
    started.WaitForOpenAhead();
    EXPECT_TRUE(started.OpensAtOnce(ahead, path));
    model::SetSystemModel(ahead, 3);  // the main window's own project, which the file's replaces
    ASSERT_TRUE(started.Open(ahead, path));
    ExpectSameOpen(ahead, read);
    EXPECT_EQ(ahead.prj.Options.PrincipalName.RightTrimmed(), "Jansen");
  }
}

// An open ahead that would show something (a file missing, damaged or no project file) is not
// taken: the Open shows it, once, over the windows, and the project stays as it was.
TEST(StoredProjectFiles, WhatAnOpenAheadWouldShowTheOpenShows) {
  const testsupport::TempDir dir;
  const std::string settings = LanguageSettings(dir, 0);
  std::string good;
  {
    model::Env made = AtStart(settings, dir.path());
    app::StoredProjectFiles files;
    files.New(made, 1);
    ASSERT_TRUE(files.Save(made, dir / "good.vuv"));
    good = *platform::ReadWholeFile(dir / "good.vuv");
  }
  const struct {
    const char* name;
    std::optional<std::string> bytes;  // none: no such file
  } cases[] = {{"missing.vuv", std::nullopt},
               {"cut.vuv", good.substr(0, good.size() / 2)},
               {"notes.vuv", std::string("Shopping list: bread, milk")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / c.name;
    if (c.bytes) dir.Write(c.name, *c.bytes);
    WaitedFiles files;
    files.OpenAhead(path, settings, dir.path());
    testsupport::ScriptedUi ui;
    model::Env env = AtStart(settings, dir.path(), &ui);
    ui.Expect("");
    model::SetSystemModel(env, 3);
    files.WaitForOpenAhead();
    EXPECT_FALSE(files.OpensAtOnce(env, path));
    const model::Project before = env.prj;
    EXPECT_FALSE(files.Open(env, path));
    ui.VerifyDone();
    EXPECT_EQ(ui.boxes.size(), 1u);
    EXPECT_TRUE(env.prj == before);
  }
}

// Settings that differ from those the open ahead was made in (another language chosen since,
// or another folder) make it stale: the Open reads the file in the settings it finds. So does a
// settings file that says nothing of the language, which the start then asks for.
TEST(StoredProjectFiles, AnOpenAheadInOtherSettingsIsNotTaken) {
  const testsupport::TempDir dir;
  const std::string path = dir / "Villa.vuv";
  {
    model::Env made = AtStart(LanguageSettings(dir, 0), dir.path());
    app::StoredProjectFiles files;
    files.New(made, 1);
    ASSERT_TRUE(files.Save(made, path));
  }
  const std::string english = LanguageSettings(dir, 0), german = dir.Write("German.ini", "[Global]\nLanguage=20000\n"),
                    none = dir.Write("None.ini", "[Global]\n");
  const struct {
    std::string ahead, now, folder;
  } cases[] = {{english, german, dir.path()}, {none, english, dir.path()}, {english, english, "/"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ahead + " then " + c.now + " in " + c.folder);
    app::StoredProjectFiles plain;
    WaitedFiles started;
    started.OpenAhead(path, c.ahead, c.folder);
    model::Env ahead = AtStart(c.now, dir.path()), read = AtStart(c.now, dir.path());
    started.WaitForOpenAhead();
    EXPECT_FALSE(started.OpensAtOnce(ahead, path));
    ASSERT_TRUE(started.Open(ahead, path));
    ASSERT_TRUE(plain.Open(read, path));
    ExpectSameOpen(ahead, read);
  }
}
