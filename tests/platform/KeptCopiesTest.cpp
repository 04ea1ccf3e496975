#include "platform/KeptCopies.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>

#include "platform/AtomicFile.h"
#include "support/Deadline.h"
#include "support/Environment.h"
#include "support/KilledSave.h"
#include "support/ScarceMemory.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace platform;
using testsupport::KilledSave;
using testsupport::ReadFile;

namespace {

std::string Host() {
  char name[HOST_NAME_MAX + 1]{};
  gethostname(name, sizeof name - 1);
  return name;
}

// Every file below the copies' folder.
std::vector<std::string> KeptFiles() {
  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(KeptCopiesFolder(), ec); !ec && it != fs::end(it); it.increment(ec))
    if (it->is_regular_file()) files.push_back(it->path());
  return files;
}

struct stat StatOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st;
}

// Copies and starts of a test's own, in a state folder of its own, beside a cache of its own
// that nothing of them may go to.
class KeptCopies : public ::testing::Test {
 protected:
  testsupport::TempDir dir, stateHome, cacheHome;
  testsupport::ScopedEnv state{"XDG_STATE_HOME", stateHome.path()}, cache{"XDG_CACHE_HOME", cacheHome.path()};
  const std::string path = dir / "site.vuv";
};

}  // namespace

// A save in place keeps what the file held, and only that, in the user's state folder (not in the
// cache), at the file's own path below the copies' folder, named for the computer it runs on, the
// user's alone; while it runs, no start names it; once the file holds the whole new content the
// copy goes, and so do the folders it made. It needs room for the new content and the copy.
TEST_F(KeptCopies, ASaveInPlaceKeepsWhatTheFileHeldAloneUntilItsWriteIsWhole) {
  const std::string old(40000, 'o'), fresh(30000, 'n');
  dir.Write("site.vuv", old);
  std::vector<std::string> during;
  std::vector<InterruptedSave> named;
  faults::WhileWritingInPlace([&] {
    during = KeptFiles();
    named = FindInterruptedSaves();
  });
  faults::FailNextTemporary(EACCES);  // a folder that takes no new file
  const WriteResult w = WriteFileAtomic(path, fresh);
  ASSERT_TRUE(w.ok) << w.error;
  ASSERT_EQ(during.size(), 1u);
  const fs::path copy = during[0];
  EXPECT_EQ(copy.parent_path(), fs::path(KeptCopiesFolder() + KeptName(path)));
  const std::string name = copy.filename().string();
  EXPECT_EQ(name.substr(0, 5), "kept-");
  EXPECT_EQ(name.substr(11), "-" + Host());
  EXPECT_TRUE(named.empty()) << "a running save was named as one that did not end";
  EXPECT_TRUE(ReadFile(path) == fresh);
  EXPECT_TRUE(KeptFiles().empty());
  EXPECT_FALSE(fs::exists(KeptCopiesFolder() + KeptName(dir.path())));
  EXPECT_TRUE(fs::is_empty(cacheHome.path()));

  // What is kept of a killed save: the old content alone, of this user only.
  const std::string kept = KilledSave(path, fresh);
  ASSERT_FALSE(kept.empty());
  EXPECT_TRUE(ReadFile(kept) == fresh);
  EXPECT_EQ(StatOf(kept).st_mode & 0777, 0600u);
  EXPECT_EQ(StatOf(KeptCopiesFolder()).st_mode & 0777, 0700u);

  // The room: the new content, and the copy beside it where the copies share the disk.
  for (const uint64_t room : {uint64_t(old.size() + fresh.size() - 1), uint64_t(old.size() + fresh.size())}) {
    SCOPED_TRACE(room);
    faults::FailNextTemporary(EACCES);
    faults::RoomOnDisk(room);
    const WriteResult r = WriteFileAtomic(path, old);
    EXPECT_EQ(r.ok, room == old.size() + fresh.size()) << r.error;
    if (!r.ok) {
      EXPECT_EQ(r.roomNeeded, old.size() + fresh.size());
      EXPECT_EQ(r.roomFree, room);
      EXPECT_TRUE(r.kept);
      EXPECT_TRUE(ReadFile(path) == fresh);
    }
  }
}

// A start never writes a user's file. A killed save, and then another's write, the file gone
// (its disk unplugged) and back, a damaged byte in the copy, a second killed save: each start
// names every copy with its file as it is now (length and time) and the copy's length and time,
// and names it again at the next start, however often, until the user says; the file and the
// copies are as they were, byte for byte and time for time.
TEST_F(KeptCopies, AStartNamesEachSaveThatDidNotEndAndWritesNothing) {
  const std::string old(5000, 'o'), fresh(7000, 'n');
  dir.Write("site.vuv", old);
  const std::string first = KilledSave(path, old);
  ASSERT_FALSE(first.empty());
  // A byte of it damaged (a disk that fails): it is named all the same.
  {
    std::fstream damage(first, std::ios::binary | std::ios::in | std::ios::out);
    damage.seekp(100);
    damage.put('X');
  }
  dir.Write("site.vuv", fresh.substr(0, 3000) + old.substr(3000));  // torn by the killed write
  const std::string second = KilledSave(path, ReadFile(path));      // a save over the torn file, killed too
  ASSERT_FALSE(second.empty());
  dir.Write("site.vuv", "written since by another");
  auto namesBoth = [&](FileIdentity::State state) {
    const std::vector<InterruptedSave> found = FindInterruptedSaves();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].copy, first);  // the oldest first
    EXPECT_EQ(found[1].copy, second);
    for (const InterruptedSave& save : found) {
      EXPECT_EQ(save.file, KeptName(path));
      EXPECT_EQ(save.host, Host());
      EXPECT_FALSE(save.notOurs);
      EXPECT_EQ(save.kept.size, off_t(old.size()));
      EXPECT_EQ(save.kept.mtimeSec, StatOf(save.copy).st_mtim.tv_sec);
      EXPECT_EQ(save.fileNow.state, state);
      if (state == FileIdentity::State::Present) {
        EXPECT_EQ(save.fileNow.size, off_t(std::string("written since by another").size()));
        EXPECT_EQ(save.fileNow.mtimeNsec, StatOf(path).st_mtim.tv_nsec);
      }
    }
    EXPECT_EQ(InterruptedSavesOf(dir / "./site.vuv").size(), 2u);
  };
  const struct stat before = StatOf(path);
  for (int start = 0; start < 3; ++start) namesBoth(FileIdentity::State::Present);
  // The disk unplugged at the start, and plugged in again.
  fs::rename(dir.path(), dir.path() + ".away");
  namesBoth(FileIdentity::State::Missing);
  fs::rename(dir.path() + ".away", dir.path());
  namesBoth(FileIdentity::State::Present);
  EXPECT_EQ(ReadFile(path), "written since by another");
  const struct stat after = StatOf(path);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(ReadFile(second).size(), old.size());
  EXPECT_TRUE(fs::is_empty(cacheHome.path()));
}

// A save in place still running on another computer, over a home both share on a mount whose
// locks do not travel (sshfs): its copy, unlocked here and of that computer's name, is named with
// that computer and the file as it is now, and nothing is written; a put-back the user answers
// once that save has written more is not done; that save ends whole, and its copy goes with it.
TEST_F(KeptCopies, ASaveStillRunningOnAnotherComputerIsNamedAndNotWrittenOver) {
  const std::string old(6000, 'o'), fresh(6000, 'n');
  dir.Write("site.vuv", old);
  const std::string ours = KilledSave(path, old);
  ASSERT_FALSE(ours.empty());
  const fs::path theirs = fs::path(ours).parent_path() / (fs::path(ours).filename().string().substr(0, 12) + "laptop");
  fs::rename(ours, theirs);
  const std::string writing = fresh.substr(0, 2000) + old.substr(2000);
  dir.Write("site.vuv", writing);
  const std::vector<InterruptedSave> found = FindInterruptedSaves();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].host, "laptop");
  EXPECT_EQ(found[0].copy, theirs.string());
  EXPECT_EQ(found[0].fileNow.size, off_t(old.size()));
  EXPECT_TRUE(ReadFile(path) == writing);
  // Its write goes on, in a second of its own.
  dir.Write("site.vuv", fresh.substr(0, 4000) + old.substr(4000));
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(1));
  const WriteResult w = PutBackKeptCopy(found[0]);
  EXPECT_FALSE(w.ok);
  EXPECT_TRUE(w.changed);
  dir.Write("site.vuv", fresh);
  fs::remove(theirs);
  EXPECT_TRUE(ReadFile(path) == fresh);
  EXPECT_TRUE(FindInterruptedSaves().empty());
}

// A second program with an environment of its own (another state folder: another session's, or
// one started with other settings) saves the same file in place: the file's own lock keeps the two
// saves apart, whatever the state folders; this program names nothing of the other's; and this
// save, held up past its wait as by a slow mount, writes nothing and says that the file is held.
TEST_F(KeptCopies, ASecondProgramWithItsOwnStateFolderIsKeptApartByTheFilesLock) {
  const testsupport::Deadline deadline(60);
  const std::string old(8000, 'o'), theirs(9000, 't');
  dir.Write("site.vuv", old);
  const testsupport::TempDir otherState;
  int ready[2], go[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(go), 0);
  const pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    setenv("XDG_STATE_HOME", otherState.path().c_str(), 1);
    faults::FailNextTemporary(EACCES);
    faults::WhileWritingInPlace([&] {
      char c = 'r';
      if (write(ready[1], &c, 1) != 1 || read(go[0], &c, 1) != 1) _exit(3);
    });
    _exit(WriteFileAtomic(path, theirs).ok ? 0 : 1);
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);  // its copy kept, the file held
  EXPECT_TRUE(FindInterruptedSaves().empty());
  EXPECT_TRUE(KeptFiles().empty());
  faults::FailNextTemporary(EACCES);
  const WriteResult w = WriteFileAtomic(path, std::string(7000, 'm'));
  EXPECT_FALSE(w.ok);
  EXPECT_TRUE(w.held);
  EXPECT_TRUE(w.kept);
  EXPECT_TRUE(ReadFile(path) == old);
  ASSERT_EQ(write(go[1], &c, 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);
  EXPECT_TRUE(ReadFile(path) == theirs);
  EXPECT_TRUE(KeptFiles().empty());
  size_t left = 0;
  for (const auto& e : fs::recursive_directory_iterator(otherState.path())) left += e.is_regular_file();
  EXPECT_EQ(left, 0u) << "the other's copy outlived its save";
}

// What the user answers is done only on the copy and the file as they were shown: put back, the
// file keeps its place (written where it stands, the same file to its other names) and holds what
// it held before, and the copy goes; a file that changed since it was shown, a copy that changed,
// a file that another save in place writes now (its flock held), a disk without room: nothing is
// written, the copy stays. A file that is gone is made anew, but not over one that came since.
// Keeping the file as it is lets the copy go, only the one shown.
TEST_F(KeptCopies, AnAnswerIsDoneOnlyOnWhatWasShown) {
  const std::string old(5000, 'o'), mine = "written since";
  auto killed = [&](bool gone) {
    dir.Write("site.vuv", old);
    EXPECT_FALSE(KilledSave(path, old).empty());
    if (gone) fs::remove(path);
    else dir.Write("site.vuv", mine);
    const std::vector<InterruptedSave> found = InterruptedSavesOf(path);
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? InterruptedSave{} : found[0];
  };
  fs::create_hard_link(dir.Write("site.vuv", ""), dir / "other-name.vuv");
  InterruptedSave save = killed(false);
  const ino_t inode = StatOf(path).st_ino;
  WriteResult w = PutBackKeptCopy(save);
  EXPECT_TRUE(w.ok) << w.error;
  EXPECT_TRUE(ReadFile(path) == old);
  EXPECT_TRUE(ReadFile(dir / "other-name.vuv") == old);
  EXPECT_EQ(StatOf(path).st_ino, inode);
  EXPECT_TRUE(KeptFiles().empty());
  EXPECT_FALSE(fs::exists(KeptCopiesFolder() + KeptName(path)));

  struct Case {
    const char* name;
    std::function<void()> meanwhile;
    bool changed, held;
  } cases[] = {
      {"the file written since it was shown", [&] { dir.Write("site.vuv", "yet another"); }, true, false},
      {"the copy written since it was shown", [&] { std::ofstream(save.copy, std::ios::app) << "x"; }, true, false},
      {"no room on its disk", [] { faults::RoomOnDisk(10); }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    save = killed(false);
    const std::string now = ReadFile(path);
    c.meanwhile();
    w = PutBackKeptCopy(save);
    EXPECT_FALSE(w.ok);
    EXPECT_EQ(w.changed, c.changed);
    EXPECT_TRUE(ReadFile(path) == now || c.changed);
    EXPECT_NE(ReadFile(path), old);
    EXPECT_EQ(KeptFiles().size(), 1u);
    ASSERT_TRUE(RemoveKeptCopy(*LookAgain(save)));
  }
  {
    SCOPED_TRACE("another save in place writes the file now");
    const testsupport::Deadline deadline(30);
    save = killed(false);
    const int other = open(path.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(flock(other, LOCK_EX), 0);
    w = PutBackKeptCopy(save);
    close(other);
    EXPECT_FALSE(w.ok);
    EXPECT_TRUE(w.held);
    EXPECT_EQ(ReadFile(path), mine);
    ASSERT_EQ(KeptFiles().size(), 1u);
    EXPECT_TRUE(RemoveKeptCopy(save));
  }

  save = killed(true);
  EXPECT_EQ(save.fileNow.state, FileIdentity::State::Missing);
  w = PutBackKeptCopy(save);
  EXPECT_TRUE(w.ok) << w.error;
  EXPECT_TRUE(ReadFile(path) == old);
  EXPECT_TRUE(KeptFiles().empty());
  save = killed(true);
  dir.Write("site.vuv", "came since");
  w = PutBackKeptCopy(save);
  EXPECT_TRUE(w.changed);
  EXPECT_EQ(ReadFile(path), "came since");
  EXPECT_EQ(KeptFiles().size(), 1u);

  // Let go: the copy shown, and no other.
  const std::string shown = save.copy;
  EXPECT_TRUE(RemoveKeptCopy(save));
  EXPECT_FALSE(RemoveKeptCopy(save));
  save = killed(false);
  std::ofstream(save.copy, std::ios::app) << "x";
  EXPECT_FALSE(RemoveKeptCopy(save));
  EXPECT_EQ(KeptFiles().size(), 1u);
  EXPECT_EQ(ReadFile(path), mine);
}

// Only this user's own copies, of the copies' name, in this user's own folder, are named: a file
// the user keeps among them (a copy taken back and saved there, under its own name) is neither
// named nor read, whatever it holds; a folder that others may enter has nothing in it named, and
// says so once.
TEST_F(KeptCopies, OnlyTheUsersOwnCopiesAreNamed) {
  const std::string old(300, 'o');
  dir.Write("site.vuv", old);
  const std::string copy = KilledSave(path, old);
  ASSERT_FALSE(copy.empty());
  const fs::path folder = fs::path(copy).parent_path();
  std::ofstream(folder / "site.vuv") << old;
  std::ofstream(folder / "kept-restored.vuv") << old;
  std::ofstream(fs::path(KeptCopiesFolder()) / "site.vuv") << old;
  fs::create_directory(folder / "kept-Ab12Cd-folder");
  fs::create_symlink(copy, folder / "kept-Zz99Zz-link");
  std::vector<InterruptedSave> found = FindInterruptedSaves();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].copy, copy);

  fs::permissions(KeptCopiesFolder(), fs::perms::group_read | fs::perms::group_exec, fs::perm_options::add);
  found = FindInterruptedSaves();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found[0].notOurs);
  EXPECT_EQ(found[0].copy, KeptCopiesFolder());
  EXPECT_TRUE(InterruptedSavesOf(path).at(0).notOurs);
  // Nor is a copy kept there.
  faults::FailNextTemporary(EACCES);
  const WriteResult w = WriteFileAtomic(path, "new");
  EXPECT_FALSE(w.ok);
  EXPECT_TRUE(w.kept);
  EXPECT_EQ(ReadFile(path), old);
}

// Memory that runs out anywhere in a put-back (each round lets one more allocation through,
// until none is refused) loses nothing: the file holds what it held or what the copy holds, and
// the copy stays until the file holds that.
TEST_F(KeptCopies, MemoryThatRunsOutInAPutBackLosesNothing) {
  const testsupport::Deadline deadline(60);
  const std::string old(20000, 'o'), mine(15000, 'm');
  for (int allowed = 0;; ++allowed) {
    SCOPED_TRACE(allowed);
    ASSERT_LT(allowed, 500);
    for (const std::string& f : KeptFiles()) fs::remove(f);
    dir.Write("site.vuv", old);
    ASSERT_FALSE(KilledSave(path, old).empty());
    dir.Write("site.vuv", mine);
    const InterruptedSave save = InterruptedSavesOf(path).at(0);
    WriteResult w;
    const int refused = testsupport::RefusedWhile(1, allowed, -1, [&] {
      try {
        w = PutBackKeptCopy(save);
      } catch (const std::bad_alloc&) {
      }
    });
    const std::string now = ReadFile(path);
    EXPECT_TRUE(now == old || now == mine);
    if (now != old) {
      EXPECT_EQ(KeptFiles().size(), 1u);
    }
    if (refused == 0) {
      EXPECT_TRUE(w.ok) << w.error;
      EXPECT_TRUE(now == old);
      EXPECT_TRUE(KeptFiles().empty());
      break;
    }
  }
}
