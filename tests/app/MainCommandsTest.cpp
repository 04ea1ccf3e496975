#include "app/MainCommands.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "AppDoubles.h"
#include "ShownVersion.h"
#include "app/MainScreen.h"
#include "app/StoredProjectFiles.h"
#include "model/TextTables.h"
#include "platform/IniFile.h"
#include "projectfile/ProjectFile.h"
#include "platform/AtomicFile.h"
#include "support/Environment.h"
#include "support/KilledSave.h"
#include "support/SavesThatFail.h"
#include "support/ScarceMemory.h"
#include "support/TempDir.h"

using namespace app;
using namespace ui;
using platform::Answer;
using testsupport::ScriptedUi;
using testsupport::TempDir;

namespace {

class FakeView : public MainView {
 public:
  explicit FakeView(const AppContext& ctx) : ctx_(ctx) {}
  // Memory that runs out while the title is drawn leaves it undrawn, and the draw throws as the
  // window's does: the sweeps of scarce memory look at the window's state then, not at its title.
  void DrawScreenInfo() override {
    caption = "<not drawn>";
    caption = MainCaption(ctx_.env.prj.ProjectFile);
  }
  void Retranslate() override { ++retranslations; }
  bool TreeShown() const override { return treeShown; }
  void DrawOutputs() override { ++treeBuilds; }

  std::string caption = "<not drawn>";
  int retranslations = 0;
  int treeBuilds = 0;
  bool treeShown = false;

 private:
  const AppContext& ctx_;
};

// Another program that has `path` open, and so holds its lock.
struct OtherProgram : testsupport::AppDoubles {
  explicit OtherProgram(const std::string& path) {
    files.files[path] = {1, 0};
    dialogs.AnswerOpen(path);
    cmd.FileOpen();
  }
  FakeView view{ctx};
  MainCommands cmd{ctx, view};
};

class FileCommands : public ::testing::Test, protected testsupport::AppDoubles {
 protected:
  void SetUp() override { model::FillTextTables(ctx.env); }
  void TearDown() override { EXPECT_EQ(ui.busyDepth, 0) << "the hourglass stays"; }

  // A project opened from /p/Villa.vuv and then edited.
  void EditedNamedProject() {
    dialogs.AnswerOpen("/p/Villa.vuv");
    cmd.FileOpen();
    ctx.SetChanged(true);
    files.calls.clear();
  }
  // A new NUVELO project, edited, never saved.
  void EditedNewProject() {
    cmd.NewSystem(3);
    ctx.SetChanged(true);
    files.calls.clear();
  }
  void ExpectState(const std::string& file, bool changed) {
    EXPECT_EQ(ctx.env.prj.ProjectFile, file);
    EXPECT_EQ(ctx.dialogFileName, file);
    EXPECT_TRUE(view.caption == "<not drawn>" || view.caption == MainCaption(file)) << view.caption;
    EXPECT_EQ(ctx.Changed(), changed);
  }

  // Project files really read and written, the locks in a cache folder of the test's own and the
  // copies of saves in place in a state folder of its own.
  struct FilesOnDisk {
    template <class Context>
    explicit FilesOnDisk(Context& ctx) {
      ctx.files = &stored;
    }
    const TempDir cacheHome, stateHome;
    const testsupport::ScopedEnv cache{"XDG_CACHE_HOME", cacheHome.path()}, state{"XDG_STATE_HOME", stateHome.path()};
    StoredProjectFiles stored;
  };

  // A new project saved for real as p.vuv in the test's folder, left open; its path.
  std::string SavedNewProject() {
    cmd.NewSystem(1);
    const std::string path = dir / "p.vuv";
    dialogs.AnswerSave(path);
    EXPECT_TRUE(cmd.FileSave());
    return path;
  }

  // Two projects saved for real: `other` of one model, then `before` of another, left open.
  void SaveOtherThenBefore(const std::string& other, const std::string& before) {
    cmd.NewSystem(3);
    dialogs.AnswerSave(other);
    ASSERT_TRUE(cmd.FileSave());
    cmd.NewSystem(1);
    dialogs.AnswerSave(before);
    ASSERT_TRUE(cmd.FileSave());
  }

  FakeView view{ctx};
  MainCommands cmd{ctx, view};
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(FileCommands, SaveOfANewProjectGoesToSaveAsThenWritesDirectly) {
  cmd.NewSystem(1);
  ExpectState("MIRALEX.VUV", false);
  ctx.SetChanged(true);
  dialogs.AnswerSave("/q/Villa2.vuv");
  EXPECT_TRUE(cmd.FileSave());
  ASSERT_EQ(dialogs.saved.size(), 1u);
  const platform::FileDialogSpec& spec = dialogs.saved[0];
  EXPECT_EQ(spec.fileName, "MIRALEX.VUV");
  ASSERT_EQ(spec.filters.size(), 2u);
  EXPECT_EQ(spec.filters[0].description, "TRAMELO files (*.vuv) ");
  EXPECT_EQ(spec.filters[0].pattern, "*.vuv");
  EXPECT_EQ(spec.filters[1].description, "All files (*.*) ");
  EXPECT_EQ(spec.filters[1].pattern, "*.*");
  EXPECT_EQ(spec.defaultExtension, "vuv");
  EXPECT_TRUE(spec.confirmOverwrite);
  ExpectState("/q/Villa2.vuv", false);
  EXPECT_EQ(wd.Get(), "/q");

  ctx.SetChanged(true);
  EXPECT_TRUE(cmd.FileSave());
  EXPECT_EQ(dialogs.saved.size(), 1u);
  EXPECT_EQ(files.calls, (Calls{"new 1", "save /q/Villa2.vuv", "save /q/Villa2.vuv"}));
  EXPECT_FALSE(ctx.Changed());
}

TEST_F(FileCommands, ASaveThatDidNotWriteKeepsTheProjectChangedAndItsName) {
  EditedNamedProject();
  files.saveWorks = false;
  ui.Expect("Cannot write /p/Villa.vuv");
  EXPECT_FALSE(cmd.FileSave());
  ExpectState("/p/Villa.vuv", true);

  dialogs.AnswerSave(std::nullopt);
  EXPECT_FALSE(cmd.FileSaveAs());
  ExpectState("/p/Villa.vuv", true);

  dialogs.AnswerSave("/other/Copy.vuv");
  ui.Expect("Cannot write /other/Copy.vuv");
  EXPECT_FALSE(cmd.FileSaveAs());
  ExpectState("/p/Villa.vuv", true);
  EXPECT_EQ(dialogs.saved.back().fileName, "/p/Villa.vuv");  // proposes the current name
}

// A project file the user may not write is not written over, though its folder would let the
// save replace it: the save says it is read-only and offers Save As.
TEST_F(FileCommands, ASaveOfAReadOnlyFileOffersSaveAs) {
  testsupport::TempDir dir;
  const std::string path = dir.Write("house.vuv", "stored");
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  files.files[path] = {};
  dialogs.AnswerOpen(path);
  cmd.FileOpen();
  ctx.SetChanged(true);
  files.calls.clear();
  ui.Expect("The file is read-only.", Answer::No);
  EXPECT_FALSE(cmd.FileSave());
  ExpectState(path, true);
  EXPECT_TRUE(dialogs.saved.empty());
  ui.Expect("Save it under another name?", Answer::Yes);
  dialogs.AnswerSave("/q/Copy.vuv");
  EXPECT_TRUE(cmd.FileSave());
  ui.VerifyDone();
  EXPECT_EQ(files.calls, (Calls{"save /q/Copy.vuv"}));
  ExpectState("/q/Copy.vuv", false);
  EXPECT_NE(ui.boxes[0].text.find(path), std::string::npos);
}

TEST_F(FileCommands, ANewProjectWhoseModelChangedStillGoesToSaveAs) {
  cmd.NewSystem(1);
  ctx.env.prj.SystemType = 3;  // as the options dialog can do
  ctx.SetChanged(true);
  dialogs.AnswerSave(std::nullopt);
  EXPECT_FALSE(cmd.FileSave());
  EXPECT_EQ(dialogs.saved.size(), 1u);
  EXPECT_EQ(files.calls, (Calls{"new 1"}));
}

TEST_F(FileCommands, NewAsksToSaveAChangedProject) {
  struct Case {
    const char* name;
    bool namedProject;
    Answer answer;
    bool saveWorks;
    bool newMade;
    Calls calls;
  } cases[] = {
      {"Cancel", true, Answer::Cancel, true, false, {}},
      {"No", true, Answer::No, true, true, {"new 0"}},
      {"Yes, saved", true, Answer::Yes, true, true, {"save /p/Villa.vuv", "new 0"}},
      {"Yes, save failed", true, Answer::Yes, false, false, {"save /p/Villa.vuv"}},
      {"Yes, Save As cancelled", false, Answer::Yes, true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedUi caseUi;
    ctx.env.ui = &caseUi;
    ctx.SetChanged(false);  // what the case before left
    c.namedProject ? EditedNamedProject() : EditedNewProject();
    std::string before = ctx.env.prj.ProjectFile;
    files.saveWorks = c.saveWorks;
    caseUi.Expect("File " + before + " is changed!", c.answer);
    if (!c.saveWorks) caseUi.Expect("Cannot write");
    if (!c.namedProject) dialogs.AnswerSave(std::nullopt);
    cmd.FileNew(0);
    EXPECT_EQ(files.calls, c.calls);
    if (c.newMade) {
      ExpectState("VORTANE.VUV", false);
    } else {
      ExpectState(before, true);
    }
    EXPECT_EQ(caseUi.busyDepth, 0);
    caseUi.VerifyDone();
    files.saveWorks = true;
  }
}

TEST_F(FileCommands, OpenWithChangesAnsweredNoOpensAnUnchangedProject) {
  EditedNewProject();
  files.files["/p/Other.vuv"] = {0, 10000};
  ui.Expect("is changed!", Answer::No);
  dialogs.AnswerOpen("/p/Other.vuv");
  cmd.FileOpen();
  ASSERT_EQ(dialogs.opened.size(), 1u);
  EXPECT_TRUE(dialogs.opened[0].fileMustExist);
  EXPECT_FALSE(dialogs.opened[0].confirmOverwrite);
  EXPECT_EQ(dialogs.opened[0].fileName, "NUVELO.VUV");
  ExpectState("/p/Other.vuv", false);
  EXPECT_EQ(ctx.env.prj.Options.LanguageBase, 10000);
  EXPECT_EQ(view.retranslations, 1);
  EXPECT_EQ(wd.Get(), "/p");
}

TEST_F(FileCommands, OpenThatEndsBeforeTheDialog) {
  // Cancel at the question: no dialog, the screen is redrawn.
  EditedNamedProject();
  view.caption.clear();
  ui.Expect("is changed!", Answer::Cancel);
  cmd.FileOpen();
  ExpectState("/p/Villa.vuv", true);
  // Yes with a save that fails: the project stays as it was.
  files.saveWorks = false;
  ui.Expect("is changed!", Answer::Yes).Expect("Cannot write");
  cmd.FileOpen();
  ExpectState("/p/Villa.vuv", true);
  EXPECT_EQ(dialogs.opened.size(), 1u);  // only the one that opened Villa.vuv
}

TEST_F(FileCommands, AFileThatCannotBeReadKeepsTheProjectAndItsName) {
  EditedNamedProject();
  ui.Expect("is changed!", Answer::No).Expect("File not found: /gone/x.vuv");
  dialogs.AnswerOpen("/gone/x.vuv");
  cmd.FileOpen();
  ExpectState("/p/Villa.vuv", true);
  EXPECT_EQ(view.retranslations, 1);  // only for Villa.vuv
  // A later Save writes the kept project to its own file, not over the one that failed.
  EXPECT_TRUE(cmd.FileSave());
  EXPECT_EQ(files.calls.back(), "save /p/Villa.vuv");
}

TEST_F(FileCommands, OpenCancelledStartsANewProjectOnlyWhenNoneWasEverNamed) {
  dialogs.AnswerOpen(std::nullopt);
  ctx.env.prj.SystemType = 1;
  cmd.FileOpen();
  ExpectState("MIRALEX.VUV", false);
  dialogs.AnswerOpen(std::nullopt);
  cmd.FileOpen();
  EXPECT_EQ(files.calls, (Calls{"new 1"}));
}

TEST_F(FileCommands, TheTreeIsRebuiltByNewAndOpenWhenShown) {
  view.treeShown = true;
  cmd.FileNew(3);
  dialogs.AnswerOpen("/p/Villa.vuv");
  cmd.FileOpen();
  EXPECT_EQ(view.treeBuilds, 2);
  cmd.NewSystem(0);
  EXPECT_EQ(view.treeBuilds, 2);
}

TEST_F(FileCommands, CloseWritesTheSettingsAndAsksForAChangedProject) {
  EXPECT_TRUE(cmd.QueryClose());
  platform::IniFile ini(ctx.settingsPath);
  EXPECT_TRUE(ini.Load());
  EXPECT_EQ(ini.GetString("Global", "Path", ""), "/start");

  EditedNewProject();
  ui.Expect("is changed!", Answer::Cancel);
  EXPECT_FALSE(cmd.QueryClose());
  ui.Expect("is changed!", Answer::Yes);
  dialogs.AnswerSave(std::nullopt);
  EXPECT_FALSE(cmd.QueryClose());  // Save As cancelled: the program stays
  std::filesystem::remove(ctx.settingsPath);
  ui.Expect("is changed!", Answer::Yes);
  dialogs.AnswerSave("/p/New.vuv");
  EXPECT_TRUE(cmd.QueryClose());
  EXPECT_TRUE(std::filesystem::exists(ctx.settingsPath));  // written also when the close goes on
  ctx.SetChanged(true);
  ui.Expect("is changed!", Answer::No);
  EXPECT_TRUE(cmd.QueryClose());
}

TEST_F(FileCommands, TheFileNamedAtStart) {
  EXPECT_TRUE(cmd.OpenAtStart("/p/Villa.vuv"));
  ExpectState("/p/Villa.vuv", false);
  EXPECT_EQ(view.retranslations, 1);
  EXPECT_EQ(ctx.env.prj.SystemType, 1);
  EXPECT_EQ(wd.Get(), "/start");

  ui.Expect("File not found: /p/none.vuv");
  EXPECT_FALSE(cmd.OpenAtStart("/p/none.vuv"));
  EXPECT_EQ(ctx.env.prj.ProjectFile, "");
}

TEST_F(FileCommands, HelpIndexOpensTheLanguagesHelpFile) {
  TempDir a, b;
  ctx.helpDirs = {a.path(), b.path()};
  ui.Expect("No help file is installed.");
  cmd.HelpIndex();
  EXPECT_NE(ui.boxes.back().text.find("QZB0.html"), std::string::npos);
  EXPECT_TRUE(help.shown.empty());

  b.Write("QZB10000.hlp", "");
  b.Write("QZB10000.pdf", "");
  ctx.env.prj.Options.LanguageBase = 10000;
  cmd.HelpIndex();
  EXPECT_EQ(help.shown, (std::vector<std::string>{b / "QZB10000.pdf"}));

  help.failWith = "xdg-open: not found";
  ui.Expect("Het helpprogramma kon niet worden gestart.");  // in the project's language
  cmd.HelpIndex();
  EXPECT_NE(ui.boxes.back().text.find("xdg-open: not found"), std::string::npos);
}

// F1 opens the context-help file found at load, as Help > Index opens its file.
TEST_F(FileCommands, ContextHelpOpensTheFileFoundAtLoad) {
  TempDir dir;
  ctx.helpDirs = {dir.path()};
  ui.Expect("No help file is installed.");
  OpenContextHelp(ctx);
  EXPECT_NE(ui.boxes.back().text.find("Tramelo.html"), std::string::npos);
  EXPECT_TRUE(help.shown.empty());

  ctx.contextHelpFile = dir / "Tramelo.pdf";
  OpenContextHelp(ctx);
  EXPECT_EQ(help.shown, (std::vector<std::string>{dir / "Tramelo.pdf"}));
  help.failWith = "xdg-open: not found";
  ui.Expect("The help viewer could not be started.");
  OpenContextHelp(ctx);
  ui.VerifyDone();
}

TEST_F(FileCommands, AboutAndPrinterSetup) {
  ui.Expect("Tramelo version " + testsupport::ShownVersion());
  cmd.About();
  EXPECT_EQ(ui.boxes.back().title, "Info...");
  EXPECT_EQ(ui.boxes.back().icon, platform::Icon::Information);

  cmd.PrinterSetup();
  // A set-up that prints nothing: titled by its menu command, with OK and Cancel.
  EXPECT_EQ(dialogs.printerSetupSpec.title, "Printer Setup");
  EXPECT_EQ(dialogs.printerSetupSpec.ok, "OK");
  EXPECT_EQ(dialogs.printerSetupSpec.cancel, "Cancel");
  dialogs.printerSetup = {false, "No printer"};
  ui.Expect("No printer");
  cmd.PrinterSetup();
  EXPECT_EQ(ui.boxes.back().icon, platform::Icon::Critical);
  EXPECT_EQ(ui.boxes.back().title, "VANTORIX Domotic systems");
  EXPECT_EQ(dialogs.printerSetups, 2);
}

TEST_F(FileCommands, ThroughTheRealProjectFile) {
  StoredProjectFiles stored;
  ctx.files = &stored;
  cmd.NewSystem(0);
  ctx.SetChanged(true);
  std::string path = dir / "Villa.vuv";
  dialogs.AnswerSave(path);
  ASSERT_TRUE(cmd.FileSave());
  EXPECT_TRUE(std::filesystem::exists(path));
  ExpectState(path, false);

  cmd.NewSystem(3);
  dialogs.AnswerOpen(path);
  cmd.FileOpen();
  ExpectState(path, false);
  EXPECT_EQ(ctx.env.prj.SystemType, 0);

  ctx.SetChanged(true);
  ui.Expect("is changed!", Answer::No).Expect(dir / "gone.vuv");  // the reader reports it once
  dialogs.AnswerOpen(dir / "gone.vuv");
  cmd.FileOpen();
  ExpectState(path, true);
  EXPECT_EQ(ui.boxes.size(), 2u);
}

// The folder a file was opened from is stored when it is chosen, not only at the close: a later
// change the other program makes of it is then the later write.
TEST_F(FileCommands, TheFolderOfAFileOpenedIsStoredAtOnce) {
  dialogs.AnswerOpen("/p/Villa.vuv");
  cmd.FileOpen();
  platform::IniFile ini(ctx.settingsPath);
  ASSERT_TRUE(ini.Load());
  EXPECT_EQ(ini.GetString("Global", "Path", ""), "/p");
}

// A project that another program has open: its open says so, names who has it open, and opens it
// all the same (Yes), read-only (No, the default: Save then asks for another name) or not at all
// (Cancel). The other program keeps its lock.
TEST_F(FileCommands, AProjectOpenInAnotherProgramOpensOnlyAsTheUserSays) {
  const std::string path = dir.Write("site.vuv", "stored");
  files.files[path] = {1, 0};
  const OtherProgram other(path);
  ASSERT_TRUE(other.ctx.held.lock);
  struct Case {
    Answer answer;
    bool opened, readOnly;
  } cases[] = {{Answer::Cancel, false, false}, {Answer::No, true, true}, {Answer::Yes, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.answer));
    cmd.NewSystem(3);
    files.calls.clear();
    ui.Expect("The file is open in another program:", c.answer);
    dialogs.AnswerOpen(path);
    cmd.FileOpen();
    const platform::Box& box = ui.boxes.back();
    EXPECT_NE(box.text.find(path), std::string::npos);
    EXPECT_NE(box.text.find("PID " + std::to_string(getpid())), std::string::npos) << box.text;
    EXPECT_EQ(box.defaultButton, 2);
    EXPECT_EQ(files.calls, c.opened ? Calls{"open " + path} : Calls{});
    EXPECT_FALSE(ctx.held.lock);
    if (!c.opened) {
      ExpectState("NUVELO.VUV", false);
      continue;
    }
    ExpectState(path, false);
    ctx.SetChanged(true);
    if (c.readOnly) ui.Expect("It was opened read-only", Answer::No);
    EXPECT_EQ(cmd.FileSave(), !c.readOnly);
    EXPECT_EQ(ctx.Changed(), c.readOnly);
  }
  ui.VerifyDone();
  EXPECT_TRUE(other.ctx.held.lock);
}

// A save over a project file that another program changed or removed since it was opened or
// last saved (on a disk that keeps times to the second, its bytes tell where its length and time
// do not) asks first: overwrite it (Yes), save it under another name (No), or not save (Cancel,
// the default). A file as this program last wrote it is written again without a word.
TEST_F(FileCommands, ASaveOverAFileChangedOnDiskAsksFirst) {
  const testsupport::TimesToTheSecond wholeSeconds;  // where a write may keep the file's time
  const std::string path = dir / "site.vuv";
  files.files[path] = {1, 0};
  struct Case {
    const char* name;
    std::function<void()> change;
    const char* box;
    Answer answer;
    Calls calls;
    bool saved;
  } cases[] = {
      {"changed, cancelled",
       [&] { dir.Write("site.vuv", "another program's"); },
       "has changed on disk",
       Answer::Cancel,
       {},
       false},
      {"changed, overwritten",
       [&] { dir.Write("site.vuv", "another program's"); },
       "has changed on disk",
       Answer::Yes,
       {"save " + path},
       true},
      {"removed, saved as",
       [&] { std::filesystem::remove(path); },
       "has been removed from disk",
       Answer::No,
       {"save /q/Copy.vuv"},
       true},
      // As on a disk that keeps no time of change: the same length, the same time.
      {"rewritten with its length and time",
       [&] {
         struct stat st {};
         ASSERT_EQ(stat(path.c_str(), &st), 0);
         dir.Write("site.vuv", "STORED");
         const struct timespec times[2] = {st.st_atim, st.st_mtim};
         ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
       },
       "has changed on disk",
       Answer::Cancel,
       {},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctx.SetChanged(false);  // what the case before left
    dir.Write("site.vuv", "stored");
    dialogs.AnswerOpen(path);
    cmd.FileOpen();
    ctx.SetChanged(true);
    files.calls.clear();
    c.change();
    ui.Expect(c.box, c.answer);
    if (c.answer == Answer::No) dialogs.AnswerSave("/q/Copy.vuv");
    EXPECT_EQ(cmd.FileSave(), c.saved);
    EXPECT_EQ(ui.boxes.back().defaultButton, 3);
    EXPECT_EQ(files.calls, c.calls);
    EXPECT_EQ(ctx.Changed(), !c.saved);
  }
  ctx.SetChanged(false);
  dir.Write("site.vuv", "stored");
  dialogs.AnswerOpen(path);
  cmd.FileOpen();
  for (int save = 0; save < 2; ++save) {
    ctx.SetChanged(true);
    EXPECT_TRUE(cmd.FileSave());
  }
  ui.VerifyDone();
}

// The program's own save that failed moved the file's time (written in place, then put back; or
// left damaged): the next save writes without asking whether it changed on disk.
TEST_F(FileCommands, TheProgramsOwnFailedSaveIsNoChangeOnDisk) {
  FilesOnDisk disk(ctx);
  const std::string path = SavedNewProject();
  ASSERT_FALSE(HasFailure());
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "damaged" : "put back");
    ctx.env.prj.Options.PrincipalName = damaged ? "Second" : "First";
    ctx.SetChanged(true);
    platform::faults::FailNextTemporary(EACCES);  // a folder that takes no new file
    platform::faults::FailNextWriteAfter(100);
    if (damaged) platform::faults::FailNextPutBackAfter(10);
    ui.Expect(damaged ? "The file is damaged" : "The file was left as it was");
    EXPECT_FALSE(cmd.FileSave());
    EXPECT_TRUE(cmd.FileSave());
    ui.VerifyDone();
  }
  model::Env check;
  model::FillTextTables(check);
  ASSERT_TRUE(projectfile::OpenProjectFile(check, path));
  EXPECT_EQ(check.prj.Options.PrincipalName.RightTrimmed(), "Second");
}

// A save that failed before it reached the file (another save in place of it held it all the
// while it waited, the question about an earlier version's file cancelled) takes nothing that
// stands there now for the program's own: what another program wrote meanwhile is asked about at
// the next save, and stays until the user says.
TEST_F(FileCommands, ASaveThatNeverReachedTheFileTakesNoOtherChangeForItsOwn) {
  StoredProjectFiles stored;
  ctx.files = &stored;
  cmd.NewSystem(1);
  const std::string theirs = "another program's project";
  int n = 0;
  for (const auto& c : testsupport::SavesThatNeverReachTheFile(
           ui, theirs, [&] { ctx.env.prj.FileVersion = model::kCurrentFileVersion - 1; })) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / ("p" + std::to_string(++n) + ".vuv");
    ctx.env.prj.FileVersion = model::kCurrentFileVersion;
    dialogs.AnswerSave(path);
    ASSERT_TRUE(cmd.FileSaveAs());
    ctx.SetChanged(true);
    c.arrange(path);
    EXPECT_FALSE(cmd.FileSave());
    ASSERT_TRUE(platform::ReadWholeFile(path) == c.theirs);
    ui.Expect("has changed on disk", Answer::Cancel);
    EXPECT_FALSE(cmd.FileSave());
    EXPECT_TRUE(platform::ReadWholeFile(path) == c.theirs);
    ui.VerifyDone();
  }
}

// Save As onto a project that another program has open asks as the open does: overwrite it all
// the same (Yes), choose another name (No), or not save (Cancel, the default). The other program
// keeps its lock.
TEST_F(FileCommands, SaveAsOntoAProjectOpenInAnotherProgramAsksFirst) {
  const std::string path = dir.Write("p.vuv", "theirs");
  files.files[path] = {1, 0};
  const OtherProgram other(path);
  ASSERT_TRUE(other.ctx.held.lock);
  struct Case {
    Answer answer;
    Calls calls;
  } cases[] = {{Answer::Cancel, {}}, {Answer::No, {"save /q/Other.vuv"}}, {Answer::Yes, {"save " + path}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.answer));
    EditedNewProject();
    ui.Expect("The file is open in another program:", c.answer);
    dialogs.AnswerSave(path);
    if (c.answer == Answer::No) dialogs.AnswerSave("/q/Other.vuv");
    EXPECT_EQ(cmd.FileSaveAs(), c.answer != Answer::Cancel);
    const platform::Box& box = ui.boxes.back();
    EXPECT_NE(box.text.find(path), std::string::npos);
    EXPECT_NE(box.text.find("PID " + std::to_string(getpid())), std::string::npos) << box.text;
    EXPECT_EQ(box.defaultButton, 3);
    EXPECT_EQ(files.calls, c.calls);
    EXPECT_EQ(ctx.Changed(), c.answer == Answer::Cancel);
  }
  ui.VerifyDone();
  EXPECT_TRUE(other.ctx.held.lock);
  EXPECT_FALSE(ctx.held.lock);
}

// Two windows on one project: the second, opened all the same, finds at its save that the first
// saved meanwhile, and the first one's change is not lost unasked.
TEST_F(FileCommands, TwoWindowsOnOneProjectDoNotOverwriteEachOther) {
  StoredProjectFiles stored, secondStored;
  ctx.files = &stored;
  cmd.NewSystem(1);
  const std::string path = dir / "p.vuv";
  dialogs.AnswerSave(path);
  ASSERT_TRUE(cmd.FileSave());

  testsupport::AppDoubles second;
  second.ctx.files = &secondStored;
  model::FillTextTables(second.ctx.env);
  FakeView secondView{second.ctx};
  MainCommands secondCmd{second.ctx, secondView};
  second.ui.Expect("The file is open in another program:", Answer::Yes);
  second.dialogs.AnswerOpen(path);
  secondCmd.FileOpen();
  ASSERT_EQ(second.ctx.env.prj.ProjectFile, path);

  ctx.env.prj.Options.PrincipalName = "First";
  ctx.SetChanged(true);
  ASSERT_TRUE(cmd.FileSave());
  second.ctx.env.prj.Options.PrincipalName = "Second";
  second.ctx.SetChanged(true);
  second.ui.Expect("has changed on disk", Answer::Cancel);
  EXPECT_FALSE(secondCmd.FileSave());
  EXPECT_TRUE(second.ctx.Changed());
  second.ui.VerifyDone();

  model::Env check;
  model::FillTextTables(check);
  ASSERT_TRUE(projectfile::OpenProjectFile(check, path));
  EXPECT_EQ(check.prj.Options.PrincipalName.RightTrimmed(), "First");
}

// Memory that runs out anywhere in File > Save As, Save or Open, the window's part included, ends
// no command, whether it comes back after the allocation refused or stays out until the command
// returns (the bell then says what no box could), and leaves the window saying what is in memory: the project is named after the file
// and unchanged only where the save wrote it, and a box that says the file was left as it was
// only where it was; an open takes the file whole or not at all.
TEST_F(FileCommands, AnyAllocationThatFailsInTheFileCommandsLeavesTheWindowAsTheProjectIs) {
  FilesOnDisk disk(ctx);
  const std::string before = dir / "before.vuv", other = dir / "other.vuv";
  ASSERT_NO_FATAL_FAILURE(SaveOtherThenBefore(other, before));
  for (const bool saveAs : {true, false})
    for (const bool inPlace : {false, true}) {
      std::string path;
      bool saved = false;
      testsupport::ForEachScarceSaveCommand(
          ui, dir.path(), std::string(saveAs ? "Save As" : "Save") + (inPlace ? " in place" : ""),
          [&](const std::string& p) {
            path = p;
            ctx.env.prj.ProjectFile = ctx.dialogFileName = saveAs ? before : path;
            ctx.named = true;
            ctx.held = {};
            ctx.SetChanged(true);
            view.DrawScreenInfo();
            dialogs.ForgetAnswers();
            if (saveAs) dialogs.AnswerSave(path);
            if (inPlace) platform::faults::FailNextTemporary(EACCES);
          },
          [&] { saved = saveAs ? cmd.FileSaveAs() : cmd.FileSave(); },
          [&](bool written) {
            EXPECT_EQ(saved, written);
            ExpectState(saved || !saveAs ? path : before, !saved);
          });
      if (HasFailure()) return;
    }
  // The open: the project in memory, its name and its mark stay until the file is taken whole.
  for (int refusals : {1, -1})
    for (int allowed = 0;; ++allowed) {
      SCOPED_TRACE(std::to_string(allowed) + " Open" + (refusals < 0 ? ", memory stays out" : ""));
      ASSERT_LT(allowed, 20000);
      cmd.NewSystem(1);
      ctx.env.prj.ProjectFile = ctx.dialogFileName = before;
      ctx.named = true;
      ctx.held = {};
      view.DrawScreenInfo();
      ui.boxes.clear();
      dialogs.ForgetAnswers();
      dialogs.AnswerOpen(other);
      const int beeps = ui.beeps;
      const int refused = testsupport::RefusedWhile(1, allowed, refusals, [&] { cmd.FileOpen(); });
      const bool opened = ctx.env.prj.SystemType == 3;
      ExpectState(opened ? other : before, false);
      if (refused == 0) {
        EXPECT_TRUE(opened);
        break;
      }
      // The box names the file once the dialog chose it; the bell says it where no box could be made.
      if (!opened && !(refusals < 0 && ui.beeps > beeps)) {
        ASSERT_EQ(ui.boxes.size(), 1u) << ui.boxes[0].text << "|" << ui.boxes[1].text;
        EXPECT_NE(ui.boxes[0].text.find("not enough memory to open"), std::string::npos) << ui.boxes[0].text;
        EXPECT_EQ(ui.boxes[0].text.find(before), std::string::npos) << ui.boxes[0].text;
      }
      if (HasFailure()) return;
    }
}

// Memory that runs out anywhere in a Save leaves the file noted by its bytes where the save wrote
// it: another program that then writes a project of the same length over it, its time kept (as
// on a disk that keeps times to the second), is asked about at the next save, and its project
// stays unless the user says.
TEST_F(FileCommands, AChangeOfAnothersAfterASaveShortOfMemoryIsAskedAbout) {
  const testsupport::TimesToTheSecond wholeSeconds;
  FilesOnDisk disk(ctx);
  const std::string path = SavedNewProject();
  ASSERT_FALSE(HasFailure());
  ui.AnswerAllWithDefault();
  for (int allowed = 0;; ++allowed) {
    SCOPED_TRACE(allowed);
    ASSERT_LT(allowed, 20000);
    ctx.SetChanged(true);
    bool saved = false;
    const int refused = testsupport::RefusedWhile(1, allowed, 1, [&] { saved = cmd.FileSave(); });
    if (saved) {
      std::string theirs = platform::ReadWholeFile(path).value();
      theirs[theirs.size() / 2] ^= 1;
      struct stat st {};
      ASSERT_EQ(stat(path.c_str(), &st), 0);
      std::ofstream(path, std::ios::binary | std::ios::trunc) << theirs;
      const struct timespec times[2] = {st.st_atim, st.st_mtim};
      ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
      ui.boxes.clear();
      ctx.SetChanged(true);
      EXPECT_FALSE(cmd.FileSave());
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_NE(ui.boxes[0].text.find("has changed on disk"), std::string::npos) << ui.boxes[0].text;
      EXPECT_TRUE(platform::ReadWholeFile(path) == theirs);
      // The user's own again, noted as the program wrote it.
      ui.Expect("has changed on disk", Answer::Yes);
      ASSERT_TRUE(cmd.FileSave());
      ui.AnswerAllWithDefault();
    }
    if (refused == 0) break;
    if (HasFailure()) return;
  }
}

// A save in place of a project that did not end, its file written since by another, is named as
// the project is opened, with the file as it is now, until the user says: left for later, the
// file opens as it is and the next open names it again; put back, the project the file held
// before opens, and nothing names it any more.
TEST_F(FileCommands, AnOpenNamesASaveOfItsFileThatDidNotEnd) {
  FilesOnDisk disk(ctx);
  const std::string path = SavedNewProject();
  const std::string before = testsupport::ReadFile(path);
  ASSERT_FALSE(testsupport::KilledSave(path, before).empty());
  cmd.NewSystem(3);
  dialogs.AnswerSave(dir / "other.vuv");
  ASSERT_TRUE(cmd.FileSave());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << testsupport::ReadFile(dir / "other.vuv");
  for (const Answer answer : {Answer::Cancel, Answer::Cancel, Answer::Yes}) {
    ui.Expect("A save of this file did not end:", answer,
              [&] { EXPECT_NE(ui.boxes.back().text.find(path), std::string::npos) << ui.boxes.back().text; });
    dialogs.AnswerOpen(path);
    cmd.FileOpen();
    EXPECT_EQ(ctx.env.prj.SystemType, answer == Answer::Yes ? 1 : 3);
    EXPECT_EQ(ctx.env.prj.ProjectFile, path);
  }
  EXPECT_EQ(testsupport::ReadFile(path), before);
  dialogs.AnswerOpen(path);
  cmd.FileOpen();
  ui.VerifyDone();
}

namespace {

// What this process has read so far, of every file: the reads of a slow share cost their time.
uint64_t BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string key;
  uint64_t value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return 0;
}

}  // namespace

// The program knows what it read and what it wrote: an open reads the file once; a save by a new
// file reads none of it, nor does the next; a save in place reads what the file holds once, for
// its copy. Only on a disk that keeps times to the second is the file read before a save whose
// identity shows no change, once: there a write of another's of the same length may keep it. A
// file too large to be a project is refused before a byte of it is read.
TEST_F(FileCommands, ASaveReadsNothingOfTheFileItHolds) {
  FilesOnDisk disk(ctx);
  const std::string path = SavedNewProject();
  ASSERT_FALSE(HasFailure());
  const uint64_t size = std::filesystem::file_size(path);
  auto reads = [&](const std::function<void()>& command) {
    const uint64_t before = BytesRead();
    command();
    return BytesRead() - before;
  };
  auto save = [&] {
    ctx.SetChanged(true);
    EXPECT_TRUE(cmd.FileSave());
  };
  dialogs.AnswerOpen(path);
  const uint64_t opened = reads([&] { cmd.FileOpen(); });
  EXPECT_GE(opened, size);
  EXPECT_LT(opened, size * 3 / 2) << "of a file of " << size;
  for (int again = 0; again < 2; ++again) EXPECT_LT(reads(save), size / 4) << "of a file of " << size;
  platform::faults::FailNextTemporary(EACCES);  // a folder that takes no new file
  const uint64_t inPlace = reads(save);
  EXPECT_GE(inPlace, size);
  EXPECT_LT(inPlace, size * 3 / 2) << "of a file of " << size;
  const testsupport::TimesToTheSecond wholeSeconds;
  dialogs.AnswerOpen(path);
  cmd.FileOpen();
  const uint64_t looked = reads(save);
  EXPECT_GE(looked, size);
  EXPECT_LT(looked, size * 3 / 2) << "of a file of " << size;
  // A file larger than any project is refused unread, however large.
  const std::string huge = dir / "huge.vuv";
  std::filesystem::resize_file(dir.Write("huge.vuv", ""), uint64_t(4) << 30);
  ui.Expect("It is larger than a file of its kind can be.");
  dialogs.AnswerOpen(huge);
  EXPECT_LT(reads([&] { cmd.FileOpen(); }), uint64_t(1) << 20);
  ui.VerifyDone();
}

// Memory that runs out anywhere in an open leaves the project that was open holding its file's
// lock, and the file that was not read holding none of this program's.
TEST_F(FileCommands, AnOpenShortOfMemoryKeepsTheOpenProjectsLockAndTakesNoOther) {
  FilesOnDisk disk(ctx);
  const std::string before = dir / "before.vuv", other = dir / "other.vuv";
  ASSERT_NO_FATAL_FAILURE(SaveOtherThenBefore(other, before));
  ASSERT_TRUE(std::filesystem::exists(platform::LockPathOf(before)));
  ASSERT_FALSE(std::filesystem::exists(platform::LockPathOf(other)));
  ui.AnswerAllWithDefault();
  for (int allowed = 0;; ++allowed) {
    SCOPED_TRACE(allowed);
    ASSERT_LT(allowed, 20000);
    dialogs.ForgetAnswers();
    dialogs.AnswerOpen(other);
    const int refused = testsupport::RefusedWhile(1, allowed, 1, [&] { cmd.FileOpen(); });
    const bool opened = ctx.env.prj.SystemType == 3;
    const std::string open = opened ? other : before, closed = opened ? before : other;
    EXPECT_EQ(ctx.held.path, open);
    ASSERT_TRUE(ctx.held.lock);
    EXPECT_EQ(ctx.held.lock->Path(), platform::LockPathOf(open));
    EXPECT_TRUE(std::filesystem::exists(platform::LockPathOf(open)));
    EXPECT_FALSE(std::filesystem::exists(platform::LockPathOf(closed)));
    if (refused == 0) break;
    if (HasFailure()) return;
  }
}

// A project saved under another name (one whose lock's name a file of the user's own bears, so that
// the save takes its lock only once it has written it) lets the lock of the file it came from go,
// wherever memory runs out on the way: a project no longer open here is not said to be open.
TEST_F(FileCommands, ASaveAsShortOfMemoryLetsTheLockOfTheFileBeforeGo) {
  FilesOnDisk disk(ctx);
  const std::string before = dir / "before.vuv", after = dir.Write("after.vuv", "old");
  cmd.NewSystem(1);
  dialogs.AnswerSave(before);
  ASSERT_TRUE(cmd.FileSave());
  const std::string notes = dir.Write(std::filesystem::path(platform::LockPathOf(after)).filename(), "my notes");
  ui.AnswerAllWithDefault();
  for (int allowed = 0;; ++allowed) {
    SCOPED_TRACE(allowed);
    ASSERT_LT(allowed, 20000);
    ctx.SetChanged(false);
    dialogs.ForgetAnswers();
    dialogs.AnswerOpen(before);
    cmd.FileOpen();
    ASSERT_TRUE(ctx.held.lock);
    ctx.SetChanged(true);
    dialogs.AnswerSave(after);
    bool saved = false;
    const int refused = testsupport::RefusedWhile(1, allowed, 1, [&] { saved = cmd.FileSaveAs(); });
    EXPECT_EQ(ctx.held.path, saved ? after : before);
    EXPECT_EQ(std::filesystem::exists(platform::LockPathOf(before)), !saved);
    EXPECT_TRUE(!saved || !ctx.held.lock);
    EXPECT_TRUE(platform::ReadWholeFile(notes) == "my notes");
    if (refused == 0) break;
    if (HasFailure()) return;
  }
}
