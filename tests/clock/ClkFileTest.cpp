#include "clock/ClkFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "ClockFixtures.h"
#include "clock/ClkImage.h"
#include "model/Codes.h"
#include "model/ProjectSetup.h"
#include "platform/AtomicFile.h"
#include "platform/ProcessLimits.h"
#include "support/AsUser.h"
#include "support/Deadline.h"
#include "support/Environment.h"
#include "support/SavesThatFail.h"
#include "support/ScarceMemory.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

using namespace clk;
using clocktest::At;
using platform::Answer;
using platform::Icon;
namespace fs = std::filesystem;

namespace {

const Moment kNow = At(2026, 12, 16, 14, 35);

class ClkFileTest : public ::testing::Test {
 protected:
  void SetUp() override { UseProject(); }

  std::string Path(const std::string& name) const { return (fs::path(dir_) / name).string(); }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Read(const std::string& path) { return *platform::ReadWholeFile(path); }

  // The project in use: a Vortane installation (70 clock lines) whose dimmer output 9 has the
  // speed 10.
  void UseProject() {
    model::SetSystemModel(env, model::sysmodel::Vortane);
    model::OutputModuleRecord& m = env.prj.OutputModules[6];
    m.Type = model::otype::Dimmer;
    m.Address = 1;
    m.Channel[0].Pulse = 10;
  }
  uint8_t Model() const { return env.prj.SystemType; }

  testsupport::ScriptedUi ui;
  model::Env env = clocktest::ClockEnv(&ui);
  testsupport::TempDir folder_;
  std::string dir_ = folder_.path();
};

// A table with every field in use, signed values and link bytes included.
ClkLineTable SampleLines() {
  ClkLineTable lines{};
  lines[0] = clocktest::Line(0, 3, 1, At(2026, 12, 15, 7, 30));
  lines[7] = {30, 6, 15, 12, 26, 3, 4, 2, {10, -2, 0x1234, 255, 7}, 9, 254};
  lines[99] = clocktest::Line(2, 0, 0, At(2027, 1, 2, 23, 59), 54);
  lines[99].ClkFnc.Delay = -300;
  return lines;
}

// A version-1 file as the old program wrote it: 13-byte lines, codes in the old coding.
std::string VersionOneFile(uint8_t model) {
  std::string f = "QZB";
  f += char(1);
  f += char(model);
  for (int i = 0; i < 100; ++i) {
    uint8_t line[13] = {0, 8, 1, 2, 26, 0, 3, 1, 0, 0, 0, 255, 254};
    if (i == 0) line[8] = 25, line[9] = 3, line[10] = 40;   // old sensor command, sensor 3
    if (i == 1) line[8] = 44, line[9] = 7, line[10] = 5;    // old audio button 5, zone 7
    if (i == 2) line[8] = 2, line[9] = 9, line[10] = 128;   // dimming output 9
    if (i == 3) line[8] = 1, line[9] = 17, line[10] = 255;  // relay 17
    f.append(reinterpret_cast<const char*>(line), 13);
  }
  return f + "QZB";
}

}  // namespace

TEST_F(ClkFileTest, ASavedTableReloadsByteForByte) {
  ClockState saved;
  saved.ClkLines = SampleLines();
  saved.ClkFileName = Path("week.clk");
  saved.ClkModified = true;
  model::SetSystemModel(env, model::sysmodel::Nuvelo);
  ASSERT_EQ(SaveClkFile(env, saved), ClkSaveResult::Written);
  EXPECT_FALSE(saved.ClkModified);

  std::string bytes = Read(Path("week.clk"));
  ASSERT_EQ(bytes.size(), 2008u);
  EXPECT_EQ(bytes.substr(0, 5), std::string("QZB\x02\x03", 5));
  EXPECT_EQ(bytes.substr(2005), "QZB");
  const char line7[20] = {30,         6,          15,   12,   26,         3, 4, 2, 10, 0,
                          char(0xfe), char(0xff), 0x34, 0x12, char(0xff), 0, 7, 0, 9,  char(0xfe)};
  EXPECT_EQ(bytes.substr(5 + 7 * 20, 20), std::string(line7, 20));

  UseProject();
  ClockState loaded;
  loaded.ClkFileVersion = 1;
  EXPECT_EQ(LoadClkFile(env, loaded, Path("week.clk"), kNow), ClkLoadResult::Loaded);
  EXPECT_EQ(loaded.ClkLines, saved.ClkLines);
  EXPECT_EQ(loaded.ClkFileVersion, 2);
  EXPECT_EQ(loaded.ClkFileName, Path("week.clk"));
  // The clock file's model replaces the project's.
  EXPECT_EQ(Model(), model::sysmodel::Nuvelo);
  EXPECT_EQ(env.prj.Limits.MaxClocks, 50);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ClkFileTest, AVersionOneFileLoadsConvertedAndAsksBeforeItIsRewritten) {
  std::string v1 = VersionOneFile(1);
  ASSERT_EQ(v1.size(), 1308u);
  Write(Path("old.clk"), v1);

  ClockState s;
  for (ClkLine& l : s.ClkLines) l.ClkFnc = {3, 9, 9, 9, 42};  // Delay survives, Opt is cleared
  ASSERT_EQ(LoadClkFile(env, s, Path("old.clk"), kNow), ClkLoadResult::Loaded);
  EXPECT_EQ(s.ClkFileVersion, 1);
  EXPECT_EQ(Model(), model::sysmodel::Miralex);
  EXPECT_EQ(s.ClkLines[0].ClkFnc, (model::FncRef{65, 25, 2, 40, 42}));
  EXPECT_EQ(s.ClkLines[1].ClkFnc, (model::FncRef{66, 83, 6, 255, 42}));
  EXPECT_EQ(s.ClkLines[2].ClkFnc, (model::FncRef{2, 68, 9, 128, 42}));
  EXPECT_EQ(s.ClkLines[3].ClkFnc, (model::FncRef{1, 0, 17, 255, 42}));
  EXPECT_EQ(s.ClkLines[4].ClkFnc, (model::FncRef{0, 0, 0, 0, 42}));
  const ClkLine& l = s.ClkLines[50];
  EXPECT_EQ((std::array{l.Minute, l.Hour, l.Day, l.Month, l.Year, l.Table, l.RepeatUnit, l.RepeatCount, l.NextLink,
                        l.ChainHead}),
            (std::array<uint8_t, 10>{0, 8, 1, 2, 26, 0, 3, 1, 255, 254}));

  s.ClkModified = true;
  ui.Expect("will be converted!", Answer::Cancel);
  EXPECT_EQ(SaveClkFile(env, s), ClkSaveResult::Declined);
  EXPECT_EQ(Read(Path("old.clk")), v1);
  EXPECT_TRUE(s.ClkModified);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text,
            "File is from an earlier TRAMELO version and will be converted!\n\r(The file will no longer be usable by "
            "earlier TRAMELO version!)");
  EXPECT_EQ(ui.boxes[0].defaultButton, 2);
  EXPECT_EQ(ui.boxes[0].icon, Icon::Exclamation);
  EXPECT_EQ(ui.boxes[0].title, "VANTORIX Domotic systems");

  ui.Expect("will be converted!", Answer::OK);
  EXPECT_EQ(SaveClkFile(env, s), ClkSaveResult::Written);
  EXPECT_EQ(Read(Path("old.clk")).substr(0, 5), std::string("QZB\x02\x01", 5));
  EXPECT_EQ(Read(Path("old.clk")).size(), 2008u);
  EXPECT_EQ(s.ClkFileVersion, 2);
  EXPECT_FALSE(s.ClkModified);
  EXPECT_EQ(SaveClkFile(env, s), ClkSaveResult::Written);  // no second question
}

TEST_F(ClkFileTest, SavingOverALongerFileLeavesExactly2008Bytes) {
  Write(Path("long.clk"), std::string(5000, 'x'));
  ClockState s;
  s.ClkFileName = Path("long.clk");
  ASSERT_EQ(SaveClkFile(env, s), ClkSaveResult::Written);
  EXPECT_EQ(fs::file_size(Path("long.clk")), 2008u);
}

TEST_F(ClkFileTest, AFailedWriteKeepsTheOldFileAndTheModifiedState) {
  std::string old = VersionOneFile(0);
  Write(Path("keep.clk"), old);
  ClockState s;
  s.ClkLines = SampleLines();
  s.ClkFileName = Path("keep.clk");
  s.ClkFileVersion = 1;
  s.ClkModified = true;
  ui.Expect("will be converted!", Answer::OK).Expect("No space left on device");
  platform::faults::FailNextWriteAfter(1000);
  EXPECT_EQ(SaveClkFile(env, s), ClkSaveResult::Failed);
  EXPECT_EQ(ui.boxes.back().icon, Icon::Critical);
  EXPECT_NE(ui.boxes.back().text.find("The file was left as it was."), std::string::npos);
  EXPECT_EQ(Read(Path("keep.clk")), old);
  EXPECT_TRUE(s.ClkModified);
  EXPECT_EQ(s.ClkFileVersion, 1);  // the file on disk is still the old one
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

// A limit of a file's size below a clock file's (`ulimit -f`), the program's limits taken as at
// its start: the write fails as on a full disk, the box says why, and the file, the folder and
// the lines' state stay as they were.
TEST_F(ClkFileTest, AFileSizeLimitBelowTheFilesSaysItWasNotSaved) {
  const std::string old = EncodeClkFile(ClkLineTable{}, Model());  // longer than the limit
  // By a new file renamed over it, and in place of it, where the folder takes no new file.
  for (const bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace ? "in place" : "by a new file");
    const std::string path = Path(inPlace ? "limited-in-place.clk" : "limited.clk");
    Write(path, old);
    ClockState s;
    s.ClkLines = SampleLines();
    s.ClkFileName = path;
    s.ClkModified = true;
    const std::string failed = testsupport::InChildProcess([&]() -> std::string {
      platform::TakeProcessLimits();
      const struct rlimit size = {1024, 1024};
      if (setrlimit(RLIMIT_FSIZE, &size) != 0) return "no limit set";
      ui.AnswerAllWithDefault();
      if (inPlace) platform::faults::FailNextTemporary(EACCES);
      if (SaveClkFile(env, s) != ClkSaveResult::Failed) return "not failed";
      if (!s.ClkModified) return "taken as saved";
      if (ui.boxes.empty()) return "no box";
      for (const char* part : {static_cast<const char*>(std::strerror(EFBIG)), "The file was left as it was."})
        if (ui.boxes.back().text.find(part) == std::string::npos) return ui.boxes.back().text;
      return "";
    });
    EXPECT_EQ(failed, "");
    EXPECT_EQ(Read(path), old);
    fs::remove(path);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 0);
  }
}

// Memory that runs out in a load or a save (each round lets one more block of a file's size
// through, until none is refused): the box names the file, and the lines, their state and the
// file on disk stay as they were.
TEST_F(ClkFileTest, MemoryThatRunsOutLoadsAndSavesNothingAndSaysSo) {
  ui.AnswerAllWithDefault();
  const std::string path = Path("week.clk");
  const std::string before = EncodeClkFile(SampleLines(), Model());
  for (bool save : {false, true})
    for (int allowed = 0;; ++allowed) {
      SCOPED_TRACE(std::to_string(allowed) + (save ? " saving" : " loading"));
      ASSERT_LT(allowed, 20);
      Write(path, before);
      ClockState s;
      s.ClkFileName = save ? path : Path("other.clk");
      s.ClkLines[3] = clocktest::Line(1, 2, 3, At(2026, 1, 5, 6, 45));
      s.ClkModified = true;
      const ClkLineTable lines = s.ClkLines;
      ui.boxes.clear();
      bool done = false;
      const int refused = testsupport::RefusedWhile(kClkFileSize, allowed, -1, [&] {
        done = save ? SaveClkFile(env, s) == ClkSaveResult::Written
                    : LoadClkFile(env, s, path, kNow) == ClkLoadResult::Loaded;
      });
      if (refused == 0) {
        EXPECT_TRUE(done);
        EXPECT_GT(allowed, 0);
        break;
      }
      EXPECT_FALSE(done);
      EXPECT_EQ(s.ClkLines, lines);
      EXPECT_TRUE(s.ClkModified);
      EXPECT_EQ(s.ClkFileName, save ? path : Path("other.clk"));
      EXPECT_EQ(Read(path), before);
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].text,
                save ? "There is not enough memory to save the file:\n\r" + path + "\n\rThe file was left as it was."
                     : "There is not enough memory to open the file:\n\r" + path);
    }
}

// Memory that runs out at any one allocation of a load (each round refuses the next one, until
// none is left to refuse, and gives memory back after it or keeps it out until the load returns):
// the file is taken whole, the project's model and the lines' check included, or the lines, their
// name and state and the project stay as they were and the box names the file, or the bell says
// it where no box could be made. A file that converts, one whose lines the check leaves out, one
// cut short.
TEST_F(ClkFileTest, AnyAllocationThatFailsInALoadTakesNothingOfTheFile) {
  ui.AnswerAllWithDefault();
  ClkLineTable odd = SampleLines();
  odd[5] = clocktest::Line(7, kDays, 1, At(2026, 12, 15, 7, 30));  // no table 7: left out
  const std::string whole = EncodeClkFile(odd, model::sysmodel::Miralex);
  const std::string path = Path("a clock file of the installation.clk");
  const model::Project start = env.prj;
  int cleared = 0;
  const auto table = [&] {
    ClockState s;
    s.ClkLines[3] = clocktest::Line(1, 2, 3, At(2026, 1, 5, 6, 45));
    s.ClkFileName = Path("the table that was open before.clk");
    s.ClkFileVersion = 1;
    s.ClkModified = s.ClkNameDerived = true;
    s.AfterClear = [&] { ++cleared; };
    return s;
  };
  for (const std::string& bytes : {VersionOneFile(model::sysmodel::Nuvelo), whole, whole.substr(0, 5 + 20 * 20)}) {
    Write(path, bytes);
    env.prj = start;
    ClockState loaded = table();
    const ClkLoadResult result = LoadClkFile(env, loaded, path, kNow);
    ASSERT_NE(result, ClkLoadResult::ReadFailed);
    const model::Project taken = env.prj;
    for (int refusals : {1, -1})
      for (int allowed = 0;; ++allowed) {
        SCOPED_TRACE(std::to_string(bytes.size()) + " bytes, allocation " + std::to_string(allowed) +
                     (refusals < 0 ? ", memory stays out" : ""));
        ASSERT_LT(allowed, 20000);
        env.prj = start;
        ClockState s = table();
        ui.boxes.clear();
        const int beeps = ui.beeps;
        cleared = 0;
        ClkLoadResult r{};
        const int refused = testsupport::RefusedWhile(1, allowed, refusals,
                                                      [&] { r = LoadClkFile(env, s, path, kNow); });
        if (refused == 0) {
          EXPECT_EQ(r, result);
          break;
        }
        const bool kept = r == ClkLoadResult::ReadFailed;
        const ClockState& want = kept ? table() : loaded;
        EXPECT_TRUE(env.prj == (kept ? start : taken));
        EXPECT_EQ(s.ClkLines, want.ClkLines);
        EXPECT_EQ(s.ClkFileName, want.ClkFileName);
        EXPECT_EQ(s.ClkFileVersion, want.ClkFileVersion);
        EXPECT_EQ(s.ClkModified, want.ClkModified);
        EXPECT_EQ(s.ClkNameDerived, want.ClkNameDerived);
        if (kept && !(refusals < 0 && ui.beeps > beeps)) {
          ASSERT_FALSE(ui.boxes.empty());
          EXPECT_EQ(ui.boxes.back().text, "There is not enough memory to open the file:\n\r" + path);
        }
        if (HasFailure()) return;  // one round tells
      }
  }
}

// Memory that runs out at any one allocation of a save: the program goes on, the box says what
// became of the file, and the table is not modified only once it is written.
TEST_F(ClkFileTest, AnyAllocationThatFailsInASaveSaysWhatBecameOfTheFile) {
  const testsupport::TempDir stateHome;
  const testsupport::ScopedEnv stateFolder("XDG_STATE_HOME", stateHome.path());
  testsupport::ForEachScarceSave(ui, Path(""), [&](const std::string& path, const testsupport::Scarcely& scarcely) {
    ClockState s;
    s.ClkLines = SampleLines();
    s.ClkFileName = path;
    s.ClkModified = true;
    ClkSaveResult saved{};
    scarcely([&] { saved = SaveClkFile(env, s); });
    return testsupport::ScarceSave{saved == ClkSaveResult::Written && !s.ClkModified,
                                   saved == ClkSaveResult::FailedAfterWriting};
  });
}

// Memory that runs out once the save has reached the file (written in place, its old content
// not put back): the box names the file and does not say that it was left as it was.
TEST_F(ClkFileTest, MemoryThatRunsOutAfterTheWriteReachedTheFileSaysNoMoreThanThat) {
  const testsupport::TempDir stateHome;
  const testsupport::ScopedEnv stateFolder("XDG_STATE_HOME", stateHome.path());
  const std::string path = Path("week.clk");
  const std::string before = EncodeClkFile(ClkLineTable{}, Model());
  Write(path, before);
  fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(1));
  ClockState s;
  s.ClkLines = SampleLines();
  s.ClkFileName = path;
  s.ClkModified = true;
  std::optional<testsupport::ScarceMemory> scarce;
  testsupport::RunOutOfMemoryOnceTheSaveReachedTheFile(scarce);
  ui.Expect("There is not enough memory to save the file");
  EXPECT_EQ(SaveClkFile(env, s), ClkSaveResult::FailedAfterWriting);
  ASSERT_TRUE(scarce);
  EXPECT_EQ(scarce->Refused(), 1);
  scarce.reset();
  ui.VerifyDone();
  EXPECT_EQ(ui.boxes.back().text, "There is not enough memory to save the file:\n\r" + path);
  EXPECT_NE(Read(path), before);
  EXPECT_TRUE(s.ClkModified);
}

// A file that is not taken leaves the table as it was: its lines, its name, version and modified
// state, and the model, so that no emptied table is saved over the file it came from. A pipe and
// a folder are refused at once, without waiting for a writer.
TEST_F(ClkFileTest, AFileThatIsNoClockFileIsRefusedAndTheTableStays) {
  const testsupport::Deadline deadline(10);
  Write(Path("Villa.vuv"), "VUV\x49\x01 a project file, not a clock file");
  Write(Path("empty.clk"), "");
  Write(Path("head.clk"), "QZB\x02");
  ASSERT_EQ(mkfifo(Path("pipe.clk").c_str(), 0600), 0);
  fs::create_directory(Path("folder.clk"));
  const std::string notAFile = ": It is a folder, a device or a pipe, not a file.";
  struct Case {
    std::string path;
    std::string box;
    ClkLoadResult result;
  };
  // Each refusal names the file below its text.
  for (const Case& c :
       {Case{Path("Villa.vuv"), "NO QZB Clock file!\n\r" + Path("Villa.vuv"), ClkLoadResult::NotClockFile},
        Case{Path("empty.clk"), "NO QZB Clock file!\n\r" + Path("empty.clk"), ClkLoadResult::NotClockFile},
        Case{Path("head.clk"), "Read error in CLOCK File\n\r" + Path("head.clk"), ClkLoadResult::NotClockFile},
        Case{Path("missing.clk"), "No such file or directory", ClkLoadResult::ReadFailed},
        // The path reaches the box whole, in UTF-8.
        Case{Path("Caf\u00E9.clk"), "Caf\u00E9.clk: No such file", ClkLoadResult::ReadFailed},
        Case{Path("pipe.clk"), "pipe.clk" + notAFile, ClkLoadResult::ReadFailed},
        Case{Path("folder.clk"), "folder.clk" + notAFile, ClkLoadResult::ReadFailed}}) {
    SCOPED_TRACE(c.path);
    for (bool modified : {false, true}) {
      ClockState s;
      s.ClkLines = SampleLines();
      s.ClkFileName = "Mine.clk";
      s.ClkFileVersion = 1;
      s.ClkModified = modified;
      int cleared = 0;
      s.AfterClear = [&] { ++cleared; };
      ui.Expect(c.box);
      EXPECT_EQ(LoadClkFile(env, s, c.path, kNow), c.result);
      EXPECT_EQ(s.ClkFileName, "Mine.clk");
      EXPECT_EQ(s.ClkFileVersion, 1);
      EXPECT_EQ(s.ClkModified, modified);
      EXPECT_EQ(cleared, 0);
      EXPECT_EQ(s.ClkLines, SampleLines());
      EXPECT_EQ(Model(), model::sysmodel::Vortane);
      EXPECT_EQ(env.prj.Limits.MaxClocks, 70);
      ui.VerifyDone();
    }
  }
  EXPECT_TRUE(fs::is_fifo(Path("pipe.clk")));
}

// A clock file with bytes after its closing "QZB" is read, header, lines and trailer, and says that
// those bytes were left out; a save writes it without them. Only the clock file's length is read
// of a file however long.
TEST_F(ClkFileTest, BytesAfterTheEndMarkAreLeftOut) {
  ClkLineTable v1Lines{};
  for (int i = 0; i < 100; ++i) v1Lines[size_t(i)] = {0, 8, 1, 2, 26, 0, 3, 1, {0, 0, 0, 0, 0}, 255, 254};
  struct Case {
    std::string bytes;
    uint8_t version;
    ClkLineTable lines;
  };
  const std::string v2 = EncodeClkFile(SampleLines(), 1);
  for (const Case& c : {Case{v2 + "x", 2, SampleLines()}, Case{v2 + std::string(3 << 20, 'Q'), 2, SampleLines()},
                        Case{v2 + v2, 2, SampleLines()}, Case{VersionOneFile(0) + "QZB\x02", 1, v1Lines}}) {
    SCOPED_TRACE(c.bytes.size());
    Write(Path("Tail.clk"), c.bytes);
    ClockState s;
    ui.Expect("Tail.clk: Bytes after the end of the clock file were left out; saving writes the file without them.");
    EXPECT_EQ(LoadClkFile(env, s, Path("Tail.clk"), kNow), ClkLoadResult::Loaded);
    EXPECT_EQ(ui.boxes.back().icon, Icon::Exclamation);
    EXPECT_EQ(s.ClkFileVersion, c.version);
    EXPECT_EQ(s.ClkFileName, Path("Tail.clk"));
    EXPECT_FALSE(s.ClkModified);
    for (int i = c.version == 2 ? 0 : 4; i < 100; ++i)  // lines 0..3 of the old file are converted
      EXPECT_EQ(s.ClkLines[size_t(i)], c.lines[size_t(i)]) << i;
    ui.VerifyDone();
    if (c.version != 2) continue;
    ASSERT_EQ(SaveClkFile(env, s), ClkSaveResult::Written);
    EXPECT_EQ(Read(Path("Tail.clk")), v2);
  }
}

TEST_F(ClkFileTest, AFileCutShortKeepsTheLinesItHolds) {
  ClockState saved;
  saved.ClkLines = SampleLines();
  for (int i = 0; i < 12; ++i) saved.ClkLines[size_t(i)] = clocktest::Line(0, 4, 1, At(2026, 1, 1 + i, 8), 1);
  std::string full = EncodeClkFile(saved.ClkLines, 1);
  struct Case {
    std::string bytes;
    int linesKept;
  };
  for (const Case& c : {Case{full.substr(0, 5 + 10 * 20 + 7), 10}, Case{full.substr(0, 2005), 100},
                        Case{full.substr(0, 2005) + "QZX", 100}, Case{full.substr(0, 4), 0}}) {
    Write(Path("cut.clk"), c.bytes);
    UseProject();
    ClockState s;
    ui.Expect("Read error in CLOCK File\n\r" + Path("cut.clk"));
    EXPECT_EQ(LoadClkFile(env, s, Path("cut.clk"), kNow),
              c.linesKept ? ClkLoadResult::Damaged : ClkLoadResult::NotClockFile);
    EXPECT_EQ(Model(), c.linesKept ? model::sysmodel::Miralex : model::sysmodel::Vortane);
    for (int i = 0; i < 100; ++i) {
      bool kept = i < c.linesKept;
      EXPECT_EQ(s.ClkLines[size_t(i)] == saved.ClkLines[size_t(i)], kept || !saved.ClkLines[size_t(i)].Used()) << i;
    }
    EXPECT_EQ(s.ClkFileName, c.linesKept ? Path("cut.clk") : "") << c.bytes.size();
    ui.VerifyDone();
  }
}

TEST_F(ClkFileTest, AnUnknownVersionReadsLikeVersionTwoAndIsConvertedOnSave) {
  std::string bytes = EncodeClkFile(SampleLines(), 0);
  bytes[3] = 7;
  Write(Path("v7.clk"), bytes);
  ClockState s;
  ASSERT_EQ(LoadClkFile(env, s, Path("v7.clk"), kNow), ClkLoadResult::Loaded);
  EXPECT_EQ(s.ClkLines, SampleLines());
  EXPECT_EQ(s.ClkFileVersion, 7);
  ui.Expect("will be converted!", Answer::OK);
  EXPECT_EQ(SaveClkFile(env, s), ClkSaveResult::Written);
}

// A clock file holds what any program wrote into it: its lines meet the check of received
// lines, so none that no week draws stays to hold up every Transmit. One box names them; the file
// stays as it was and the lines are not marked changed.
TEST_F(ClkFileTest, LinesNoWindowCouldShowAreLeftOutOrResetAsReceivedOnesAre) {
  ClkLineTable file{};
  file[0] = clocktest::Line(kContinueTable, kDays, 1, At(2026, 12, 15, 7, 30));
  file[1] = clocktest::Line(7, kDays, 1, At(2026, 12, 15, 7, 30));
  file[2] = clocktest::Line(kContinueTable, kDays, 1, At(2026, 12, 15, 7, 30));
  file[2].Hour = 25;
  file[3] = clocktest::Line(kSpecialTable, kOnce, 0, At(2027, 1, 5, 7, 30));
  file[3].Minute = 61;
  file[4] = clocktest::Line(kContinueTable, 12, 1, At(2027, 1, 5, 7, 30));
  file[5] = clocktest::Line(kContinueTable, kDays, 1, At(2026, 12, 15, 7, 30), 99);
  file[6] = clocktest::Line(kWorkdayTable, 12, 1, At(2026, 12, 13, 7, 30));
  file[7] = clocktest::Line(kSimulationTable, kWeeks, 1, At(2026, 12, 15, 7, 30));
  file[7].Day = 31, file[7].Month = 11;
  file[80] = file[1];  // beyond this model's 70 lines: in range once a larger model's project opens
  file[90] = file[0];
  const std::string bytes = EncodeClkFile(file, model::sysmodel::Vortane);
  Write(Path("odd.clk"), bytes);

  ClockState s;
  ui.Expect("Left out: 2, 3, 4, 6, 8, 81\n\rNow once: 5\n\rNow by days: 7");
  ASSERT_EQ(LoadClkFile(env, s, Path("odd.clk"), kNow), ClkLoadResult::Loaded);
  ui.VerifyDone();
  const std::vector<bool> used = {true, false, false, false, true, false, true, false};
  for (size_t i = 0; i < used.size(); ++i) EXPECT_EQ(s.ClkLines[i].Used(), used[i]) << i;
  EXPECT_EQ(s.ClkLines[4].RepeatUnit, kOnce);
  EXPECT_EQ(s.ClkLines[6].RepeatUnit, kDays);
  EXPECT_FALSE(s.ClkLines[80].Used());
  EXPECT_EQ(s.ClkLines[90], file[90]);
  EXPECT_FALSE(s.ClkModified);
  EXPECT_EQ(Read(Path("odd.clk")), bytes);

  platform::FixedWallClock clock(kNow);
  EXPECT_TRUE(BuildClkImage(env, s.ClkLines, clock, false));
  // The project opened next is of a model with 100 lines.
  model::SetSystemModel(env, model::sysmodel::Miralex);
  EXPECT_TRUE(BuildClkImage(env, s.ClkLines, clock, false));
}

TEST_F(ClkFileTest, TheFilesModelByteBecomesTheProjectsModel) {
  struct Case {
    uint8_t byte;
    uint8_t systemType;
    int16_t maxClocks;
  };
  // Models 2 and 4 keep the limits in force; an unknown model counts as a NUVELO.
  for (const Case& c :
       {Case{0, 0, 70}, Case{1, 1, 100}, Case{3, 3, 50}, Case{2, 2, 70}, Case{4, 4, 70}, Case{9, 3, 70}}) {
    Write(Path("m.clk"), EncodeClkFile(SampleLines(), c.byte));
    UseProject();
    ClockState s;
    ASSERT_EQ(LoadClkFile(env, s, Path("m.clk"), kNow), ClkLoadResult::Loaded);
    EXPECT_EQ(Model(), c.systemType) << int(c.byte);
    EXPECT_EQ(env.prj.Limits.MaxClocks, c.maxClocks) << int(c.byte);
  }
}

TEST(ClkLines, ClearingFreesEveryLineAndKeepsItsMoment) {
  ClockState s;
  s.ClkLines = SampleLines();
  s.ClkFileName = "a.clk";
  s.ClkFileVersion = 1;
  s.ClkModified = true;
  ClearClkLines(s);
  ClkLine expected = SampleLines()[7];
  expected.RepeatUnit = expected.RepeatCount = 0;
  expected.ClkFnc = {0, 0, 0, 0, 7};
  EXPECT_EQ(s.ClkLines[7], expected);
  for (const ClkLine& l : s.ClkLines) EXPECT_FALSE(l.Used());
  EXPECT_EQ(s.ClkFileName, "a.clk");
  EXPECT_EQ(s.ClkFileVersion, 1);
  EXPECT_TRUE(s.ClkModified);
}

TEST(ClkLines, TheClockFileNameComesFromTheProjectFile) {
  for (auto [project, name] : {std::pair{"/home/ann/sites/Villa.vuv", "Villa.clk"},
                               {"Villa.vuv", "Villa.clk"},
                               {"/home/ann/Villa", "Villa.clk"},
                               {"/home/a.b/Villa", "Villa.clk"},
                               {"/x/Villa.2024.vuv", "Villa.2024.clk"}}) {
    EXPECT_EQ(DerivedClkFileName(project), name) << project;
  }
  EXPECT_EQ(DerivedClkFileName(""), std::nullopt);

  ClockState s;
  s.ClkLines = SampleLines();
  s.ClkFileName = "Old.clk";
  s.ClkFileVersion = 1;
  s.ClkModified = true;
  NewClkLines(s, "");
  EXPECT_EQ(s.ClkFileName, "Old.clk");
  EXPECT_FALSE(SaveNeedsDialog(s));
  NewClkLines(s, "/home/ann/sites/Villa.vuv");
  EXPECT_EQ(s.ClkFileName, "Villa.clk");
  EXPECT_EQ(s.ClkFileVersion, 2);
  EXPECT_FALSE(s.ClkModified);
  for (const ClkLine& l : s.ClkLines) EXPECT_FALSE(l.Used());
  // Never saved: the first Save asks, starting beside the project file.
  EXPECT_TRUE(SaveNeedsDialog(s));
  EXPECT_EQ(SaveAsInitialPath(s, "/home/ann/sites/Villa.vuv"), "/home/ann/sites/Villa.clk");
}

TEST_F(ClkFileTest, ASavedDerivedNameNoLongerAsksForAPlace) {
  ClockState s;
  NewClkLines(s, Path("Villa.vuv"));
  ASSERT_TRUE(SaveNeedsDialog(s));
  s.ClkFileName = SaveAsInitialPath(s, Path("Villa.vuv"));
  ASSERT_EQ(SaveClkFile(env, s), ClkSaveResult::Written);
  EXPECT_TRUE(fs::exists(Path("Villa.clk")));
  EXPECT_FALSE(SaveNeedsDialog(s));
  EXPECT_EQ(SaveAsInitialPath(s, Path("Villa.vuv")), Path("Villa.clk"));
}
