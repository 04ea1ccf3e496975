#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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

TEST(IniFile, ConfigDirectoryFollowsXdg) {
  std::string old = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
  setenv("XDG_CONFIG_HOME", "/tmp/cfg", 1);
  EXPECT_EQ(platform::ConfigDirectory(), "/tmp/cfg");
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", "/home/inst", 1);
  EXPECT_EQ(platform::ConfigDirectory(), "/home/inst/.config");
  if (!old.empty()) setenv("XDG_CONFIG_HOME", old.c_str(), 1);
}
