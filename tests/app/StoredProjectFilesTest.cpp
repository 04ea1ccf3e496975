// The project files of the main window's commands, on the real project code.
#include "app/StoredProjectFiles.h"

#include <gtest/gtest.h>

#include "model/Messages.h"
#include "model/TextTables.h"
#include "support/TempDir.h"

// A new project names its rooms in its own language's page, whatever page the project before
// it was in (a Russian file open while the program's language is German).
TEST(StoredProjectFiles, ANewProjectNamesItsRoomsInThePageOfItsLanguage) {
  model::Env env;
  model::FillTextTables(env);
  env.IniLanguage = model::lang::German;
  env.prj.Options.LanguageBase = model::lang::Russian;
  env.codePage = platform::CodePage::Cp1251;
  app::StoredProjectFiles files;
  files.New(env, 3);
  EXPECT_EQ(env.prj.Options.LanguageBase, model::lang::German);
  ASSERT_EQ(env.codePage, platform::CodePage::Cp1252);
  EXPECT_EQ(platform::DecodeToUtf8(env.codePage, env.prj.Rooms[1].Name.RightTrimmed()), "Küche");
}

// The file named at start is read ahead; that read serves the first Open of its own path only:
// an Open of another file reads that file, and a later Open of the same one reads it anew.
TEST(StoredProjectFiles, AReadAheadServesTheFirstOpenOfItsPathOnly) {
  const testsupport::TempDir dir;
  model::Env env;
  model::FillTextTables(env);
  app::StoredProjectFiles files;
  const std::string first = dir / "first.vuv", second = dir / "second.vuv";
  const auto saveNamed = [&](const std::string& path, const char* principal) {
    files.New(env, 3);
    env.prj.Options.PrincipalName = principal;
    ASSERT_TRUE(files.Save(env, path));
  };
  const auto principal = [&] { return env.prj.Options.PrincipalName.RightTrimmed(); };
  saveNamed(first, "First");
  saveNamed(second, "Second");

  files.ReadAhead(first);
  ASSERT_TRUE(files.Open(env, first));
  EXPECT_EQ(principal(), "First");
  saveNamed(first, "First again");
  ASSERT_TRUE(files.Open(env, first));
  EXPECT_EQ(principal(), "First again");

  files.ReadAhead(first);
  ASSERT_TRUE(files.Open(env, second));
  EXPECT_EQ(principal(), "Second");
  ASSERT_TRUE(files.Open(env, first));
  EXPECT_EQ(principal(), "First again");
}
