// Kills a program that saves, at random moments, and checks what the saves promise: after every
// kill the project file and the clock file each hold the whole old or the whole new content,
// and once the next save has run no temporary file is left beside them. A save written in place
// (where the folder takes no new file) may be killed with the file neither old nor new: its copy
// holds what the file held, whole, and the next start names it without writing the file, so no
// mixed file goes unnamed; put back as the user would, the file is whole again.
//
//   kill_during_save [kills] [seed] [folder]
//
// The kills hit, in turn, a child that saves a project with 99 touch-screen records over and over
// (two contents in turn), one that saves a clock file so, and one that saves the project in
// place; the parent waits a random time up to a little more than one such save, kills the child,
// runs what a start runs, checks the file, saves once itself and checks the folder. The folder is
// a new one in $TMPDIR unless given (a folder on a disk, so that the syncs count); the copies of
// the saves in place are kept in a state folder inside it.
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "../model/Fixtures.h"
#include "FuzzSupport.h"
#include "clock/ClkFile.h"
#include "platform/AtomicFile.h"
#include "platform/KeptCopies.h"
#include "projectfile/FormatV73.h"
#include "projectfile/ProjectFile.h"

namespace {

namespace fs = std::filesystem;

enum Kind { Project, Clock, InPlace };
constexpr int kKinds = 3;
const char* const kKindNames[kKinds] = {"project", "clock", "project in place"};

struct Contents {
  model::Env* env;
  clk::ClockState clock;
  std::string bytes[kKinds];  // what a save of each kind writes
};

Contents Make(int variant, const std::string& vuv, const std::string& clkPath) {
  Contents c{&fuzz::StartedEnv(variant), {}, {}};
  model::Project& prj = c.env->prj;
  prj.FileVersion = model::kCurrentFileVersion;
  prj.PalvenCount = 99;
  prj.Palvens.resize(100);
  for (int i = 1; i <= 99; ++i) modeltest::Scramble(prj.Palvens[size_t(i)], i + 100 * variant);
  prj.Rooms[7].Name = variant ? "Attic (new)" : "Attic (old)";
  prj.ProjectFile = vuv;
  c.clock.ClkFileName = clkPath;
  c.clock.ClkFileVersion = clk::kClkFileVersion;
  for (int i = 0; i < clk::kClkLineCount; ++i) {
    clk::ClkLine& l = c.clock.ClkLines[size_t(i)];
    l.Hour = uint8_t(i % 24);
    l.ClkFnc = {1, 0, int16_t(i + 1), int16_t(variant ? 255 : 128), 0};
  }
  c.bytes[Project] = c.bytes[InPlace] = projectfile::EncodeProjectV73(prj);
  c.bytes[Clock] = clk::EncodeClkFile(c.clock.ClkLines, prj.SystemType);
  return c;
}

bool Save(Contents& c, Kind kind) {
  if (kind == Clock) return clk::SaveClkFile(*c.env, c.clock) == clk::ClkSaveResult::Written;
  // As in a folder that takes no new file.
  if (kind == InPlace) platform::faults::FailNextTemporary(EACCES);
  return projectfile::SaveProjectFile(*c.env, c.env->prj.ProjectFile);
}

// The temporaries beside the files, and the copies of saves in place cut short as they were made.
int Temporaries(const std::string& folder) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().rfind(".site.", 0) == 0) ++n;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(platform::KeptCopiesFolder(), ec); !ec && it != fs::end(it);
       it.increment(ec))
    if (it->path().filename().string().rfind(".part-", 0) == 0) ++n;
  return n;
}

struct Tally {
  int kills = 0, inSave = 0, old = 0, fresh = 0, stale = 0, putBack = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const fuzz::Kills run = fuzz::KillsArgs(argc, argv, 1000);
  if (run.folder.empty()) return 2;
  const int kills = run.kills;
  const std::string& folder = run.folder;
  const std::string vuv = folder + "/site.vuv", clkPath = folder + "/site.clk";
  const std::string paths[kKinds] = {vuv, clkPath, vuv};
  // The copies of the saves in place in the folder too.
  setenv("XDG_STATE_HOME", (folder + "/state").c_str(), 1);
  Contents contents[2] = {Make(0, vuv, clkPath), Make(1, vuv, clkPath)};

  // Each kind of save, timed: its kills land anywhere in one save and a little after it.
  std::chrono::microseconds duration[kKinds];
  for (Kind kind : {Project, Clock, InPlace}) {
    if (!Save(contents[0], kind)) return 2;
    const auto t0 = std::chrono::steady_clock::now();
    if (!Save(contents[1], kind) || !Save(contents[0], kind)) return 2;
    duration[kind] = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0) / 2;
  }

  // The child says whether it is inside a save when it is killed.
  auto* inSave = static_cast<std::atomic<bool>*>(
      mmap(nullptr, sizeof(std::atomic<bool>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  if (inSave == MAP_FAILED) return 2;
  new (inSave) std::atomic<bool>(false);

  std::mt19937 random(run.seed);
  Tally tally[kKinds];
  int failures = 0;
  for (int k = 0; k < kills; ++k) {
    const Kind kind = Kind(k % kKinds);
    Tally& t = tally[kind];
    inSave->store(false);
    // The delay counts from the end of the child's first save, which writes what the file holds:
    // a fork and a first save in a fresh process take longer than a clock save, and a kill timed
    // from the fork would hit that first save only.
    int started[2];
    if (pipe(started) != 0) return 2;
    const pid_t child = fork();
    if (child < 0) return 2;
    if (child == 0) {
      close(started[0]);
      if (!Save(contents[0], kind) || write(started[1], "s", 1) != 1) _exit(3);
      for (int v = 1;; v ^= 1) {
        inSave->store(true);
        if (!Save(contents[v], kind)) _exit(3);
        inSave->store(false);
      }
    }
    close(started[1]);
    char ready = 0;
    const bool running = read(started[0], &ready, 1) == 1;
    close(started[0]);
    if (!running) return 2;
    std::uniform_int_distribution<long> delay(0, long(duration[kind].count()) * 5 / 4);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFSIGNALED(status)) {
      std::fprintf(stderr, "kill %d: the saving program ended by itself (%d)\n", k, status);
      ++failures;
    }
    ++t.kills;
    if (inSave->load()) ++t.inSave;

    // What the next start finds: a file a save in place left neither old nor new is named, with
    // what it held whole in its copy, and the start writes nothing; the user puts it back.
    const std::string killed = fuzz::ReadBack(paths[kind]);
    auto whole = [&](const std::string& bytes) {
      return bytes == contents[0].bytes[kind] || bytes == contents[1].bytes[kind];
    };
    bool named = false;
    for (const platform::InterruptedSave& save : platform::FindInterruptedSaves()) {
      named = named || save.file == platform::KeptName(paths[kind]);
      if (!whole(fuzz::ReadBack(save.copy))) {
        std::fprintf(stderr, "kill %d: the copy %s does not hold what the file held\n", k, save.copy.c_str());
        ++failures;
      }
      if (fuzz::ReadBack(paths[kind]) != killed) {
        std::fprintf(stderr, "kill %d: the start wrote %s\n", k, paths[kind].c_str());
        ++failures;
      }
      // As the user answers: what it held back where the file is torn, else the file kept.
      if (whole(killed)) {
        platform::RemoveKeptCopy(save);
      } else if (const platform::WriteResult put = platform::PutBackKeptCopy(save); !put.ok) {
        std::fprintf(stderr, "kill %d: %s could not be put back: %s\n", k, save.file.c_str(), put.error.c_str());
        ++failures;
      } else {
        ++t.putBack;
      }
    }
    if (!whole(killed) && !named) {
      std::fprintf(stderr, "kill %d: %s is neither the old nor the new file, and nothing says so\n", k,
                   paths[kind].c_str());
      ++failures;
    }
    const std::string now = fuzz::ReadBack(paths[kind]);
    if (now == contents[0].bytes[kind]) ++t.old;
    else if (now == contents[1].bytes[kind]) ++t.fresh;
    else {
      std::fprintf(stderr, "kill %d: %s is neither the old nor the new file\n", k, paths[kind].c_str());
      ++failures;
    }
    t.stale += Temporaries(folder);
    if (!Save(contents[0], kind)) return 2;
    if (int left = Temporaries(folder)) {
      std::fprintf(stderr, "kill %d: %d temporary files left after the next save\n", k, left);
      ++failures;
    }
  }
  for (Kind kind : {Project, Clock, InPlace}) {
    const Tally& t = tally[kind];
    std::printf(
        "%s saves (%ld ms each): %d kills, %d inside a save; %d torn files named and put back by the user; afterwards %d "
        "old and %d new files, %d temporaries left by the kills and removed by the next save\n",
        kKindNames[kind], long(duration[kind].count() / 1000), t.kills, t.inSave, t.putBack, t.old, t.fresh, t.stale);
  }
  std::printf("%d failures\n", failures);
  return failures ? 1 : 0;
}
