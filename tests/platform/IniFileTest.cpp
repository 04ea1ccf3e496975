#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/AsUser.h"
#include "support/Deadline.h"
#include "support/Environment.h"
#include "support/TempDir.h"

using platform::IniFile;

TEST(IniFile, ReadsNamesWithoutRegardToCaseAndAppliesDefaults) {
  IniFile ini;
  ini.Parse("[global]\r\nlanguage = 10000 \r\nPath=\"/home/x\"\r\n");
  EXPECT_EQ(ini.GetString("Global", "Language", "10", 15), "10000");
  EXPECT_EQ(ini.GetString("GLOBAL", "path", "", 500), "/home/x");
  EXPECT_EQ(ini.GetString("Global", "Baudrate", "19200", 10), "19200");
  EXPECT_EQ(ini.GetString("Clock", "Language", "x"), "x");
}

TEST(IniFile, CutsAValueToTheReadSize) {
  IniFile ini;
  ini.Parse("[Global]\nBaudrate=1234567890123\n");
  EXPECT_EQ(ini.GetString("Global", "Baudrate", "", 10), "123456789");
}

TEST(IniFile, WritingKeepsUnknownSectionsKeysAndComments) {
  IniFile ini;
  ini.Parse("; settings\n[Global]\nSortlists=1\nColour=blue\n\n[Other]\nX=1\n");
  ini.SetString("GLOBAL", "sortlists", "2");
  ini.SetString("Global", "ComPort", "3");
  ini.SetString("Clock", "VUVFile", "/p/a.vuv");
  IniFile back;
  back.Parse(ini.Text());
  EXPECT_EQ(back.GetString("Global", "Sortlists", ""), "2");
  EXPECT_EQ(back.GetString("Global", "ComPort", ""), "3");
  EXPECT_EQ(back.GetString("Global", "Colour", ""), "blue");
  EXPECT_EQ(back.GetString("Other", "X", ""), "1");
  EXPECT_EQ(back.GetString("Clock", "VUVFile", ""), "/p/a.vuv");
  EXPECT_NE(ini.Text().find("; settings"), std::string::npos);
  // The new key joins its own section, not the end of the file.
  EXPECT_LT(ini.Text().find("ComPort"), ini.Text().find("[Other]"));
}

// Reading trims a value and takes off one pair of quotes: what is written reads back as it was,
// a folder whose name ends in a blank too.
TEST(IniFile, AValueWrittenReadsBackAsItWas) {
  for (const char* value :
       {"/home/ann/My projects ", "\tx", " ", "\"quoted\"", "'single'", "'", "a \"b\" c", "", "plain"}) {
    IniFile ini;
    ini.SetString("Global", "Path", value);
    IniFile back;
    back.Parse(ini.Text());
    EXPECT_EQ(back.GetString("Global", "Path", "?"), value) << ini.Text();
  }
  IniFile ini;
  ini.SetString("Global", "Path", "/home/x");
  EXPECT_EQ(ini.Text(), "[Global]\r\nPath=/home/x\r\n");  // quoted only where it must be
}

TEST(IniFile, SavesAndLoadsAFile) {
  const testsupport::TempDir dir;
  IniFile ini(dir / "Tramelo.ini");
  EXPECT_FALSE(ini.Load());
  ini.SetString("Global", "Language", "0");
  ASSERT_TRUE(ini.Save());
  IniFile again(dir / "Tramelo.ini");
  EXPECT_TRUE(again.Load());
  EXPECT_EQ(again.GetString("Global", "Language", "10"), "0");
}

// A settings file that is there but cannot be used reads as empty and says why, and a save
// never writes over it, so nothing it holds is lost and nothing waits: a pipe without a writer,
// a folder, a file larger than any settings file (1 GB, sparse), one the user may not read.
TEST(IniFile, AFileThatCannotBeUsedReadsEmptyAndIsNotWrittenOver) {
  namespace fs = std::filesystem;
  const testsupport::Deadline deadline(10);
  const testsupport::TempDir dir;
  const std::string pipe = dir / "pipe.ini", folder = dir / "folder.ini";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  fs::create_directory(folder);
  const std::string text = "[Global]\r\nColour=blue\r\n";
  const std::string large = dir.Write("large.ini", text);
  fs::resize_file(large, size_t(1) << 30);
  std::vector<std::string> paths{pipe, folder, large};
  const std::string locked = dir.Write("locked.ini", text);
  chmod(locked.c_str(), 0);
  if (geteuid() != 0) paths.push_back(locked);  // root reads it all the same
  for (const std::string& p : paths) {
    SCOPED_TRACE(p);
    IniFile ini(p);
    EXPECT_FALSE(ini.Load());
    ASSERT_TRUE(ini.Problem());
    EXPECT_EQ(ini.GetString("Global", "Colour", "none"), "none");
    ini.SetString("Global", "Language", "0");
    EXPECT_FALSE(ini.Save());
  }
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(fs::file_size(large), size_t(1) << 30);
  EXPECT_EQ(fs::file_size(locked), text.size());
  IniFile missing(dir / "none.ini");
  EXPECT_FALSE(missing.Load());
  EXPECT_FALSE(missing.Problem());
  // Of the limit's length, and text to its end.
  dir.Write("large.ini", text + std::string(platform::kMaxSettingsSize - text.size(), ' '));
  IniFile fits(large);
  EXPECT_TRUE(fits.Load());
  EXPECT_EQ(fits.GetString("Global", "Colour", "none"), "blue");
}

TEST(IniFile, ConfigDirectoryFollowsXdg) {
  std::string old = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(platform::ConfigDirectory(), "/tmp/cfg");
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", "/home/inst", 1);
  EXPECT_EQ(platform::ConfigDirectory(), "/home/inst/.config");
  if (!old.empty()) setenv("XDG_CONFIG_HOME", old.c_str(), 1);
}

// Without a HOME (or with one that is no absolute path) the settings and the cache are in the
// home the password database gives the user: one absolute folder, not the working folder of the
// moment, which the file dialogs move.
TEST(IniFile, WithoutHomeTheFoldersAreInTheUsersHome) {
  std::vector<char> buf(16384);
  passwd entry{}, *found = nullptr;
  ASSERT_EQ(getpwuid_r(getuid(), &entry, buf.data(), buf.size(), &found), 0);
  ASSERT_TRUE(found);
  const std::string home = found->pw_dir;
  const testsupport::ScopedEnv noConfig("XDG_CONFIG_HOME", std::nullopt), noCache("XDG_CACHE_HOME", "cache");
  for (const std::optional<std::string>& value : {std::optional<std::string>(), std::optional<std::string>("rel")}) {
    const testsupport::ScopedEnv noHome("HOME", value);
    EXPECT_EQ(platform::ConfigDirectory(), home + "/.config");
    EXPECT_EQ(platform::CacheDirectory(), home + "/.cache");
  }
}

// A value that holds a line break or NUL is not stored: the file keeps its lines and the old
// value, which reads back as it was.
TEST(IniFile, AValueWithALineBreakOrNulIsNotStored) {
  for (const std::string& value :
       {std::string("/home/u/a\nfolder"), std::string("/home/u/a\rfolder"), std::string("/home/u/a\0folder", 16)}) {
    IniFile ini;
    ini.Parse("[Global]\r\nPath=/home/u\r\n");
    EXPECT_FALSE(ini.SetString("Global", "Path", value));
    EXPECT_FALSE(ini.SetString("Global", "Other", value));
    EXPECT_EQ(ini.Text(), "[Global]\r\nPath=/home/u\r\n");
  }
}

// From the read of the file to the rename of the new one, the writer holds the settings' lock:
// the flock of their folder, the same by every path to the file (through a link to it or to its
// folder). Another program's write waits for it, and so merges into what this one wrote.
TEST(IniFile, AWriteHoldsTheLockFromTheReadToTheRename) {
  const testsupport::TempDir dir;
  const std::string path = dir.Write("Tramelo.ini", "[Global]\r\nSortlists=0\r\n");
  std::filesystem::create_directory(dir / "elsewhere");
  std::filesystem::create_symlink(path, dir / "elsewhere/Tramelo.ini");
  std::filesystem::create_directory_symlink(dir.path(), dir / "linked");
  const std::string lockPath = platform::SettingsLockPath(path);
  EXPECT_EQ(lockPath, std::filesystem::canonical(dir.path()).string());
  EXPECT_EQ(platform::SettingsLockPath(dir / "elsewhere/Tramelo.ini"), lockPath);
  EXPECT_EQ(platform::SettingsLockPath(dir / "linked/Tramelo.ini"), lockPath);
  bool lockedMeanwhile = false;
  platform::faults::WhileSettingsAreMerged([&] {
    int fd = open(lockPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    lockedMeanwhile = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (fd >= 0) close(fd);
  });
  platform::HeldKeys held;
  ASSERT_TRUE(platform::WriteChangedKeys(dir / "elsewhere/Tramelo.ini", {{"Global", "Sortlists", "1"}}, held));
  EXPECT_TRUE(lockedMeanwhile);
  int fd = open(lockPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0) << "the lock outlives the write";
  close(fd);
}

// A program that holds the settings' lock and does not let it go (a hung one) holds up no write
// of the other's for longer than the bounded wait: nothing is stored, the file stays as it was,
// and the caller learns which lock was held.
TEST(IniFile, ALockHeldByAHungProgramStoresNothingAfterABoundedWait) {
  const testsupport::Deadline deadline(20);  // a wait without end fails the test
  const testsupport::TempDir dir;
  const std::string text = "[Global]\r\nSortlists=0\r\n";
  const std::string path = dir.Write("Tramelo.ini", text);
  const int hung = open(platform::SettingsLockPath(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(hung, 0);
  ASSERT_EQ(flock(hung, LOCK_EX), 0);
  platform::HeldKeys held;
  std::string error, heldLock;
  EXPECT_FALSE(platform::WriteChangedKeys(path, {{"Global", "Sortlists", "1"}}, held, &error, &heldLock));
  EXPECT_EQ(heldLock, platform::SettingsLockPath(path));
  EXPECT_NE(error.find(heldLock), std::string::npos) << error;
  EXPECT_EQ(testsupport::ReadFile(path), text);
  close(hung);
  EXPECT_TRUE(platform::WriteChangedKeys(path, {{"Global", "Sortlists", "1"}}, held));
}

namespace {

// What the tests' unprivileged user owns (as root; else all is the test's own user's already).
bool OwnedByTheUser(const std::string& p) {
  return !testsupport::RunsAsRoot() || chown(p.c_str(), testsupport::kUnprivileged, testsupport::kUnprivileged) == 0;
}

// A program that writes one changed key into the settings, in a process of its own with an
// environment of its own: the path it names the file by, its cache, and whether it runs as the
// unprivileged user (else as the test's).
struct SettingsWriter {
  std::string path;
  std::string cache;
  bool unprivileged = true;
  platform::SettingsKey was, now;
};

// The writers started at the same moment (both closing, as at a logout), and waited for: "" or
// what failed.
std::string WriteAtOnce(const std::vector<SettingsWriter>& writers) {
  int start[2];
  if (pipe(start) != 0) return "no pipe";
  std::vector<pid_t> started;
  for (const SettingsWriter& w : writers) {
    const pid_t child = fork();
    if (child == 0) {
      close(start[1]);
      if (w.unprivileged && testsupport::RunsAsRoot() &&
          (setgroups(0, nullptr) != 0 || setgid(testsupport::kUnprivileged) != 0 ||
           setuid(testsupport::kUnprivileged) != 0))
        _exit(3);
      setenv("XDG_CACHE_HOME", w.cache.c_str(), 1);
      // The copy a write in place keeps goes to the state folder, which is the writer's own too.
      setenv("XDG_STATE_HOME", (w.cache + "/state").c_str(), 1);
      platform::HeldKeys held;
      held.Hold({w.was});
      char go;
      if (read(start[0], &go, 1) != 0) _exit(2);
      // A write the other's lock held off past the wait (a disk slow to flush) is made again, as
      // the program's next store makes it.
      std::string heldLock = "none yet";
      for (int tries = 0; tries < 10 && !heldLock.empty(); ++tries) {
        heldLock.clear();
        if (platform::WriteChangedKeys(w.path, {w.now}, held, nullptr, &heldLock)) _exit(0);
      }
      _exit(1);
    }
    started.push_back(child);
  }
  close(start[0]);
  close(start[1]);  // all go
  std::string failed;
  for (pid_t w : started) {
    int status = 0;
    if (waitpid(w, &status, 0) != w || !WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = "a write failed";
  }
  return failed;
}

constexpr const char* kBothKeys = "[Global]\r\nSortlists=0\r\nComPort=2\r\n[Clock]\r\nTimeSet=0\r\n";

// Rounds of the two writers of `writersAt` (given the folder of the settings) writing at once into
// a settings file of the user's in `folder`: "" where every round kept both keys.
std::string BothKeysKeptInEveryRound(const std::string& folder,
                                     const std::function<std::vector<SettingsWriter>(const std::string&)>& writersAt,
                                     bool folderTakesNoFile = false) {
  const std::string path = folder + "/Tramelo.ini";
  for (int round = 0; round < 40; ++round) {
    chmod(folder.c_str(), 0755);
    std::ofstream(path, std::ios::binary) << kBothKeys;
    if (!OwnedByTheUser(path)) return "the file not given to the user";
    if (folderTakesNoFile && chmod(folder.c_str(), 0555) != 0) return "the folder not closed";
    std::vector<SettingsWriter> writers = writersAt(folder);
    writers[0].was = {"Global", "ComPort", "2"};
    writers[0].now = {"Global", "ComPort", "3"};
    writers[1].was = {"Clock", "TimeSet", "0"};
    writers[1].now = {"Clock", "TimeSet", "1"};
    const std::string failed = WriteAtOnce(writers);
    IniFile ini(path);
    if (!ini.Load()) return "round " + std::to_string(round) + ": not read back";
    if (ini.GetString("Global", "ComPort", "") != "3" || ini.GetString("Clock", "TimeSet", "") != "1")
      return "round " + std::to_string(round) + ": " + failed + " a key was lost";
    if (!failed.empty()) return "round " + std::to_string(round) + ": " + failed;
  }
  chmod(folder.c_str(), 0755);
  return "";
}

}  // namespace

// Two programs that write their changes at the same moment (both closing, as at a logout) keep
// each other's, whatever their environments: in every round both changes are in the file, where
// each program has a cache of its own, where one names the file through a link to it or to its
// folder, and in a folder that takes no file of theirs (another's, the settings file the user's).
TEST(IniFile, TwoProgramsOfTheirOwnEnvironmentsWritingAtOnceLoseNothing) {
  const testsupport::TempDir dir, caches;
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  ASSERT_EQ(chmod(caches.path().c_str(), 0755), 0);
  for (const char* cache : {"a", "b"}) {
    ASSERT_EQ(mkdir((caches / cache).c_str(), 0700), 0);
    ASSERT_TRUE(OwnedByTheUser(caches / cache));
  }
  std::filesystem::create_directory(dir / "links");
  ASSERT_TRUE(OwnedByTheUser(dir / "links"));
  struct Case {
    const char* name;
    const char* folder;
    bool folderTakesNoFile;
    std::function<std::string(const std::string& folder)> otherPath;  // how the second names the file
  } cases[] = {
      {"caches of their own", "own", false, [](const std::string& f) { return f + "/Tramelo.ini"; }},
      {"a link to the file", "linked", false, [&](const std::string&) { return dir / "links/Tramelo.ini"; }},
      {"a link to its folder", "folder-linked", false,
       [&](const std::string&) { return dir / "links/config/Tramelo.ini"; }},
      {"a folder that takes no file of theirs", "closed", true,
       [](const std::string& f) { return f + "/Tramelo.ini"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = dir / c.folder;
    std::filesystem::create_directory(folder);
    ASSERT_TRUE(c.folderTakesNoFile || OwnedByTheUser(folder));
    std::filesystem::remove(dir / "links/Tramelo.ini");
    std::filesystem::remove(dir / "links/config");
    std::filesystem::create_symlink(folder + "/Tramelo.ini", dir / "links/Tramelo.ini");
    std::filesystem::create_directory_symlink(folder, dir / "links/config");
    EXPECT_EQ(
        BothKeysKeptInEveryRound(
            folder,
            [&](const std::string& f) {
              return std::vector<SettingsWriter>{{f + "/Tramelo.ini", caches / "a"}, {c.otherPath(f), caches / "b"}};
            },
            c.folderTakesNoFile),
        "");
  }
}

// The administrator writing the user's settings (a program started as root on the user's
// Tramelo.ini, with root's own cache) while the user's program writes them: neither loses its key.
TEST(IniFile, RootAndTheUserWritingTheUsersSettingsAtOnceLoseNothing) {
  if (!testsupport::RunsAsRoot()) GTEST_SKIP() << "needs root to write as two users";
  const testsupport::TempDir dir, rootsCache, usersCache;
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  ASSERT_TRUE(OwnedByTheUser(usersCache.path()));
  const std::string folder = dir / "config";
  std::filesystem::create_directory(folder);
  ASSERT_TRUE(OwnedByTheUser(folder));
  EXPECT_EQ(BothKeysKeptInEveryRound(folder,
                                     [&](const std::string& f) {
                                       return std::vector<SettingsWriter>{
                                           {f + "/Tramelo.ini", usersCache.path()},
                                           {f + "/Tramelo.ini", rootsCache.path(), false}};
                                     }),
            "");
}

// Where the settings' folder cannot be opened (one the user may write but not read), the lock is a
// file in the user's cache. Removed while held (a cleaner empties the cache), it lets the next
// writer in at once: the writer that held it reads and merges the file again under the lock
// taken anew before it writes, so neither loses its key.
TEST(IniFile, ASettingsLockRemovedWhileHeldLetsNoWriteBeLost) {
  const testsupport::TempDir dir, cacheHome;
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  ASSERT_TRUE(OwnedByTheUser(cacheHome.path()));
  const std::string folder = dir / "unreadable";
  std::filesystem::create_directory(folder);
  ASSERT_TRUE(OwnedByTheUser(folder));
  const std::string path = folder + "/Tramelo.ini";
  std::ofstream(path, std::ios::binary) << kBothKeys;
  ASSERT_TRUE(OwnedByTheUser(path));
  ASSERT_EQ(chmod(folder.c_str(), 0300), 0);
  const std::string report = testsupport::AsUnprivileged([&]() -> std::string {
    const testsupport::ScopedEnv cache("XDG_CACHE_HOME", cacheHome.path());
    std::string other = "the other did not write";
    platform::faults::WhileSettingsAreMerged([&] {
      std::error_code ec;
      std::filesystem::remove_all(cacheHome / "tramelo", ec);
      const pid_t child = fork();
      if (child == 0) {
        platform::HeldKeys held;
        held.Hold({{"Clock", "TimeSet", "0"}});
        _exit(platform::WriteChangedKeys(path, {{"Clock", "TimeSet", "1"}}, held) ? 0 : 1);
      }
      int status = 0;
      if (waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) other.clear();
    });
    platform::HeldKeys held;
    held.Hold({{"Global", "ComPort", "2"}});
    if (!platform::WriteChangedKeys(path, {{"Global", "ComPort", "3"}}, held)) return "the write failed";
    IniFile ini(path);
    if (!ini.Load()) return "not read back";
    if (ini.GetString("Global", "ComPort", "") != "3") return "its own key was lost";
    if (ini.GetString("Clock", "TimeSet", "") != "1") return other.empty() ? "the other's key was lost" : other;
    return "";
  });
  EXPECT_EQ(report, "");
  chmod(folder.c_str(), 0755);
}

// The settings' folder replaced while a writer holds its lock (the link the settings are named
// through pointed at another folder, or the folder renamed and a new one made in its place):
// another writer then finds the file in the new folder, locks that and writes; the first, whose
// lock is no longer the one of the file's folder, reads and merges the file again under the new
// lock before it writes, so neither loses its key.
TEST(IniFile, ASettingsFolderReplacedWhileItsLockIsHeldLetsNoWriteBeLost) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    bool linked;  // the settings named through a link to their folder, pointed elsewhere
  } cases[] = {{"a link to the folder pointed at another", true}, {"the folder renamed, another in its place", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testsupport::TempDir dir;
    const std::string path = dir / "config/Tramelo.ini";
    fs::create_directory(dir / "first");
    fs::create_directory(dir / "second");
    if (c.linked) fs::create_directory_symlink(dir / "first", dir / "config");
    else fs::create_directory(dir / "config");
    std::ofstream(path, std::ios::binary) << kBothKeys;
    std::ofstream(dir / "second/Tramelo.ini", std::ios::binary) << kBothKeys;
    std::string other = "the other did not write";
    platform::faults::WhileSettingsAreMerged([&] {
      if (c.linked) {
        fs::remove(dir / "config");
        fs::create_directory_symlink(dir / "second", dir / "config");
      } else {
        fs::rename(dir / "config", dir / "first/config");
        fs::rename(dir / "second", dir / "config");
      }
      platform::HeldKeys held;
      held.Hold({{"Clock", "TimeSet", "0"}});
      if (platform::WriteChangedKeys(path, {{"Clock", "TimeSet", "1"}}, held)) other.clear();
    });
    platform::HeldKeys held;
    held.Hold({{"Global", "ComPort", "2"}});
    ASSERT_TRUE(platform::WriteChangedKeys(path, {{"Global", "ComPort", "3"}}, held));
    EXPECT_EQ(other, "");
    IniFile ini(path);
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.GetString("Global", "ComPort", ""), "3");
    EXPECT_EQ(ini.GetString("Clock", "TimeSet", ""), "1") << "the other's key was lost";
  }
}
