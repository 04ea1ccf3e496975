#pragma once
// Saves that fail and leave their file as another program made it, for the tests of both
// programs' file commands: each sets up the next save of a file and the box it shows. Another
// program writes its own content over the file while the box is up, or while the save waits for
// it (a save in place of it that holds it); the save then fails, before it reaches the file, or
// after it reached it and put back what it found there, the other's content.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/FileLock.h"
#include "support/ScarceMemory.h"
#include "support/ScriptedUi.h"

namespace testsupport {

// While it stands, the files' times on this thread as a disk that keeps them to the second gives
// them: a write of the same length in that second, its time kept, shows only in the bytes.
struct TimesToTheSecond {
  TimesToTheSecond() { platform::faults::TimesToTheSecond(true); }
  ~TimesToTheSecond() { platform::faults::TimesToTheSecond(false); }
  TimesToTheSecond(const TimesToTheSecond&) = delete;
  TimesToTheSecond& operator=(const TimesToTheSecond&) = delete;
};

struct SaveThatNeverReachesTheFile {
  const char* name;
  std::function<void(const std::string& path)> arrange;
  std::string theirs;  // what the file holds after the save
};

// `earlierVersion` makes what is saved an earlier version's, so that the save asks first.
inline std::vector<SaveThatNeverReachesTheFile> SavesThatNeverReachTheFile(ScriptedUi& ui, const std::string& theirs,
                                                                           std::function<void()> earlierVersion) {
  auto writeTheirs = [theirs](const std::string& path) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << theirs;
  };
  // Longer than what the programs save: the save overwrites it without growing it.
  const std::string longer = theirs + std::string(8 << 20, '.');
  // Another program's save in place of the file holds it as this save comes (in a folder that
  // takes no new file), writes `content` and lets it go while this save waits; this one then
  // fails after `bytes` bytes; `memoryRunsOut`: then memory runs out as the failure is told.
  auto anotherWritesWhileThisWaits = [&ui](const std::string& content, size_t bytes, bool memoryRunsOut = false) {
    return [&ui, content, bytes, memoryRunsOut](const std::string& path) {
      const int other = open(path.c_str(), O_RDWR | O_CLOEXEC);
      ASSERT_GE(other, 0);
      ASSERT_EQ(flock(other, LOCK_EX), 0);
      platform::faults::FailNextTemporary(EACCES);
      platform::faults::WhileWaitingToWriteInPlace([other, content, path] {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        close(other);
      });
      platform::faults::FailNextWriteAfter(bytes);
      if (!memoryRunsOut) {
        ui.Expect("The file was left as it was");
        return;
      }
      auto scarce = std::make_shared<std::optional<ScarceMemory>>();
      platform::faults::WhileWritingInPlace([scarce] { scarce->emplace(1, 0, 1); });
      ui.Expect("The file was left as it was", platform::Answer::OK, [&ui, scarce] {
        EXPECT_NE(ui.boxes.back().text.find("There is not enough memory"), std::string::npos);
      });
    };
  };
  return {
      // Another save in place of it holds it all the while this one waits, as in a folder that
      // takes no new file: the box names the file as held.
      {"a save in place of it holds it",
       [&ui, writeTheirs](const std::string& path) {
         const int other = open(path.c_str(), O_RDWR | O_CLOEXEC);
         ASSERT_GE(other, 0);
         ASSERT_EQ(flock(other, LOCK_EX), 0);
         platform::faults::FailNextTemporary(EACCES);
         ui.Expect("Another program is writing the file now", platform::Answer::OK, [writeTheirs, other, path] {
           writeTheirs(path);
           close(other);
         });
       },
       theirs},
      // What it puts back is the other's, not what this program read or wrote.
      {"another's save meanwhile, this one's put back", anotherWritesWhileThisWaits(longer, 100), longer},
      {"another's save meanwhile, no room for this one", anotherWritesWhileThisWaits(theirs, 0), theirs},
      {"another's save meanwhile, this one's put back, memory out as that is told",
       anotherWritesWhileThisWaits(longer, 100, true), longer},
      {"the earlier version's question cancelled",
       [&ui, writeTheirs, earlierVersion](const std::string& path) {
         earlierVersion();
         ui.Expect("earlier TRAMELO version", platform::Answer::Cancel, [writeTheirs, path] { writeTheirs(path); });
       },
       theirs},
  };
}

// The next save of a file that exists runs out of memory once it has reached the file: written in
// place (a folder that takes no new file), its old content not put back, one allocation after
// that refused. `scarce` holds the scarcity from then on. The test program links ScarceMemory.cpp.
inline void RunOutOfMemoryOnceTheSaveReachedTheFile(std::optional<ScarceMemory>& scarce) {
  platform::faults::FailNextTemporary(EACCES);
  platform::faults::FailNextWriteAfter(100);
  platform::faults::FailNextPutBackAfter(10);
  platform::faults::WhileWritingInPlace([&scarce] { scarce.emplace(1, 0, 1); });
}

// Runs the save within the scarcity of a ForEachScarceSave round.
using Scarcely = std::function<void(const std::function<void()>& save)>;
// What a save run by ForEachScarceSave did: whether it wrote the file, and whether it says that
// it reached the file.
struct ScarceSave {
  bool saved = false;
  bool touched = false;
};

// Whether the user was told of a failure once: by one box, or, where memory stayed out so that no
// box could be made, by the bell (`beeps` the bell's count before).
inline bool ToldOnce(const ScriptedUi& ui, int beeps, int refusals) {
  return ui.boxes.size() == 1 || (refusals < 0 && ui.boxes.empty() && ui.beeps > beeps);
}

// Runs `save` on each way a save can go, by a new file or in place (a folder that takes no new
// file), written or failing on the way, once for each allocation it makes: each round refuses the
// next one of those `save` makes within `scarcely`, until none is left to refuse, and either gives
// memory back after that one or keeps it out until the save returns (a program at its limit, where
// the box that says so finds none either). Each round saves a file of its own in `folder`, which
// held other bytes an hour ago. The program goes on, and what its box says is what became of the
// file: left as it was only where it holds its old bytes, and else the save says it reached it.
// The test program links ScarceMemory.cpp, and its copies of its saves in place go to a state folder of its own.
inline void ForEachScarceSave(ScriptedUi& ui, const std::string& folder,
                              const std::function<ScarceSave(const std::string& path, const Scarcely& scarcely)>& save) {
  namespace fs = std::filesystem;
  const std::string old(500, 'o');
  ui.AnswerAllWithDefault();
  for (int refusals : {1, -1})
    for (bool inPlace : {false, true})
      for (bool writeFails : {false, true})
        for (int allowed = 0;; ++allowed) {
          SCOPED_TRACE(std::to_string(allowed) + (inPlace ? " in place" : "") +
                       (writeFails ? ", the write fails" : "") + (refusals < 0 ? ", memory stays out" : ""));
          ASSERT_LT(allowed, 20000);
          const std::string path = (fs::path(folder) / (std::to_string(refusals) + std::to_string(inPlace) +
                                                        std::to_string(writeFails) + std::to_string(allowed)))
                                       .string();
          std::ofstream(path, std::ios::binary | std::ios::trunc) << old;
          fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(1));
          if (inPlace) platform::faults::FailNextTemporary(EACCES);
          if (writeFails) platform::faults::FailNextWriteAfter(100);
          ui.boxes.clear();
          const int beeps = ui.beeps;
          int refused = 0;
          const ScarceSave r = save(
              path, [&](const std::function<void()>& run) { refused = RefusedWhile(1, allowed, refusals, run); });
          EXPECT_EQ(r.saved, !writeFails && refused == 0);
          if (refused == 0) break;
          ASSERT_TRUE(ToldOnce(ui, beeps, refusals)) << ui.boxes.size() << " boxes";
          if (ui.boxes.empty()) continue;
          const std::string& text = ui.boxes[0].text;
          const bool leftAsItWas = text.find("The file was left as it was.") != std::string::npos;
          if (platform::ReadWholeFile(path) != old) {
            EXPECT_FALSE(leftAsItWas) << text;
            EXPECT_TRUE(r.touched);
          }
          if (leftAsItWas) {
            EXPECT_FALSE(r.touched);
          }
          if (::testing::Test::HasFailure()) return;  // one round tells
        }
}

// Runs a window's save command once for each allocation it makes, the dialogs and boxes
// included: each round refuses the next one of those `command` makes, until none is left to
// refuse, and either gives memory back after that one or keeps it out until the command returns.
// `arrange(path)` sets up the round's save of `path` (a file of its own in `folder`, which holds
// other bytes), and `check(written)` looks at the window then, once the driver checked that the
// program went on and that at most one box said what became of the file: left as it was only
// where it holds its old bytes; where memory stayed out and the file was not written, the bell
// said it if no box could. The last round, which refused nothing, wrote the file.
inline void ForEachScarceSaveCommand(ScriptedUi& ui, const std::string& folder, const std::string& name,
                                     const std::function<void(const std::string& path)>& arrange,
                                     const std::function<void()>& command,
                                     const std::function<void(bool written)>& check) {
  const std::string old(500, 'o');
  ui.AnswerAllWithDefault();
  for (int refusals : {1, -1})
    for (int allowed = 0;; ++allowed) {
      SCOPED_TRACE(name + ", allocation " + std::to_string(allowed) + (refusals < 0 ? ", memory stays out" : ""));
      ASSERT_LT(allowed, 20000);
      const std::string path =
          (std::filesystem::path(folder) / (name + std::to_string(refusals) + std::to_string(allowed))).string();
      std::ofstream(path, std::ios::binary | std::ios::trunc) << old;
      arrange(path);
      ui.boxes.clear();
      const int beeps = ui.beeps;
      const int refused = RefusedWhile(1, allowed, refusals, command);
      platform::faults::FailNextTemporary(0);
      const bool written = platform::ReadWholeFile(path) != old;
      check(written);
      EXPECT_LE(ui.boxes.size(), 1u);
      for (const platform::Box& box : ui.boxes)
        EXPECT_FALSE(written && box.text.find("The file was left as it was.") != std::string::npos) << box.text;
      if (refused == 0) {
        EXPECT_TRUE(written);
        break;
      }
      if (refusals < 0 && !written) {
        EXPECT_TRUE(ToldOnce(ui, beeps, refusals));
      }
      if (::testing::Test::HasFailure()) return;  // one round tells
    }
}

}  // namespace testsupport
