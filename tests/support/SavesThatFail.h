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
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "support/ScarceMemory.h"
#include "support/ScriptedUi.h"

namespace testsupport {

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
  // fails after `bytes` bytes.
  auto anotherWritesWhileThisWaits = [&ui](const std::string& content, size_t bytes) {
    return [&ui, content, bytes](const std::string& path) {
      const int other = open(path.c_str(), O_RDWR | O_CLOEXEC);
      ASSERT_GE(other, 0);
      ASSERT_EQ(flock(other, LOCK_EX), 0);
      platform::faults::FailNextTemporary(EACCES);
      platform::faults::WhileWaitingToWriteInPlace([other, content, path] {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        close(other);
      });
      platform::faults::FailNextWriteAfter(bytes);
      ui.Expect("The file was left as it was");
    };
  };
  return {
      // Another save in place of it holds it all the while this one waits, as in a folder that
      // takes no new file.
      {"a save in place of it holds it",
       [&ui, writeTheirs](const std::string& path) {
         const int other = open(path.c_str(), O_RDWR | O_CLOEXEC);
         ASSERT_GE(other, 0);
         ASSERT_EQ(flock(other, LOCK_EX), 0);
         platform::faults::FailNextTemporary(EACCES);
         ui.Expect(std::strerror(EBUSY), platform::Answer::OK, [writeTheirs, other, path] {
           writeTheirs(path);
           close(other);
         });
       },
       theirs},
      // What it puts back is the other's, not what this program read or wrote.
      {"another's save meanwhile, this one's put back", anotherWritesWhileThisWaits(longer, 100), longer},
      {"another's save meanwhile, no room for this one", anotherWritesWhileThisWaits(theirs, 0), theirs},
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

}  // namespace testsupport
