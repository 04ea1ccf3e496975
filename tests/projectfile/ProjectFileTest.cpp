#include "projectfile/ProjectFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

#include "../model/Fixtures.h"
#include "FixtureV73.h"
#include "model/Interfaces.h"
#include "model/Items.h"
#include "model/ProjectSetup.h"
#include "model/TextTables.h"
#include "platform/AtomicFile.h"
#include "platform/ProcessLimits.h"
#include "projectfile/FormatV73.h"
#include "support/AsUser.h"
#include "support/Deadline.h"
#include "support/Environment.h"
#include "support/LoopDisk.h"
#include "support/SavesThatFail.h"
#include "support/ScarceMemory.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

using namespace model;
using fixture::FileV73;
using fixture::Item;
using platform::Answer;
using projectfile::OpenOptions;
using projectfile::OpenProjectFile;
using projectfile::SaveOptions;
using projectfile::SaveProjectFile;
using testsupport::ScriptedUi;

namespace {

// Files are large: tell where they part instead of printing them.
::testing::AssertionResult SameBytes(const std::string& a, const std::string& b) {
  if (a == b) return ::testing::AssertionSuccess();
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  return ::testing::AssertionFailure() << "sizes " << a.size() << " and " << b.size() << ", first difference at " << at;
}

struct ModelCase {
  uint8_t model;
  ModelLimits limits;
};

class ProjectFileTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  static void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string ReadFile(const std::string& path) { return platform::ReadWholeFile(path).value_or(""); }

  // A program just started: text tables filled, model 3 applied, as the main window loads.
  Env Started(Program program = Program::Configuration) {
    Env env;
    env.program = program;
    env.ui = &ui;
    FillTextTables(env);
    NewProject(env, env.IniBaudrate, env.IniLanguage);
    SetSystemModel(env, sysmodel::Nuvelo);
    return env;
  }

  // A project with data in every record, in the state an open leaves it: the model applied on
  // the tables, and nothing kept that the file does not hold.
  Env Distinctive(uint8_t model, const ModelLimits& limits) {
    Env env = Started();
    modeltest::ScrambleProject(env.prj);
    env.prj.Options.LanguageBase = 5000;  // stored and read back; its block shows the English texts
    env.prj.SystemType = model;
    env.prj.Limits = limits;
    for (size_t i = size_t(limits.MaxMessages); i < env.prj.DisplayMessages.size(); ++i) {
      env.prj.DisplayMessages[i] = {};
      ClearMessage(env.prj, int(i));
    }
    env.prj.BusNames[251] = {};
    ClearOutput(env.prj, 251);
    env.prj.Palvens[0] = {};  // never used
    SetSystemModel(env, model);
    return env;
  }

  ScriptedUi ui;
  testsupport::TempDir folder_;
  std::string dir_ = folder_.path();
};

}  // namespace

// The whole project survives a save and an open, and saving the opened project gives the same
// bytes again.
TEST_F(ProjectFileTest, SaveOpenSaveKeepsEveryRecordAndEveryByte) {
  for (const ModelCase& c : {ModelCase{0, kVortaneLimits}, {1, kMiralexLimits}, {3, kNuveloLimits}}) {
    SCOPED_TRACE(int(c.model));
    Env original = Distinctive(c.model, c.limits);
    const std::string path = Path("first.vuv");
    ASSERT_TRUE(SaveProjectFile(original, path));
    const std::string first = ReadFile(path);
    EXPECT_EQ(first.size(), FileV73(c.model, c.limits, 2).bytes.size());

    Env opened = Started();
    int redraws = 0;
    ASSERT_TRUE(OpenProjectFile(opened, path, {.drawScreenInfo = [&] { ++redraws; }}));
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(opened.prj.ProjectFile, path);
    EXPECT_EQ(opened.prj.Limits, c.limits);
    if (c.model == 0) {
      EXPECT_TRUE(opened.prj == original.prj);  // model 0 stores every record the tables hold
    }

    ASSERT_TRUE(SaveProjectFile(opened, Path("second.vuv")));
    EXPECT_TRUE(SameBytes(ReadFile(Path("second.vuv")), first));
  }
}

// What the set-up makes of a file at its first open is what it leaves at the next: a free
// analog input with option bits, and free slots of the unit's outputs whose addresses another
// module holds.
TEST_F(ProjectFileTest, OpeningWhatWasSavedGivesTheSameProject) {
  FileV73 f(3, kNuveloLimits);
  const size_t analog = f.At(Item::Modules, 5), relays = f.At(Item::OutputModules, 5);
  f.Text(analog, "", 50);
  f.I16(analog + 50, itype::AnalogInput1And2);
  f.I16(analog + 56, 3);
  f.Text(relays, "Hall relays (1 - 8)", 50);
  f.U8(relays + 50, otype::Relay);
  f.U8(relays + 51, 0);  // the address the first free slot would take
  for (size_t slot = 0; slot < 3; ++slot) f.Text(f.At(Item::OutputModules, slot), "", 50);
  WriteFile(Path("laid.vuv"), f.bytes);

  Env first = Started();
  ASSERT_TRUE(OpenProjectFile(first, Path("laid.vuv")));
  ASSERT_TRUE(SaveProjectFile(first, Path("first.vuv")));
  Env second = Started();
  ASSERT_TRUE(OpenProjectFile(second, Path("first.vuv")));
  ASSERT_TRUE(SaveProjectFile(second, Path("second.vuv")));
  EXPECT_TRUE(SameBytes(ReadFile(Path("second.vuv")), ReadFile(Path("first.vuv"))));
  EXPECT_EQ(second.prj.Modules[5].Key[0].KeyFlags, first.prj.Modules[5].Key[0].KeyFlags);
  EXPECT_EQ(second.prj.OutputModules[1].Name, first.prj.OutputModules[1].Name);
  EXPECT_EQ(first.prj.OutputModules[1].Name.Trimmed(), "NUVELO OUTPUTS (9 - 16)");
}

// A file laid out by the tests opens to the records at their offsets, and the open tidies it as
// a loaded project is tidied.
TEST_F(ProjectFileTest, HandLaidFileOpensToItsRecords) {
  FileV73 f(1, kMiralexLimits);
  f.Text(f.At(Item::Modules, 7), "Hall panel", 50);
  f.I16(f.At(Item::Modules, 7) + 50, itype::Panel8);
  f.I16(f.At(Item::Modules, 7) + 58, fnc::Sensor);  // key 0 short function: sensor zone 6
  f.I16(f.At(Item::Modules, 7) + 58 + 4, 6);
  f.Text(f.At(Item::Sensors, 5) + 12, "Hall", 50);
  f.Text(f.At(Item::Sensors, 6) + 12, "Nobody's", 50);  // no key names it
  f.Text(f.At(Item::OutputModules, 35), "Last slot", 50);
  f.Text(f.At(Item::Rooms, 49), "Attic", 25);
  f.I32(f.At(Item::Options) + 304, 30000);
  const std::string path = Path("laid.vuv");
  WriteFile(path, f.bytes);

  Env env = Started();
  ASSERT_TRUE(OpenProjectFile(env, path));
  const Project& p = env.prj;
  EXPECT_EQ(p.SystemType, 1);
  EXPECT_EQ(p.Limits, kMiralexLimits);
  EXPECT_EQ(p.FileVersion, 73);
  EXPECT_EQ(p.Modules[7].Name.RightTrimmed(), "Hall panel");
  EXPECT_EQ(p.Modules[7].Key[0].ShortFnc.Load, 6);
  EXPECT_EQ(p.Sensors[5].Name.RightTrimmed(), "Hall");
  EXPECT_EQ(p.Sensors[6].Name, NotUsedName);
  EXPECT_EQ(p.OutputModules[35].Name.RightTrimmed(), "Last slot");
  EXPECT_EQ(p.Rooms[49].Name.RightTrimmed(), "Attic");
  EXPECT_EQ(p.Modules[0].Type, itype::Remote);  // the model's built-in input
  EXPECT_EQ(p.Options.LanguageBase, 30000);
  EXPECT_EQ(p.BusNames[251].Name, NotUsedName);
}

TEST_F(ProjectFileTest, EveryLanguageOfTheSettingsIsKeptAndOthersBecomeEnglish) {
  for (auto [stored, kept] : {std::pair{25000, 25000}, {60000, 60000}, {35000, 35000}, {12345, 0}, {-5000, 0}}) {
    FileV73 f(3, kNuveloLimits);
    f.I32(f.At(Item::Options) + 304, stored);
    WriteFile(Path("lang.vuv"), f.bytes);
    Env env = Started();
    ASSERT_TRUE(OpenProjectFile(env, Path("lang.vuv")));
    EXPECT_EQ(env.prj.Options.LanguageBase, kept) << stored;
  }
}

// A file that is not opened leaves everything as it was: the project, its model and limits, its
// file name and version.
TEST_F(ProjectFileTest, RejectedFilesKeepThePreviousProject) {
  FileV73 good(0, kVortaneLimits, 1);
  auto with = [&](size_t at, uint8_t v) {
    std::string b = good.bytes;
    b[at] = char(v);
    return b;
  };
  struct Case {
    const char* what;
    std::string bytes;  // empty: no file at all
    const char* box;
  };
  // Each box: its text, then the path of the file.
  const char* damaged = "The file is damaged and cannot be opened:";
  const Case cases[] = {
      {"missing", "", "File not found!"},
      {"other signature", "XYZ" + good.bytes.substr(3), "No TRAMELO file!"},
      {"empty", std::string(1, 'Q'), "No TRAMELO file!"},
      {"version 9", with(3, 9), "Old version, use V2.32 or V2.15 for conversion"},
      {"version 50", with(3, 50), "Wrong version"},
      {"version 74", with(3, 74), "Wrong version"},
      {"model 7", with(4, 7), damaged},
      {"header only", good.bytes.substr(0, 4), damaged},
      {"ends in the modules", good.bytes.substr(0, good.At(Item::Modules, 50)), damaged},
      {"ends in the touch screens", good.bytes.substr(0, good.At(Item::Palvens, 1) + 100), damaged},
      {"too many touch screens", with(good.At(Item::PalvenCount), 2), damaged},
      {"model 4 fitting no counts", with(4, 4).substr(0, good.bytes.size() - 10), damaged},
  };
  // Also where the open works in a room that an earlier open left full.
  auto room = std::make_unique<projectfile::OpenRoom>();
  room->held = room->fresh = Distinctive(0, kVortaneLimits).prj;
  for (const Case& c : cases)
    for (projectfile::OpenRoom* in : {static_cast<projectfile::OpenRoom*>(nullptr), room.get()}) {
      SCOPED_TRACE(std::string(c.what) + (in ? " in a room" : ""));
      Env env = Distinctive(1, kMiralexLimits);
      env.prj.ProjectFile = "kept.vuv";
      env.prj.FileVersion = 40;
      const Project before = env.prj;
      const std::string path = Path("bad.vuv");
      std::filesystem::remove(path);
      if (!c.bytes.empty()) WriteFile(path, c.bytes);
      ui.Expect(c.box);
      int redraws = 0;
      EXPECT_FALSE(OpenProjectFile(env, path, {.drawScreenInfo = [&] { ++redraws; }, .room = in}));
      EXPECT_EQ(redraws, c.bytes.empty() ? 0 : 1);
      EXPECT_TRUE(env.prj == before);
      ui.VerifyDone();
      EXPECT_EQ(ui.boxes.back().text, std::string(c.box) + "\n\r" + path);
      EXPECT_EQ(ui.boxes.back().icon, platform::Icon::Critical);
    }
}

// No project is longer than every table at its capacity with 255 touch-screen records: a longer
// file is refused unread, whatever it starts with; one of that length is read.
TEST_F(ProjectFileTest, AFileLongerThanAnyProjectIsRefusedUnread) {
  const FileV73 f(3, kNuveloLimits);
  const size_t max = projectfile::MaxProjectFileSize();
  ASSERT_GT(max, 255u * PalvenRecord::Size);
  WriteFile(Path("long.vuv"), f.bytes + std::string(max + 1 - f.bytes.size(), '\0'));
  Env env = Started();
  env.prj.ProjectFile = "kept.vuv";
  const Project before = env.prj;
  ui.Expect("The file cannot be opened:\n\r" + Path("long.vuv") + "\n\rIt is larger than a file of its kind can be.");
  EXPECT_FALSE(OpenProjectFile(env, Path("long.vuv")));
  ui.VerifyDone();
  EXPECT_TRUE(env.prj == before);

  std::filesystem::resize_file(Path("long.vuv"), max);
  EXPECT_TRUE(OpenProjectFile(env, Path("long.vuv")));
  EXPECT_EQ(env.prj.ProjectFile, Path("long.vuv"));
}

TEST_F(ProjectFileTest, MissingFileMessageNamesThePathAndCanBeSilenced) {
  Env env = Started(Program::Clock);
  ui.Expect("gone.vuv");
  EXPECT_FALSE(OpenProjectFile(env, Path("gone.vuv")));
  ui.VerifyDone();
  EXPECT_FALSE(OpenProjectFile(env, Path("gone.vuv"), {.quietWhenMissing = true}));
  // A folder is no project file, nor is a pipe, which is not waited on for a writer: the box
  // says what the path is, even where a missing file goes unsaid.
  const std::string notAFile = "\n\rIt is a folder, a device or a pipe, not a file.";
  ui.Expect("The file cannot be opened:\n\r" + dir_ + notAFile);
  EXPECT_FALSE(OpenProjectFile(env, dir_));
  const testsupport::Deadline deadline(10);
  ASSERT_EQ(mkfifo(Path("pipe.vuv").c_str(), 0600), 0);
  ui.Expect("The file cannot be opened:\n\r" + Path("pipe.vuv") + notAFile);
  EXPECT_FALSE(OpenProjectFile(env, Path("pipe.vuv"), {.quietWhenMissing = true}));
  // A file that is there but cannot be read says why, rather than that it is no project file.
  ui.Expect("The file cannot be opened:\n\r/proc/self/mem\n\rInput/output error");
  EXPECT_FALSE(OpenProjectFile(env, "/proc/self/mem"));
}

// The touch-screen records are read from the file where the open comes to them: a file that is
// shorter by then (another program wrote it meanwhile) is damaged, and the project stays.
TEST_F(ProjectFileTest, AFileCutAfterItsFirstPartWasReadIsDamaged) {
  const std::string path = Path("screens.vuv");
  WriteFile(path, FileV73(0, kVortaneLimits, 3).bytes);
  const platform::ReadResult read = projectfile::ReadProjectFileBytes(path);
  ASSERT_TRUE(read.rest);
  std::filesystem::resize_file(path, read.data->size() + 1000);
  Env env = Distinctive(1, kMiralexLimits);
  const Project before = env.prj;
  ui.Expect("The file is damaged and cannot be opened:\n\r" + path);
  EXPECT_FALSE(OpenProjectFile(env, path, read));
  ui.VerifyDone();
  EXPECT_TRUE(env.prj == before);
}

// The body read whole but the closing signature wrong: the data opens, without a name, so that
// the next save asks for one, and the box says so. Bytes after a sound closing signature are not
// the project's.
TEST_F(ProjectFileTest, DamagedClosingSignatureOpensUnnamed) {
  FileV73 f(3, kNuveloLimits);
  f.Text(f.At(Item::Rooms, 49), "Attic", 25);
  std::string damaged = f.bytes;
  damaged.replace(damaged.size() - 3, 3, "Q&W");
  WriteFile(Path("end.vuv"), damaged);
  Env env = Started();
  env.prj.ProjectFile = "before.vuv";
  ui.Expect("The end of the file is damaged:");
  ASSERT_TRUE(OpenProjectFile(env, Path("end.vuv")));
  EXPECT_EQ(env.prj.ProjectFile, "");
  EXPECT_EQ(env.prj.Rooms[49].Name.RightTrimmed(), "Attic");
  ui.VerifyDone();
  EXPECT_EQ(ui.boxes.back().text, "The end of the file is damaged:\n\r" + Path("end.vuv") +
                                      "\n\rWhat could be read is open, without a name: save it under a new one.");
  EXPECT_EQ(ui.boxes.back().icon, platform::Icon::Exclamation);

  WriteFile(Path("tail.vuv"), f.bytes + "trailing bytes");
  ASSERT_TRUE(OpenProjectFile(env, Path("tail.vuv")));
  EXPECT_EQ(env.prj.ProjectFile, Path("tail.vuv"));
}

// Models without limits of their own store no counts: the file is read with the limit set whose
// layout ends at its end, and that set stays with the project.
TEST_F(ProjectFileTest, ModelWithoutLimitsOpensWithTheCountsItWasWrittenWith) {
  for (const ModelCase& c : {ModelCase{4, kVortaneLimits}, {2, kMiralexLimits}, {4, kNuveloLimits}}) {
    SCOPED_TRACE(int(c.model));
    Env original = Distinctive(c.model, c.limits);
    ASSERT_TRUE(SaveProjectFile(original, Path("nolimits.vuv")));
    const std::string first = ReadFile(Path("nolimits.vuv"));
    EXPECT_EQ(first.size(), FileV73(c.model, c.limits, 2).bytes.size());

    Env env = Started();
    ASSERT_TRUE(OpenProjectFile(env, Path("nolimits.vuv")));
    EXPECT_EQ(env.prj.SystemType, c.model);
    EXPECT_EQ(env.prj.Limits, c.limits);
    // The trials start from the same new project where a room an earlier open left full holds
    // the copy.
    auto room = std::make_unique<projectfile::OpenRoom>();
    room->held = room->fresh = Distinctive(0, kVortaneLimits).prj;
    Env inRoom = Started();
    ASSERT_TRUE(OpenProjectFile(inRoom, Path("nolimits.vuv"), {.room = room.get()}));
    EXPECT_TRUE(inRoom.prj == env.prj);
    ASSERT_TRUE(SaveProjectFile(env, Path("again.vuv")));
    EXPECT_TRUE(SameBytes(ReadFile(Path("again.vuv")), first));
  }

  // Without touch-screen records the smaller counts read on into the data and find no closing
  // signature where they end.
  FileV73 laid(4, kVortaneLimits);
  WriteFile(Path("laid.vuv"), laid.bytes);
  Env env = Started();
  ASSERT_TRUE(OpenProjectFile(env, Path("laid.vuv")));
  EXPECT_EQ(env.prj.Limits, kVortaneLimits);
  EXPECT_EQ(env.prj.ProjectFile, Path("laid.vuv"));
}

TEST_F(ProjectFileTest, SavingAnOlderFileAsksFirst) {
  Env env = Distinctive(3, kNuveloLimits);
  const std::string path = Path("old.vuv");
  WriteFile(path, "the old file");
  env.prj.FileVersion = 40;
  ui.Expect("will be converted", Answer::Cancel);
  EXPECT_FALSE(SaveProjectFile(env, path));
  ui.VerifyDone();
  EXPECT_EQ(ReadFile(path), "the old file");
  EXPECT_EQ(env.prj.FileVersion, 40);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].defaultButton, 2);  // Cancel is the default

  ui.Expect("earlier TRAMELO version!)", Answer::OK);
  EXPECT_TRUE(SaveProjectFile(env, path));
  EXPECT_EQ(env.prj.FileVersion, 73);
  EXPECT_EQ(env.prj.ProjectFile, path);
  EXPECT_EQ(ReadFile(path).substr(0, 5), std::string("Q&V\x49\x03", 5));
  EXPECT_TRUE(SaveProjectFile(env, path));  // no question once the file is current
}

TEST_F(ProjectFileTest, FailedWriteLeavesTheOldFileAndTheVersion) {
  Env env = Distinctive(0, kVortaneLimits);
  const std::string path = Path("keep.vuv");
  WriteFile(path, "previous contents");
  env.prj.FileVersion = 68;
  env.prj.ProjectFile = "opened.vuv";
  ui.Expect("converted", Answer::OK).Expect("File not saved");
  platform::faults::FailNextWriteAfter(100000);
  EXPECT_FALSE(SaveProjectFile(env, path));
  ui.VerifyDone();
  EXPECT_EQ(ReadFile(path), "previous contents");
  EXPECT_EQ(env.prj.FileVersion, 68);
  EXPECT_EQ(env.prj.ProjectFile, "opened.vuv");
  EXPECT_NE(ui.boxes.back().text.find("keep.vuv"), std::string::npos);
  EXPECT_NE(ui.boxes.back().text.find("The file was left as it was."), std::string::npos);
}

// A limit of a file's size below the project's (`ulimit -f`), the program's limits taken as at
// its start: the write fails as on a full disk, the box says the file was not saved and why, and
// the file, the folder and the project stay as they were.
TEST_F(ProjectFileTest, AFileSizeLimitBelowTheProjectsSaysTheFileWasNotSaved) {
  Env env = Distinctive(0, kVortaneLimits);
  env.prj.ProjectFile = "kept.vuv";
  // By a new file renamed over it, and in place of it, where the folder takes no new file.
  for (const bool inPlace : {false, true}) {
    SCOPED_TRACE(inPlace ? "in place" : "by a new file");
    const std::string path = Path(inPlace ? "limited-in-place.vuv" : "limited.vuv");
    WriteFile(path, "previous contents");
    const std::string failed = testsupport::InChildProcess([&]() -> std::string {
      platform::TakeProcessLimits();
      const struct rlimit size = {16384, 16384};  // a project is larger
      if (setrlimit(RLIMIT_FSIZE, &size) != 0) return "no limit set";
      ui.AnswerAllWithDefault();
      if (inPlace) platform::faults::FailNextTemporary(EACCES);
      if (SaveProjectFile(env, path)) return "saved";
      if (env.prj.ProjectFile != "kept.vuv") return "the project took the name";
      if (ui.boxes.size() != 1) return std::to_string(ui.boxes.size()) + " boxes";
      for (const char* part :
           {"File not saved", static_cast<const char*>(std::strerror(EFBIG)), "The file was left as it was."})
        if (ui.boxes[0].text.find(part) == std::string::npos) return ui.boxes[0].text;
      return "";
    });
    EXPECT_EQ(failed, "");
    EXPECT_EQ(ReadFile(path), "previous contents");
    std::filesystem::remove(path);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 0);
  }
}

// A save refused for room says how much it needs and how much is free, in megabytes as `df -H`
// shows them (the need rounded up, the room down): in place, the new content and the copy of the
// old; by a new file on a full disk, the new content. The file is left as it was.
TEST_F(ProjectFileTest, ASaveWithoutRoomSaysHowMuchItNeeds) {
  const testsupport::TempDir stateHome;
  const testsupport::ScopedEnv stateFolder("XDG_STATE_HOME", stateHome.path());
  Env env = Distinctive(0, kVortaneLimits);
  const size_t size = projectfile::SaveProjectBytes(env).value().size();
  ASSERT_LT(size, 1000000u);
  const std::string path = Path("full.vuv"), old(1040001 - size, 'o');
  WriteFile(path, old);
  platform::faults::FailNextTemporary(EACCES);  // in place
  platform::faults::RoomOnDisk(159999);
  ui.Expect("File not saved");
  EXPECT_FALSE(SaveProjectFile(env, path));
  ui.VerifyDone();
  EXPECT_EQ(ui.boxes.back().text, "File not saved\n\r" + path +
                                      "\n\rThere is not room enough on its disk: the save needs 1.1 MB, and 0.1 MB are "
                                      "free.\n\rThe file was left as it was.");
  EXPECT_EQ(ReadFile(path), old);

  testsupport::LoopDisk disk(Path(""), "ext4", 8, "-m 0");
  if (!disk.Problem().empty()) GTEST_SKIP() << disk.Problem();
  const std::string full = disk.Root() + "/full.vuv";
  WriteFile(full, "before");
  {
    std::ofstream filler(disk.Root() + "/filler", std::ios::binary);
    const std::string chunk(64 << 10, 'f');
    while (filler.write(chunk.data(), std::streamsize(chunk.size())).flush()) {
    }
  }
  ui.Expect("File not saved");
  EXPECT_FALSE(SaveProjectFile(env, full));
  ui.VerifyDone();
  EXPECT_NE(ui.boxes.back().text.find("There is not room enough on its disk: the save needs 0."), std::string::npos)
      << ui.boxes.back().text;
  EXPECT_NE(ui.boxes.back().text.find(" MB are free.\n\rThe file was left as it was."), std::string::npos)
      << ui.boxes.back().text;
  EXPECT_EQ(ReadFile(full), "before");
}

// Memory that runs out anywhere in an open or a save (each round lets one more large block
// through, until none is refused): the box names the file, the project in memory and the file
// on disk stay as they were, and no file is left open.
TEST_F(ProjectFileTest, MemoryThatRunsOutOpensAndSavesNothingAndSaysSo) {
  constexpr size_t kLarge = 64 * 1024;  // a touch-screen record is 60551 bytes, a project more
  const auto openFiles = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
  };
  const auto filesBefore = openFiles();
  ui.AnswerAllWithDefault();
  const std::string large = Path("large.vuv");
  WriteFile(large, FileV73(0, kVortaneLimits, 2).bytes);
  auto room = std::make_unique<projectfile::OpenRoom>();
  for (projectfile::OpenRoom* in : {static_cast<projectfile::OpenRoom*>(nullptr), room.get()})
    for (int allowed = 0;; ++allowed) {
      SCOPED_TRACE(std::to_string(allowed) + (in ? " in a room" : ""));
      ASSERT_LT(allowed, 50);
      Env env = Distinctive(1, kMiralexLimits);
      env.prj.ProjectFile = "kept.vuv";
      const Project before = env.prj;
      const platform::CodePage page = env.codePage;
      ui.boxes.clear();
      bool opened = false;
      const int refused = testsupport::RefusedWhile(kLarge, allowed, -1,
                                                    [&] { opened = OpenProjectFile(env, large, {.room = in}); });
      if (refused == 0) {
        EXPECT_TRUE(opened);
        EXPECT_GT(allowed, 0);
        EXPECT_TRUE(ui.boxes.empty());
        break;
      }
      EXPECT_FALSE(opened);
      EXPECT_TRUE(env.prj == before);
      EXPECT_EQ(env.codePage, page);
      EXPECT_EQ(openFiles(), filesBefore);
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].text, "There is not enough memory to open the file:\n\r" + large);
      EXPECT_EQ(ui.boxes[0].icon, platform::Icon::Critical);
    }

  // A save of a project with its records, and one whose first record the save makes.
  const std::string path = Path("saved.vuv");
  for (bool firstRecord : {false, true})
    for (int allowed = 0;; ++allowed) {
      SCOPED_TRACE(std::to_string(allowed) + (firstRecord ? " making the first record" : ""));
      ASSERT_LT(allowed, 50);
      Env env = Distinctive(0, kVortaneLimits);
      if (firstRecord) {
        env.prj.PalvenCount = 0;
        env.prj.Palvens.resize(1);
        env.prj.PalvenMap = {};
        env.prj.Modules[4].Type = itype::Palven;
      }
      env.prj.ProjectFile = "kept.vuv";
      const Project before = env.prj;
      WriteFile(path, "previous contents");
      ui.boxes.clear();
      bool saved = false;
      const int refused = testsupport::RefusedWhile(kLarge, allowed, -1, [&] { saved = SaveProjectFile(env, path); });
      if (refused == 0) {
        EXPECT_TRUE(saved);
        EXPECT_GT(allowed, 0);
        EXPECT_EQ(env.prj.PalvenCount, firstRecord ? 1 : before.PalvenCount);
        break;
      }
      EXPECT_FALSE(saved);
      EXPECT_TRUE(env.prj == before);
      EXPECT_EQ(ReadFile(path), "previous contents");
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].text,
                "There is not enough memory to save the file:\n\r" + path + "\n\rThe file was left as it was.");
    }
}

// Memory that runs out once the save has reached the file (written in place, its old content
// not put back): the box names the file and does not say that it was left as it was, and the
// caller learns that the write reached it.
TEST_F(ProjectFileTest, MemoryThatRunsOutAfterTheWriteReachedTheFileSaysNoMoreThanThat) {
  const testsupport::TempDir stateHome;
  const testsupport::ScopedEnv stateFolder("XDG_STATE_HOME", stateHome.path());
  Env env = Distinctive(0, kVortaneLimits);
  const std::string path = Path("saved.vuv");
  // Longer than the project: the overwrite needs no room reserved first.
  const std::string before(projectfile::SaveProjectBytes(env).value().size() + 100, 'o');
  WriteFile(path, before);
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
  std::optional<testsupport::ScarceMemory> scarce;
  testsupport::RunOutOfMemoryOnceTheSaveReachedTheFile(scarce);
  ui.Expect("There is not enough memory to save the file");
  bool touched = false;
  EXPECT_FALSE(SaveProjectFile(env, path, {}, &touched));
  ASSERT_TRUE(scarce);
  EXPECT_EQ(scarce->Refused(), 1);
  scarce.reset();
  ui.VerifyDone();
  EXPECT_EQ(ui.boxes.back().text, "There is not enough memory to save the file:\n\r" + path);
  EXPECT_TRUE(touched);
  EXPECT_NE(ReadFile(path), before);
}

// Memory that runs out at any one allocation of a save: the program goes on, the box says what
// became of the file, and the project takes the file's name only once it is written.
TEST_F(ProjectFileTest, AnyAllocationThatFailsInASaveSaysWhatBecameOfTheFile) {
  const testsupport::TempDir stateHome;
  const testsupport::ScopedEnv stateFolder("XDG_STATE_HOME", stateHome.path());
  testsupport::ForEachScarceSave(ui, Path(""), [&](const std::string& path, const testsupport::Scarcely& scarcely) {
    Env env = Distinctive(0, kVortaneLimits);
    testsupport::ScarceSave r;
    scarcely([&] { r.saved = SaveProjectFile(env, path, {}, &r.touched); });
    EXPECT_EQ(env.prj.ProjectFile, r.saved ? path : "");
    return r;
  });
}

TEST_F(ProjectFileTest, BuildsBeforeTheReleaseRefuseToSave) {
  for (auto [stage, text] : {std::pair{BuildStage::Alpha, "NOT AVAILABLE IN ALFA VERSION"},
                             {BuildStage::Beta, "ATTENTION THIS IS A BETA VERSION"}}) {
    Env env = Started();
    ui.Expect(text);
    EXPECT_FALSE(SaveProjectFile(env, Path("stage.vuv"), {.stage = stage}));
    ui.VerifyDone();
    EXPECT_FALSE(std::filesystem::exists(Path("stage.vuv")));
  }
}

// The first PALVEN or ORVEX screen by address gets a record when the project has none.
TEST_F(ProjectFileTest, SaveCreatesTheFirstTouchScreenRecord) {
  Env env = Started();
  for (int a : {5, 9}) {
    std::string name = "Screen";
    int16_t type = itype::Orvex;
    StoreInterface(env, cat::TouchPanels, a, name, type, true);
  }
  int synced = 0;
  SaveOptions options{.syncPalvenRecord = [&](Env&, PalvenRecord& rec, bool clear) {
    ++synced;
    EXPECT_TRUE(clear);
    rec.RoomList.EntryFnc[0] = 7;
  }};
  ASSERT_TRUE(SaveProjectFile(env, Path("screens.vuv"), options));
  EXPECT_EQ(synced, 1);
  EXPECT_EQ(env.prj.PalvenCount, 1);
  EXPECT_EQ(env.prj.PalvenMap[5], 1);
  EXPECT_EQ(env.prj.PalvenMap[9], 0);
  EXPECT_EQ(ReadFile(Path("screens.vuv")).size(), 127646u + 4750 + 60551);

  ASSERT_TRUE(SaveProjectFile(env, Path("screens.vuv"), options));
  EXPECT_EQ(synced, 1);  // a project that has its record keeps it

  Env tv = Started();
  std::string name = "TV";
  int16_t type = itype::TvInterface;
  StoreInterface(tv, cat::TouchPanels, 6, name, type, true);
  ASSERT_TRUE(SaveProjectFile(tv, Path("tv.vuv"), options));
  EXPECT_EQ(tv.prj.PalvenCount, 0);
  EXPECT_EQ(ReadFile(Path("tv.vuv")).size(), 127646u);
}

// The file keeps presets only beside a touch-screen record: once the last screen is gone, a save
// says that its presets will not be kept, and Cancel writes nothing. A preset given only a name,
// a DTMF code or a door function is as much the user's as one with a frequency.
TEST_F(ProjectFileTest, PresetsThatTheFileCannotKeepAreNamedBeforeTheSave) {
  Env env = Started();
  std::string name = "Screen";
  int16_t type = itype::Palven;
  StoreInterface(env, cat::TouchPanels, 5, name, type, true);
  env.prj.TvPresets.FreqCode[3] = 21;
  const std::string path = Path("presets.vuv");
  ASSERT_TRUE(SaveProjectFile(env, path));  // the screen's record keeps them
  ui.VerifyDone();

  ClearInputInterface(env.prj, 5);
  const std::string before = ReadFile(path);
  ui.Expect("the presets will not be saved", Answer::Cancel);
  EXPECT_FALSE(SaveProjectFile(env, path));
  ui.VerifyDone();
  EXPECT_EQ(ui.boxes.back().defaultButton, 2);
  EXPECT_TRUE(SameBytes(ReadFile(path), before));

  ui.Expect("the presets will not be saved", Answer::OK);
  EXPECT_TRUE(SaveProjectFile(env, path));
  ui.VerifyDone();
  EXPECT_EQ(ReadFile(path).size(), 127646u);

  env.prj.TvPresets.FreqCode[3] = 0;  // nothing in use: nothing to say
  EXPECT_TRUE(SaveProjectFile(env, path));
  ui.VerifyDone();

  // Any field a new project does not hold is the user's, a frequency or not.
  const std::function<void(Project&)> edits[] = {
      [](Project& p) { p.TvPresets.Name[0] = "News"; },
      [](Project& p) { p.RadioPresets.Name[49] = "Jazz"; },
      [](Project& p) { p.RadioPresets.FreqCode[7] = 1964; },
      [](Project& p) { p.DoorPresets.Name[2] = "Garden gate"; },
      [](Project& p) { p.DoorPresets.Code[1] = 2; },
      [](Project& p) { p.DoorPresets.DoorDTMF[4] = "12#"; },
      [](Project& p) { p.DoorPresets.TalkDTMF[4] = "*"; },
      [](Project& p) { p.DoorPresets.DoorFnc[5] = fnc::LocalMood; },
      [](Project& p) { p.DoorPresets.DoorLoad[5] = 3; },
  };
  for (size_t i = 0; i < std::size(edits); ++i) {
    SCOPED_TRACE(i);
    Env edited = Started();
    edits[i](edited.prj);
    ui.Expect("the presets will not be saved", Answer::Cancel);
    EXPECT_FALSE(SaveProjectFile(edited, path));
    ui.VerifyDone();
  }
}
