// The clock program's file commands and its settings section, against scripted boxes and
// file dialogs and real files in a folder of their own.
#include "clock/ClockCommands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>

#include "ClockFixtures.h"
#include "support/TempDir.h"
#include "support/AsUser.h"
#include "clock/ClkFile.h"
#include "../model/Fixtures.h"
#include "model/Codes.h"
#include "model/Palven.h"
#include "model/ProjectSetup.h"
#include "platform/AtomicFile.h"
#include "platform/FileLock.h"
#include "platform/IniFile.h"
#include "ui/HeldFile.h"
#include "projectfile/ProjectFile.h"
#include "support/Environment.h"
#include "support/KilledSave.h"
#include "support/FakePlatform.h"
#include "support/SavesThatFail.h"
#include "support/ScarceMemory.h"
#include "support/ScriptedUi.h"

using namespace clk;
using clocktest::At;
using platform::Answer;

namespace {

TEST(ClkSettings, TimeSetTakesOnlyAByteAndVuvFileIsTakenAsItStands) {
  testsupport::TempDir dir;
  platform::HeldKeys held;
  struct Case {
    const char* stored;
    uint8_t expected;
  };
  // Starting from 7, so that a refused value shows as "unchanged".
  const Case cases[] = {{"1", 1},   {"0", 0},  {"255", 255}, {"2.5", 2}, {"3.5", 4},
                        {"256", 7}, {"-1", 7}, {"abc", 7},   {"1x", 7},  {"", 7}};
  for (const Case& c : cases) {
    std::string path = dir.Write("Tramelo.ini",
                                 std::string("[Clock]\nVUVFile=/p/Villa.vuv\nTimeSet=") + c.stored + "\n");
    std::string project;
    uint8_t timeSet = 7;
    ReadClkSettings(path, project, timeSet, held);
    EXPECT_EQ(timeSet, c.expected) << c.stored;
    EXPECT_EQ(project, "/p/Villa.vuv");
  }
  std::string project = "kept";
  uint8_t timeSet = 7;
  ReadClkSettings(dir / "missing.ini", project, timeSet, held);
  EXPECT_EQ(project, "kept");
  EXPECT_EQ(timeSet, 0);  // a missing key reads as "0"
}

TEST(ClkSettings, WritingKeepsTheOtherProgramsKeys) {
  testsupport::TempDir dir;
  std::string path = dir.Write("Tramelo.ini", "[Global]\nLanguage=20000\n[Clock]\nTimeSet=0\n");
  platform::HeldKeys held;
  ASSERT_TRUE(WriteClkSettings(path, "/p/Villa.vuv", 1, held));
  platform::IniFile ini(path);
  ini.Load();
  EXPECT_EQ(ini.GetString("Global", "Language", ""), "20000");
  EXPECT_EQ(ini.GetString("Clock", "VUVFile", ""), "/p/Villa.vuv");
  EXPECT_EQ(ini.GetString("Clock", "TimeSet", ""), "1");
}

// Two clock programs each write back only what they changed: the one closing last keeps the
// other's change.
TEST(ClkSettings, EachProgramWritesOnlyTheKeysItChanged) {
  testsupport::TempDir dir;
  std::string path = dir.Write("Tramelo.ini", "[Clock]\nVUVFile=/p/Villa.vuv\nTimeSet=0\n");
  std::string projectA, projectB;
  uint8_t timeA = 0, timeB = 0;
  platform::HeldKeys heldA, heldB;
  ReadClkSettings(path, projectA, timeA, heldA);
  ReadClkSettings(path, projectB, timeB, heldB);
  ASSERT_TRUE(WriteClkSettings(path, projectA, 3, heldA));
  ASSERT_TRUE(WriteClkSettings(path, "/p/Other.vuv", timeB, heldB));
  ASSERT_TRUE(WriteClkSettings(path, projectA, 3, heldA));
  platform::IniFile ini(path);
  ini.Load();
  EXPECT_EQ(ini.GetString("Clock", "VUVFile", ""), "/p/Other.vuv");
  EXPECT_EQ(ini.GetString("Clock", "TimeSet", ""), "3");
}

class RecordingView : public ClockView {
 public:
  void RepaintWeek() override { ++repaints; }
  void DrawDayBands() override { ++bands; }
  void ShowProjectTexts() override { ++texts; }
  int repaints = 0, bands = 0, texts = 0;
};

class ClockCommandsTest : public ::testing::Test {
 protected:
  ClockCommandsTest() : env(clocktest::ClockEnv(&ui)), cmds(env, state, dialogs, view, clock) {
    env.messages = nullptr;  // the program's own texts
    model::SetSystemModel(env, 1);
    env.prj.ProjectFile = dir / "Villa.vuv";
    state.ClkLines[0] = clocktest::Line(0, 3, 1, At(2026, 12, 14, 7, 30));
  }
  // A table that was saved to `name` and then changed.
  void SavedAndChanged(const std::string& name) {
    state.ClkFileName = dir / name;
    state.ClkNameDerived = false;
    ASSERT_EQ(SaveClkFile(env, state), ClkSaveResult::Written);
    state.ClkLines[1] = clocktest::Line(1, 0, 0, At(2026, 12, 15, 8, 0));
    state.ClkModified = true;
  }

  testsupport::TempDir dir;
  testsupport::ScriptedUi ui;
  testsupport::FakeFileDialogs dialogs;
  RecordingView view;
  platform::FixedWallClock clock{At(2026, 12, 16, 14, 35)};
  model::Env env;
  ClockState state;
  ClockCommands cmds;
};

TEST_F(ClockCommandsTest, NewOnAModifiedTableFollowsTheSaveQuestion) {
  SavedAndChanged("Week.clk");
  ui.Expect("is changed!", Answer::Cancel);
  cmds.FileNew();
  EXPECT_TRUE(state.ClkLines[1].Used());
  EXPECT_TRUE(state.ClkModified);

  ui.Expect("is changed!", Answer::No);
  cmds.FileNew();
  EXPECT_FALSE(state.ClkLines[0].Used());
  EXPECT_FALSE(state.ClkModified);
  EXPECT_EQ(state.ClkFileName, "Villa.clk");  // derived from the project, without a folder
  EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(ClockCommandsTest, YesSavesFirstAndAFailedSaveStopsTheCommand) {
  SavedAndChanged("Week.clk");
  ui.Expect("is changed!", Answer::Yes);
  cmds.FileNew();
  EXPECT_FALSE(state.ClkLines[1].Used());
  std::optional<std::string> saved = platform::ReadWholeFile(dir / "Week.clk");
  ASSERT_TRUE(saved);
  EXPECT_TRUE(DecodeClkFile(*saved, {}).lines[1].Used());  // the change reached the file first

  // A version-1 table whose conversion the user declines is never written: New stops.
  SavedAndChanged("Week.clk");
  state.ClkFileVersion = 1;
  ui.Expect("is changed!", Answer::Yes).Expect("will be converted", Answer::Cancel);
  cmds.FileNew();
  EXPECT_TRUE(state.ClkLines[1].Used());
  EXPECT_TRUE(state.ClkModified);
  ui.Expect("is changed!", Answer::Cancel);
  EXPECT_FALSE(cmds.QueryClose());  // closing asks again
  EXPECT_EQ(ui.busyDepth, 0);
}

TEST_F(ClockCommandsTest, TheFirstSaveOfADerivedNameAsksWhereBesideTheProject) {
  NewClkLines(state, env.prj.ProjectFile);
  state.ClkLines[2] = clocktest::Line(2, 0, 0, At(2026, 12, 16, 9, 0));
  state.ClkModified = true;
  dialogs.AnswerSave(std::nullopt);
  cmds.FileSave();
  EXPECT_TRUE(state.ClkModified);
  EXPECT_EQ(dialogs.saved.back().fileName, dir / "Villa.clk");

  dialogs.AnswerSave(dir / "Other.clk");
  cmds.FileSave();
  EXPECT_FALSE(state.ClkModified);
  EXPECT_EQ(state.ClkFileName, dir / "Other.clk");
  EXPECT_EQ(platform::ReadWholeFile(dir / "Other.clk")->size(), kClkFileSize);
  EXPECT_TRUE(dialogs.saved.back().confirmOverwrite);

  state.ClkModified = true;
  cmds.FileSave();  // a chosen name: no dialog this time
  EXPECT_FALSE(state.ClkModified);
}

// A clock file the user may not write is not written over: the save says it is read-only and
// offers Save As; No leaves the table modified.
TEST_F(ClockCommandsTest, ASaveOfAReadOnlyFileOffersSaveAs) {
  SavedAndChanged("Week.clk");
  const std::string before = platform::ReadWholeFile(dir / "Week.clk").value();
  ASSERT_EQ(chmod((dir / "Week.clk").c_str(), 0444), 0);
  ui.Expect("The file is read-only.", Answer::No);
  cmds.FileSave();
  EXPECT_TRUE(state.ClkModified);
  EXPECT_TRUE(dialogs.saved.empty());
  ui.Expect("Save it under another name?", Answer::Yes);
  dialogs.AnswerSave(dir / "Copy.clk");
  cmds.FileSave();
  ui.VerifyDone();
  EXPECT_FALSE(state.ClkModified);
  EXPECT_EQ(state.ClkFileName, dir / "Copy.clk");
  EXPECT_EQ(platform::ReadWholeFile(dir / "Week.clk").value(), before);
  EXPECT_NE(ui.boxes[0].text.find(dir / "Week.clk"), std::string::npos);
}

TEST_F(ClockCommandsTest, OpenClockFile) {
  SavedAndChanged("Week.clk");
  state.ClkModified = false;
  ClkLineTable before = state.ClkLines;
  dialogs.AnswerOpen(std::nullopt);
  cmds.FileOpenClk();
  EXPECT_EQ(state.ClkLines, before);  // cancelled: no message, nothing changed, but repainted
  EXPECT_EQ(view.repaints, 1);
  EXPECT_TRUE(dialogs.opened.back().fileMustExist);

  std::string bad = dir.Write("Bad.clk", "not a clock file at all");
  dialogs.AnswerOpen(bad);
  ui.Expect("NO QZB Clock file!");
  cmds.FileOpenClk();
  EXPECT_EQ(state.ClkLines, before);
  EXPECT_FALSE(state.ClkModified);
  EXPECT_EQ(state.ClkFileName, dir / "Week.clk");  // a Save must not write over Bad.clk

  dialogs.AnswerOpen(dir / "Week.clk");
  cmds.FileOpenClk();
  EXPECT_TRUE(state.ClkLines[0].Used());
  EXPECT_FALSE(state.ClkLines[1].Used());  // the file's lines, not the change after its save
  EXPECT_EQ(state.ClkFileName, dir / "Week.clk");
  EXPECT_FALSE(state.ClkModified);
  EXPECT_EQ(view.repaints, 3);
}

// Memory that runs out at any one allocation of File > Open of a clock file, the dialog and the
// claim on the file included, whether it comes back after it or stays out until the command
// returns: the command ends, and the file is taken whole, its lines and its name, or the table
// stays as it was and the box says so, or the bell where no box could be made.
TEST_F(ClockCommandsTest, AnyAllocationThatFailsInAClockFilesOpenTakesItWholeOrNotAtAll) {
  const testsupport::TempDir cacheHome;
  const testsupport::ScopedEnv cache("XDG_CACHE_HOME", cacheHome.path());
  ClockState other;
  other.ClkLines[7] = clocktest::Line(1, 2, 3, At(2026, 1, 5, 6, 45));
  other.ClkFileName = dir / "Other.clk";
  ASSERT_EQ(SaveClkFile(env, other), ClkSaveResult::Written);
  state.ClkFileName = dir / "Week.clk";
  state.ClkModified = false;
  const ClockState before = state;
  ui.AnswerAllWithDefault();
  for (int refusals : {1, -1})
    for (int allowed = 0;; ++allowed) {
      SCOPED_TRACE(std::to_string(allowed) + (refusals < 0 ? ", memory stays out" : ""));
      ASSERT_LT(allowed, 20000);
      state = before;
      ClockCommands commands(env, state, dialogs, view, clock);
      dialogs.ForgetAnswers();
      dialogs.AnswerOpen(other.ClkFileName);
      ui.boxes.clear();
      const int beeps = ui.beeps;
      const int refused = testsupport::RefusedWhile(1, allowed, refusals, [&] { commands.FileOpenClk(); });
      const bool taken = state.ClkFileName == other.ClkFileName;
      EXPECT_EQ(state.ClkLines, taken ? other.ClkLines : before.ClkLines);
      EXPECT_FALSE(state.ClkModified);
      if (refused == 0) {
        EXPECT_TRUE(taken);
        break;
      }
      if (!taken && !(refusals < 0 && ui.beeps > beeps)) {
        ASSERT_FALSE(ui.boxes.empty());
        EXPECT_NE(ui.boxes.back().text.find("There is not enough memory to open the file"), std::string::npos)
            << ui.boxes.back().text;
      }
      if (HasFailure()) return;  // one round tells
    }
}

// A clock file of 13 lines open, then Open of a file that is no clock file: the lines and their
// name stay, so the next Save writes those 13 lines, not an emptied table, and a table changed
// before is still asked about when the program closes.
TEST_F(ClockCommandsTest, AFailedOpenLeavesTheTableAndItsFile) {
  for (int i = 0; i < 13; ++i) state.ClkLines[size_t(i)] = clocktest::Line(i % 5, 0, 0, At(2026, 12, 14, 7, i));
  state.ClkFileName = dir / "Week.clk";
  ASSERT_EQ(SaveClkFile(env, state), ClkSaveResult::Written);
  const std::string week = *platform::ReadWholeFile(dir / "Week.clk");
  const ClkLineTable lines = state.ClkLines;
  for (const char* text : {"", "no signature"}) {
    SCOPED_TRACE(text);
    dialogs.AnswerOpen(dir.Write("Other.clk", text));
    ui.Expect("NO QZB Clock file!");
    cmds.FileOpenClk();
    EXPECT_EQ(state.ClkLines, lines);
    EXPECT_EQ(state.ClkFileName, dir / "Week.clk");
    cmds.FileSave();
    EXPECT_EQ(*platform::ReadWholeFile(dir / "Week.clk"), week);
    EXPECT_EQ(testsupport::ReadFile(dir / "Other.clk"), text);
  }
  state.ClkLines[20] = clocktest::Line(0, 0, 0, At(2026, 12, 15, 9, 0));
  state.ClkModified = true;
  dialogs.AnswerOpen(dir / "Other.clk");
  ui.Expect("is changed!", Answer::No).Expect("NO QZB Clock file!");
  cmds.FileOpenClk();
  EXPECT_TRUE(state.ClkLines[20].Used());
  EXPECT_TRUE(state.ClkModified);
  ui.Expect("is changed!", Answer::Cancel);
  EXPECT_FALSE(cmds.QueryClose());
}

// A save in place of the project that did not end, the file torn by it, is named before the
// project is read; put back, the project it held before is read.
TEST_F(ClockCommandsTest, AProjectsReadNamesASaveOfItThatDidNotEnd) {
  const testsupport::TempDir stateHome;
  const testsupport::ScopedEnv stateFolder("XDG_STATE_HOME", stateHome.path());
  model::Env other;
  modeltest::PutNewPresets(other.prj);
  model::SetSystemModel(other, 0);
  const std::string path = dir / "Huis.vuv";
  ASSERT_TRUE(projectfile::SaveProjectFile(other, path));
  const std::string before = testsupport::ReadFile(path);
  ASSERT_FALSE(testsupport::KilledSave(path, before).empty());
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      << before.substr(0, before.size() / 2) << std::string(before.size() - before.size() / 2, 'x');
  ui.Expect("A save of this file did not end:", platform::Answer::Yes);
  dialogs.AnswerOpen(path);
  EXPECT_TRUE(cmds.FileOpenVuv());
  ui.VerifyDone();
  EXPECT_EQ(env.prj.Limits.MaxClocks, 70);
  EXPECT_EQ(testsupport::ReadFile(path), before);
}

TEST_F(ClockCommandsTest, ReadProjectFileKeepsTheLinesAndNamesTheTableAfterTheProject) {
  model::Env other;
  modeltest::PutNewPresets(other.prj);
  model::SetSystemModel(other, 0);
  ASSERT_TRUE(projectfile::SaveProjectFile(other, dir / "Huis.v1.vuv"));
  state.ClkModified = true;

  dialogs.AnswerOpen(std::nullopt);
  EXPECT_FALSE(cmds.FileOpenVuv());
  EXPECT_EQ(env.prj.ProjectFile, dir / "Villa.vuv");
  EXPECT_EQ(view.bands, 1);  // the bands are drawn anew even so
  EXPECT_EQ(view.repaints, 1);

  std::string bad = dir.Write("Bad.vuv", "garbage");
  dialogs.AnswerOpen(bad);
  ui.Expect("No TRAMELO file!");
  EXPECT_FALSE(cmds.FileOpenVuv());
  EXPECT_EQ(env.prj.ProjectFile, dir / "Villa.vuv");  // the project in memory is still this one
  EXPECT_EQ(env.prj.Limits.MaxClocks, 100);

  dialogs.AnswerOpen(dir / "Huis.v1.vuv");
  EXPECT_TRUE(cmds.FileOpenVuv());
  EXPECT_EQ(env.prj.Limits.MaxClocks, 70);
  EXPECT_EQ(state.ClkFileName, "Huis.v1.clk");
  EXPECT_TRUE(state.ClkLines[0].Used());
  EXPECT_TRUE(state.ClkModified);
  EXPECT_EQ(view.bands, 3);
  EXPECT_EQ(view.repaints, 3);  // the week, from the project's workdays and lines

  // A project whose end is damaged opens without a name: the table keeps the name it has.
  std::string file = projectfile::SaveProjectBytes(other).value();
  file.replace(file.size() - 3, 3, "Q&W");
  const std::string cut = dir.Write("Cut end.vuv", file);
  state.ClkFileName = "Week.clk";
  dialogs.AnswerOpen(cut);
  ui.Expect("The end of the file is damaged");
  EXPECT_TRUE(cmds.FileOpenVuv());
  EXPECT_EQ(env.prj.ProjectFile, "");
  EXPECT_EQ(state.ClkFileName, "Week.clk");
}

// Memory that runs out at any one allocation from the file's choice on (each round refuses the
// next one, until none is left to refuse, and gives memory back after it or keeps it out): the
// project is taken and the table named after it, or the project, the table's name and its lines
// stay as they were and the box names the file, or the bell says it where no box could be made.
TEST_F(ClockCommandsTest, AnyAllocationThatFailsInAProjectsReadTakesNothingOfIt) {
  struct ScarceOnceChosen : testsupport::FakeFileDialogs {
    std::optional<std::string> OpenFile(const platform::FileDialogSpec& spec) override {
      std::optional<std::string> chosen = FakeFileDialogs::OpenFile(spec);
      scarce.emplace(1, allowed, refusals);
      return chosen;
    }
    int allowed = 0;
    int refusals = 1;
    std::optional<testsupport::ScarceMemory> scarce;
  } choice;
  ClockCommands commands(env, state, choice, view, clock);
  model::Env other;
  modeltest::PutNewPresets(other.prj);
  model::SetSystemModel(other, 0);
  const std::string path = dir / "The installation in the house on the hill.vuv";
  ASSERT_TRUE(projectfile::SaveProjectFile(other, path));
  ui.AnswerAllWithDefault();
  state.ClkFileName = dir / "Week.clk";
  state.ClkModified = true;
  const model::Project before = env.prj;
  const ClockState table = state;
  // A first read makes what the program makes once, so that each round takes the same steps.
  dialogs.AnswerOpen(path);
  ASSERT_TRUE(cmds.FileOpenVuv());
  for (int refusals : {1, -1})
    for (int allowed = 0;; ++allowed) {
      SCOPED_TRACE(refusals < 0 ? "memory stays out" : "memory comes back");
      SCOPED_TRACE("allocation " + std::to_string(allowed));
      ASSERT_LT(allowed, 100000);
      env.prj = model::Project(before);  // in storage of its own, as the first round found it
      state = table;
      ui.boxes.clear();
      choice.AnswerOpen(path);
      choice.allowed = allowed;
      choice.refusals = refusals;
      const int beeps = ui.beeps;
      const bool read = commands.FileOpenVuv();
      ASSERT_TRUE(choice.scarce);
      const int refused = choice.scarce->Refused();
      choice.scarce.reset();
      EXPECT_EQ(state.ClkLines, table.ClkLines);
      EXPECT_TRUE(state.ClkModified);
      if (read) {
        EXPECT_EQ(env.prj.ProjectFile, path);
        EXPECT_EQ(env.prj.Limits.MaxClocks, 70);
        EXPECT_EQ(state.ClkFileName, "The installation in the house on the hill.clk");
        EXPECT_TRUE(state.ClkNameDerived);
      } else {
        EXPECT_TRUE(env.prj == before);
        EXPECT_EQ(state.ClkFileName, table.ClkFileName);
        EXPECT_FALSE(state.ClkNameDerived);
        if (refusals > 0 || ui.beeps == beeps) {
          ASSERT_FALSE(ui.boxes.empty());
          EXPECT_EQ(ui.boxes.back().text, "There is not enough memory to open the file:\n\r" + path);
        }
      }
      if (refused == 0) {
        EXPECT_TRUE(read);
        break;
      }
      if (HasFailure()) return;  // one round tells
    }
}

// The clock program reads a project's names, rooms and options, and none of its touch-screen
// records: it shows none of them, and never saves the project.
TEST_F(ClockCommandsTest, ReadProjectFileReadsNoTouchScreenRecords) {
  model::Env other;
  modeltest::PutNewPresets(other.prj);
  model::SetSystemModel(other, 0);
  for (int a : {4, 9}) {
    other.prj.Modules[size_t(a)].Type = model::itype::Palven;
    other.prj.Modules[size_t(a)].Name = ("Screen " + std::to_string(a)).c_str();
    ASSERT_GT(model::AllocatePalvenRecord(other, a), 0);
  }
  other.prj.Rooms[3].Name = "Kitchen";
  other.prj.Options.Workday = {1, 1, 1, 1, 0, 0, 1};
  ASSERT_TRUE(projectfile::SaveProjectFile(other, dir / "Screens.vuv"));
  model::Env whole = clocktest::ClockEnv(&ui);
  whole.messages = nullptr;
  ASSERT_TRUE(projectfile::OpenProjectFile(whole, dir / "Screens.vuv"));
  ASSERT_EQ(whole.prj.PalvenCount, 2);

  dialogs.AnswerOpen(dir / "Screens.vuv");
  ASSERT_TRUE(cmds.FileOpenVuv());
  EXPECT_EQ(env.prj.PalvenCount, 0);
  EXPECT_EQ(env.prj.Palvens.size(), 1u);
  EXPECT_EQ(env.prj.Modules[9].Name.RightTrimmed(), "Screen 9");
  EXPECT_EQ(env.prj.Rooms[3].Name.RightTrimmed(), "Kitchen");
  whole.prj.PalvenCount = 0;
  whole.prj.Palvens.resize(1);
  whole.prj.PalvenMap.fill(0);
  EXPECT_TRUE(env.prj == whole.prj);  // all the rest as the configuration program reads it
}

TEST_F(ClockCommandsTest, ClosingAsksOnlyForAModifiedTable) {
  EXPECT_TRUE(cmds.QueryClose());
  SavedAndChanged("Caf\u00E9.clk");
  ui.Expect("Caf\u00E9.clk is changed!", Answer::Cancel);  // the path whole, in UTF-8
  EXPECT_FALSE(cmds.QueryClose());
  ui.Expect("is changed!", Answer::Cancel);
  EXPECT_FALSE(cmds.QueryClose());
  ui.Expect("is changed!", Answer::No);
  EXPECT_TRUE(cmds.QueryClose());
  ui.Expect("is changed!", Answer::Yes);
  EXPECT_TRUE(cmds.QueryClose());
  EXPECT_FALSE(state.ClkModified);
}

// A clock file that another program has open is opened only as the user says (all the same,
// read-only so that Save asks for another name, or not at all); one that another program changed
// since it was read or last written is not written over unasked.
TEST_F(ClockCommandsTest, AClockFileOpenElsewhereOrChangedOnDiskIsNotWrittenOverUnasked) {
  SavedAndChanged("Week.clk");
  state.ClkModified = false;
  const std::string path = dir / "Week.clk";
  const ClkLineTable inMemory = state.ClkLines;
  platform::LockTry other = platform::TakeLock(path);  // another program has it open
  ASSERT_TRUE(other.lock);
  ui.Expect("The file is open in another program:", Answer::Cancel);
  dialogs.AnswerOpen(path);
  cmds.FileOpenClk();
  EXPECT_EQ(state.ClkLines, inMemory);  // not read

  ui.Expect("The file is open in another program:", Answer::No);
  dialogs.AnswerOpen(path);
  cmds.FileOpenClk();
  EXPECT_FALSE(state.ClkLines[1].Used());  // read, as the file holds it
  const std::string stored = platform::ReadWholeFile(path).value();
  state.ClkLines[1] = clocktest::Line(1, 0, 0, At(2026, 12, 15, 8, 0));
  state.ClkModified = true;
  ui.Expect("It was opened read-only", Answer::No);
  cmds.FileSave();
  EXPECT_TRUE(state.ClkModified);
  EXPECT_EQ(platform::ReadWholeFile(path).value(), stored);
  other.lock.reset();

  state.ClkModified = false;
  dialogs.AnswerOpen(path);
  cmds.FileOpenClk();  // no question now
  ClkLineTable theirs = state.ClkLines;
  theirs[5] = clocktest::Line(2, 0, 0, At(2026, 12, 18, 6, 0));
  ASSERT_TRUE(platform::WriteFileAtomic(path, EncodeClkFile(theirs, env.prj.SystemType)).ok);
  state.ClkLines[1] = clocktest::Line(1, 0, 0, At(2026, 12, 15, 8, 0));
  state.ClkModified = true;
  ui.Expect("has changed on disk", Answer::Cancel);
  cmds.FileSave();
  EXPECT_TRUE(state.ClkModified);
  EXPECT_TRUE(DecodeClkFile(platform::ReadWholeFile(path).value(), {}).lines[5].Used());
  ui.Expect("has changed on disk", Answer::Yes);
  cmds.FileSave();
  EXPECT_FALSE(state.ClkModified);
  EXPECT_FALSE(DecodeClkFile(platform::ReadWholeFile(path).value(), {}).lines[5].Used());
  state.ClkModified = true;
  cmds.FileSave();  // as this program wrote it: no question
  EXPECT_FALSE(state.ClkModified);
  ui.VerifyDone();
}

// A save that failed before it reached the file (another save in place of it held it all the
// while it waited, the question about an earlier version's file cancelled) takes nothing that
// stands there now for the program's own: what another program wrote meanwhile is asked about at
// the next save, and stays until the user says.
TEST_F(ClockCommandsTest, ASaveThatNeverReachedTheFileTakesNoOtherChangeForItsOwn) {
  const std::string theirs = "another program's clock file";
  int n = 0;
  for (const auto& c : testsupport::SavesThatNeverReachTheFile(ui, theirs, [&] { state.ClkFileVersion = 1; })) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / ("Week" + std::to_string(++n) + ".clk");
    dialogs.AnswerSave(path);
    cmds.FileSaveAs();
    ASSERT_FALSE(state.ClkModified);
    state.ClkLines[1] = clocktest::Line(1, 0, 0, At(2026, 12, 15, 8, 0));
    state.ClkModified = true;
    c.arrange(path);
    cmds.FileSave();
    EXPECT_TRUE(state.ClkModified);
    ASSERT_TRUE(platform::ReadWholeFile(path) == c.theirs);
    ui.Expect("has changed on disk", Answer::Cancel);
    cmds.FileSave();
    EXPECT_TRUE(state.ClkModified);
    EXPECT_TRUE(platform::ReadWholeFile(path) == c.theirs);
    ui.VerifyDone();
  }
}

// Save As onto a clock file that another program has open asks as the open does: overwrite it
// all the same (Yes), choose another name (No), or not save (Cancel, the default); the file and
// the table's name stay as they were until the user says so.
TEST_F(ClockCommandsTest, SaveAsOntoAClockFileOpenElsewhereAsksFirst) {
  const std::string path = dir.Write("Theirs.clk", "their clock file");
  platform::LockTry other = platform::TakeLock(path);  // another program has it open
  ASSERT_TRUE(other.lock);
  struct Case {
    Answer answer;
    std::string holds;  // what the file holds then
    std::string name;   // the table's name then
  } cases[] = {{Answer::Cancel, "their clock file", dir / "Week.clk"},
               {Answer::No, "their clock file", dir / "Mine.clk"},
               {Answer::Yes, "", path}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.answer));
    SavedAndChanged("Week.clk");
    ui.Expect("The file is open in another program:", c.answer);
    dialogs.AnswerSave(path);
    if (c.answer == Answer::No) dialogs.AnswerSave(dir / "Mine.clk");
    cmds.FileSaveAs();
    EXPECT_EQ(ui.boxes.back().defaultButton, 3);
    const std::string now = platform::ReadWholeFile(path).value();
    if (c.holds.empty()) EXPECT_TRUE(DecodeClkFile(now, {}).lines[1].Used());
    else EXPECT_EQ(now, c.holds);
    EXPECT_EQ(state.ClkFileName, c.name);
    EXPECT_EQ(state.ClkModified, c.answer == Answer::Cancel);
  }
  ui.VerifyDone();
}

// A clock file whose lock file names another computer, no program here holding its flock (that
// computer was switched off with the file open in a shared folder), is asked about with its lock
// file named and the offer to take the lock over. Taken over, at the open or at a Save As onto the
// file, the file is held under this program's lock, which its lock file names, and a save asks
// nothing more; declined, the lock file stays as it was.
TEST_F(ClockCommandsTest, AnotherComputersLockIsNamedAndTakenOverAsTheUserSays) {
  const std::string stale = "user=installer\nhost=workshop-pc\nprocess=9584\n";
  const std::string mine = "process=" + std::to_string(getpid()) + "\n";
  auto asked = [&](const std::string& path) {
    const std::string& text = ui.boxes.back().text;
    EXPECT_NE(text.find(platform::LockPathOf(path)), std::string::npos) << text;
    EXPECT_NE(text.find("installer@workshop-pc, PID 9584"), std::string::npos) << text;
  };
  SavedAndChanged("Week.clk");
  state.ClkModified = false;
  const std::string week = dir / "Week.clk";
  std::ofstream(platform::LockPathOf(week), std::ios::binary) << stale;
  ui.Expect("names another computer", Answer::Cancel);
  dialogs.AnswerOpen(week);
  cmds.FileOpenClk();
  asked(week);
  EXPECT_EQ(platform::ReadWholeFile(platform::LockPathOf(week)), stale);
  ui.Expect("Take over its lock and open it (Yes)", Answer::Yes);
  dialogs.AnswerOpen(week);
  cmds.FileOpenClk();
  EXPECT_EQ(state.ClkFileName, week);
  EXPECT_NE(platform::ReadWholeFile(platform::LockPathOf(week)).value_or("").find(mine), std::string::npos);
  state.ClkLines[1] = clocktest::Line(1, 0, 0, At(2026, 12, 15, 8, 0));
  state.ClkModified = true;
  cmds.FileSave();
  cmds.FileSave();
  EXPECT_FALSE(state.ClkModified);

  const std::string theirs = dir.Write("Theirs.clk", "their clock file");
  std::ofstream(platform::LockPathOf(theirs), std::ios::binary) << stale;
  ui.Expect("Take over its lock and overwrite it (Yes)", Answer::Yes);
  dialogs.AnswerSave(theirs);
  cmds.FileSaveAs();
  asked(theirs);
  EXPECT_EQ(ui.boxes.back().defaultButton, 3);
  EXPECT_EQ(state.ClkFileName, theirs);
  EXPECT_TRUE(DecodeClkFile(platform::ReadWholeFile(theirs).value(), {}).lines[1].Used());
  EXPECT_NE(platform::ReadWholeFile(platform::LockPathOf(theirs)).value_or("").find(mine), std::string::npos);
  state.ClkModified = true;
  cmds.FileSave();
  EXPECT_FALSE(state.ClkModified);
  ui.VerifyDone();
}

// A lock of another computer whose lock file cannot be removed (a folder the user may not write)
// is not taken over: the program says why, and asks again, the lock file as it was.
TEST_F(ClockCommandsTest, AnotherComputersLockThatCannotBeRemovedSaysWhyAndAsksAgain) {
  const std::string stale = "user=installer\nhost=workshop-pc\nprocess=9584\n";
  const std::string folder = dir / "closed", path = folder + "/Week.clk";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  std::ofstream(path, std::ios::binary) << "clock file";
  std::ofstream(platform::LockPathOf(path), std::ios::binary) << stale;
  for (const std::string& p : {dir.path(), folder, path, platform::LockPathOf(path)})
    ASSERT_TRUE(!testsupport::RunsAsRoot() || chown(p.c_str(), testsupport::kUnprivileged, 0) == 0);
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  const std::string report = testsupport::AsUnprivileged([&]() -> std::string {
    testsupport::ScriptedUi asking;
    env.ui = &asking;
    asking.Expect("Take over its lock", Answer::Yes)
        .Expect("could not be taken over")
        .Expect("Take over its lock", Answer::Cancel);
    const bool opened = bool(ui::ClaimToOpen(env, path, {}));
    std::string said;
    for (const platform::Box& b : asking.boxes) said += "[" + b.text + "]";
    if (opened) return "opened " + said;
    if (asking.boxes.size() != 3 || asking.boxes[1].text.find(platform::LockPathOf(path)) == std::string::npos ||
        asking.boxes[1].text.find(std::strerror(EACCES)) == std::string::npos)
      return said;
    return platform::ReadWholeFile(platform::LockPathOf(path)) == stale ? "" : "the lock file changed";
  });
  EXPECT_EQ(report, "");
  chmod(folder.c_str(), 0755);
}

}  // namespace

// Memory that runs out anywhere in File > Save As or Save, the window's part included, ends no
// command, whether it comes back or stays out until the command returns: the table is unchanged only where its file was written, and a box says the file was
// left as it was only where it was.
TEST_F(ClockCommandsTest, AnyAllocationThatFailsInTheSaveCommandsEndsNoneAndSaysWhatBecameOfTheFile) {
  const testsupport::TempDir stateHome;
  const testsupport::ScopedEnv stateFolder("XDG_STATE_HOME", stateHome.path());
  for (const bool saveAs : {true, false}) {
    testsupport::ForEachScarceSaveCommand(
        ui, dir.path(), saveAs ? "Save As" : "Save",
        [&](const std::string& path) {
          state.ClkFileName = saveAs ? dir / "before.clk" : path;
          state.ClkNameDerived = false;
          state.ClkModified = true;
          dialogs.ForgetAnswers();
          if (saveAs) dialogs.AnswerSave(path);
        },
        [&] { saveAs ? cmds.FileSaveAs() : cmds.FileSave(); },
        [&](bool written) { EXPECT_EQ(state.ClkModified, !written); });
    if (HasFailure()) return;
  }
}
