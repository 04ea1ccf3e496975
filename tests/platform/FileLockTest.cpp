#include "platform/FileLock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/FileBasics.h"
#include "platform/AtomicFile.h"
#include "support/AsUser.h"
#include "support/ScarceMemory.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace platform;

// A file opened is locked, and a second take of its lock, by any path that names it, finds who
// holds it: this user, this host, this process. Let go, the lock file is gone and can be taken.
TEST(FileLock, AnOpenFileIsLockedAndItsHolderNamed) {
  const testsupport::TempDir dir;
  const std::string path = dir.Write("p.vuv", "project");
  fs::create_symlink(path, dir / "link.vuv");
  LockTry first = TakeLock(path);
  ASSERT_TRUE(first.lock);
  EXPECT_TRUE(fs::exists(LockPathOf(path)));
  EXPECT_EQ(LockPathOf(dir / "link.vuv"), LockPathOf(path));
  for (const std::string& p : {path, dir / "link.vuv"}) {
    const LockTry second = TakeLock(p);
    EXPECT_FALSE(second.lock);
    ASSERT_TRUE(second.heldBy);
    EXPECT_EQ(second.heldBy->process, std::to_string(getpid()));
    EXPECT_FALSE(second.heldBy->user.empty());
    EXPECT_FALSE(second.heldBy->host.empty());
  }
  first.lock.reset();
  EXPECT_FALSE(fs::exists(LockPathOf(path)));
  EXPECT_TRUE(TakeLock(path).lock);
}

// A program killed with a file open leaves its lock file; the next open takes it over, and it
// then names the process that holds it.
TEST(FileLock, ALockWhoseProcessIsGoneIsTakenOver) {
  const testsupport::TempDir dir;
  const std::string path = dir.Write("p.clk", "clock");
  const pid_t child = fork();
  if (child == 0) {
    LockTry t = TakeLock(path);
    _exit(t.lock ? 0 : 1);  // ends without letting go
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(fs::exists(LockPathOf(path)));
  LockTry again = TakeLock(path);
  ASSERT_TRUE(again.lock);
  const LockTry probe = TakeLock(path);
  ASSERT_TRUE(probe.heldBy);
  EXPECT_EQ(probe.heldBy->process, std::to_string(getpid()));
}

// A folder that holds no lock file (missing, or one the user may not write) opens its files
// without one, and asks nobody.
TEST(FileLock, AFolderThatHoldsNoLockFileOpensWithout) {
  const testsupport::TempDir dir;
  const LockTry missing = TakeLock(dir / "none/p.vuv");
  EXPECT_FALSE(missing.lock);
  EXPECT_FALSE(missing.heldBy);
  const std::string locked = dir / "locked";
  fs::create_directory(locked);
  const std::string path = locked + "/p.vuv";
  std::ofstream(path) << "project";
  ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  const std::string report = testsupport::AsUnprivileged([&]() -> std::string {
    const LockTry t = TakeLock(path);
    return t.lock || t.heldBy ? "a lock where the folder holds none" : "";
  });
  EXPECT_EQ(report, "");
  chmod(locked.c_str(), 0755);
}

// The identity noted tells a file another program changed since: rewritten in place, replaced,
// removed. The same file, untouched, is no change, and neither is a look that could not be made.
TEST(FileLock, TheIdentityNotedTellsAFileChangedSince) {
  const testsupport::TempDir dir;
  const std::string path = dir / "p.vuv";
  struct Case {
    const char* name;
    std::function<void()> change;
    bool changed;
  } cases[] = {
      {"untouched", [] {}, false},
      {"rewritten in place, same length",
       [&] {
         std::ofstream(path, std::ios::in | std::ios::out) << "PROJECT";
         struct timespec later[2] = {{0, UTIME_OMIT}, {2000000000, 0}};
         utimensat(AT_FDCWD, path.c_str(), later, 0);
       },
       true},
      {"replaced",
       [&] {
         dir.Write("other", "project");
         fs::rename(dir / "other", path);
       },
       true},
      {"removed", [&] { fs::remove(path); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write("p.vuv", "project");
    const FileIdentity noted = IdentityOf(path);
    ASSERT_EQ(noted.state, FileIdentity::State::Present);
    c.change();
    EXPECT_EQ(ChangedSince(noted, IdentityOf(path)), c.changed);
  }
  EXPECT_FALSE(ChangedSince(FileIdentity{}, IdentityOf(path)));
  EXPECT_FALSE(ChangedSince(IdentityOf(dir / "none"), IdentityOf(dir / "none")));
}

// The fingerprint of a file is that of its bytes, the value kept copies and lock names written
// by earlier versions hold, summed piece by piece however they are cut (empty pieces, and pieces
// that end within a run of eight bytes, among them); a file that holds more or fewer bytes than
// its identity noted has none.
TEST(FileLock, AFilesFingerprintIsThatOfItsBytes) {
  std::string whole(6 * 1024 * 1024 + 3, '\0');
  for (size_t i = 0; i < whole.size(); ++i) whole[i] = char((i * 7919) % 253);
  const testsupport::TempDir dir;
  const std::string path = dir / "p.vuv";
  const std::pair<size_t, uint64_t> stored[] = {
      {0, 0xaf63bd4c8601b7dfull},
      {1, 0x08328707b4eb6e3aull},
      {7, 0x6718f17ee98ed939ull},
      {8, 0x34b3efb8acb38e55ull},
      {9, 0x40e8aecd74c42c56ull},
      {40, 0x3ad7dacac8de57abull},
      {65535, 0xa2f225af8e8f2b6bull},
      {65536, 0x95196982035a539full},
      {65537, 0x510551e8d24f3dbcull},
      {200003, 0x9bf373c4e0275d62ull},
      {whole.size(), 0xd6fb43196408c087ull},
  };
  for (const auto& [size, print] : stored) {
    SCOPED_TRACE(size);
    const std::string_view head = std::string_view(whole).substr(0, size);
    EXPECT_EQ(Fingerprint(head), print);
    dir.Write("p.vuv", std::string(head));
    EXPECT_EQ(FingerprintOf(path, IdentityOf(path)), print);
  }
  EXPECT_EQ(Fingerprint(std::string_view()), Fingerprint(""));
  const std::string bytes = whole.substr(0, 200003);
  for (size_t cut : {size_t(1), size_t(3), size_t(8), size_t(13), size_t(65536), bytes.size()}) {
    SCOPED_TRACE(cut);
    FingerprintSum sum;
    for (size_t at = 0; at < bytes.size(); at += cut) sum.Add(std::string_view(bytes).substr(at, cut));
    EXPECT_EQ(sum.Value(), Fingerprint(bytes));
  }
  EXPECT_EQ(FingerprintSum().Value(), Fingerprint(""));
  const std::string_view run = std::string_view(bytes).substr(0, 40);
  for (size_t i = 0; i <= run.size(); ++i)
    for (size_t j = i; j <= run.size(); ++j) {
      FingerprintSum sum;
      for (std::string_view piece :
           {run.substr(0, i), std::string_view(), run.substr(i, j - i), run.substr(j, 0), run.substr(j)})
        sum.Add(piece);
      EXPECT_EQ(sum.Value(), Fingerprint(run)) << "cut at " << i << " and " << j;
    }
  dir.Write("p.vuv", bytes);
  const FileIdentity noted = IdentityOf(path);
  EXPECT_EQ(FingerprintOf(path, noted), Fingerprint(bytes));
  dir.Write("p.vuv", bytes + "x");
  EXPECT_EQ(FingerprintOf(path, noted), std::nullopt);
  dir.Write("p.vuv", bytes.substr(1));
  EXPECT_EQ(FingerprintOf(path, noted), std::nullopt);
}

// Names as long as the system allows have locks within its limit of a name, of their own even
// where they start alike.
TEST(FileLock, LongNamesHaveLocksOfTheirOwn) {
  const testsupport::TempDir dir;
  const std::string a = dir.Write(std::string(250, 'a') + "1.vuv", "1"),
                    b = dir.Write(std::string(250, 'a') + "2.vuv", "2");
  LockTry first = TakeLock(a), second = TakeLock(b);
  EXPECT_TRUE(first.lock);
  EXPECT_TRUE(second.lock);
  EXPECT_NE(LockPathOf(a), LockPathOf(b));
  EXPECT_LE(fs::path(LockPathOf(a)).filename().string().size(), 255u);
}

// Only a lock file of this host that this program wrote is taken over when no process holds it.
// One that names another host (whose flock does not reach across a shared folder, and whose
// process cannot be looked at) is held by its process there; a file of the user's own that only
// bears the lock's name opens the file without a lock, and is neither written nor removed.
TEST(FileLock, OnlyALockOfThisHostThatThisProgramWroteIsTakenOver) {
  const testsupport::TempDir dir;
  const std::string path = dir.Write("q.vuv", "project");
  struct Case {
    const char* name;
    std::string text;
    bool held;
  } cases[] = {
      {"another host's lock", "user=installer\nhost=workshop-pc\nprocess=4242\n", true},
      {"the user's own file", "notes of the user's\n", false},
      {"the user's own file, longer than a lock", std::string(5000, 'n'), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string lockPath = LockPathOf(path);
    std::ofstream(lockPath, std::ios::binary) << c.text;
    {
      const LockTry t = TakeLock(path);
      EXPECT_FALSE(t.lock);
      EXPECT_EQ(bool(t.heldBy), c.held);
      if (c.held && t.heldBy) {
        EXPECT_EQ(t.heldBy->user, "installer");
        EXPECT_EQ(t.heldBy->host, "workshop-pc");
        EXPECT_EQ(t.heldBy->process, "4242");
      }
    }
    std::ifstream in(lockPath, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text);
    fs::remove(lockPath);
  }
}

// A lock file of another user (one this user may read but not write), as a shared folder holds
// it for a colleague who has the file open on another host: it is held all the same, and names
// that colleague, though its flock does not reach here.
TEST(FileLock, AnotherUsersLockOfAnotherHostIsHeld) {
  if (!testsupport::RunsAsRoot()) GTEST_SKIP() << "needs root to make a file of another user";
  const testsupport::TempDir dir;
  ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
  const std::string path = dir.Write("q.vuv", "project");
  ASSERT_EQ(chmod(path.c_str(), 0666), 0);
  std::ofstream(LockPathOf(path), std::ios::binary) << "user=installer\nhost=workshop-pc\nprocess=4242\n";
  ASSERT_EQ(chmod(LockPathOf(path).c_str(), 0644), 0);
  const std::string report = testsupport::AsUnprivileged([&]() -> std::string {
    const LockTry t = TakeLock(path);
    if (t.lock) return "the lock was taken";
    if (!t.heldBy) return "the lock was not seen as held";
    if (t.heldBy->host != "workshop-pc" || t.heldBy->user != "installer") return "the holder was not named";
    return "";
  });
  EXPECT_EQ(report, "");
}

// Another program opens the lock file this one has just made, before this one takes its flock, and
// takes it for a lock whose holder has gone: one here takes its flock, one on another host (whose
// flock does not reach here) only writes its name into it. This one then finds it held, and memory
// runs out as it reads whom the file names (or it does not). The lock file stays the other's,
// whole, until the other lets it go.
TEST(FileLock, ALockFileMadeHereThatAnotherTookIsLeftToItEvenShortOfMemory) {
  const testsupport::TempDir dir;
  const std::string path = dir.Write("p.vuv", "project");
  struct Case {
    const char* name;
    std::string theirs;
    bool flocks;  // the other's flock reaches here
  } cases[] = {
      {"a program here", "user=" + std::string(200, 'u') + "\nprocess=" + std::to_string(getpid()) + "\n", true},
      {"a program on another host", "user=" + std::string(200, 'u') + "\nhost=workshop-pc\nprocess=4242\n", false},
  };
  for (const Case& c : cases)
    for (const bool shortOfMemory : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (shortOfMemory ? ", short of memory" : ", memory enough"));
      LockTry other;
      std::optional<testsupport::ScarceMemory> scarce;
      faults::WhileMakingALockFile([&] {
        if (c.flocks) other = TakeLock(path);
        std::ofstream(LockPathOf(path), std::ios::binary | std::ios::trunc) << c.theirs;
        if (shortOfMemory) scarce.emplace(1, 0, 1);
      });
      bool thrown = false;
      LockTry mine;
      try {
        mine = TakeLock(path);
      } catch (const std::bad_alloc&) {
        thrown = true;
      }
      scarce.reset();
      ASSERT_EQ(bool(other.lock), c.flocks);
      EXPECT_EQ(thrown, shortOfMemory);
      EXPECT_FALSE(mine.lock);
      if (!thrown) {
        ASSERT_TRUE(mine.heldBy);
        EXPECT_EQ(mine.heldBy->user, std::string(200, 'u'));
      }
      EXPECT_TRUE(ReadWholeFile(LockPathOf(path)) == c.theirs) << "the other's lock file removed";
      if (c.flocks) {
        other.lock.reset();
        EXPECT_FALSE(fs::exists(LockPathOf(path)));
      } else fs::remove(LockPathOf(path));
    }
}

// A lock file left by a program that was killed is taken over, and memory runs out at any step of
// it: the lock file is left as it was or goes, and never names this process, which does not hold
// it (a program on another host, whose flock does not reach here, would find the file open here
// for as long as it stayed).
TEST(FileLock, ALockTakenOverIsNotLeftNamingThisProcessWhenMemoryRunsOut) {
  const testsupport::TempDir dir;
  const std::string path = dir.Write("p.vuv", "project");
  const pid_t child = fork();
  if (child == 0) _exit(TakeLock(path).lock ? 0 : 1);  // ends without letting go
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string left = ReadWholeFile(LockPathOf(path)).value_or("");
  ASSERT_NE(left.find("process=" + std::to_string(child) + "\n"), std::string::npos);
  for (int allowed = 0;; ++allowed) {
    SCOPED_TRACE("memory runs out after " + std::to_string(allowed) + " allocations");
    std::ofstream(LockPathOf(path), std::ios::binary | std::ios::trunc) << left;
    LockTry t;
    try {
      const testsupport::ScarceMemory scarce(1, allowed, 1);
      t = TakeLock(path);
    } catch (const std::bad_alloc&) {
      EXPECT_TRUE(!fs::exists(LockPathOf(path)) || ReadWholeFile(LockPathOf(path)) == left)
          << "left naming this process";
      continue;
    }
    ASSERT_TRUE(t.lock);
    t.lock.reset();
    EXPECT_FALSE(fs::exists(LockPathOf(path)));
    break;
  }
}

// A lock of another host that no program here holds is held by its name only, and the user may
// take it over: the lock file goes and this process holds the lock, which then names it. One that
// names another holder now than the one the user was shown, or whose flock a program holds (where
// flocks travel between the hosts), is not removed, and is found held as before.
TEST(FileLock, AnotherHostsLockIsTakenOverOnlyAsTheUserSawIt) {
  const testsupport::TempDir dir;
  const std::string path = dir.Write("q.vuv", "project");
  const std::string lockPath = LockPathOf(path);
  const std::string workshop = "user=installer\nhost=workshop-pc\nprocess=4242\n";
  const LockHolder seen{"installer", "workshop-pc", "4242"};
  struct Case {
    const char* name;
    std::string text;  // what the lock file holds when the user takes it over
    bool flocked;      // a program holds its flock
    bool taken;
  } cases[] = {
      {"as it was seen", workshop, false, true},
      {"another host's program has it now", "user=installer\nhost=office-pc\nprocess=77\n", false, false},
      {"its flock held", workshop, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(lockPath, std::ios::binary | std::ios::trunc) << workshop;
    const LockTry found = TakeLock(path);
    ASSERT_TRUE(found.heldBy);
    EXPECT_TRUE(found.byNameOnly);
    EXPECT_EQ(*found.heldBy, seen);
    std::ofstream(lockPath, std::ios::binary | std::ios::trunc) << c.text;
    const int holder = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    if (c.flocked) {
      ASSERT_EQ(flock(holder, LOCK_EX), 0);
    }
    std::string error;
    LockTry t = TakeOverLock(path, seen, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(bool(t.lock), c.taken);
    if (c.taken) {
      ASSERT_TRUE(t.lock);
      const LockTry probe = TakeLock(path);
      ASSERT_TRUE(probe.heldBy);
      EXPECT_EQ(probe.heldBy->process, std::to_string(getpid()));
      EXPECT_FALSE(probe.byNameOnly);
      t.lock.reset();
      EXPECT_FALSE(fs::exists(lockPath));
    } else {
      EXPECT_TRUE(t.heldBy);
      EXPECT_EQ(ReadWholeFile(lockPath).value_or(""), c.text);
      EXPECT_EQ(t.byNameOnly, !c.flocked);
    }
    close(holder);
    fs::remove(lockPath);
  }
}

// With a mask that keeps everyone else out (umask 077), the lock file of a file in a group's
// folder is readable by the group's members all the same, as the file is: another member who opens
// it is told it is open here. A file that only its owner may read keeps its lock to its owner too.
TEST(FileLock, ALockFileIsReadableByWhoeverMayReadTheFileWhateverTheMask) {
  const testsupport::TempDir dir;
  constexpr gid_t kGroup = 4711;  // the group of the folder, which the other member is in
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  const std::string folder = dir / "group";
  fs::create_directory(folder);
  ASSERT_EQ(chmod(folder.c_str(), 0775), 0);
  const bool root = testsupport::RunsAsRoot();
  if (root) {
    ASSERT_EQ(chown(folder.c_str(), 0, kGroup), 0);
  }
  const std::string shared = folder + "/shared.vuv", own = folder + "/own.vuv";
  std::ofstream(shared) << "project";
  std::ofstream(own) << "project";
  ASSERT_EQ(chmod(shared.c_str(), 0640), 0);
  ASSERT_EQ(chmod(own.c_str(), 0600), 0);
  if (root) {
    ASSERT_EQ(chown(shared.c_str(), 0, kGroup), 0);
  }
  const mode_t mask = umask(077);
  LockTry sharedLock = TakeLock(shared), ownLock = TakeLock(own);
  umask(mask);
  ASSERT_TRUE(sharedLock.lock);
  ASSERT_TRUE(ownLock.lock);
  struct stat st {};
  ASSERT_EQ(stat(LockPathOf(shared).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(st.st_gid, root ? kGroup : getgid());
  ASSERT_EQ(stat(LockPathOf(own).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The other member: as root, the unprivileged user in the folder's group; else this user.
  const std::string report = testsupport::AsUnprivileged(
      [&]() -> std::string {
        const LockTry t = TakeLock(shared);
        if (t.lock) return "the lock was taken";
        return t.heldBy ? "" : "the file was not found open";
      },
      {kGroup});
  EXPECT_EQ(report, "");
}
