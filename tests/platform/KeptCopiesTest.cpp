#include "platform/KeptCopies.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/AtomicFile.h"
#include "support/Environment.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

size_t Copies() {
  std::error_code ec;
  const fs::path folder = KeptCopiesFolder();
  return fs::exists(folder, ec) ? size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator())) : 0;
}

}  // namespace

// What the next start finds of a save in place that was killed, by what the file holds then: its
// old or its new content whole, and the copy goes unsaid; anything else, and the copy is put
// back and named; a file replaced since, and the copy goes with the file untouched. A copy cut
// short (its save killed before the file was touched) goes, and so the file is left alone.
TEST(KeptCopies, WhatAKilledSaveLeftIsPutBackAtTheNextStart) {
  const testsupport::TempDir dir, cacheHome;
  const testsupport::ScopedEnv cache("XDG_CACHE_HOME", cacheHome.path());
  const std::string old = "the old content, long enough to be cut", fresh = "the new one";
  const std::string path = dir / "site.vuv";
  struct Case {
    const char* name;
    std::function<void(const std::string& copy)> afterKill;  // what the file and the copy are then
    bool named, putBack;
    std::string holds;  // the file's content after the start
  } cases[] = {
      {"old", [&](const std::string&) {}, false, false, old},
      {"new", [&](const std::string&) { dir.Write("site.vuv", fresh); }, false, false, fresh},
      {"mixed", [&](const std::string&) { dir.Write("site.vuv", fresh + old.substr(fresh.size())); }, true, true, old},
      {"replaced",
       [&](const std::string&) {
         dir.Write("other.vuv", "another file");
         fs::rename(dir / "other.vuv", path);
       },
       false, false, "another file"},
      {"copy cut short",
       [&](const std::string& copy) {
         dir.Write("site.vuv", "half");
         fs::resize_file(copy, fs::file_size(copy) - 3);
       },
       false, false, "half"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("site.vuv", old);
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    std::string error;
    std::optional<KeptCopy> copy = KeepCopy(path, st, old, fresh, &error);
    ASSERT_TRUE(copy) << error;
    const std::string copyPath = copy->Path();
    copy->Leave();  // killed
    c.afterKill(copyPath);
    const std::vector<InterruptedSave> found = PutBackInterruptedSaves();
    ASSERT_EQ(found.size(), c.named ? 1u : 0u);
    if (c.named) {
      EXPECT_EQ(found[0].file, path);
      EXPECT_EQ(found[0].putBack, c.putBack);
    }
    EXPECT_EQ(ReadWholeFile(path), c.holds);
    EXPECT_EQ(Copies(), 0u);
  }
}

// A copy that a running save holds is not taken for one a killed save left; a copy that cannot
// be put back stays, named with the reason, for the next start.
TEST(KeptCopies, ARunningSaveIsLeftAloneAndACopyNotPutBackStays) {
  const testsupport::TempDir dir, cacheHome;
  const testsupport::ScopedEnv cache("XDG_CACHE_HOME", cacheHome.path());
  const std::string path = dir.Write("site.clk", "mixed");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  std::string error;
  std::optional<KeptCopy> running = KeepCopy(path, st, "old", "new", &error);
  ASSERT_TRUE(running) << error;
  EXPECT_TRUE(PutBackInterruptedSaves().empty());
  EXPECT_EQ(Copies(), 1u);
  EXPECT_EQ(ReadWholeFile(path), "mixed");

  running->Leave();
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  if (geteuid() != 0) {  // root writes it all the same
    const std::vector<InterruptedSave> found = PutBackInterruptedSaves();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_FALSE(found[0].putBack);
    EXPECT_FALSE(found[0].error.empty());
    EXPECT_EQ(found[0].copy, running->Path());
    EXPECT_EQ(Copies(), 1u);
  }
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  const std::vector<InterruptedSave> found = PutBackInterruptedSaves();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0].putBack);
  EXPECT_EQ(ReadWholeFile(path), "old");
  EXPECT_EQ(Copies(), 0u);
}
