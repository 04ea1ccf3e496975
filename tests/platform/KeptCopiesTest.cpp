#include "platform/KeptCopies.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

#include "platform/AtomicFile.h"
#include "platform/FileBasics.h"
#include "support/AsUser.h"
#include "support/Deadline.h"
#include "support/Environment.h"
#include "support/KilledSave.h"
#include "support/LoopDisk.h"
#include "support/ScarceMemory.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace platform;
using testsupport::EarlierCopy;
using testsupport::KilledSave;
using testsupport::PutU64;

namespace {

size_t Copies() {
  std::error_code ec;
  const fs::path folder = KeptCopiesFolder();
  return fs::exists(folder, ec) ? size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator())) : 0;
}

// A copy planted in the copies' folder as an earlier version or a damaged disk left it.
std::string Plant(const std::string& name, const std::string& bytes) {
  const fs::path folder = KeptCopiesFolder();
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::owner_all);
  const std::string path = folder / name;
  std::ofstream(path, std::ios::binary) << bytes;
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  return path;
}

// The copy that a save in place of "site.vuv" in `dir` left when it was killed (or, `earlier`,
// the one an earlier version's left), that file written since: empty where none could be kept.
std::string WrittenSinceAKilledSave(const testsupport::TempDir& dir, bool earlier, const std::string& old,
                                    const std::string& fresh) {
  const std::string path = dir.Write("site.vuv", old);
  const std::string copy = earlier ? Plant("in-place-save-Ab12Cd", EarlierCopy(path, old, fresh))
                                   : KilledSave(path, old, fresh);
  dir.Write("site.vuv", "written since");
  return copy;
}

// A copy as a save in place keeps it: what the file held, what the save writes, the trailer.
std::string CopyOf(const std::string& path, const std::string& old, const std::string& fresh) {
  std::string out = old + fresh + path;
  for (uint64_t v :
       {uint64_t(old.size()), Fingerprint(old), uint64_t(fresh.size()), Fingerprint(fresh), uint64_t(path.size())})
    PutU64(out, v);
  return out + "TRAMELO KEPT 2\n";
}

}  // namespace

// What the next start finds of a save in place that was killed, by what the file holds then: its
// old or its new content whole, and the copy goes unsaid; the new content's head over the old (the
// write killed midway), or the old content's head over that (its put-back killed midway), and
// the copy is put back and named. A copy cut short (its save killed while it was made, before
// the file was touched: its trailer is written first, what follows it not yet) goes, and so the
// file is left alone. Of two saves killed one after the other, the later one's copy (of the torn
// file) is put back, and then the earlier one's.
TEST(KeptCopies, WhatAKilledSaveLeftIsPutBackAtTheNextStart) {
  const testsupport::TempDir dir, cacheHome;
  const testsupport::ScopedEnv cache("XDG_CACHE_HOME", cacheHome.path());
  const std::string old = "the old content, long enough to be cut", fresh = "the new one";
  const std::string path = dir / "site.vuv";
  struct Case {
    const char* name;
    std::function<void(const std::string& copy)> afterKill;  // what the file and the copy are then
    bool named;
    std::string holds;  // the file's content after the start
  } cases[] = {
      {"old", [&](const std::string&) {}, false, old},
      {"new", [&](const std::string&) { dir.Write("site.vuv", fresh); }, false, fresh},
      {"new head over the old", [&](const std::string&) { dir.Write("site.vuv", fresh + old.substr(fresh.size())); },
       true, old},
      {"the put-back killed too",
       [&](const std::string&) {
         dir.Write("site.vuv", old.substr(0, 4) + fresh.substr(4) + old.substr(fresh.size()));
       },
       true, old},
      {"copy cut short",
       [&](const std::string& copy) {
         dir.Write("site.vuv", "half");
         // What was not written yet reads as nothing: the new content, and the old one's end.
         std::fstream(copy, std::ios::binary | std::ios::in | std::ios::out).seekp(long(old.size()) - 5)
             << std::string(fresh.size() + 5, '\0');
       },
       false, "half"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("site.vuv", old);
    const std::string copy = KilledSave(path, old, fresh);
    ASSERT_FALSE(copy.empty());
    c.afterKill(copy);
    const std::vector<InterruptedSave> found = PutBackInterruptedSaves();
    ASSERT_EQ(found.size(), c.named ? 1u : 0u);
    if (c.named) {
      EXPECT_EQ(found[0].file, path);
      EXPECT_EQ(found[0].found, InterruptedSave::Found::PutBack);
    }
    EXPECT_EQ(ReadWholeFile(path), c.holds);
    EXPECT_EQ(Copies(), 0u);
  }

  // A new content longer than the old, killed with its head written past the old one's end.
  const std::string longer = fresh + " and then some more, past the old one's end";
  dir.Write("site.vuv", old);
  ASSERT_FALSE(KilledSave(path, old, longer).empty());
  dir.Write("site.vuv", longer.substr(0, old.size() + 5));
  // Then another save in place of the torn file, killed as well.
  const std::string torn = longer.substr(0, old.size() + 5);
  ASSERT_FALSE(KilledSave(path, torn, "third").empty());
  dir.Write("site.vuv", "third" + torn.substr(5));
  const std::vector<InterruptedSave> found = PutBackInterruptedSaves();
  ASSERT_EQ(found.size(), 2u);
  for (const InterruptedSave& save : found) EXPECT_EQ(save.found, InterruptedSave::Found::PutBack);
  EXPECT_EQ(ReadWholeFile(path), old);
  EXPECT_EQ(Copies(), 0u);
}

// A file that another wrote after the killed save (cp over it, the same project saved from a
// second window, the file removed and a new one on its freed inode) holds what that writer wrote:
// the start leaves it as it is, names it, and hands the copy, cut to what the file held before,
// to the user under the name it gives, once the user has been told: a start that ends before
// (killed while its box is up) leaves the copy for the next start to name again, and meanwhile
// another start leaves it alone. Once told, the next start says nothing more. So does a file that
// is gone (a disk unplugged, another machine on the same home folder).
TEST(KeptCopies, AFileWrittenSinceOrGoneIsLeftAsItIsAndItsCopyKeptForTheUserOnceTold) {
  const testsupport::TempDir dir, cacheHome;
  const testsupport::ScopedEnv cache("XDG_CACHE_HOME", cacheHome.path());
  const std::string old(40000, 'o'), fresh(30000, 'n'), third(6000, 't');
  const std::string path = dir / "site.vuv";
  using Found = InterruptedSave::Found;
  struct Case {
    const char* name;
    std::function<void()> write;
    Found found;
  } cases[] = {
      {"cp over it", [&] { std::ofstream(path, std::ios::binary | std::ios::trunc) << third; }, Found::Changed},
      {"a second window's save", [&] { ASSERT_TRUE(WriteFileAtomic(path, third).ok); }, Found::Changed},
      {"removed, a new file in its place",
       [&] {
         fs::remove(path);
         dir.Write("site.vuv", third);
       },
       Found::Changed},
      {"a torn file of another's save", [&] { dir.Write("site.vuv", third + old.substr(third.size())); },
       Found::Changed},
      {"gone", [&] { fs::remove(path); }, Found::Gone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(KeptCopiesFolder());
    dir.Write("site.vuv", old);
    ASSERT_FALSE(KilledSave(path, old, fresh).empty());
    dir.Write("site.vuv", fresh.substr(0, 100) + old.substr(100));  // the killed write
    c.write();
    const std::optional<std::string> written = c.found == Found::Gone ? std::nullopt : ReadWholeFile(path);
    std::vector<InterruptedSave> found = PutBackInterruptedSaves();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].found, c.found);
    EXPECT_EQ(found[0].file, path);
    EXPECT_EQ(ReadWholeFile(path), written);
    EXPECT_EQ(fs::path(found[0].copy).parent_path(), fs::path(KeptCopiesFolder()));
    EXPECT_NE(fs::path(found[0].copy).filename().string().find("site.vuv"), std::string::npos);
    // Named before the user is told, beside the copy's own name, which stays until then.
    EXPECT_EQ(ReadWholeFile(found[0].copy).value_or("").substr(0, old.size()), old);
    EXPECT_EQ(Copies(), 2u);
    EXPECT_TRUE(PutBackInterruptedSaves().empty());  // another start, while the box is up

    const std::string named = found[0].copy;
    found.clear();  // the start killed while its box was up
    found = PutBackInterruptedSaves();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].found, c.found);
    EXPECT_EQ(found[0].copy, named);
    HandOverKeptCopy(found[0]);  // told
    EXPECT_TRUE(ReadWholeFile(named) == old);
    EXPECT_TRUE(PutBackInterruptedSaves().empty());
    EXPECT_EQ(Copies(), 1u);
  }
}

// A disk that comes back on another device number (plugged in again, mounted anew) keeps its
// inodes: the start finds the file by its path and puts back what the killed save tore.
TEST(KeptCopies, AFileOnADiskMountedAgainFromAnotherDeviceIsPutBack) {
  const testsupport::TempDir dir, cacheHome;
  const testsupport::ScopedEnv cache("XDG_CACHE_HOME", cacheHome.path());
  testsupport::LoopDisk disk(dir.path(), "ext4", 16);
  if (!disk.Problem().empty()) GTEST_SKIP() << disk.Problem();
  const std::string path = disk.Root() + "/site.vuv", old(20000, 'o'), fresh(20000, 'n');
  std::ofstream(path, std::ios::binary) << old;
  struct stat before {};
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  ASSERT_FALSE(KilledSave(path, old, fresh).empty());
  std::ofstream(path, std::ios::binary | std::ios::in | std::ios::out) << fresh.substr(0, 8000);
  if (!disk.RemountElsewhere()) GTEST_SKIP() << disk.Problem();
  struct stat after {};
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  ASSERT_NE(after.st_dev, before.st_dev);
  EXPECT_EQ(after.st_ino, before.st_ino);
  const std::vector<InterruptedSave> found = PutBackInterruptedSaves();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].found, InterruptedSave::Found::PutBack);
  EXPECT_EQ(found[0].file, path);
  EXPECT_TRUE(ReadWholeFile(path) == old);
  EXPECT_EQ(Copies(), 0u);
}

// Only this user's own regular files in this user's own folder are read: a copies folder that
// others may enter leaves every copy in it alone, and a file of another user there (planted with
// a head that names the user's project) is not written into the project. Each is named.
TEST(KeptCopies, OnlyTheUsersOwnCopiesInTheUsersOwnFolderAreRead) {
  const testsupport::TempDir dir, cacheHome;
  const testsupport::ScopedEnv cache("XDG_CACHE_HOME", cacheHome.path());
  const std::string path = dir / "site.vuv", torn = "NEW content";
  dir.Write("site.vuv", "old content");
  ASSERT_FALSE(KilledSave(path, "old content", "NEW").empty());
  dir.Write("site.vuv", torn);
  const std::string folder = KeptCopiesFolder();
  ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  std::vector<InterruptedSave> found = PutBackInterruptedSaves();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].found, InterruptedSave::Found::NotOurs);
  EXPECT_EQ(found[0].file, folder);
  EXPECT_EQ(ReadWholeFile(path), torn);
  EXPECT_EQ(Copies(), 1u);
  ASSERT_EQ(chmod(folder.c_str(), 0700), 0);
  fs::remove_all(folder);

  if (!testsupport::RunsAsRoot()) {
    std::cout << "[ SKIPPED  ] another user's file among the copies: needs root to make one\n";
    return;
  }
  // Planted by another (here root, the user being the unprivileged one) in the user's folder.
  dir.Write("site.vuv", "old content");
  const std::string planted = KilledSave(path, "planted", "NEW");
  ASSERT_FALSE(planted.empty());
  dir.Write("site.vuv", torn);
  ASSERT_EQ(chmod(planted.c_str(), 0644), 0);
  for (const std::string& p : {cacheHome.path(), cacheHome / "tramelo", folder, path})
    ASSERT_EQ(chown(p.c_str(), testsupport::kUnprivileged, testsupport::kUnprivileged), 0);
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  const std::string report = testsupport::AsUnprivileged([&]() -> std::string {
    const std::vector<InterruptedSave> seen = PutBackInterruptedSaves();
    if (seen.size() != 1 || seen[0].found != InterruptedSave::Found::NotOurs || seen[0].file != planted)
      return "the planted file was taken for a copy of the user's";
    return "";
  });
  EXPECT_EQ(report, "");
  EXPECT_EQ(ReadWholeFile(path), torn);
  EXPECT_TRUE(fs::exists(planted));
}

// A copy that a running save holds is not taken for one a killed save left; a copy that cannot
// be put back stays, named with the reason, for the next start.
TEST(KeptCopies, ARunningSaveIsLeftAloneAndACopyNotPutBackStays) {
  const testsupport::TempDir dir, cacheHome;
  const testsupport::ScopedEnv cache("XDG_CACHE_HOME", cacheHome.path());
  const std::string path = dir.Write("site.clk", "NEW content");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  std::string error;
  std::optional<KeptCopy> running = KeepCopy(path, st, "old content", "NEW", std::nullopt, &error);
  ASSERT_TRUE(running) << error;
  EXPECT_TRUE(PutBackInterruptedSaves().empty());
  EXPECT_EQ(Copies(), 1u);
  EXPECT_EQ(ReadWholeFile(path), "NEW content");

  running->Leave();
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  if (geteuid() != 0) {  // root writes it all the same
    const std::vector<InterruptedSave> found = PutBackInterruptedSaves();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].found, InterruptedSave::Found::NotPutBack);
    EXPECT_FALSE(found[0].error.empty());
    EXPECT_EQ(found[0].copy, running->Path());
    EXPECT_EQ(Copies(), 1u);
  }
  ASSERT_EQ(chmod(path.c_str(), 0644), 0);
  const std::vector<InterruptedSave> found = PutBackInterruptedSaves();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].found, InterruptedSave::Found::PutBack);
  EXPECT_EQ(ReadWholeFile(path), "old content");
  EXPECT_EQ(Copies(), 0u);
}

// A start while a save in place of the same file runs (another program's) leaves that file, and
// the copy a killed save left of it, alone, and says so: the running save may yet put back what
// it read, the torn file, which the next start then puts back.
TEST(KeptCopies, AStartLeavesAloneAFileThatASaveInPlaceWritesNow) {
  const testsupport::TempDir dir, cacheHome;
  const testsupport::ScopedEnv cache("XDG_CACHE_HOME", cacheHome.path());
  const std::string old(4000, 'o'), fresh(4000, 'n'), torn = fresh.substr(0, 1000) + old.substr(1000);
  const std::string path = dir.Write("site.vuv", old);
  ASSERT_FALSE(KilledSave(path, old, fresh).empty());
  dir.Write("site.vuv", torn);
  fs::create_hard_link(path, dir / "other-name.vuv");  // written in place
  std::vector<InterruptedSave> meanwhile;
  faults::WhileWritingInPlace([&] { meanwhile = PutBackInterruptedSaves(); });
  faults::FailNextWriteAfter(100);
  const WriteResult w = WriteFileAtomic(path, std::string(3000, 'x'));
  EXPECT_TRUE(w.kept) << w.error;
  ASSERT_EQ(meanwhile.size(), 1u);
  EXPECT_EQ(meanwhile[0].found, InterruptedSave::Found::NotPutBack);
  EXPECT_EQ(meanwhile[0].file, path);
  EXPECT_EQ(meanwhile[0].error, std::strerror(EBUSY));
  EXPECT_EQ(Copies(), 1u);
  EXPECT_TRUE(ReadWholeFile(path) == torn);
  const std::vector<InterruptedSave> found = PutBackInterruptedSaves();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].found, InterruptedSave::Found::PutBack);
  EXPECT_TRUE(ReadWholeFile(path) == old);
  EXPECT_EQ(Copies(), 0u);
}

// Two starts at once (both programs started together): one goes through the copies at a time, and
// the second, finding the first at it, waits a while and leaves the copies to it. Here the first
// holds the later of two copies that killed saves of one file left, which it must put back before
// the earlier one fits: a second start that took the earlier one meanwhile would take the file for
// another's and hand the copy over.
TEST(KeptCopies, OfTwoStartsAtOnceOneGoesThroughTheCopies) {
  const testsupport::TempDir dir, cacheHome;
  const testsupport::ScopedEnv cache("XDG_CACHE_HOME", cacheHome.path());
  const std::string old(5000, 'o'), first(5000, '1'), second(5000, '2');
  const std::string path = dir.Write("site.vuv", old);
  ASSERT_FALSE(KilledSave(path, old, first).empty());
  const std::string torn = first.substr(0, 2000) + old.substr(2000);
  dir.Write("site.vuv", torn);
  ASSERT_FALSE(KilledSave(path, torn, second).empty());
  dir.Write("site.vuv", second.substr(0, 3000) + torn.substr(3000));
  std::optional<std::vector<InterruptedSave>> meanwhile;
  faults::WhilePuttingBack([&] { meanwhile = PutBackInterruptedSaves(); });
  const std::vector<InterruptedSave> found = PutBackInterruptedSaves();
  ASSERT_TRUE(meanwhile);
  EXPECT_TRUE(meanwhile->empty());
  ASSERT_EQ(found.size(), 2u);
  for (const InterruptedSave& save : found) EXPECT_EQ(save.found, InterruptedSave::Found::PutBack);
  EXPECT_TRUE(ReadWholeFile(path) == old);
  EXPECT_EQ(Copies(), 0u);
}

// A copy the start cannot read as one of its own is not removed without a word. One that the
// earlier version kept (it holds what the file held, not what its save wrote) goes where its
// file holds either content whole, and where the save was killed while it was made; else the file
// is left as it is (torn, or another's: the copy cannot tell), and what it held goes to the user
// under the name the box gives. A copy that cannot be read at all (damaged, or another version's)
// goes to the user as it is, and is named.
TEST(KeptCopies, ACopyOfAnotherVersionOrDamagedIsNamedAndKept) {
  const testsupport::TempDir dir, cacheHome;
  const testsupport::ScopedEnv cache("XDG_CACHE_HOME", cacheHome.path());
  const std::string old(3000, 'o'), fresh(2000, 'n'), torn = fresh.substr(0, 1000) + old.substr(1000);
  const std::string path = dir / "site.vuv";
  std::string damaged = CopyOf(path, old, fresh);
  damaged[old.size() + 1500] ^= 1;
  using Found = InterruptedSave::Found;
  struct Case {
    const char* name;
    std::function<std::string()> copy;  // the copy's bytes, once the file holds `holds`
    std::optional<std::string> holds;   // nullopt: gone
    std::optional<Found> found;         // nullopt: the copy goes unsaid
    std::string kept;                   // what the copy handed to the user holds
  } cases[] = {
      {"earlier, the file old", [&] { return EarlierCopy(path, old, fresh); }, old, std::nullopt, ""},
      {"earlier, the file new", [&] { return EarlierCopy(path, old, fresh); }, fresh, std::nullopt, ""},
      {"earlier, cut short", [&] { return EarlierCopy(path, old, fresh).substr(0, 2000); }, torn, std::nullopt, ""},
      {"earlier, the file neither", [&] { return EarlierCopy(path, old, fresh); }, torn, Found::Unchecked, old},
      {"earlier, the file gone", [&] { return EarlierCopy(path, old, fresh); }, std::nullopt, Found::Gone, old},
      {"not a copy at all", [&] { return std::string("not a copy at all"); }, torn, Found::Unreadable,
       "not a copy at all"},
      // As a copy made before its trailer came first: cut short, it cannot be told from damage.
      {"no trailer", [&] { return old + fresh.substr(0, 100); }, torn, Found::Unreadable, old + fresh.substr(0, 100)},
      // Its record whole, what it holds not: damaged since, where its file is torn.
      {"damaged, the file torn", [&] { return damaged; }, torn, Found::Unreadable, damaged},
      {"damaged, the file new", [&] { return damaged; }, fresh, std::nullopt, ""},
      {"damaged, the file old", [&] { return damaged; }, old, std::nullopt, ""},
      // Its save killed while it wrote the trailer, or what follows it: nothing after what it wrote.
      {"killed in its trailer",
       [&] { return std::string(old.size() + fresh.size(), '\0') + path.substr(0, path.size() / 2); }, old,
       std::nullopt, ""},
      {"killed in what it held",
       [&] {
         std::string copy = CopyOf(path, old, fresh);
         std::fill_n(copy.begin() + 100, old.size() + fresh.size() - 100, '\0');
         return copy;
       },
       "another's", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(KeptCopiesFolder());
    dir.Write("site.vuv", c.holds.value_or(old));
    const std::string copy = Plant("in-place-save-Ab12Cd", c.copy());
    if (!c.holds) fs::remove(path);
    const std::vector<InterruptedSave> found = PutBackInterruptedSaves();
    EXPECT_EQ(ReadWholeFile(path), c.holds);
    if (!c.found) {
      EXPECT_TRUE(found.empty());
      EXPECT_EQ(Copies(), 0u);
      continue;
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].found, *c.found);
    EXPECT_EQ(found[0].file, *c.found == Found::Unreadable ? copy : path);
    EXPECT_EQ(fs::path(found[0].copy).parent_path(), fs::path(KeptCopiesFolder()));
    HandOverKeptCopy(found[0]);
    EXPECT_TRUE(ReadWholeFile(found[0].copy) == c.kept);
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_TRUE(PutBackInterruptedSaves().empty());
    EXPECT_EQ(Copies(), 1u);
  }

  // A start killed while it handed over an earlier version's copy, once it had made the file of
  // what it held, whole or in part, and before the copy went: the next start names that file again,
  // makes it whole, and leaves one.
  for (const size_t part : {old.size(), size_t(100)}) {
    SCOPED_TRACE(part);
    fs::remove_all(KeptCopiesFolder());
    dir.Write("site.vuv", torn);
    const std::string earlier = EarlierCopy(path, old, fresh);
    Plant("in-place-save-Ab12Cd", earlier);
    std::vector<InterruptedSave> found = PutBackInterruptedSaves();
    ASSERT_EQ(found.size(), 1u);
    const std::string named = found[0].copy;
    HandOverKeptCopy(found[0]);
    Plant("in-place-save-Ab12Cd", earlier);  // not gone yet
    fs::resize_file(named, part);
    found = PutBackInterruptedSaves();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].found, Found::Unchecked);
    EXPECT_EQ(found[0].copy, named);
    HandOverKeptCopy(found[0]);
    EXPECT_TRUE(ReadWholeFile(named) == old);
    EXPECT_EQ(Copies(), 1u);
  }
}

// A copy to be handed to the user that cannot be given a name of its own (every name it may take
// is another's; a disk too full for the file of what an earlier version's copy held) is named
// where it stays, with the reason, and the next start names it again.
TEST(KeptCopies, ACopyThatCannotBeNamedIsNamedWhereItStays) {
  const testsupport::TempDir dir;
  const std::string old(3000, 'o'), fresh(2000, 'n');
  const std::string path = dir / "site.vuv";
  struct Case {
    const char* name;
    bool earlier;
    int err;
  } cases[] = {{"every name taken", false, EEXIST}, {"a full disk", true, ENOSPC}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string cacheHome = dir / c.name;
    fs::create_directory(cacheHome);
    const testsupport::ScopedEnv cache("XDG_CACHE_HOME", cacheHome);
    struct Unmount {
      std::string at;
      ~Unmount() {
        if (!at.empty()) umount2(at.c_str(), MNT_DETACH);
      }
    } unmount;
    if (c.earlier) {
      if (!testsupport::RunsAsRoot() || mount("tmpfs", cacheHome.c_str(), "tmpfs", 0, "size=64k") != 0) {
        std::cout << "[ SKIPPED  ] " << c.name << ": needs a small tmpfs, which only root can mount\n";
        continue;
      }
      unmount.at = cacheHome;
    }
    const std::string copy = WrittenSinceAKilledSave(dir, c.earlier, old, fresh);
    ASSERT_FALSE(copy.empty());
    const std::string tag = fs::path(copy).filename().string().substr(std::string("in-place-save-").size());
    std::vector<std::string> taken;
    if (!c.earlier) {
      for (int n = 1; n < 100; ++n)
        taken.push_back(Plant("kept-" + tag + (n > 1 ? "-" + std::to_string(n) : "") + "-site.vuv", "another's"));
    } else {
      taken.push_back(cacheHome + "/filler");
      const int fd = open(taken[0].c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
      ASSERT_GE(fd, 0);
      const std::string block(4096, 'f');
      while (write(fd, block.data(), block.size()) > 0) {
      }
      close(fd);
    }
    std::vector<InterruptedSave> found = PutBackInterruptedSaves();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].found, c.earlier ? InterruptedSave::Found::Unchecked : InterruptedSave::Found::Changed);
    EXPECT_EQ(found[0].copy, copy);
    EXPECT_EQ(found[0].error, std::strerror(c.err));
    HandOverKeptCopy(found[0]);
    EXPECT_TRUE(fs::exists(copy));

    fs::remove(taken[0]);
    found = PutBackInterruptedSaves();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].copy, KeptCopiesFolder() + "/kept-" + tag + "-site.vuv");
    EXPECT_EQ(found[0].error, "");
    HandOverKeptCopy(found[0]);
    EXPECT_TRUE(ReadWholeFile(found[0].copy) == old);
    EXPECT_FALSE(fs::exists(copy));
  }
}

// A start killed as it hands a copy over, once the box was closed and the copy's own name gone
// but before the copy was cut to what the file held: the user has been told, so the next start
// says nothing more, and the kept file is cut to what the file held all the same.
TEST(KeptCopies, AStartKilledAsItHandsACopyOverLeavesTheKeptFileAsTheBoxSaid) {
  const testsupport::TempDir dir, cacheHome;
  const testsupport::ScopedEnv cache("XDG_CACHE_HOME", cacheHome.path());
  const std::string old(40000, 'o'), fresh(30000, 'n');
  const std::string path = dir.Write("site.vuv", old);
  const std::string copy = KilledSave(path, old, fresh);
  ASSERT_FALSE(copy.empty());
  dir.Write("site.vuv", "written since");
  std::vector<InterruptedSave> found = PutBackInterruptedSaves();
  ASSERT_EQ(found.size(), 1u);
  const std::string named = found[0].copy;
  ASSERT_EQ(unlink(copy.c_str()), 0);  // its own name gone, then killed
  found.clear();
  EXPECT_TRUE(PutBackInterruptedSaves().empty());
  EXPECT_TRUE(ReadWholeFile(named) == old);
  EXPECT_EQ(Copies(), 1u);
  EXPECT_TRUE(PutBackInterruptedSaves().empty());
  EXPECT_TRUE(ReadWholeFile(named) == old);
  EXPECT_EQ(ReadWholeFile(path), "written since");
}

// A name that a copy handed over would take, planted in the copies' folder as a link to a file of
// the user's (a hard link, a symbolic one) or as a FIFO, is left as it is, and so is that file: the
// copy takes another name.
TEST(KeptCopies, WhatIsPlantedAmongTheCopiesIsNeitherReadNorWrittenThrough) {
  const testsupport::TempDir dir, cacheHome;
  const testsupport::ScopedEnv cache("XDG_CACHE_HOME", cacheHome.path());
  const std::string old(3000, 'o'), fresh(2000, 'n');
  const std::string path = dir / "site.vuv", notes = dir / "notes.txt";
  struct Case {
    const char* name;
    bool earlier;  // an earlier version's copy, handed over as a file of its own
    std::string mine;
    std::function<void(const std::string& at)> plant;
  } cases[] = {
      {"a hard link to an empty file", false, "", [&](const std::string& at) { fs::create_hard_link(notes, at); }},
      {"a hard link to the start of it", true, old.substr(0, 100),
       [&](const std::string& at) { fs::create_hard_link(notes, at); }},
      {"a symbolic link", false, "", [&](const std::string& at) { fs::create_symlink(notes, at); }},
      {"a FIFO", true, "", [&](const std::string& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(KeptCopiesFolder());
    dir.Write("notes.txt", c.mine);
    const std::string copy = WrittenSinceAKilledSave(dir, c.earlier, old, fresh);
    ASSERT_FALSE(copy.empty());
    const std::string tag = fs::path(copy).filename().string().substr(std::string("in-place-save-").size());
    const std::string planted = KeptCopiesFolder() + "/kept-" + tag + "-site.vuv";
    c.plant(planted);
    std::vector<InterruptedSave> found = PutBackInterruptedSaves();
    const auto handed = std::find_if(found.begin(), found.end(),
                                     [&](const InterruptedSave& f) { return f.file == path; });
    ASSERT_NE(handed, found.end());
    EXPECT_NE(handed->copy, planted);
    HandOverKeptCopy(*handed);
    EXPECT_TRUE(ReadWholeFile(handed->copy) == old);
    EXPECT_TRUE(ReadWholeFile(notes) == c.mine);
    EXPECT_EQ(ReadWholeFile(path), "written since");
  }

  // The copies' folder itself a link to a private folder of the user's that holds a copy, a FIFO,
  // or another user's: nothing in it is read, the torn file stays as it is, and the folder is named.
  const std::string folder = KeptCopiesFolder(), elsewhere = dir / "private";
  const std::string torn = "NEW content";
  const struct {
    const char* name;
    std::function<bool()> plant;
  } folders[] = {
      {"a symbolic link", [&] { return symlink(elsewhere.c_str(), folder.c_str()) == 0; }},
      {"a FIFO", [&] { return mkfifo(folder.c_str(), 0600) == 0; }},
      {"another user's",
       [&] {
         return testsupport::RunsAsRoot() && rename(elsewhere.c_str(), folder.c_str()) == 0 &&
                chown(folder.c_str(), testsupport::kUnprivileged, testsupport::kUnprivileged) == 0;
       }},
  };
  for (const auto& f : folders) {
    SCOPED_TRACE(f.name);
    fs::remove_all(folder);
    fs::remove_all(elsewhere);
    dir.Write("site.vuv", "old content");
    ASSERT_FALSE(KilledSave(path, "old content", "NEW").empty());
    fs::rename(folder, elsewhere);
    dir.Write("site.vuv", torn);
    if (!f.plant()) {
      std::cout << "[ SKIPPED  ] the copies' folder " << f.name << ": needs root\n";
      continue;
    }
    const std::vector<InterruptedSave> found = PutBackInterruptedSaves();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].found, InterruptedSave::Found::NotOurs);
    EXPECT_EQ(found[0].file, folder);
    EXPECT_EQ(ReadWholeFile(path), torn);
  }
  fs::remove_all(folder);
}

// A disk that is full as the start puts back or hands over loses nothing: the user's file on a
// full copy-on-write disk (whose overwrite needs room of its own) is put back or left as the
// killed write left it, its copy staying for the next start; a cache without a free inode for
// the kept copy's name leaves the copy where it is, named with the reason.
TEST(KeptCopies, AFullDiskAtTheStartLosesNothing) {
  if (!testsupport::RunsAsRoot()) GTEST_SKIP() << "needs a small disk, which only root can mount";
  const testsupport::TempDir dir, cacheHome;
  const testsupport::ScopedEnv cache("XDG_CACHE_HOME", cacheHome.path());
  auto fill = [](const std::string& at) {
    const std::string block(4096, 'f');
    for (int n = 0;; ++n) {
      const int fd = open((at + "/filler" + std::to_string(n)).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
      if (fd < 0) return;
      while (write(fd, block.data(), block.size()) > 0) {
      }
      close(fd);
    }
  };
  {
    testsupport::LoopDisk disk(dir.path(), "btrfs", 128);
    if (!disk.Problem().empty()) GTEST_SKIP() << disk.Problem();
    const std::string path = disk.Root() + "/site.vuv", old(3 << 20, 'o'), fresh(3 << 20, 'n');
    std::ofstream(path, std::ios::binary) << old;
    ASSERT_FALSE(KilledSave(path, old, fresh).empty());
    std::ofstream(path, std::ios::binary | std::ios::in | std::ios::out) << fresh.substr(0, 1 << 20);
    sync();
    fill(disk.Root());
    sync();
    std::vector<InterruptedSave> found = PutBackInterruptedSaves();
    ASSERT_EQ(found.size(), 1u);
    if (found[0].found != InterruptedSave::Found::PutBack) {
      EXPECT_EQ(found[0].found, InterruptedSave::Found::NotPutBack);
      EXPECT_EQ(found[0].error, std::strerror(ENOSPC));
      EXPECT_EQ(Copies(), 1u);
      for (const auto& e : fs::directory_iterator(disk.Root()))
        if (e.path().filename().string().rfind("filler", 0) == 0) fs::remove(e.path());
      sync();
      found = PutBackInterruptedSaves();
      ASSERT_EQ(found.size(), 1u);
      EXPECT_EQ(found[0].found, InterruptedSave::Found::PutBack);
    }
    EXPECT_TRUE(ReadWholeFile(path) == old);
    EXPECT_EQ(Copies(), 0u);
  }
  // The cache on a small tmpfs with no inode left for the kept copy's second name.
  const std::string at = cacheHome.path();
  ASSERT_EQ(mount("tmpfs", at.c_str(), "tmpfs", 0, "size=4m,nr_inodes=8"), 0);
  struct Unmount {
    std::string at;
    ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
  } unmount{at};
  const std::string path = dir / "site.vuv", old(40000, 'o'), fresh(30000, 'n');
  dir.Write("site.vuv", old);
  const std::string copy = KilledSave(path, old, fresh);
  ASSERT_FALSE(copy.empty());
  dir.Write("site.vuv", "written since");
  fill(at);
  std::vector<InterruptedSave> found = PutBackInterruptedSaves();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].found, InterruptedSave::Found::Changed);
  EXPECT_EQ(found[0].copy, copy);
  EXPECT_EQ(found[0].error, std::strerror(ENOSPC));
  HandOverKeptCopy(found[0]);
  EXPECT_TRUE(ReadWholeFile(copy).value_or("").substr(0, old.size()) == old);
  EXPECT_EQ(Copies(), 1u);
  EXPECT_EQ(ReadWholeFile(path), "written since");
}

// Memory that runs out anywhere in a start's put-back and hand-over (each round lets one more
// allocation through, until none is refused) loses nothing: the user's file holds what the
// killed write left or what it held before, never anything between, and what it held is kept, in
// the file, the copy or a kept file; the next start, with memory back, ends as though it had not
// run out. A start short of memory for the copies of large files starts all the same: it leaves
// them for the next and says so.
TEST(KeptCopies, MemoryThatRunsOutAtTheStartLosesNothing) {
  const testsupport::Deadline deadline(120);
  const testsupport::TempDir dir, cacheHome;
  const testsupport::ScopedEnv cache("XDG_CACHE_HOME", cacheHome.path());
  const std::string old(40000, 'o'), fresh(30000, 'n'), torn = fresh.substr(0, 10000) + old.substr(10000);
  const std::string path = dir / "site.vuv";
  using Found = InterruptedSave::Found;
  const struct Case {
    const char* name;
    bool earlier;
    std::optional<std::string> since;  // what the file holds after the killed save; nullopt: gone
    Found found;
  } cases[] = {{"torn", false, torn, Found::PutBack},
               {"written since", false, std::string("written since"), Found::Changed},
               {"gone", false, std::nullopt, Found::Gone},
               {"an earlier version's copy", true, torn, Found::Unchecked}};
  for (const Case& c : cases)
    for (int allowed = 0;; ++allowed) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(allowed));
      ASSERT_LT(allowed, 300);
      fs::remove_all(KeptCopiesFolder());
      dir.Write("site.vuv", old);
      ASSERT_FALSE(
          (c.earlier ? Plant("in-place-save-Ab12Cd", EarlierCopy(path, old, fresh)) : KilledSave(path, old, fresh))
              .empty());
      if (c.since) dir.Write("site.vuv", *c.since);
      else fs::remove(path);
      std::vector<InterruptedSave> first;
      bool thrown = false;
      const int refused = testsupport::RefusedWhile(1, allowed, -1, [&] {
        try {
          first = PutBackInterruptedSaves();
          for (const InterruptedSave& save : first) HandOverKeptCopy(save);
        } catch (const std::bad_alloc&) {
          thrown = true;
          first.clear();  // the start ends, and its locks with it
        }
      });
      const std::optional<std::string> now = ReadWholeFile(path);
      EXPECT_TRUE(now == c.since || (c.found == Found::PutBack && now == old)) << "the user's file half-written";
      const std::vector<InterruptedSave> next = PutBackInterruptedSaves();
      for (const InterruptedSave& save : next) HandOverKeptCopy(save);
      if (refused == 0) {
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].found, c.found);
        EXPECT_TRUE(next.empty());
        break;
      }
      // Told at one start or the other, unless put back before memory ran out.
      std::vector<InterruptedSave> told = first;
      told.insert(told.end(), next.begin(), next.end());
      for (const InterruptedSave& save : told) EXPECT_TRUE(save.found == c.found) << int(save.found) << save.error;
      EXPECT_TRUE(told.size() == 1 || (told.empty() && c.found == Found::PutBack)) << told.size();
      EXPECT_TRUE(ReadWholeFile(path) == (c.found == Found::PutBack ? std::optional(old) : c.since));
      std::vector<std::string> kept;
      for (const auto& e : fs::directory_iterator(KeptCopiesFolder())) kept.push_back(e.path());
      EXPECT_EQ(kept.size(), c.found == Found::PutBack ? 0u : 1u);
      for (const std::string& k : kept) EXPECT_TRUE(ReadWholeFile(k) == old) << k;
      EXPECT_TRUE(thrown || !first.empty());
    }

  // Only the large copy cannot be read: the start ends, and says so.
  fs::remove_all(KeptCopiesFolder());
  dir.Write("site.vuv", old);
  const std::string copy = KilledSave(path, old, fresh);
  ASSERT_FALSE(copy.empty());
  dir.Write("site.vuv", torn);
  std::vector<InterruptedSave> found;
  {
    testsupport::ScarceMemory scarce(old.size());
    EXPECT_NO_THROW(found = PutBackInterruptedSaves());
  }
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].found, Found::NotPutBack);
  EXPECT_EQ(found[0].file, KeptCopiesFolder());
  EXPECT_EQ(found[0].error, std::strerror(ENOMEM));
  EXPECT_TRUE(ReadWholeFile(path) == torn);
  EXPECT_TRUE(fs::exists(copy));
  found = PutBackInterruptedSaves();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].found, Found::PutBack);
  EXPECT_TRUE(ReadWholeFile(path) == old);
}
