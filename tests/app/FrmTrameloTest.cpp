// The configuration program's start-up and main window under the offscreen platform, with
// doubles for the message boxes, file dialogs, project files and working directory.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QKeyEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QKeyEvent>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QWindow>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <functional>
#include <optional>

#include "AppDoubles.h"
#include "ShownVersion.h"
#include "app/FrmOptions.h"
#include "app/FrmSelectAct.h"
#include "app/FrmSelectActCaptions.h"
#include "app/FrmTramelo.h"
#include "app/FrmTrameloCaptions.h"
#include "app/MainScreen.h"
#include "ui/SetLanguage.h"
#include "app/StoredProjectFiles.h"
#include "app/TrameloMain.h"
#include "ui/Twips.h"
#include "model/Codes.h"
#include "model/Messages.h"
#include "model/ProjectSetup.h"
#include "model/TextTables.h"
#include "projectfile/ProjectFile.h"
#include "platform/FileLock.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtUi.h"
#include "model/StoragePage.h"
#include "support/CaptionFit.h"
#include "support/Environment.h"
#include "platform/KeptCopies.h"
#include "support/KilledSave.h"
#include "support/BlockTexts.h"
#include "platform/qt/QtTranslations.h"
#include "support/ProgressWatch.h"
#include "support/ScarceMemory.h"
#include "support/TestApplication.h"
#include "support/UserInput.h"
#include "support/Shots.h"
#include "bench/BenchProject.h"

using namespace app;
using namespace ui;
using platform::Answer;

namespace {

using testsupport::App;
using testsupport::Child;

int Click(QDialog& d, const QString& button) {
  if (auto* b = Child<QPushButton>(d, button)) b->click();
  return d.result();
}

class Startup : public ::testing::Test, protected testsupport::AppDoubles {
 protected:
  void SetUp() override {
    App();
    // Each modal window is handed to the next step of the script.
    platform::SetModalHandler([this](QDialog& d) {
      shownDialogs.push_back(d.objectName().toStdString());
      if (steps.empty()) {
        ADD_FAILURE() << "unexpected window " << d.objectName().toStdString();
        return int(QDialog::Rejected);
      }
      auto step = steps.front();
      steps.erase(steps.begin());
      return step(d);
    });
  }
  void TearDown() override {
    main.reset();
    platform::SetModalHandler(nullptr);
    EXPECT_TRUE(steps.empty()) << steps.size() << " window(s) expected but not shown";
  }

  // The program's own project store, for the tests that read real files; it outlives the main
  // window, which the tear-down closes.
  StoredProjectFiles storedFiles;

  void Start(std::vector<std::string> args = {}, const std::string& startDir = "/home/ann") {
    main = StartTramelo(ctx, args, startDir);
    ASSERT_TRUE(main);
  }
  void WithSettings(const std::string& text) { dir.Write("Tramelo.ini", text); }
  // A MIRALEX project in the language `base`, saved as Villa.vuv in the test's folder.
  std::string SavedVilla(int32_t base) {
    model::Env env;
    model::FillTextTables(env);
    model::NewProject(env, 9600, base);
    model::SetSystemModel(env, 1);
    const std::string path = dir / "Villa.vuv";
    EXPECT_TRUE(projectfile::SaveProjectFile(env, path));
    return path;
  }
  QString Caption() const { return main->windowTitle(); }
  QAction* Button(int n) { return Child<QAction>(*main, "Tlb_" + QString::number(n)); }
  QString Panel(int n) { return Child<QLabel>(*main, "sbr_" + QString::number(n))->text(); }

  std::vector<std::function<int(QDialog&)>> steps;
  std::vector<std::string> shownDialogs;
  std::unique_ptr<FrmTramelo> main;
};

}  // namespace

TEST_F(Startup, WithoutSettingsTheLanguageIsAskedThenTheStartDialogMakesTheProject) {
  steps.push_back([](QDialog& d) {
    EXPECT_EQ(d.objectName(), "FrmTaal");
    EXPECT_EQ(d.windowTitle(), "VANTORIX Domotic System");
    auto* list = Child<QListWidget>(d, "CboTaal");
    EXPECT_EQ(list->count(), 12);
    EXPECT_EQ(list->currentItem()->text(), "English");
    EXPECT_EQ(Child<QPushButton>(d, "CmdOK")->text(), "OK");
    list->setCurrentRow(3);
    EXPECT_EQ(list->currentItem()->text(), "Deutsch");
    return Click(d, "CmdOK");
  });
  steps.push_back([](QDialog& d) {
    // In the language just chosen.
    EXPECT_EQ(d.objectName(), "FrmSelectAct");
    EXPECT_EQ(Child<QGroupBox>(d, "fraSelectA")->title(), QString::fromUtf8("Aktion auswählen:"));
    EXPECT_EQ(Child<QPushButton>(d, "cmdOpenF")->text(), QString::fromUtf8("Datei öffnen..."));
    const char* texts[] = {"Neu: VORTANE", "Neu: MIRALEX", "Neu: NUVELO"};
    int model[] = {0, 1, 3};
    for (int i = 0; i < 3; ++i) {
      auto* b = Child<QPushButton>(d, "CmdNewSystem_" + QString::number(model[i]));
      EXPECT_TRUE(b->isVisible());
      EXPECT_EQ(b->text(), texts[i]);
      EXPECT_EQ(b->y(), Px(1200 + 600 * i));
    }
    EXPECT_FALSE(Child<QPushButton>(d, "CmdNewSystem_4")->isVisible());
    EXPECT_EQ(Child<QGroupBox>(d, "fraSelectA")->height(), Px(3150));
    return Click(d, "CmdNewSystem_1");
  });
  Start();
  EXPECT_EQ(shownDialogs, (std::vector<std::string>{"FrmTaal", "FrmSelectAct"}));
  EXPECT_EQ(ctx.env.prj.Options.LanguageBase, 30000);
  EXPECT_EQ(Caption(), "VANTORIX Domotics - MIRALEX.VUV");
  EXPECT_EQ(Panel(1), "MIRALEX");
  EXPECT_FALSE(Button(3)->isEnabled());
  // The start dialog made a NUVELO project first, then the MIRALEX one.
  EXPECT_EQ(files.calls, (std::vector<std::string>{"new 3", "new 1"}));
  EXPECT_EQ(ui.busyDepth, 0);
}

// Settings that a save in place tore when it was killed (a folder of another's, the file the
// user's) are named at the start and left as they are until the user says; put back, they are
// read again, and the program goes on in the language they held.
TEST_F(Startup, SettingsTornByAKilledSaveAreReadAgainOncePutBack) {
  const testsupport::TempDir stateHome;
  const testsupport::ScopedEnv state("XDG_STATE_HOME", stateHome.path());
  const std::string old = "[Global]\r\nLanguage=30000\r\nSortlists=0\r\n",
                    fresh = "[Global]\r\nLanguage=10000\r\nSortlists=1\r\n";
  WithSettings(old);
  ASSERT_FALSE(testsupport::KilledSave(ctx.settingsPath, old).empty());
  const std::string torn = fresh.substr(0, 20) + old.substr(20);  // "Language=10000": the new content's head
  WithSettings(torn);
  steps.push_back([](QDialog& d) {
    EXPECT_EQ(d.objectName(), "FrmSelectAct");
    EXPECT_EQ(Child<QGroupBox>(d, "fraSelectA")->title(), QString::fromUtf8("Aktion auswählen:"));
    return Click(d, "CmdNewSystem_1");
  });
  ui.Expect(ctx.settingsPath, Answer::Yes, [&] {
    EXPECT_EQ(testsupport::ReadFile(ctx.settingsPath), torn) << "the start wrote the file before it asked";
  });
  Start();
  ui.VerifyDone();
  EXPECT_EQ(ctx.env.prj.Options.LanguageBase, 30000);
  EXPECT_NE(testsupport::ReadFile(ctx.settingsPath).find("Language=30000"), std::string::npos);
}

// A save in place that was killed, its file written since by another, is named until the user
// says, with the file as it is now: left for later (the default), it is named again at the next
// start, and by the open of the project named on the command line (not twice); kept as it is, its
// copy goes and nothing names it any more. No start writes the file.
TEST_F(Startup, ASaveThatDidNotEndIsNamedUntilTheUserSays) {
  const testsupport::TempDir stateHome;
  const testsupport::ScopedEnv state("XDG_STATE_HOME", stateHome.path());
  WithSettings("[Global]\nLanguage=0\n");
  const std::string path = SavedVilla(0);
  const std::string copy = testsupport::KilledSave(path, testsupport::ReadFile(path));
  ASSERT_FALSE(copy.empty());
  SavedVilla(20000);  // another's save of it since
  const std::string theirs = testsupport::ReadFile(path);
  ctx.files = &storedFiles;
  const std::string now = "The file now holds " + std::to_string(theirs.size()) + " bytes";
  ui.Expect("A save of this file did not end:", Answer::Cancel, [&] {
    const std::string& text = ui.boxes.back().text;
    EXPECT_NE(text.find(path), std::string::npos) << text;
    EXPECT_NE(text.find(copy), std::string::npos) << text;
    EXPECT_NE(text.find(now), std::string::npos) << text;
    EXPECT_EQ(ui.boxes.back().defaultButton, 3);
  });
  steps.push_back([](QDialog& d) { return Click(d, "CmdNewSystem_1"); });
  Start();
  ui.VerifyDone();
  EXPECT_TRUE(std::filesystem::exists(copy));
  main.reset();

  ui.Expect("A save of this file did not end:", Answer::No);
  Start({path});
  ui.VerifyDone();
  EXPECT_EQ(ctx.env.prj.Options.LanguageBase, 20000) << "the file as the other wrote it is opened";
  EXPECT_FALSE(std::filesystem::exists(copy));
  main.reset();

  steps.push_back([](QDialog& d) { return Click(d, "CmdNewSystem_1"); });
  Start();
  EXPECT_TRUE(ui.boxes.size() == 2u) << ui.boxes.back().text;
  EXPECT_EQ(testsupport::ReadFile(path), theirs);
}

// Tab goes round the buttons that show; Esc closes the dialog.
TEST_F(Startup, TabInTheStartDialogStopsOnlyAtItsShownButtons) {
  WithSettings("[Global]\nLanguage=0\n");
  steps.push_back([](QDialog& d) {
    d.show();
    d.activateWindow();
    QApplication::setActiveWindow(&d);
    Child<QPushButton>(d, "cmdOpenF")->setFocus();
    std::vector<std::string> stops;
    for (int i = 0; i < 5; ++i) {
      QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
      QApplication::sendEvent(d.focusWidget(), &tab);
      QWidget* f = d.focusWidget();
      stops.push_back(f->objectName().toStdString());
      EXPECT_TRUE(f->isVisible() && d.rect().contains(QRect(f->mapTo(&d, QPoint()), f->size()))) << stops.back();
    }
    EXPECT_EQ(stops, (std::vector<std::string>{"CmdNewSystem_0", "CmdNewSystem_1", "CmdNewSystem_3", "cmdOpenF",
                                               "CmdNewSystem_0"}));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(d.focusWidget(), &esc);
    EXPECT_FALSE(d.isVisible());
    return d.result();
  });
  Start();
  EXPECT_EQ(ctx.env.prj.ProjectFile, "NUVELO.VUV");
}

// Enter presses the button that has the focus, and Open, the default, while none has.
TEST_F(Startup, EnterInTheStartDialogPressesTheFocusedButton) {
  WithSettings("[Global]\nLanguage=0\n");
  const struct {
    int tabs;  // from Open; -1: no button has the focus
    const char* pressed;
    const char* file;
  } cases[] = {{-1, "cmdOpenF", "/p/Villa.vuv"},
               {0, "cmdOpenF", "/p/Villa.vuv"},
               {1, "CmdNewSystem_0", "VORTANE.VUV"},
               {2, "CmdNewSystem_1", "MIRALEX.VUV"},
               {3, "CmdNewSystem_3", "NUVELO.VUV"}};
  for (const auto& c : cases) {
    steps.push_back([&c](QDialog& d) {
      d.show();
      QApplication::setActiveWindow(&d);
      auto* open = Child<QPushButton>(d, "cmdOpenF");
      open->setFocus();
      for (int i = 0; i < c.tabs; ++i) testsupport::PressKey(*d.focusWidget(), Qt::Key_Tab);
      QWidget& focused = c.tabs < 0 ? static_cast<QWidget&>(d) : *d.focusWidget();
      EXPECT_EQ(testsupport::ButtonsClickedByKey(d, focused, Qt::Key_Return), QStringList{c.pressed}) << c.tabs;
      return d.result();
    });
    if (c.file[0] == '/') dialogs.AnswerOpen(c.file);
    Start();
    EXPECT_EQ(ctx.env.prj.ProjectFile, c.file) << c.tabs;
    main.reset();
  }
}

TEST_F(Startup, EscInTheStartDialogKeepsTheNewNuveloProject) {
  WithSettings("[Global]\nLanguage=0\n");
  steps.push_back([](QDialog& d) {
    d.reject();
    return d.result();
  });
  Start();
  EXPECT_EQ(Caption(), "VANTORIX Domotics - NUVELO.VUV");
  EXPECT_EQ(ctx.env.prj.ProjectFile, "NUVELO.VUV");
  EXPECT_FALSE(Button(3)->isEnabled());
}

TEST_F(Startup, TheMainWindowIsOnTheScreenBeforeTheStartDialogComesOverIt) {
  WithSettings("[Global]\nLanguage=0\n");
  steps.push_back([](QDialog& d) {
    QWidget* main = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "FrmTramelo") main = w;
    EXPECT_TRUE(main && main->windowHandle() && main->windowHandle()->isExposed());
    d.reject();
    return d.result();
  });
  Start();
}

TEST_F(Startup, OpenFromTheStartDialog) {
  WithSettings("[Global]\nLanguage=0\n");
  steps.push_back([](QDialog& d) { return Click(d, "cmdOpenF"); });
  dialogs.AnswerOpen("/p/Villa.vuv");
  Start();
  EXPECT_EQ(Caption(), "VANTORIX Domotics - /p/Villa.vuv");
  EXPECT_EQ(wd.Get(), "/p");
  EXPECT_EQ(Panel(1), "MIRALEX");
}

TEST_F(Startup, ACommandLineFileOpensWithoutTheStartDialog) {
  WithSettings("[Global]\nLanguage=0\n");
  Start({"Villa.vuv"}, "/p");  // a relative name is taken from where the program was started
  EXPECT_TRUE(shownDialogs.empty());
  EXPECT_EQ(Caption(), "VANTORIX Domotics - /p/Villa.vuv");
  EXPECT_EQ(Panel(1), "MIRALEX");
  EXPECT_EQ(Button(1)->toolTip(), "New MIRALEX");
  EXPECT_EQ(wd.Get(), "/start");
}

TEST_F(Startup, TheMainWindowIsOnTheScreenBeforeACommandLineFileIsRead) {
  WithSettings("[Global]\nLanguage=0\n");
  bool exposed = false;
  files.onOpen = [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "FrmTramelo") exposed = w->windowHandle() && w->windowHandle()->isExposed();
  };
  Start({"Villa.vuv"}, "/p");
  EXPECT_TRUE(exposed);
  EXPECT_EQ(Caption(), "VANTORIX Domotics - /p/Villa.vuv");
}

namespace {

// A box script that notes whether the main window was on the screen when each box came.
struct ExposureWatchingUi : testsupport::ScriptedUi {
  std::vector<bool> overMainWindow;
  platform::Answer MsgBox(const platform::Box& box) override {
    bool exposed = false;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "FrmTramelo") exposed = w->windowHandle() && w->windowHandle()->isExposed();
    overMainWindow.push_back(exposed);
    return ScriptedUi::MsgBox(box);
  }
};

}  // namespace

// What the file named at start has to say comes over the main window on the screen, once.
TEST_F(Startup, WhatTheFileNamedAtStartHasToSayComesOverTheMainWindow) {
  WithSettings("[Global]\nLanguage=0\n");
  const std::string path = dir.Write("Villa.vuv", "VUV");
  ctx.files = &storedFiles;
  ExposureWatchingUi watching;
  ctx.env.ui = &watching;
  watching.Expect("");
  steps.push_back([](QDialog& d) {  // the start dialog, as after any file that is not opened
    d.reject();
    return d.result();
  });
  Start({path});
  watching.VerifyDone();
  EXPECT_EQ(watching.overMainWindow, std::vector<bool>{true});
  EXPECT_EQ(Caption(), "VANTORIX Domotics - NUVELO.VUV");
  ctx.env.ui = &ui;
}

TEST_F(Startup, AMissingCommandLineFileIsReportedOnceThenTheStartDialogShows) {
  WithSettings("[Global]\nLanguage=0\n");
  ui.Expect("File not found: /p/My Villa.vuv");
  steps.push_back([](QDialog& d) {
    EXPECT_EQ(d.objectName(), "FrmSelectAct");
    d.reject();
    return d.result();
  });
  Start({"\"/p/My", "Villa.vuv\""});
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(Caption(), "VANTORIX Domotics - NUVELO.VUV");
}

TEST_F(Startup, ARealProjectFileNamedOnTheCommandLineBringsItsModelAndLanguage) {
  WithSettings("[Global]\nLanguage=0\n");
  const std::string path = SavedVilla(20000);
  ctx.files = &storedFiles;
  Start({path});
  EXPECT_TRUE(shownDialogs.empty());
  EXPECT_EQ(Caption(), QString::fromStdString("VANTORIX Domotics - " + path));
  EXPECT_EQ(Panel(1), "MIRALEX");
  EXPECT_EQ(ctx.env.prj.Options.LanguageBase, 20000);
  EXPECT_FALSE(Button(3)->isEnabled());
}

// A project opened read-only, as another program had it open, says so in the title until it is
// saved under another name.
TEST_F(Startup, AProjectOpenedReadOnlySaysSoInTheTitle) {
  WithSettings("[Global]\nLanguage=0\n");
  const std::string path = SavedVilla(0);
  ctx.files = &storedFiles;
  platform::LockTry other = platform::TakeLock(path);  // another program has it open
  ASSERT_TRUE(other.lock);
  ui.Expect("The file is open in another program:", Answer::No);
  Start({path});
  EXPECT_EQ(Caption(), QString::fromStdString("VANTORIX Domotics - " + path + " (read-only)"));
  ui.Expect("It was opened read-only", Answer::Yes);
  dialogs.AnswerSave(dir / "Mine.vuv");
  main->Tlb_ButtonClick("Save");
  EXPECT_EQ(Caption(), QString::fromStdString("VANTORIX Domotics - " + (dir / "Mine.vuv")));
  ui.VerifyDone();
}

// Memory that runs out at any one allocation of Ctrl+S in the window and stays out until the
// command returns (a program at its limit), so that the box that would say it finds none either:
// the command ends, the program goes on, and the project and its file stay whole.
TEST_F(Startup, ASaveShortOfMemoryEndsNoCommand) {
  WithSettings("[Global]\nLanguage=0\n");
  const std::string path = SavedVilla(0);
  ctx.files = &storedFiles;
  Start({path});
  const std::string bytes = platform::ReadWholeFile(path).value();
  const model::Project before = ctx.env.prj;
  ui.AnswerAllWithDefault();
  for (int allowed = 0;; ++allowed) {
    SCOPED_TRACE("allocation " + std::to_string(allowed));
    ASSERT_LT(allowed, 20000);
    ctx.SetChanged(true);
    ui.boxes.clear();
    const int beeps = ui.beeps;
    const int refused = testsupport::RefusedWhile(1, allowed, -1, [&] { main->Tlb_ButtonClick("Save"); });
    EXPECT_TRUE(platform::ReadWholeFile(path) == bytes);
    EXPECT_TRUE(ctx.env.prj == before);
    EXPECT_EQ(ctx.env.prj.ProjectFile, path);
    if (refused == 0 || HasFailure()) break;
    // Not saved: said by the box, or by the bell where no box could be made.
    if (ctx.Changed()) {
      EXPECT_TRUE(ui.boxes.size() == 1 || ui.beeps > beeps);
    }
  }
}

// Opening a project makes its language the program's: the main window then shows the texts of
// that block only, its menus, toolbar, status bar and tree alike.
TEST_F(Startup, AnOpenedProjectsLanguageReachesEveryTextOfTheMainWindow) {
  struct Case {
    int32_t running, project;
  };
  ctx.files = &storedFiles;
  for (const Case c : {Case{10000, 0}, Case{0, 10000}, Case{30000, 10000}}) {
    const std::string what = std::to_string(c.project) + " opened in " + std::to_string(c.running);
    WithSettings("[Global]\nLanguage=" + std::to_string(c.running) + "\n");
    const std::string path = dir / "Villa.vuv";
    {
      model::Env env;
      model::NewProject(env, 9600, c.project);
      model::SetSystemModel(env, 1);
      model::FillTextTables(env);
      env.prj.OutputModules[0].Name = "Hall";
      env.prj.OutputModules[0].Type = model::otype::Relay;
      env.prj.OutputModules[0].Channel[0].Name = "Ceiling";
      ASSERT_TRUE(projectfile::SaveProjectFile(env, path));
    }
    steps.push_back([](QDialog& d) {  // the start dialog: a new project
      d.reject();
      return d.result();
    });
    Start();
    ASSERT_EQ(ctx.env.prj.Options.LanguageBase, c.running) << what;
    dialogs.AnswerOpen(path);
    Child<QAction>(*main, "MnuFileOpen")->trigger();
    ASSERT_EQ(ctx.env.prj.Options.LanguageBase, c.project) << what;
    if (!main->TreeShown()) main->View_Click();
    const auto foreign = testsupport::ForeignMessageTexts(model::Program::Configuration, c.project, c.running);
    EXPECT_EQ(testsupport::TextsOf(*main, foreign), std::vector<std::string>{}) << what;
    main.reset();
  }
}

class MainWindow : public Startup {
 protected:
  void SetUp() override {
    Startup::SetUp();
    WithSettings("[Global]\nLanguage=0\n");
    Start({"/p/Villa.vuv"});
  }
};

// The start dialog is as wide as its title needs, and its frame and buttons widen with it, in
// each language: the title bar shows "VANTORIX Domotic System" whole (at 10 pt, in the family
// the test runs under).
TEST_F(MainWindow, TheStartDialogShowsItsTitleWholeInEveryFontAndLanguage) {
  const QFont before = QApplication::font();
  QFont font = before;
  font.setPointSize(10);
  QApplication::setFont(font);
  for (int32_t base : model::kLanguageBases) {
    SCOPED_TRACE(base);
    ctx.env.prj.Options.LanguageBase = base;
    ctx.env.codePage = model::StoragePageOf(ctx.env, base);
    model::FillTextTables(ctx.env);
    FrmSelectAct d(ctx, *main);
    d.show();
    QApplication::processEvents();
    EXPECT_GE(d.width(), platform::TitleBarWidth(d.windowTitle()));
    auto* frame = Child<QGroupBox>(d, "fraSelectA");
    EXPECT_LE(frame->geometry().right(), d.width() - frame->x());
    for (auto* b : frame->findChildren<QPushButton*>())
      EXPECT_LE(b->geometry().right(), frame->width() - b->x()) << b->objectName().toStdString();
    EXPECT_EQ(testsupport::CutCaptions(d), std::vector<std::string>{});
  }
  QApplication::setFont(before);
}

TEST_F(MainWindow, ToolbarStatusBarAndMenus) {
  auto* tlb = Child<QToolBar>(*main, "Tlb");
  EXPECT_EQ(tlb->actions().size(), 14);
  const char* keys[] = {"New", "Open", "Save", "Print", "", "R", "O", "I", "F", "", "Com", "", "Opt", "View"};
  for (int n = 1; n <= 14; ++n) {
    EXPECT_EQ(tlb->actions()[n - 1], Button(n));
    EXPECT_EQ(Button(n)->data().toString(), keys[n - 1]) << n;
    EXPECT_EQ(Button(n)->isSeparator(), *keys[n - 1] == 0) << n;
  }
  EXPECT_EQ(Button(2)->toolTip(), "Open...");
  EXPECT_EQ(Button(6)->toolTip(), "Rooms");
  EXPECT_FALSE(Button(2)->icon().isNull());
  EXPECT_EQ(Panel(2), "Version " + QString::fromStdString(testsupport::ShownVersion()));
  EXPECT_EQ(Panel(3), "CAPS");
  EXPECT_EQ(Panel(4), "NUM");
  EXPECT_EQ(Child<QMenu>(*main, "MnuFile")->title(), "&File");
  EXPECT_EQ(Child<QAction>(*main, "MnuFileNewNew_3")->text(), "&NUVELO");
  EXPECT_FALSE(Child<QAction>(*main, "MnuFileNewNew_4")->isVisible());
  EXPECT_TRUE(Child<QAction>(*main, "MnuFileNewNew_0")->isVisible());
  for (const char* name : {"MnuEditRooms", "MnuEditFnc", "MnuOptionsOptions"})
    EXPECT_TRUE(Child<QAction>(*main, name)->isEnabled()) << name;
  // Transmit opens the transfer dialog over the project in memory.
  QString opened, title;
  platform::SetModalHandler([&](QDialog& d) {
    opened = d.objectName();
    title = d.windowTitle();
    return int(QDialog::Rejected);
  });
  Child<QAction>(*main, "MnuEditFnc")->trigger();
  EXPECT_EQ(opened, "FrmList");
  EXPECT_EQ(title, "List Functions");
  Child<QAction>(*main, "MnuEditOutput")->trigger();
  EXPECT_EQ(title, "List Outputs");
  Child<QAction>(*main, "MnuCommunicationTransmit")->trigger();
  EXPECT_EQ(opened, "FrmCom");
  // The print window, and the boxes over it, show the program's icon as every other window.
  qint64 icon = 0;
  platform::SetModalHandler([&](QDialog& d) {
    opened = d.objectName();
    icon = d.windowIcon().cacheKey();
    return int(QDialog::Rejected);
  });
  Child<QAction>(*main, "MnuFilePrint")->trigger();
  EXPECT_EQ(opened, "FrmPrint");
  EXPECT_FALSE(main->windowIcon().isNull());
  EXPECT_EQ(icon, main->windowIcon().cacheKey());
  EXPECT_EQ(QMessageBox().windowIcon().cacheKey(), main->windowIcon().cacheKey());  // a box over no window
  platform::SetModalHandler(nullptr);
  EXPECT_TRUE(Child<QAction>(*main, "MnuOptionsOptions")->isEnabled());
  EXPECT_TRUE(Button(13)->isEnabled());
  EXPECT_TRUE(Child<QAction>(*main, "MnuFilePrinterSetup")->isEnabled());

  EXPECT_FALSE(Button(3)->isEnabled());
  ctx.SetChanged(true);
  EXPECT_TRUE(Button(3)->isEnabled());
}

// Captions from message texts get their access keys when they are set; File's commands have
// the desktop's keys (New, a submenu of models, through toolbar New: the current model).
TEST_F(MainWindow, MenusHaveAccessKeysAndFileCommandsTheStandardKeys) {
  EXPECT_EQ(Child<QMenu>(*main, "MnuOptions")->title(), "E&xtra");
  EXPECT_EQ(Child<QAction>(*main, "MnuFileSaveAs")->text(), "Save &as...");
  EXPECT_EQ(Child<QAction>(*main, "MnuFilePrinterSetup")->text(), "P&rinter Setup...");
  EXPECT_EQ(Child<QAction>(*main, "MnuFileExit")->text(), "E&xit");
  const std::pair<const char*, QKeySequence::StandardKey> keys[] = {{"Tlb_1", QKeySequence::New},
                                                                    {"MnuFileOpen", QKeySequence::Open},
                                                                    {"MnuFileSave", QKeySequence::Save},
                                                                    {"MnuFilePrint", QKeySequence::Print}};
  for (const auto& [name, key] : keys) EXPECT_EQ(Child<QAction>(*main, name)->shortcut(), QKeySequence(key)) << name;
  EXPECT_EQ(Child<QAction>(*main, "Tlb_1")->data().toString(), "New");
}

// A caption that is the window's own text of the item keeps the window's access key: Alt+F, then
// X in the open menu, exits. A text of another language takes its first free letter, and the
// window's keys come back with English.
TEST_F(MainWindow, MenuCaptionsKeepTheAccessKeysOfTheWindowsTexts) {
  auto* file = Child<QMenu>(*main, "MnuFile");
  const auto items = [&] {
    QStringList texts;
    for (QAction* a : file->actions())
      if (!a->isSeparator()) texts << a->text();
    return texts;
  };
  const QStringList english = {"&New", "&Open...", "&Save", "Save &as...", "&Print...", "P&rinter Setup...", "E&xit"};
  EXPECT_EQ(items(), english);
  const auto translate = [&](int32_t base) {
    ctx.env.prj.Options.LanguageBase = base;
    QDialog other;
    steps.push_back([](QDialog& d) {
      d.accept();
      return d.result();
    });
    platform::ShowModal(other);
  };
  translate(model::lang::German);
  EXPECT_EQ(items(), (QStringList{"&Neu", QString::fromUtf8("&Öffnen..."), "&Speichern", "S&peichern unter...",
                                  "&Drucken...", "D&ruckereinrichtung...", "&Beenden"}));
  translate(model::lang::English);
  EXPECT_EQ(items(), english);

  main->show();
  QApplication::setActiveWindow(main.get());
  EXPECT_EQ(QKeySequence::mnemonic(file->title()), QKeySequence(Qt::ALT | Qt::Key_F));
  QStringList chosen;
  QObject::connect(file, &QMenu::triggered, [&](QAction* a) { chosen << a->objectName(); });
  file->popup(main->mapToGlobal(QPoint()));
  testsupport::PressKey(*file, Qt::Key_X, "x");
  EXPECT_EQ(chosen, QStringList{"MnuFileExit"});
  EXPECT_FALSE(main->isVisible());
}

// Each caption of a menu takes its first letter that no other caption of the menu has; a key
// that two captions mark stays with the first.
TEST(AccessKeys, TheFirstLetterNotYetTakenInItsMenu) {
  const struct {
    QStringList captions, keyed;
  } cases[] = {
      {{"New", "Open...", "Save", "Save as...", "Print...", "Printer Setup...", "Exit"},
       {"&New", "&Open...", "&Save", "S&ave as...", "&Print...", "P&rinter Setup...", "&Exit"}},
      {{"Save", "&Send"}, {"S&ave", "&Send"}},           // a caption's own key stays and is taken first
      {{"&Index", "&Info..."}, {"&Index", "I&nfo..."}},  // a key an earlier caption has: a free letter
      {{"&Open", "&Save", "Save &as", "&Send"}, {"&Open", "&Save", "Save &as", "S&end"}},
      {{"b", "B&&O", "1 - 2", "bb"}, {"&b", "B&&&O", "1 - 2", "bb"}},  // case aside; "&&" is no key
      {{QString::fromUtf8("Файл"), QString::fromUtf8("Фильтр")},
       {QString::fromUtf8("&Файл"), QString::fromUtf8("Ф&ильтр")}},
  };
  for (const auto& c : cases) EXPECT_EQ(WithAccessKeys(c.captions), c.keyed) << c.captions.join('|').toStdString();
}

TEST_F(MainWindow, TheCoverPictureIsLaidOutInTwips) {
  main->resize(900, 640);
  QApplication::processEvents();
  auto* cover = Child<QLabel>(*main, "imaTrameloJt");
  QWidget* client = main->centralWidget();
  int toolbar = Child<QToolBar>(*main, "Tlb")->height();
  int status = main->statusBar()->height();
  CoverLayout expected = VoorbladLayout(Twips(client->width()), Twips(client->height() + toolbar + status),
                                        Twips(toolbar), Twips(status));
  EXPECT_EQ(cover->size(), QSize(400, 217));
  EXPECT_EQ(cover->x(), Px(expected.left));
  EXPECT_EQ(cover->y(), Px(expected.top) - toolbar);

  main->resize(300, 400);
  QApplication::processEvents();
  EXPECT_EQ(cover->width(), Px(Twips(300) * 0.9));
}

TEST_F(MainWindow, ToolbarNewMakesANewProjectOfTheCurrentModel) {
  main->Tlb_ButtonClick("New");
  EXPECT_EQ(Caption(), "VANTORIX Domotics - MIRALEX.VUV");
  main->Tlb_ButtonClick("Nothing");
  EXPECT_EQ(files.calls.back(), "new 1");
}

TEST_F(MainWindow, ViewTogglesTheTreeWithItsCheckMarks) {
  main->show();
  auto* tree = Child<QTreeView>(*main, "Outl");
  EXPECT_FALSE(tree->isVisible());
  main->View_Click();
  EXPECT_TRUE(tree->isVisible());
  EXPECT_TRUE(Child<QAction>(*main, "View")->isChecked());
  EXPECT_TRUE(Button(14)->isChecked());
  Button(14)->trigger();
  EXPECT_FALSE(tree->isVisible());
  EXPECT_FALSE(Child<QAction>(*main, "View")->isChecked());
  EXPECT_FALSE(Button(14)->isChecked());
}

TEST_F(MainWindow, ADialogClosingOverTheWindowTranslatesItAgain) {
  auto catalog = model::MessageCatalog::FromFiles(
      {"600\tFile\n604\tOpen...\n", "@base 10000\n600\tBestand\n604\tOpenen...\n"}, model::Program::Configuration);
  ctx.env.messages = &catalog;
  ctx.env.prj.Options.LanguageBase = 10000;
  ui.Expect(testsupport::ShownVersion());
  main->Commands().About();  // a message box is no window of ours: nothing changes
  EXPECT_EQ(Child<QMenu>(*main, "MnuFile")->title(), "&File");
  QDialog other;
  steps.push_back([](QDialog& d) {
    d.accept();
    return d.result();
  });
  platform::ShowModal(other);
  EXPECT_EQ(Child<QMenu>(*main, "MnuFile")->title(), "&Bestand");
  EXPECT_EQ(Button(2)->toolTip(), "Openen...");
  ctx.env.messages = nullptr;
}

TEST_F(MainWindow, ClosingAsksForAChangedProjectAndAlwaysWritesTheSettings) {
  main->show();
  ctx.SetChanged(true);
  ui.Expect("File /p/Villa.vuv is changed!", Answer::Cancel);
  EXPECT_FALSE(main->close());
  EXPECT_TRUE(main->isVisible());
  EXPECT_NE(testsupport::ReadFile(ctx.settingsPath).find("Path=/start"), std::string::npos);
  ui.Expect("is changed!", Answer::No);
  EXPECT_TRUE(main->close());
  EXPECT_EQ(files.calls.size(), 1u);  // the open only: nothing saved
}

// The shown window draws the cover picture where it is laid out: no bar covers it, and what
// stands there is the picture, not an empty label.
TEST_F(MainWindow, TheShownWindowDrawsTheCoverPictureWhereItIsLaidOut) {
  main->resize(820, 560);
  main->show();
  QApplication::processEvents();
  const QPixmap shot = main->grab();
  testsupport::SaveShot(shot, "FrmTramelo.png");
  auto* cover = Child<QLabel>(*main, "imaTrameloJt");
  ASSERT_TRUE(cover->isVisible());
  const QRect at(cover->mapTo(main.get(), QPoint(0, 0)), cover->size());
  ASSERT_TRUE(QRect(QPoint(0, 0), shot.size()).contains(at));
  const QImage shown = shot.copy(at).toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown, cover->grab().toImage().convertToFormat(QImage::Format_RGB32));
  QSet<QRgb> colours;
  for (int y = 0; y < shown.height(); y += 4)
    for (int x = 0; x < shown.width(); x += 4) colours.insert(shown.pixel(x, y));
  EXPECT_GT(colours.size(), 16);
}

// A project whose relay 5 is switched by key 2 of a panel and by a local mood, which an
// if-then-else function runs in turn.
static void PutUsers(model::Project& p) {
  using namespace model;
  p.Rooms[1].Name = "Kitchen";
  OutputModuleRecord& relays = p.OutputModules[0];
  relays.Name = "Relays";
  relays.Type = otype::Relay;
  relays.Channel[4].Name = "Ceiling";
  relays.Channel[4].Room = 1;
  relays.Channel[4].Icon = icon::Light;
  ModuleRecord& panel = p.Modules[10];
  panel.Name = "Hall panel";
  panel.Type = itype::Panel8;
  panel.Key[2].ShortFnc = FncRef{fnc::Switch, 0, 5, 0, 0};
  panel.Key[2].Comment = "Door";
  p.LocalMoods[0].Name = "Dinner";
  p.LocalMoods[0].MemberFnc[3] = FncRef{fnc::Switch, 0, 5, 255, 0};
  p.IfThenElses[0].Name = "Dark";
  p.IfThenElses[0].ThenFnc = FncRef{fnc::LocalMood, 0, 0, 0, 0};
  p.Flags[2].Name = "Holiday";
}

// A tree that ends early says why once its progress box ("Please wait ... Relays 1", with its
// Cancel) is gone: the users of a relay that refer to each other without end, and a project
// whose tree has no end in practice.
TEST_F(MainWindow, ATreeThatEndsEarlySaysWhyOnceTheProgressBoxIsGone) {
  struct Case {
    std::function<void(model::Env&)> make;
    std::string message;
  };
  const Case cases[] = {{[](model::Env& env) {
                           PutUsers(env.prj);
                           env.prj.IfThenElses[0].ElseFnc = model::FncRef{model::fnc::IfThenElse, 0, 1, 0, 0};
                           env.prj.IfThenElses[1].Name = "Again";
                           env.prj.IfThenElses[1].ThenFnc = model::FncRef{model::fnc::IfThenElse, 0, 0, 0, 0};
                         },
                         "Problem: no end!"},
                        {[](model::Env& env) { bench::MakeLayeredProject(env, 17); }, "is too long to be shown whole"}};
  main->show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    testsupport::ProgressWatchingUi watching;
    ctx.env.ui = &watching;
    c.make(ctx.env);
    watching.Expect(c.message);
    main->DrawOutputs();
    watching.VerifyDone();
    EXPECT_FALSE(watching.progressShown);
    EXPECT_TRUE(Child<QTreeView>(*main, "Outl")->isVisible());  // as far as it goes
    ctx.env.ui = &ui;
  }
}

namespace {

// Counts the times a window of a name is shown.
class ShowsOf : public QObject {
 public:
  explicit ShowsOf(QString name) : name_(std::move(name)) { qApp->installEventFilter(this); }
  ~ShowsOf() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->isWidgetType() && o->objectName() == name_) ++shows;
    return false;
  }
  int shows = 0;

 private:
  QString name_;
};

}  // namespace

// The progress box comes only for a drawing that lasts: a tree that stands sooner is drawn
// without a window of its own; one that lasts shows the box, which is gone once the tree stands.
TEST_F(MainWindow, TheTreesProgressBoxComesOnlyOnceTheDrawingHasLasted) {
  using namespace std::chrono_literals;
  PutUsers(ctx.env.prj);
  main->show();
  EXPECT_GE(FrmTramelo::kProgressBoxAfter, 100ms);
  for (const auto& [after, shows] : {std::pair{1h, 0}, std::pair{0h, 1}}) {
    SCOPED_TRACE(after.count());
    main->SetProgressBoxAfter(after);
    const ShowsOf box("FrmPrinting");
    main->DrawOutputs();
    EXPECT_EQ(box.shows, shows);
    EXPECT_FALSE(main->findChild<QDialog*>("FrmPrinting"));
    EXPECT_TRUE(Child<QTreeView>(*main, "Outl")->isVisible());
    EXPECT_EQ(Child<QTreeView>(*main, "Outl")->model()->rowCount(), 6);
  }
}

TEST_F(MainWindow, TheTreeShowsEachOutputWithItsUsersAndOpensTheirEditors) {
  PutUsers(ctx.env.prj);
  main->resize(820, 560);
  main->show();
  main->View_Click();
  auto* tree = Child<QTreeView>(*main, "Outl");
  ASSERT_TRUE(tree->isVisible());
  EXPECT_TRUE(tree->isHeaderHidden());
  const QAbstractItemModel* m = tree->model();
  auto text = [](const QModelIndex& i) { return i.data().toString(); };
  auto icon = [](const QModelIndex& i) { return i.data(Qt::DecorationRole).value<QIcon>(); };
  ASSERT_EQ(m->rowCount(), 6);
  const QModelIndex relays = m->index(0, 0);
  EXPECT_EQ(text(relays), "Relays");
  EXPECT_TRUE(icon(relays).isNull());
  EXPECT_TRUE(tree->isExpanded(relays));
  ASSERT_EQ(m->rowCount(relays), 1);
  const QModelIndex relay = m->index(0, 0, relays);
  EXPECT_EQ(text(relay), "REL  05  Kitchen - Light - Ceiling");
  EXPECT_FALSE(icon(relay).isNull());
  EXPECT_FALSE(tree->isExpanded(relay));
  ASSERT_EQ(m->rowCount(relay), 2);
  EXPECT_EQ(text(m->index(0, 0, relay)), QString::fromUtf8("LMD  00  » » Dinner"));
  EXPECT_EQ(text(m->index(0, 0, m->index(0, 0, relay))), "IFE  00  Dark");
  EXPECT_EQ(m->rowCount(m->index(0, 0, m->index(0, 0, relay))), 0);
  EXPECT_TRUE(text(m->index(1, 0, relay)).startsWith("10  Hall panel : Button 3 Door"));
  const QModelIndex flag = m->index(0, 0, m->index(5, 0));
  EXPECT_EQ(text(flag), "FLG  02  Holiday");
  // A relay and a flag show the same picture: one icon, drawn once, shared by both.
  EXPECT_EQ(icon(relay).cacheKey(), icon(flag).cacheKey());
  EXPECT_EQ(m->rowCount(m->index(3, 0)), 0);
  for (int root : {1, 2, 3, 4, 5}) EXPECT_TRUE(tree->isExpanded(m->index(root, 0)));
  // The progress box is gone once the tree stands.
  EXPECT_FALSE(main->findChild<QDialog*>("FrmPrinting"));
  tree->expandAll();
  QApplication::processEvents();
  testsupport::SaveShot(*main, "FrmTramelo-tree.png");

  std::vector<std::pair<int, int>> opened;
  ctx.editFunctionDialog = [&](int kind, int index) {
    opened.push_back({kind, index});
    return false;
  };
  for (QModelIndex item : {relays, m->index(1, 0, relay), m->index(0, 0, m->index(0, 0, relay)), m->index(1, 0)}) {
    tree->setCurrentIndex(item);
    main->Outl_DblClick();
  }
  EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{100, 10}, {4, 0}, {0, 0}}));
  // Without an editor to open, a node only beeps.
  ctx.editFunctionDialog = nullptr;
  main->Outl_DblClick();
  EXPECT_EQ(ui.beeps, 1);

  // File > New while the tree is shown rebuilds it from the new project.
  ctx.env.prj.OutputModules[0] = {};
  main->Tlb_ButtonClick("New");
  EXPECT_EQ(m->rowCount(m->index(0, 0)), 0);
  EXPECT_TRUE(tree->isVisible());
}

// After a rebuild the nodes are those of the new tree: the node chosen before it is chosen no
// longer, and a node chosen in the new tree opens what it stands for there.
TEST_F(MainWindow, ADoubleClickAfterARebuildOpensANodeOfTheNewTree) {
  PutUsers(ctx.env.prj);
  main->show();
  main->View_Click();
  auto* tree = Child<QTreeView>(*main, "Outl");
  const QAbstractItemModel* m = tree->model();
  std::vector<std::pair<int, int>> opened;
  ctx.editFunctionDialog = [&](int kind, int index) {
    opened.push_back({kind, index});
    return false;
  };
  const QModelIndex relay = m->index(0, 0, m->index(0, 0));
  ASSERT_EQ(m->index(0, 0, relay).data().toString(), QString::fromUtf8("LMD  00  » » Dinner"));
  tree->setCurrentIndex(m->index(0, 0, relay));

  // The mood no longer switches the relay: the panel's key is its only user, in the first row.
  ctx.env.prj.LocalMoods[0].MemberFnc[3] = {};
  main->DrawOutputs();
  main->Outl_DblClick();
  EXPECT_TRUE(opened.empty());
  const QModelIndex user = m->index(0, 0, m->index(0, 0, m->index(0, 0)));
  ASSERT_TRUE(user.data().toString().startsWith("10  Hall panel"));
  tree->setCurrentIndex(user);
  main->Outl_DblClick();
  EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{100, 10}}));
}

// Enter, on the main keys or the keypad, opens the editor of the node the keys chose, as a double
// click opens the one clicked; a root opens nothing.
TEST_F(MainWindow, EnterOpensTheNodeTheKeysChoseInTheTree) {
  PutUsers(ctx.env.prj);
  main->show();
  main->activateWindow();
  QApplication::setActiveWindow(main.get());
  main->View_Click();
  auto* tree = Child<QTreeView>(*main, "Outl");
  ASSERT_EQ(QApplication::focusWidget(), tree);
  const QAbstractItemModel* m = tree->model();
  std::vector<std::pair<int, int>> opened;
  ctx.editFunctionDialog = [&](int kind, int index) {
    opened.push_back({kind, index});
    return false;
  };
  const QModelIndex relay = m->index(0, 0, m->index(0, 0));
  tree->setCurrentIndex(relay);
  testsupport::KeyToFocus(Qt::Key_Right);  // opens the relay's users
  testsupport::KeyToFocus(Qt::Key_Down);   // to its first, the mood
  ASSERT_EQ(tree->currentIndex(), m->index(0, 0, relay));
  testsupport::KeyToFocus(Qt::Key_Return);
  testsupport::KeyToFocus(Qt::Key_Down);  // past the mood's own users, closed, to the panel's key
  testsupport::KeyToFocus(Qt::Key_Enter, Qt::KeypadModifier);
  tree->setCurrentIndex(m->index(0, 0));
  testsupport::KeyToFocus(Qt::Key_Return);
  EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{8, 0}, {100, 10}}));
  ctx.editFunctionDialog = nullptr;
}

TEST_F(MainWindow, OptionsDialogEditsTheProjectAndTheSettings) {
  steps.push_back([](QDialog& d) {
    EXPECT_EQ(d.objectName(), "FrmOptions");
    EXPECT_EQ(d.windowTitle(), "Options");
    EXPECT_EQ(Child<QPushButton>(d, "CmdOK")->text(), "Close");
    auto* tabs = Child<QTabWidget>(d, "TabOption");
    EXPECT_EQ(tabs->tabText(3), "Communication");
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(Child<QGroupBox>(d, "FraUser_1")->title(), "Principal/Site:");
    EXPECT_TRUE(Child<QRadioButton>(d, "OptSystem_1")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(d, "OptSystem_4")->isEnabled());
    EXPECT_EQ(Child<QLabel>(d, "LblAnalog")->text(), "Temperture / 10Volt or 100%time");
    auto* startKind = Child<QComboBox>(d, "CboStartFnc");
    auto* startItem = Child<QComboBox>(d, "CboStartLd");
    EXPECT_EQ(startKind->currentText(), "None");
    EXPECT_EQ(startItem->count(), 0);
    startKind->setCurrentIndex(2);
    EXPECT_EQ(startItem->count(), 1) << "the local moods";
    Child<QPushButton>(d, "CmdNewStart")->click();
    EXPECT_EQ(startItem->count(), 2);
    EXPECT_TRUE(startItem->currentText().contains("Party")) << "the new mood is chosen";

    Child<QLineEdit>(d, "TxtName_1")->setText("Villa Rosa");
    Child<QPlainTextEdit>(d, "TxtAddress_1")->setPlainText("Street 1\nTown");
    if (testsupport::ShotsFolder()) {
      Child<QTabWidget>(d, "TabOption")->setCurrentIndex(1);
      testsupport::SaveShot(d, "FrmOptions.png");
      Child<QTabWidget>(d, "TabOption")->setCurrentIndex(0);
    }
    Child<QToolButton>(*Child<QWidget>(d, "SpnDelay"), "Up")->click();
    EXPECT_EQ(Child<QLineEdit>(d, "txtDelay")->text(), "26 mSec") << "a stored 0 shows as the lowest delay";
    auto* bus = Child<QLineEdit>(d, "TxtLongPress_0");
    bus->setText("2.5");
    emit bus->textEdited("2.5");
    EXPECT_EQ(bus->text(), "3.0 s");
    Child<QComboBox>(d, "CboTaal")->setCurrentIndex(3);

    tabs->setCurrentIndex(3);
    auto* init = Child<QLineEdit>(d, "TxtInitString");
    Child<QCheckBox>(d, "ChkModem")->setChecked(true);
    Child<QComboBox>(d, "CboModem")->setCurrentIndex(0);
    EXPECT_EQ(init->text(), "AT&F%C0");
    EXPECT_FALSE(init->isEnabled());
    Child<QComboBox>(d, "CboModem")->setCurrentIndex(2);
    EXPECT_TRUE(init->isEnabled());
    init->setText("ATX1");
    auto* password = Child<QLineEdit>(d, "TxtPassword");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(password->text().isEmpty());
    password->setText("pw");
    Child<QComboBox>(d, "cboPort")->setCurrentIndex(0);
    return Click(d, "CmdOK");
  });
  ctx.env.prj.LocalMoods[2].Name = "Reading";
  ctx.newFunctionDialog = [this](int kind) {
    EXPECT_EQ(kind, 8);
    ctx.env.prj.LocalMoods[4].Name = "Party";
    return 4;
  };
  main->Tlb_ButtonClick("Opt");
  const model::Project& prj = ctx.env.prj;
  EXPECT_EQ(prj.Options.StartFnc, (model::FncRef{8, 0, 4, 0, 0}));
  EXPECT_EQ(prj.Options.PrincipalName.RightTrimmed(), "Villa Rosa");
  EXPECT_EQ(prj.Options.PrincipalAddr1.RightTrimmed(), "Street 1");
  EXPECT_EQ(prj.Options.PrincipalAddr2.RightTrimmed(), "Town");
  EXPECT_EQ(prj.Options.RelayDelay, 13);
  EXPECT_EQ(prj.Options.LongPressDelay, 6);
  EXPECT_EQ(prj.Options.LanguageBase, 30000);
  EXPECT_EQ(prj.Modem.ModemUsed, 1);
  EXPECT_EQ(prj.Modem.ModemType, 2);
  EXPECT_EQ(prj.Modem.InitString.RightTrimmed(), "ATX1");
  EXPECT_EQ(ctx.env.ModemPassword, "pw");
  EXPECT_TRUE(Button(3)->isEnabled());
  std::string ini = testsupport::ReadFile(dir / "Tramelo.ini");
  EXPECT_NE(ini.find("Language=30000"), std::string::npos) << ini;
  EXPECT_NE(ini.find("ComPort=1"), std::string::npos) << ini;

  // Cancel stores nothing, and the settings are written all the same.
  steps.push_back([](QDialog& d) {
    Child<QLineEdit>(d, "TxtName_1")->setText("Other");
    EXPECT_EQ(Child<QComboBox>(d, "CboStartLd")->count(), 2);
    Child<QComboBox>(d, "CboStartFnc")->setCurrentIndex(0);
    return Click(d, "CmdCancel");
  });
  std::filesystem::remove(dir / "Tramelo.ini");
  Child<QAction>(*main, "MnuOptionsOptions")->trigger();
  EXPECT_EQ(prj.Options.PrincipalName.RightTrimmed(), "Villa Rosa");
  EXPECT_EQ(prj.Options.StartFnc, (model::FncRef{8, 0, 4, 0, 0})) << "Cancel keeps the start function";
  EXPECT_TRUE(std::filesystem::exists(dir / "Tramelo.ini"));
}

// The status bar, the New button's tip and the tree shown are drawn again once the language
// chosen in the options is in force, not in the language the dialog was opened in, though the
// code page stays the same.
// A project of a model whose button is off (its option is chosen and disabled): Tab still enters
// the choice of models, at its first button that can be chosen, as where no model is chosen; once
// one of them is chosen Tab enters the choice at it.
TEST_F(MainWindow, TabReachesTheModelChoiceWhereTheChosenModelsButtonIsOff) {
  ctx.env.prj.SystemType = model::sysmodel::Tarsen;
  steps.push_back([](QDialog& d) {
    d.activateWindow();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
    const auto modelStops = [&d] {
      std::vector<std::string> out;
      QWidget* first = QApplication::focusWidget();
      for (QWidget* at = first; at && out.size() < 80;) {
        if (at->objectName().startsWith("OptSystem")) out.push_back(at->objectName().toStdString());
        testsupport::PressKey(*at, Qt::Key_Tab);
        at = QApplication::focusWidget();
        if (at == first) break;
      }
      return out;
    };
    EXPECT_TRUE(Child<QRadioButton>(d, "OptSystem_4")->isChecked());
    EXPECT_EQ(modelStops(), std::vector<std::string>{"OptSystem_0"});
    Child<QRadioButton>(d, "OptSystem_1")->setFocus();
    testsupport::PressKey(*QApplication::focusWidget(), Qt::Key_Space, " ");
    EXPECT_TRUE(Child<QRadioButton>(d, "OptSystem_1")->isChecked());
    EXPECT_EQ(modelStops(), std::vector<std::string>{"OptSystem_1"});
    return Click(d, "CmdCancel");
  });
  main->Tlb_ButtonClick("Opt");
}

TEST_F(MainWindow, TheStatusBarTheNewButtonAndTheTreeTakeTheLanguageChosenInTheOptions) {
  main->show();
  main->View_Click();
  const QAbstractItemModel* m = Child<QTreeView>(*main, "Outl")->model();
  ASSERT_EQ(m->index(0, 0).data().toString(), "Relays");
  ASSERT_TRUE(Panel(2).startsWith("Version "));
  steps.push_back([](QDialog& d) {
    auto* taal = Child<QComboBox>(d, "CboTaal");
    taal->setCurrentIndex(taal->findData(model::lang::Dutch));
    return Click(d, "CmdOK");
  });
  main->Tlb_ButtonClick("Opt");
  ASSERT_EQ(ctx.env.prj.Options.LanguageBase, model::lang::Dutch);
  EXPECT_TRUE(Panel(2).startsWith("Versie ")) << Panel(2).toStdString();
  EXPECT_EQ(Button(1)->toolTip(), "Nieuw MIRALEX");
  EXPECT_EQ(Child<QTreeView>(*main, "Outl")->model()->index(0, 0).data().toString(), "Relais");
}

// A language of another page chosen in the options takes the stored texts along: the tree shown
// is built again, so its texts are read in the page they are now in.
TEST_F(MainWindow, TheTreeShowsTheTextsAsTheyWereAfterTheLanguageTookThemToItsPage) {
  PutUsers(ctx.env.prj);
  ctx.env.prj.OutputModules[0].Channel[4].Name = "Ceiling \x80";  // the euro sign on 1252
  main->show();
  main->View_Click();
  steps.push_back([](QDialog& d) {
    auto* taal = Child<QComboBox>(d, "CboTaal");
    taal->setCurrentIndex(taal->findData(model::lang::Russian));
    return Click(d, "CmdOK");
  });
  main->Tlb_ButtonClick("Opt");
  ASSERT_EQ(ctx.env.codePage, platform::CodePage::Cp1251);
  const QAbstractItemModel* m = Child<QTreeView>(*main, "Outl")->model();
  const QString relay = m->index(0, 0, m->index(0, 0)).data().toString();
  EXPECT_TRUE(relay.endsWith(QString::fromUtf8("Ceiling €"))) << relay.toStdString();
}

// The language names are fixed texts: they show whole whatever page the project's texts use.
// The port list names the device of each number, as the transfer dialog does.
TEST_F(Startup, OptionsDialogShowsLanguageNamesAndPortDevices) {
  WithSettings("[Global]\nLanguage=0\nCodePage=1251\n[Ports]\nCOM3=/dev/ttyUSB7\n");
  Start({"/p/Villa.vuv"});
  ASSERT_EQ(ctx.env.codePage, platform::CodePage::Cp1251);
  steps.push_back([](QDialog& d) {
    auto* taal = Child<QComboBox>(d, "CboTaal");
    QStringList names;
    for (int i = 0; i < taal->count(); ++i) names << taal->itemText(i);
    EXPECT_TRUE(names.contains(QString::fromUtf8("Français"))) << names.join(',').toStdString();
    EXPECT_TRUE(names.contains(QString::fromUtf8("Español")));
    EXPECT_TRUE(names.contains(QString::fromUtf8("Português")));
    auto* port = Child<QComboBox>(d, "cboPort");
    EXPECT_EQ(port->count(), 16);
    EXPECT_EQ(port->itemText(2), "COM3  (/dev/ttyUSB7)");
    EXPECT_EQ(port->itemData(2).toInt(), 3);
    return Click(d, "CmdCancel");
  });
  main->Tlb_ButtonClick("Opt");
}

// F1 in the main window and in the options dialog opens the context help.
TEST_F(MainWindow, F1OpensTheContextHelp) {
  ctx.contextHelpFile = "/opt/help/Tramelo.html";
  QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
  QApplication::sendEvent(main.get(), &f1);
  EXPECT_EQ(help.shown, (std::vector<std::string>{"/opt/help/Tramelo.html"}));
  steps.push_back([](QDialog& d) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(Child<QLineEdit>(d, "TxtName_1"), &key);
    return Click(d, "CmdCancel");
  });
  main->Tlb_ButtonClick("Opt");
  EXPECT_EQ(help.shown.size(), 2u);
}

// A caption whose control the window does not build, or whose tab its strip lacks, stops the
// program with both names: it never leaves a blank label behind.
class CaptionedWindow : public QWidget {};

// A window takes its own captions only: giving it another window's does not compile.
template <class Window, class Captions>
concept TakesCaptions = requires(const model::Env& env, Window& window, const Captions& captions) {
  ui::SetLanguage(env, window, captions);
};
static_assert(TakesCaptions<CaptionedWindow, ui::FormCaptions<CaptionedWindow>>);
static_assert(TakesCaptions<app::FrmTramelo, decltype(app::mainwindow::Captions(model::Env{}, {}))>);
static_assert(!TakesCaptions<app::FrmTramelo, decltype(app::selectact::Captions(model::Env{}, {}))>);
static_assert(!TakesCaptions<app::FrmTramelo, std::vector<ui::Caption>>);

TEST(SetLanguageDeathTest, ACaptionWithoutItsControlStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  using C = platform::ControlsOf<CaptionedWindow>;
  const auto translate = [](std::function<void(ui::Captions<CaptionedWindow>&)> captions) {
    App();
    model::Env env;
    CaptionedWindow window;
    window.setObjectName("CaptionedWindow");
    (new QLabel(&window))->setObjectName("LblShown");
    auto* tabs = new QTabWidget(&window);
    tabs->setObjectName("TabShown");
    tabs->addTab(new QWidget, "");
    ui::Captions<CaptionedWindow> list(env);
    captions(list);
    SetLanguage(env, window, list.Take());
    return window.findChild<QLabel*>("LblShown")->text().toStdString() + "|" + tabs->tabText(0).toStdString();
  };
  constexpr C::Label shown{"LblShown"}, missing{"LblMissing"};
  constexpr C::TabStrip tabs{"TabShown"};
  EXPECT_EQ(translate([&](auto& c) { c.Text(shown, "Shown").Tab(tabs, 0, "Page"); }), "Shown|Page");
  EXPECT_DEATH(translate([&](auto& c) { c.Text(shown, "Shown").Text(missing, "Lost"); }),
               "The window CaptionedWindow has no control LblMissing to take its caption");
  EXPECT_DEATH(translate([&](auto& c) { c.Tab(tabs, 1, "Lost"); }),
               "The window CaptionedWindow has no control TabShown_1 to take its caption");
}

// Qt's own texts (message-box buttons, standard dialogs) follow each translation of a window:
// the languages with a translation of Qt's take it, English, Hebrew and Chinese keep English.
TEST(QtTexts, FollowTheLanguageOfEachTranslation) {
  App();
  const struct {
    int32_t base;
    QStringList names;
    const char* cancel;  // what Qt's translation calls the button
  } cases[] = {
      {30000, {"de"}, "Abbrechen"},
      {25000, {"ru"}, "Отмена"},
      {5000, {}, "Cancel"},
      {15000, {"hu"}, "Mégse"},
      {35000, {}, "Cancel"},
      {10000, {"nl"}, "Annuleren"},
      {60000, {"pt_PT", "pt", "pt_BR"}, "Cancelar"},
      {0, {}, "Cancel"},
  };
  const QString folder = platform::QtTranslationsFolder();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.base);
    EXPECT_EQ(QtTranslationNames(c.base), c.names);
    model::Env env;
    env.prj.Options.LanguageBase = c.base;
    CaptionedWindow window;
    SetLanguage(env, window, ui::FormCaptions<CaptionedWindow>{});
    // The texts themselves where Qt's translations are installed (qt6-translations-l10n).
    bool installed = c.names.isEmpty();
    for (const QString& n : c.names) installed = installed || QFileInfo(folder + "/qtbase_" + n + ".qm").isFile();
    if (!installed) continue;
    QMessageBox box;
    EXPECT_EQ(box.addButton(QMessageBox::Cancel)->text().remove('&'), QString::fromUtf8(c.cancel));
  }
}
