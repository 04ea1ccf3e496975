/*
 * Writes the project to WebSrv.txt through ExportWebSrv and checks the text that WebSrvText
 * builds. The text has a header, name sections opened by ">>>kind:count", a room list and
 * per-block "<<<" sections, with every line ending in CR LF. ExportEnv gives a screen project with
 * one named sensor placed in room 1, and the tests vary its record, names and code page against
 * fixed text. Failures come back in the result and are turned into a message by WebSrvErrorText,
 * which names the full file path.
 */
#include "centraltables/WebSrvExport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "messages/MessageIds.h"
#include "model/Messages.h"
#include "model/Palven.h"
#include "model/TextTables.h"
#include "platform/AtomicFile.h"
#include "support/ScreenFixture.h"
#include "support/TempDir.h"

using namespace model;
using centraltables::ExportWebSrv;
using centraltables::WebSrvText;

namespace {

Env ExportEnv() {
  Env env = testsupport::ScreenEnv();
  SensorRecord& s = env.prj.Sensors[0];
  s.Name = "Hall sensor";
  s.SensorSettings[0] = 0x0A;  // type 2 with compensation bits
  s.SensorSettings[1] = 40;
  s.SensorSettings[2] = 50;
  s.SensorSettings[5] = 1;  // channel 2 regulates
  env.prj.Rooms[1].Sensor[0] = 1;
  return env;
}

}  // namespace

TEST(WebSrvExport, GoldenFile) {
  Env env = ExportEnv();
  // PreparePalvenRecord returns record 1, which the test then edits; its flags are what make the
  // text differ from the record-free case.
  ASSERT_EQ(PreparePalvenRecord(env, 5), 1);
  PalvenRecord& rec = env.prj.Palvens[1];
  rec.RoomList.EntryFlags[1] = palvenflag::Hidden;                     // Living
  rec.List(palvenkind::Lights, 2).EntryFlags[1] = palvenflag::Hidden;  // Wall
  rec.List(palvenkind::Lights, 2).EntryFlags[0] = palvenflag::Password;

  const testsupport::TempDir folder;
  const std::string& dir = folder.path();
  const auto result = ExportWebSrv(env, dir);
  ASSERT_TRUE(result.ok) << result.reason;
  EXPECT_EQ(result.path, dir + "/WebSrv.txt");
  const std::string expected =
      "VANTORIX WEBSRV V100\r\n"
      ">>>101:5\r\nNone\r\nKitchen\r\nLiving\r\nBedroom\r\nGarden\r\n"
      ">>>8:1\r\n\r\n"
      ">>>1:5\r\n\r\n\r\n\r\nCeiling\r\nWall\r\n"
      ">>>2:1\r\n\r\n>>>9:1\r\n\r\n>>>10:1\r\n\r\n>>>55:1\r\n\r\n"
      ">>>20:1\r\n2,1,40,50,Hall sensor\r\n"
      ">>>31:1\r\n\r\n>>>15:1\r\n\r\n"
      "*** ROOMLIST\r\n 101 , 1 , 0 ; 101 , 3 , 0 ; 101 , 4 , 0 ;\r\n"
      "<<< 0 \r\n1=\r\n2=\r\n3=1,3,2;\r\n4=\r\n"
      "<<< 1 \r\n1=\r\n2=\r\n3=\r\n4=\r\n"
      "<<< 2 \r\n1=20,0,0;\r\n2=\r\n3=\r\n4=\r\n"
      "<<< 4 \r\n1=\r\n2=\r\n3=\r\n4=\r\n"
      "<<< 5 \r\n1=\r\n2=\r\n3=\r\n4=\r\n"
      "<<< 7 \r\n1=\r\n2=\r\n3=\r\n4=\r\n";
  EXPECT_EQ(platform::ReadWholeFile(result.path).value_or("(missing)"), expected);
}

TEST(WebSrvExport, ProjectWithoutRecordsKeepsNone) {
  Env env = ExportEnv();
  // Without a prepared record the text lists every room and both lights. Building it adds no
  // record: PalvenCount stays 0, and PreparePalvenRecord afterwards still returns 1.
  const std::string text = WebSrvText(env);
  EXPECT_NE(text.find("*** ROOMLIST\r\n 101 , 1 , 0 ; 101 , 2 , 0 ; 101 , 3 , 0 ; 101 , 4 , 0 ;\r\n"),
            std::string::npos);
  EXPECT_NE(text.find("3=1,3,0;1,4,0;\r\n"), std::string::npos);
  EXPECT_EQ(env.prj.PalvenCount, 0);
  EXPECT_EQ(env.prj.Palvens.size(), 1u);
  EXPECT_EQ(PreparePalvenRecord(env, 5), 1);
}

TEST(WebSrvExport, NamesNeverSplitALineAndRemovedRoomsLeaveNoTrace) {
  Env env = ExportEnv();
  PreparePalvenRecord(env, 5);
  // NUL, CR and LF inside a name become spaces or end the name, and a control character cuts it.
  // "Kit\0ch\ren" comes out as "Kit ch en", the light name ends before \x01, and "Wall\n" loses
  // its line feed.
  env.prj.Rooms[1].Name = std::string("Kit\0ch\ren", 9);
  env.prj.OutputModules[0].Channel[2].Name = "A light with a long name\x01 cut";
  env.prj.OutputModules[0].Channel[3].Name = std::string("Wall\n", 5);
  env.prj.Rooms[2].Name = "";  // Living goes: the record's room entries move up
  const std::string text = WebSrvText(env);
  EXPECT_NE(text.find("\r\nKit ch en\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nA light with a long name\r\nWall\r\n>>>2:1"), std::string::npos);
  EXPECT_NE(text.find("*** ROOMLIST\r\n 101 , 1 , 0 ; 101 , 3 , 0 ; 101 , 4 , 0 ;\r\n"), std::string::npos);
  // Every LF must follow a CR, and the count of 61 lines pins the length of the whole layout.
  size_t lines = 0;
  for (size_t p = 0; (p = text.find('\n', p)) != std::string::npos; ++p) {
    ASSERT_GT(p, 0u);
    EXPECT_EQ(text[p - 1], '\r');
    ++lines;
  }
  EXPECT_EQ(lines, 61u);
}

TEST(WebSrvExport, AnUnwritableFolderIsReportedWithItsPath) {
  Env env = ExportEnv();
  const testsupport::TempDir folder;
  // The folder is never created, so the write fails, and the error text must carry the full target
  // path.
  const std::string dir = folder / "no/such/folder";
  const auto result = ExportWebSrv(env, dir);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.reason.empty());
  const std::string text = centraltables::WebSrvErrorText(env, result);
  EXPECT_NE(text.find("Could not write the file"), std::string::npos);
  EXPECT_NE(text.find(dir + "/WebSrv.txt"), std::string::npos);
}

// The failure says which file it could not write, whole, and the program's words with it,
// whatever letters the project's code page holds: a Cyrillic folder in a western project, a
// Latin-1 one in a Russian project.
TEST(WebSrvExport, AFailureNamesItsFileWholeInEveryCodePage) {
  const struct {
    const char* name;
    int32_t language;
    platform::CodePage page;
  } namings[] = {{"Квартира Иванова", model::lang::English, platform::CodePage::Cp1252},
                 {"Café Jansen", model::lang::Russian, platform::CodePage::Cp1251}};
  const testsupport::TempDir dir;
  for (const auto& n : namings) {
    SCOPED_TRACE(n.name);
    Env env = ExportEnv();
    env.prj.Options.LanguageBase = n.language;
    // With the code page set and the text tables refilled, the message must open the text in
    // UTF-8, and the folder name, in letters foreign to that code page, must appear whole.
    env.codePage = n.page;
    FillTextTables(env);
    const std::string folder = dir / n.name;
    const centraltables::WebSrvResult r = ExportWebSrv(env, folder + "/none");
    ASSERT_FALSE(r.ok);
    const std::string text = centraltables::WebSrvErrorText(env, r);
    EXPECT_NE(text.find(folder + "/none/WebSrv.txt"), std::string::npos) << text;
    EXPECT_EQ(text.find(InUtf8(env, GetMsg(env, msg::CouldNotWriteTheFile))), 0u) << text;
  }
}
