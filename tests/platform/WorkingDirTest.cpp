// The working-directory double does what the process's working directory does, call for call.
#include "platform/WorkingDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/FakePlatform.h"
#include "support/TempDir.h"

namespace {

// The calls of one table on the process's working directory and on the double, both started in a
// folder with a/b inside, a link to it, a link that names nothing and a file: each call gives the
// same answer and leaves the same folder named.
TEST(FakeWorkingDir, EntersAndNamesFoldersAsTheProcessDoes) {
  const testsupport::TempDir dir;
  std::filesystem::create_directories(dir / "a/b");
  std::filesystem::create_directory_symlink("a/b", dir / "link");
  std::filesystem::create_symlink("gone", dir / "dangling");
  dir.Write("file.txt", "text");
  const std::string root = std::filesystem::canonical(dir.path()).string();
  const std::filesystem::path before = std::filesystem::current_path();
  platform::ProcessWorkingDir process;
  ASSERT_TRUE(process.Set(root));
  testsupport::FakeWorkingDir fake(root);
  // The double takes every folder the disk lacks for one that exists but those named "missing":
  // so do these.
  // clang-format off
  const std::string calls[] = {
      "a", "b", "..", "./b/", "b/missing", "", {"a\0b", 3}, "../../a//b", "/", root, "a/../a", "b/../../a/",
      "missing", root + "/a/", "../a/b/.", ".", "..",
      // Through a link, then ".." from the folder it named; a link that names nothing; a file.
      root, "link/..", root, "link", "..", root, "file.txt", "file.txt/..", "link/../../link/", "../../dangling",
      root + "/link/../b"};
  // clang-format on
  for (const std::string& call : calls) {
    SCOPED_TRACE("Set(\"" + call + "\")");
    EXPECT_EQ(fake.Set(call), process.Set(call));
    EXPECT_EQ(fake.Get(), process.Get());
  }
  std::filesystem::current_path(before);
}

}  // namespace
