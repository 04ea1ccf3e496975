#include "ui/Settings.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include "support/AsUser.h"
#include "support/Deadline.h"
#include "support/Environment.h"
#include "support/TempDir.h"
#include "clock/ClockCommands.h"
#include "model/StoragePage.h"
#include "platform/IniFile.h"
#include "platform/SerialPorts.h"
#include "support/FakePlatform.h"
#include "support/ScarceMemory.h"
#include "support/ScriptedUi.h"

using namespace ui;
using testsupport::FakeWorkingDir;
using testsupport::TempDir;

namespace {

struct Read {
  model::Env env;
  FakeWorkingDir wd{"/start"};
  int asked = 0;
};

// Reads `ini` (nullptr: no settings file); the language choice answers `choice`.
void ReadFrom(Read& r, const char* ini, std::optional<int32_t> choice = std::nullopt) {
  TempDir dir;
  std::string path = ini ? dir.Write("Tramelo.ini", ini) : dir / "Tramelo.ini";
  ReadSettings(r.env, path, r.wd, [&] {
    ++r.asked;
    return choice;
  });
}

}  // namespace

TEST(ReadSettings, TheLanguageIsAskedOnlyWhenNoValidOneIsStored) {
  struct Case {
    const char* ini;
    bool asked;
    int32_t base;
  } cases[] = {
      {nullptr, true, 30000},  // the default "10" becomes 100, which is no language
      {"[Global]\nLanguage=1000\n", false, 10000},
      {"[Global]\nLanguage=0\n", false, 0},
      {"[Global]\nLanguage=\n", false, 0},
      {"[Global]\nLanguage=abc\n", false, 0},
      {"[Global]\nLanguage=25000\n", false, 25000},
      {"[Global]\nLanguage=55000\n", true, 30000},
      {"[Global]\nLanguage=12345\n", true, 30000},
  };
  for (const Case& c : cases) {
    Read r;
    ReadFrom(r, c.ini, 30000);
    SCOPED_TRACE(c.ini ? c.ini : "no file");
    EXPECT_EQ(r.asked, c.asked ? 1 : 0);
    EXPECT_EQ(r.env.IniLanguage, c.base);
    EXPECT_EQ(r.env.prj.Options.LanguageBase, c.base);
  }
}

TEST(ReadSettings, ALanguageChoiceClosedWithoutOKRunsInEnglish) {
  Read r;
  r.env.prj.Options.LanguageBase = 10000;
  ReadFrom(r, "[Global]\nLanguage=55000\n", std::nullopt);
  EXPECT_EQ(r.asked, 1);
  EXPECT_EQ(r.env.IniLanguage, 0);
  EXPECT_EQ(r.env.prj.Options.LanguageBase, 0);
}

TEST(ReadSettings, DefaultsAndStoredNumbers) {
  Read fresh;
  ReadFrom(fresh, nullptr, 0);
  EXPECT_EQ(fresh.env.SortMode, 0);
  EXPECT_EQ(fresh.env.IniBaudrate, 19200);
  EXPECT_EQ(fresh.env.prj.Options.LinkBaudrate, 19200);
  EXPECT_EQ(fresh.env.IniComPort, 2);
  EXPECT_EQ(fresh.wd.Get(), "/start");

  Read r;
  ReadFrom(r, "[global]\nSORTLISTS=2.5\nbaudrate=fast\ncomport=3x\n");
  EXPECT_EQ(r.env.SortMode, 2);  // halves round to even
  EXPECT_EQ(r.env.IniBaudrate, 0);
  EXPECT_EQ(r.env.prj.Options.LinkBaudrate, 0);
  EXPECT_EQ(r.env.IniComPort, 3);

  // A value is cut to its read size first; one too large for its variable leaves it unchanged.
  Read cut;
  ReadFrom(cut, "[Global]\nBaudrate=1152000000000\nSortlists=99999\nComPort=4.5\n");
  EXPECT_EQ(cut.env.IniBaudrate, 115200000);
  EXPECT_EQ(cut.env.SortMode, 0);
  EXPECT_EQ(cut.env.IniComPort, 4);
}

// A number that its variable or its read size cannot hold keeps the value before it, so what
// is written back reads back the same; a code page no page can have is the locale's.
TEST(ReadSettings, NumbersOutOfRangeKeepThePreviousValue) {
  struct Case {
    const char* ini;
    int32_t baudrate;
    int16_t port;
  };
  for (const Case& c : {Case{"Baudrate=2e9\nComPort=1e300\nCodePage=1E90", 19200, 2},
                        Case{"Baudrate=999999999\nComPort=-32768\nCodePage=-1e300", 999999999, -32768},
                        Case{"Baudrate=-1e8\nComPort=40000\nCodePage=1e19", 19200, 2},
                        Case{"Baudrate=-99999999\nComPort=16\nCodePage=9.9e9", -99999999, 16}}) {
    SCOPED_TRACE(c.ini);
    Read r;
    ReadFrom(r, (std::string("[Global]\nLanguage=0\n") + c.ini + "\n").c_str());
    EXPECT_EQ(r.env.IniBaudrate, c.baudrate);
    EXPECT_EQ(r.env.prj.Options.LinkBaudrate, c.baudrate);
    EXPECT_EQ(r.env.IniComPort, c.port);
    EXPECT_EQ(r.env.codePage, platform::SystemCodePage());

    TempDir dir;
    const std::string path = dir / "Tramelo.ini";
    ASSERT_TRUE(WriteSettings(r.env, path, r.wd));
    Read again;
    ReadSettings(again.env, path, again.wd, {});
    EXPECT_EQ(again.env.IniBaudrate, c.baudrate);
    EXPECT_EQ(again.env.IniComPort, c.port);
  }
}

TEST(ReadSettings, PathRestoresTheWorkingDirectoryWhenTheFolderExists) {
  Read r;
  ReadFrom(r, "[Global]\nPath=/home/ann/projects\n");
  EXPECT_EQ(r.wd.Get(), "/home/ann/projects");
  Read gone;
  ReadFrom(gone, "[Global]\nPath=/home/ann/missing\n");
  EXPECT_EQ(gone.wd.Get(), "/start");
}

// No folder name holds a NUL byte: the folder before it is another one than the text names, and
// entering it would store that folder as "Path" at the close.
TEST(ReadSettings, APathHoldingANulByteLeavesTheWorkingDirectory) {
  TempDir dir;
  std::filesystem::create_directory(dir / "a");
  const std::string before = std::filesystem::current_path().string();
  platform::ProcessWorkingDir wd;
  model::Env env;
  ReadSettings(env, dir.Write("Tramelo.ini", "[Global]\nPath=\"" + (dir / "a") + std::string("\0b\t\"\n", 5)), wd, {});
  EXPECT_EQ(std::filesystem::current_path().string(), before);
  std::filesystem::current_path(before);
}

// Without the key, a language that needs a page of its own brings it, on any locale; the
// others take the locale's where it holds their letters, else 1252. The key decides over all.
TEST(ReadSettings, TheCodePageFollowsTheLanguageThenTheLocaleAndTheKeyDecides) {
  using platform::CodePage;
  struct Case {
    const char* locale;
    const char* ini;
    CodePage page;
  } cases[] = {
      {"C.UTF-8", "Language=25000", CodePage::Cp1251},
      {"C.UTF-8", "Language=15000", CodePage::Cp1250},
      {"en_GB.UTF-8", "Language=45000", CodePage::Cp1257},
      {"C.UTF-8", "Language=5000", CodePage::Cp1255},
      {"C.UTF-8", "Language=30000", CodePage::Cp1252},
      {"ru_RU.UTF-8", "Language=0", CodePage::Cp1251},
      {"hu_HU.UTF-8", "Language=25000", CodePage::Cp1251},
      {"lv_LV.UTF-8", "Language=0", CodePage::Cp1257},
      {"ru_RU.UTF-8", "Language=30000", CodePage::Cp1252},  // German letters are not on 1251
      {"hu_HU.UTF-8", "Language=30000", CodePage::Cp1250},  // they are on 1250
      {"C.UTF-8", "Language=25000\nCodePage=1252", CodePage::Cp1252},
      {"ru_RU.UTF-8", "Language=30000\nCodePage=1252", CodePage::Cp1252},
  };
  const char* const saved = std::getenv("LANG");
  const std::string before = saved ? saved : "";
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_CTYPE");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.ini);
    ::setenv("LANG", c.locale, 1);
    Read r;
    ReadFrom(r, (std::string("[Global]\n") + c.ini + "\n").c_str());
    EXPECT_EQ(r.env.codePage, c.page);
    // The language chosen later brings its page too, unless the key names one.
    r.env.prj.Options.LanguageBase = 45000;
    model::ApplyStoragePage(r.env);
    EXPECT_EQ(r.env.codePage, r.env.codePageKey ? c.page : CodePage::Cp1257);
  }
  if (saved) ::setenv("LANG", before.c_str(), 1);
  else ::unsetenv("LANG");
}

// The language read brings its page: what the project in memory holds moves along to it.
TEST(ReadSettings, TheTextsInMemoryMoveToThePageOfTheLanguageRead) {
  Read r;
  r.env.prj.Rooms[1].Name = "Price 5 \x80";  // on 1252
  ReadFrom(r, "[Global]\nLanguage=25000\n");
  ASSERT_EQ(r.env.codePage, platform::CodePage::Cp1251);
  EXPECT_EQ(platform::DecodeToUtf8(r.env.codePage, r.env.prj.Rooms[1].Name.RightTrimmed()), "Price 5 €");
}

// A key naming a page that lacks the language's letters is named once for each language and
// page; the box is in the language only where the page can show it.
TEST(ReadSettings, AKeyWhosePageLacksTheLanguagesLettersIsNamedOnce) {
  struct Case {
    const char* ini;
    int boxes;
    const char* starts;  // of the box's text
  } cases[] = {
      {"Language=25000\nCodePage=1252", 1, "The code page 1252 that Tramelo.ini names"},
      {"Language=15000\nCodePage=1257", 1, "The code page 1257 that Tramelo.ini names"},
      {"Language=30000\nCodePage=1251", 1, "The code page 1251 that Tramelo.ini names"},
      {"Language=50000\nCodePage=1250", 1, "La tabella codici 1250 indicata in Tramelo.ini"},
      {"Language=30000\nCodePage=1250", 0, ""},  // holds every German letter
      {"Language=25000\nCodePage=1251", 0, ""},
      {"Language=30000\nCodePage=1252", 0, ""},
      {"Language=0\nCodePage=1251", 0, ""},
      {"Language=25000", 0, ""},  // no key: the language's own page
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ini);
    Read r;
    testsupport::ScriptedUi ui;
    r.env.ui = &ui;
    ReadFrom(r, (std::string("[Global]\n") + c.ini + "\n").c_str());
    for (int i = 0; i < c.boxes; ++i) ui.Expect("");
    EXPECT_EQ(model::WarnIfPageLacksLanguage(r.env), c.boxes == 1);
    EXPECT_FALSE(model::WarnIfPageLacksLanguage(r.env));  // once
    ASSERT_EQ(int(ui.boxes.size()), c.boxes);
    if (c.boxes) {
      const std::string text = platform::DecodeToUtf8(r.env.codePage, ui.boxes[0].text);
      EXPECT_EQ(text.rfind(c.starts, 0), 0u) << text;
      EXPECT_EQ(std::count(text.begin(), text.end(), '?'), 1) << text;  // the one it quotes: no letter lost
    }
  }
}

// A settings file that cannot be used leaves every default in force and is named once with the
// reason; the write at the end leaves it as it is. A pipe as the settings file would otherwise
// stop the program before its window appears.
TEST(ReadSettings, AFileThatCannotBeUsedLeavesTheDefaultsAndSaysSo) {
  const testsupport::Deadline deadline(10);
  struct Case {
    const char* what;
    const char* reason;
  } cases[] = {{"pipe", "It is a folder, a device or a pipe, not a file."},
               {"large", "It is larger than a file of its kind can be."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir / "Tramelo.ini";
    if (std::string(c.what) == "pipe") ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    else {
      dir.Write("Tramelo.ini", "[Global]\nLanguage=30000\nSortlists=2\nComPort=5\n");
      std::filesystem::resize_file(path, platform::kMaxSettingsSize + 1);
    }
    Read r;
    testsupport::ScriptedUi ui;
    r.env.ui = &ui;
    ui.Expect("The settings file cannot be used");
    ReadSettings(r.env, path, r.wd, [&] {
      ++r.asked;
      return std::optional<int32_t>(0);
    });
    ui.VerifyDone();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_NE(ui.boxes[0].text.find(path), std::string::npos);
    EXPECT_NE(ui.boxes[0].text.find(c.reason), std::string::npos) << ui.boxes[0].text;
    EXPECT_EQ(r.asked, 1);  // as without a file
    EXPECT_EQ(r.env.SortMode, 0);
    EXPECT_EQ(r.env.IniBaudrate, 19200);
    EXPECT_EQ(r.env.IniComPort, 2);
    EXPECT_EQ(r.wd.Get(), "/start");
    EXPECT_FALSE(WriteSettings(r.env, path, r.wd));
    if (std::string(c.what) == "pipe") EXPECT_TRUE(std::filesystem::is_fifo(path));
    else EXPECT_EQ(std::filesystem::file_size(path), platform::kMaxSettingsSize + 1);
  }
}

// A file that is no text of sections and keys (a NUL byte, a line that is none of them) is no
// settings file, whatever got it the name: a link to the project file is neither taken as
// settings nor written over by either program. Comments, blank lines and both line ends are.
TEST(ReadSettings, AFileThatIsNoSettingsTextIsNeitherUsedNorWritten) {
  struct Case {
    std::string text;
    bool link;
  } cases[] = {{std::string("Q&V\x49\x03\0\0[Global]\nSortlists=2\n", 28), true},
               {std::string("[Global]\r\nSortlists=2\r\n\0", 24), false},
               {"Notes about the house\n[Global]\nSortlists=2\n", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TempDir dir;
    std::string path = dir.Write(c.link ? "house.vuv" : "Tramelo.ini", c.text);
    if (c.link) {
      std::filesystem::create_symlink(path, dir / "Tramelo.ini");
      path = dir / "Tramelo.ini";
    }
    Read r;
    testsupport::ScriptedUi ui;
    r.env.ui = &ui;
    ui.Expect("The settings file cannot be used");
    ReadSettings(r.env, path, r.wd, [] { return std::optional<int32_t>(0); });
    ui.VerifyDone();
    EXPECT_NE(ui.boxes[0].text.find("It holds no settings"), std::string::npos) << ui.boxes[0].text;
    EXPECT_EQ(r.env.SortMode, 0);
    r.env.SortMode = 1;
    EXPECT_FALSE(WriteSettings(r.env, path, r.wd));
    platform::HeldKeys held;
    EXPECT_FALSE(clk::WriteClkSettings(path, "/p/a.vuv", 1, held));
    EXPECT_EQ(platform::ReadWholeFile(path).value(), c.text);
    EXPECT_EQ(std::filesystem::is_symlink(path), c.link);
  }
  Read r;
  ReadFrom(r, "; written by hand\n# a note\n\n  \n[Global]\r\nSortlists=2\r\n[Other]\nKey = value\n");
  EXPECT_EQ(r.env.SortMode, 2);
}

// Each program writes back only the keys it changed since it read them, into the file as it is
// then: what the options dialog of one saved outlives the close of the other, and of a key both
// changed the later change stays. A language chosen at the start is a change of its own.
TEST(WriteSettings, EachProgramWritesBackOnlyTheKeysItChanged) {
  TempDir dir;
  const std::string path = dir.Write("Tramelo.ini",
                                     "[Global]\nSortlists=0\nLanguage=10000\nBaudrate=19200\nComPort=2\n");
  Read tramelo, clock;
  ReadSettings(tramelo.env, path, tramelo.wd, {});
  ReadSettings(clock.env, path, clock.wd, {});
  auto stored = [&](const char* key) {
    platform::IniFile ini(path);
    ini.Load();
    return ini.GetString("Global", key, "");
  };

  tramelo.env.SortMode = 1;  // the options dialog
  tramelo.env.prj.Options.LinkBaudrate = 9600;
  ASSERT_TRUE(WriteSettings(tramelo.env, path, tramelo.wd));
  ASSERT_TRUE(WriteSettings(clock.env, path, clock.wd));  // the clock program closes
  EXPECT_EQ(stored("Sortlists"), "1");
  EXPECT_EQ(stored("Baudrate"), "9600");

  clock.env.IniComPort = 4;  // and the other way round
  clock.env.SortMode = 2;
  ASSERT_TRUE(WriteSettings(clock.env, path, clock.wd));
  ASSERT_TRUE(WriteSettings(tramelo.env, path, tramelo.wd));
  EXPECT_EQ(stored("Sortlists"), "2");
  EXPECT_EQ(stored("ComPort"), "4");
  EXPECT_EQ(stored("Baudrate"), "9600");

  tramelo.env.SortMode = 3;  // both changed it: the later change stays
  ASSERT_TRUE(WriteSettings(tramelo.env, path, tramelo.wd));
  EXPECT_EQ(stored("Sortlists"), "3");
  EXPECT_EQ(stored("Language"), "10000");

  const std::string chosen = dir.Write("Chosen.ini", "[Global]\nLanguage=55000\n");
  Read asked;
  ReadSettings(asked.env, chosen, asked.wd, [] { return std::optional<int32_t>(30000); });
  ASSERT_TRUE(WriteSettings(asked.env, chosen, asked.wd));
  platform::IniFile ini(chosen);
  ini.Load();
  EXPECT_EQ(ini.GetString("Global", "Language", ""), "30000");
}

TEST(WriteSettings, WritesTheProjectsLanguageAndSpeedAndKeepsWhatOthersWrote) {
  TempDir dir;
  model::Env env;
  env.SortMode = 1;
  env.IniLanguage = 0;
  env.prj.Options.LanguageBase = 20000;  // the language of the project last opened
  env.IniBaudrate = 19200;
  env.prj.Options.LinkBaudrate = 9600;
  env.IniComPort = 4;
  FakeWorkingDir wd("/home/ann/projects");
  // The clock program wrote its section after this program started.
  std::string path = dir.Write("Tramelo.ini", "[Global]\nLanguage=0\nColour=blue\n\n[Clock]\nVUVFile=/p/a.vuv\n");
  ASSERT_TRUE(WriteSettings(env, path, wd));

  platform::IniFile ini(path);
  ASSERT_TRUE(ini.Load());
  EXPECT_EQ(ini.GetString("Global", "Sortlists", ""), "1");
  EXPECT_EQ(ini.GetString("Global", "Language", ""), "20000");
  EXPECT_EQ(ini.GetString("Global", "Baudrate", ""), "9600");
  EXPECT_EQ(ini.GetString("Global", "ComPort", ""), "4");
  EXPECT_EQ(ini.GetString("Global", "Path", ""), "/home/ann/projects");
  EXPECT_EQ(ini.GetString("Global", "Colour", ""), "blue");
  EXPECT_EQ(ini.GetString("Clock", "VUVFile", ""), "/p/a.vuv");
}

TEST(WriteSettings, CreatesTheConfigurationFolder) {
  TempDir dir;
  model::Env env;
  env.prj.Options.LinkBaudrate = 38400;
  FakeWorkingDir wd;
  std::string path = dir / "config/sub/Tramelo.ini";
  ASSERT_TRUE(WriteSettings(env, path, wd));
  Read r;
  ReadSettings(r.env, path, r.wd, [] { return std::optional<int32_t>(); });
  EXPECT_EQ(r.env.prj.Options.LanguageBase, 0);
  EXPECT_EQ(r.env.IniBaudrate, 38400);
}

// A value that held a line break once broke "Path" into a key and a line of its own: such a file
// is still read, the line passed over and kept, and the settings are used and written again.
TEST(ReadSettings, AFileWhoseOnlyFaultIsTheRestOfABrokenValueIsStillRead) {
  TempDir dir;
  const std::string path = dir.Write("Tramelo.ini",
                                     "[Global]\r\nLanguage=0\r\nPath=/home/u/a\r\nfolder\r\nSortlists=2\r\n");
  Read r;
  testsupport::ScriptedUi ui;  // no box
  r.env.ui = &ui;
  ReadSettings(r.env, path, r.wd, [&] {
    ++r.asked;
    return std::optional<int32_t>(0);
  });
  EXPECT_EQ(r.asked, 0);
  EXPECT_EQ(r.env.SortMode, 2);
  r.env.SortMode = 1;
  ASSERT_TRUE(WriteSettings(r.env, path, r.wd));
  platform::IniFile ini(path);
  ASSERT_TRUE(ini.Load());
  EXPECT_EQ(ini.GetString("Global", "Sortlists", ""), "1");
  EXPECT_NE(ini.Text().find("\r\nfolder\r\n"), std::string::npos);
}

// A folder whose name holds a line break, a carriage return or a NUL is not stored as "Path": the
// file keeps the folder it named, the other keys are written, and the next start reads it all.
TEST(WriteSettings, AValueThatWouldBreakTheFileIsNotStored) {
  for (const std::string& folder :
       {std::string("/home/u/a\nfolder"), std::string("/home/u/a\rfolder"), std::string("/home/u/a\0folder", 16)}) {
    TempDir dir;
    const std::string path = dir.Write("Tramelo.ini", "[Global]\r\nLanguage=0\r\nPath=/home/u\r\n");
    Read r;
    ReadSettings(r.env, path, r.wd, {});
    r.env.SortMode = 2;
    FakeWorkingDir chosen(folder);
    ASSERT_TRUE(WriteSettings(r.env, path, chosen));
    Read again;
    testsupport::ScriptedUi ui;  // no box: the file is whole
    again.env.ui = &ui;
    ReadSettings(again.env, path, again.wd, {});
    EXPECT_EQ(again.env.SortMode, 2);
    platform::IniFile ini(path);
    ASSERT_TRUE(ini.Load());
    EXPECT_EQ(ini.GetString("Global", "Path", ""), "/home/u");
  }
}

// Settings that cannot be stored (a settings folder the user may not write) are named once in a
// run, with the path and the reason; a program that goes on writing them says nothing more.
TEST(StoreSettings, SaysOnceThatTheSettingsCannotBeStored) {
  TempDir dir;
  const std::string folder = dir / "config", path = folder + "/Tramelo.ini";
  std::filesystem::create_directory(folder);
  ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
  const std::string report = testsupport::AsUnprivileged([&]() -> std::string {
    Read r;
    testsupport::ScriptedUi ui;
    r.env.ui = &ui;
    ui.AnswerAllWithDefault();
    bool told = false;
    StoreSettings(r.env, path, r.wd, told);
    r.env.SortMode = 2;
    StoreSettings(r.env, path, r.wd, told);
    if (ui.boxes.size() != 1) return "boxes: " + std::to_string(ui.boxes.size());
    const std::string& text = ui.boxes[0].text;
    if (text.find("The settings could not be stored") == std::string::npos || text.find(path) == std::string::npos ||
        text.find(std::strerror(EACCES)) == std::string::npos)
      return text;
    return told ? "" : "not kept as told";
  });
  EXPECT_EQ(report, "");
  chmod(folder.c_str(), 0755);
}

// Memory that runs out at any one allocation as the settings are stored, whether it comes back
// after it or stays out until the store returns: the program goes on, the settings are stored or
// said once not to be, by a box that gives the system's reason, or by the bell where no box could
// be made; the file is whole either way.
TEST(StoreSettings, MemoryThatRunsOutIsSaidOnceAndEndsNothing) {
  TempDir dir, cacheHome;
  const testsupport::ScopedEnv cache("XDG_CACHE_HOME", cacheHome.path());
  const std::string path = dir / "Tramelo.ini";
  testsupport::ScriptedUi ui;
  ui.AnswerAllWithDefault();
  for (int refusals : {1, -1})
    for (int allowed = 0;; ++allowed) {
      SCOPED_TRACE(std::to_string(allowed) + (refusals < 0 ? ", memory stays out" : ""));
      ASSERT_LT(allowed, 20000);
      std::filesystem::remove(path);
      Read r;
      r.env.ui = &ui;
      r.env.SortMode = 2;
      ui.boxes.clear();
      const int beeps = ui.beeps;
      bool told = false;
      const int refused = testsupport::RefusedWhile(1, allowed, refusals,
                                                    [&] { StoreSettings(r.env, path, r.wd, told); });
      const std::optional<std::string> stored = platform::ReadWholeFile(path);
      if (refused == 0) {
        EXPECT_TRUE(stored);
        EXPECT_TRUE(ui.boxes.empty());
        break;
      }
      if (stored) {
        EXPECT_NE(stored->find("Sortlists=2"), std::string::npos) << *stored;
      }
      if (told && !(refusals < 0 && ui.beeps > beeps)) {
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_NE(ui.boxes[0].text.find("The settings could not be stored"), std::string::npos) << ui.boxes[0].text;
      }
      EXPECT_TRUE(stored || told);
      if (::testing::Test::HasFailure()) return;  // one round tells
    }
}

// Settings whose lock another program holds and does not let go (a hung one) are not stored
// after a bounded wait, which the program says once, naming the lock; the file stays as it was.
TEST(StoreSettings, SaysOnceThatAnotherProgramHoldsTheSettingsLock) {
  const testsupport::Deadline deadline(30);  // a wait without end fails the test
  TempDir dir;
  const std::string path = dir / "Tramelo.ini", lockPath = platform::SettingsLockPath(path);
  const int hung = open(lockPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(hung, 0);
  ASSERT_EQ(flock(hung, LOCK_EX), 0);
  Read r;
  testsupport::ScriptedUi ui;
  r.env.ui = &ui;
  ui.Expect("The settings could not be stored");
  bool told = false;
  StoreSettings(r.env, path, r.wd, told);
  r.env.SortMode = 2;
  StoreSettings(r.env, path, r.wd, told);
  ui.VerifyDone();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find("Another program holds the lock of the settings (" + lockPath + ")"),
            std::string::npos)
      << ui.boxes[0].text;
  EXPECT_FALSE(std::filesystem::exists(path));
  close(hung);
}

namespace {

// A computer's serial devices, in a /dev and /sys of the test's own: "ttyUSB0", "ttyACM0", a port
// "ttyS0" with a UART behind it, or "by-id" (an adapter at ttyUSB0 by its stable name).
struct Devices {
  explicit Devices(const std::vector<std::string>& names) {
    namespace fs = std::filesystem;
    const fs::path dev = fs::path(folder.path()) / "dev", sys = fs::path(folder.path()) / "sys";
    fs::create_directories(dev / "serial" / "by-id");
    const auto touch = [](const fs::path& p, const std::string& text) {
      fs::create_directories(p.parent_path());
      std::ofstream(p) << text;
    };
    for (const std::string& n : names) {
      if (n == "by-id") {
        touch(dev / "ttyUSB0", "");
        fs::create_symlink("../../ttyUSB0", dev / "serial" / "by-id" / "usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0");
        continue;
      }
      touch(dev / n, "");
      if (n.starts_with("ttyS")) touch(sys / "class" / "tty" / n / "type", "4\n");
    }
    scan.devRoot = dev.string();
    scan.sysRoot = sys.string();
  }
  // The ports present, with the [Ports] pins of `pins`.
  std::function<platform::ComPortMap()> Present(const char* pins = "") const {
    return [this, pins] {
      platform::IniFile ini;
      ini.Parse(pins);
      return platform::ComPortMap(ini, platform::DetectSerialDevices(scan));
    };
  }
  TempDir folder;
  platform::DeviceScan scan;
};

}  // namespace

// A first start names no port. While the user picks none, the lowest-numbered port that has a
// device is the one used and shown, each time the ports are looked at (so an adapter before the
// computer's own port, as the numbering goes), and the settings file is given none; a port picked
// in a port list is kept, as a file that names one is.
TEST(ComPortSetting, AFirstStartTakesTheLowestPortWithADeviceUntilOneIsPicked) {
  struct Case {
    const char* what;
    const char* ini;
    std::vector<std::string> devices;
    const char* pins;
    int16_t port;
  };
  for (const Case& c : {Case{"a lone adapter", nullptr, {"by-id"}, "", 1},
                        Case{"an adapter and the computer's own port", nullptr, {"by-id", "ttyS0"}, "", 1},
                        Case{"the computer's own two ports", nullptr, {"ttyS0", "ttyS1"}, "", 1},
                        Case{"an adapter and a modem on ACM", nullptr, {"ttyACM0", "ttyUSB0"}, "", 1},
                        Case{"no device at all", nullptr, {}, "", 2},
                        Case{"a pinned port", nullptr, {}, "[Ports]\nCOM5=/dev/ttyUSB3\n", 5},
                        Case{"a pinned port above an adapter", nullptr, {"ttyUSB0"}, "[Ports]\nCOM5=/dev/ttyS0\n", 1},
                        Case{"a port the file names", "[Global]\nComPort=2\n", {"by-id"}, "", 2}}) {
    SCOPED_TRACE(c.what);
    const Devices devices(c.devices);
    TempDir dir;
    const std::string path = c.ini ? dir.Write("Tramelo.ini", c.ini) : dir / "Tramelo.ini";
    Read r;
    ReadSettings(r.env, path, r.wd, [] { return std::optional<int32_t>(0); });
    FollowPresentPort(r.env, devices.Present(c.pins));
    EXPECT_EQ(r.env.IniComPort, c.port);
    ASSERT_TRUE(WriteSettings(r.env, path, r.wd));
    platform::IniFile written(path);
    written.Load();
    EXPECT_EQ(written.Find("Global", "ComPort").has_value(), c.ini != nullptr);
  }

  const Devices none({}), builtIn({"ttyS0"}), adapter({"by-id", "ttyS0"});
  TempDir dir;
  const std::string path = dir / "Tramelo.ini";
  Read r;
  ReadSettings(r.env, path, r.wd, [] { return std::optional<int32_t>(0); });
  FollowPresentPort(r.env, none.Present());
  PortPicked(r.env, 2);  // the port shown, untouched
  FollowPresentPort(r.env, builtIn.Present());
  EXPECT_EQ(r.env.IniComPort, 1);
  FollowPresentPort(r.env, adapter.Present());  // an adapter is plugged in: it takes COM1
  EXPECT_EQ(r.env.IniComPort, 1);
  EXPECT_NE(adapter.Present()().DeviceFor(1).find("/serial/by-id/"), std::string::npos);
  PortPicked(r.env, 3);
  FollowPresentPort(r.env, adapter.Present());
  EXPECT_EQ(r.env.IniComPort, 3) << "the user's choice, device or not";
  ASSERT_TRUE(WriteSettings(r.env, path, r.wd));
  Read again;
  ReadSettings(again.env, path, again.wd, {});
  FollowPresentPort(again.env, adapter.Present());
  EXPECT_EQ(again.env.IniComPort, 3);
}

TEST(LeadingNumber, ReadsAsFarAsTheNumberGoes) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"12ab", 12}, {"abc", 0}, {"", 0}, {"  -7", -7}, {"1.5e3x", 1500}, {"3e", 3}, {".5", 0.5}, {"+", 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << c.text;
}
