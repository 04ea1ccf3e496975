#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "support/Deadline.h"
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
