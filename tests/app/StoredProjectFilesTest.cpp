// The project files of the main window's commands, on the real project code.
#include "app/StoredProjectFiles.h"

#include <gtest/gtest.h>

#include "model/Messages.h"
#include "model/ProjectSetup.h"
#include "model/StoragePage.h"
#include "model/TextTables.h"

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
