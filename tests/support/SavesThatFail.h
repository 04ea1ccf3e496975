#pragma once
// Saves that fail before they reach their file while another program writes it, for the tests of
// both programs' file commands: each sets up the next save of a file and the box it shows, while
// which the other program writes its own content over the file.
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
};

// `earlierVersion` makes what is saved an earlier version's, so that the save asks first.
inline std::vector<SaveThatNeverReachesTheFile> SavesThatNeverReachTheFile(ScriptedUi& ui, const std::string& theirs,
                                                                           std::function<void()> earlierVersion) {
  auto writeTheirs = [theirs](const std::string& path) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << theirs;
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
       }},
      {"the earlier version's question cancelled",
       [&ui, writeTheirs, earlierVersion](const std::string& path) {
         earlierVersion();
         ui.Expect("earlier TRAMELO version", platform::Answer::Cancel, [writeTheirs, path] { writeTheirs(path); });
       }},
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
