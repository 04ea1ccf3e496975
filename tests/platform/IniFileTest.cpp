#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// From the read of the file to the rename of the new one, the writer holds the settings' lock,
// which stands in the user's cache: another program's write waits for it, and so merges into what
// this one wrote.
TEST(IniFile, AWriteHoldsTheLockFromTheReadToTheRename) {
  const testsupport::TempDir dir, cacheHome;
  const testsupport::ScopedEnv cache("XDG_CACHE_HOME", cacheHome.path());
  const std::string path = dir.Write("Tramelo.ini", "[Global]\r\nSortlists=0\r\n");
  const std::string lockPath = platform::SettingsLockPath(path);
  EXPECT_EQ(lockPath.rfind(cacheHome.path() + "/tramelo/Tramelo.ini-", 0), 0u) << lockPath;
  EXPECT_NE(lockPath, platform::SettingsLockPath(dir / "other/Tramelo.ini"));
  bool lockedMeanwhile = false;
  platform::faults::WhileSettingsAreMerged([&] {
    int fd = open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
    lockedMeanwhile = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (fd >= 0) close(fd);
  });
  platform::HeldKeys held;
  ASSERT_TRUE(platform::WriteChangedKeys(path, {{"Global", "Sortlists", "1"}}, held));
  EXPECT_TRUE(lockedMeanwhile);
  int fd = open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0) << "the lock outlives the write";
  close(fd);
}

// A program that holds the settings' lock and does not let it go (a hung one) holds up no write
// of the other's for longer than the bounded wait: nothing is stored, the file stays as it was,
// and the caller learns which lock was held.
TEST(IniFile, ALockHeldByAHungProgramStoresNothingAfterABoundedWait) {
  const testsupport::Deadline deadline(20);  // a wait without end fails the test
  const testsupport::TempDir dir, cacheHome;
  const testsupport::ScopedEnv cache("XDG_CACHE_HOME", cacheHome.path());
  const std::string text = "[Global]\r\nSortlists=0\r\n";
  const std::string path = dir.Write("Tramelo.ini", text);
  std::filesystem::create_directories(cacheHome / "tramelo");
  const int hung = open(platform::SettingsLockPath(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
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

// Two programs that write their changes at the same moment (both closing, as at a logout) keep
// each other's: in every round both changes are in the file, in a folder that takes the lock
// file and in one that takes none (a folder of another's, the settings file the user's, as the
// unprivileged user).
TEST(IniFile, TwoProgramsWritingAtOnceLoseNothing) {
  const testsupport::TempDir dir, cacheHome;
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  // What the unprivileged user owns: the cache, the folder of the user's and the settings file.
  auto own = [](const std::string& p) {
    return !testsupport::RunsAsRoot() || chown(p.c_str(), testsupport::kUnprivileged, testsupport::kUnprivileged) == 0;
  };
  ASSERT_TRUE(own(cacheHome.path()));
  for (const bool folderTakesNoFile : {false, true}) {
    SCOPED_TRACE(folderTakesNoFile ? "a folder that takes no lock file" : "a folder of the user's");
    const std::string folder = dir / (folderTakesNoFile ? "closed" : "open");
    std::filesystem::create_directory(folder);
    ASSERT_TRUE(folderTakesNoFile || own(folder));
    const std::string path = folder + "/Tramelo.ini";
    for (int round = 0; round < 40; ++round) {
      SCOPED_TRACE(round);
      chmod(folder.c_str(), 0755);
      std::ofstream(path, std::ios::binary) << "[Global]\r\nSortlists=0\r\nComPort=2\r\n[Clock]\r\nTimeSet=0\r\n";
      ASSERT_TRUE(own(path));
      if (folderTakesNoFile) {
        ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
      }
      const std::string report = testsupport::AsUnprivileged([&]() -> std::string {
        // The copy a write in place keeps goes to the state folder.
        const testsupport::ScopedEnv cache("XDG_CACHE_HOME", cacheHome.path()),
            state("XDG_STATE_HOME", cacheHome / "state");
        int start[2];
        if (pipe(start) != 0) return "no pipe";
        std::vector<pid_t> writers;
        for (const platform::SettingsKey& key :
             {platform::SettingsKey{"Global", "ComPort", "3"}, platform::SettingsKey{"Clock", "TimeSet", "1"}}) {
          const pid_t child = fork();
          if (child == 0) {
            close(start[1]);
            platform::HeldKeys held;
            held.Hold({key.section == "Global" ? platform::SettingsKey{"Global", "ComPort", "2"}
                                               : platform::SettingsKey{"Clock", "TimeSet", "0"}});
            char go;
            if (read(start[0], &go, 1) != 0) _exit(2);
            // A write the other's lock held off past the wait (a disk slow to flush) is made
            // again, as the program's next store makes it.
            std::string heldLock = "none yet";
            for (int tries = 0; tries < 10 && !heldLock.empty(); ++tries) {
              heldLock.clear();
              if (platform::WriteChangedKeys(path, {key}, held, nullptr, &heldLock)) _exit(0);
            }
            _exit(1);
          }
          writers.push_back(child);
        }
        close(start[0]);
        close(start[1]);  // both go
        std::string failed;
        for (pid_t w : writers) {
          int status = 0;
          if (waitpid(w, &status, 0) != w || !WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = "a write failed";
        }
        IniFile ini(path);
        if (!ini.Load()) return "not read back";
        if (ini.GetString("Global", "ComPort", "") != "3" || ini.GetString("Clock", "TimeSet", "") != "1")
          return failed + " a key was lost";
        return failed;
      });
      ASSERT_EQ(report, "");
    }
    chmod(folder.c_str(), 0755);
  }
}
