// The working-directory double does what the process's working directory does, call for call.
#include "platform/WorkingDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/FakePlatform.h"
#include "support/TempDir.h"

namespace {

// The calls of one table on the process's working directory and on the double, both started in a
// folder with a/b inside, a link to it and a link to that link, a link that names nothing, one
// that names itself, a file and a link to it, and a folder that may not be entered (which root
// enters all the same): each call gives the same answer and leaves the same folder named.
TEST(FakeWorkingDir, EntersAndNamesFoldersAsTheProcessDoes) {
  namespace fs = std::filesystem;
  const testsupport::TempDir dir;
  fs::create_directories(dir / "a/b");
  fs::create_directory_symlink("a/b", dir / "link");
  fs::create_directory_symlink("link", dir / "linklink");
  fs::create_symlink("gone", dir / "dangling");
  fs::create_symlink("loop", dir / "loop");
  dir.Write("file.txt", "text");
  fs::create_symlink("file.txt", dir / "filelink");
  fs::create_directories(dir / "shut/inner");
  fs::permissions(dir / "shut", fs::perms::owner_read | fs::perms::owner_write);
  // Open again before the folder is removed.
  const struct Reopen {
    std::string shut;
    ~Reopen() { fs::permissions(shut, fs::perms::owner_all); }
  } reopen{dir / "shut"};
  const std::string root = fs::canonical(dir.path()).string();
  const fs::path before = fs::current_path();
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
      root + "/link/../b",
      // A link to a link; to a file; to itself; a file or link with a closing slash; ".." at the root.
      root, "linklink", "..", root + "/linklink/", root, "filelink", "filelink/", "filelink/..", "file.txt/", "loop",
      "loop/..", "/..", "/../..", root,
      // Doubled slashes, "." and closing slashes, at the root and through a link.
      "//", "///", root, "a//b//", ".//.", "./", "//" + root.substr(1) + "//a/./b/.//", root, "link//..//", root, "linklink/./",
      ".././/..", root,
      // A folder this user may not enter, nor step through; a name longer than any folder's.
      "shut", root, "shut/inner", root, "shut/..", root, std::string(300, 'n'), "a/" + std::string(256, 'n') + "/..",
      // A path longer than the system takes, of names a folder may have.
      [] { std::string s; while (s.size() < 4096) s += "/" + std::string(200, 'd'); return s; }()};
  // clang-format on
  for (const std::string& call : calls) {
    SCOPED_TRACE("Set(\"" + call + "\")");
    EXPECT_EQ(fake.Set(call), process.Set(call));
    EXPECT_EQ(fake.Get(), process.Get());
  }
  fs::current_path(before);
}

}  // namespace
