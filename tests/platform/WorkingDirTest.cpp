// The working-directory double does what the process's working directory does, call for call.
#include "platform/WorkingDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/FakePlatform.h"
#include "support/TempDir.h"

namespace {

// The calls of one table on the process's working directory and on the double, both started in a
// folder with a/b inside: each call gives the same answer and leaves the same folder named.
TEST(FakeWorkingDir, EntersAndNamesFoldersAsTheProcessDoes) {
  const testsupport::TempDir dir;
  std::filesystem::create_directories(dir / "a/b");
  const std::string root = std::filesystem::canonical(dir.path()).string();
  const std::filesystem::path before = std::filesystem::current_path();
  platform::ProcessWorkingDir process;
  ASSERT_TRUE(process.Set(root));
  testsupport::FakeWorkingDir fake(root);
  // The double takes every folder for one that exists but those named "missing": so do these.
  const std::string calls[] = {"a",         "b",          "..",       "./b/", "b/missing", "",
                               {"a\0b", 3}, "../../a//b", "/",        root,   "a/../a",    "b/../../a/",
                               "missing",   root + "/a/", "../a/b/.", ".",    ".."};
  for (const std::string& call : calls) {
    SCOPED_TRACE("Set(\"" + call + "\")");
    EXPECT_EQ(fake.Set(call), process.Set(call));
    EXPECT_EQ(fake.Get(), process.Get());
  }
  std::filesystem::current_path(before);
}

}  // namespace
