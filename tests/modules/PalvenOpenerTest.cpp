// The input-module editor's touch-screen button and the end of its session, called as that
// editor calls them: which record is made or synchronised, which one is edited, and which
// records a session leaves behind.
#include "modules/PalvenOpener.h"

#include <gtest/gtest.h>

#include "model/Items.h"
#include "model/Palven.h"
#include "support/ScreenFixture.h"
#include "support/ScriptedUi.h"

using namespace modules;

namespace {

struct RecordingEditors : editors::ItemEditors {
  int NewItem(int16_t) override { return -1; }
  void EditItem(int16_t kind, int16_t index) override { edits.push_back({kind, index}); }
  std::vector<std::pair<int, int>> edits;
};

struct PalvenOpenerTest : ::testing::Test {
  PalvenOpenerTest() {
    env.ui = &ui;
    // Two screens with records already: address 2 has record 1, address 9 record 2.
    for (int a : {2, 9}) {
      env.prj.Modules[a].Name = "Screen";
      env.prj.Modules[a].Type = model::itype::Palven;
      model::AllocatePalvenRecord(env, a);
    }
  }
  model::Env env = testsupport::ScreenEnv();
  testsupport::ScriptedUi ui;
  RecordingEditors editors;
  PalvenSession session;
};

}  // namespace

TEST_F(PalvenOpenerTest, AModuleWithoutRecordGetsTheNextOneFilledFromTheProject) {
  CmdPalvenClick(env, editors, session, 5, 5);
  ASSERT_EQ(env.prj.PalvenCount, 3);
  EXPECT_EQ(env.prj.PalvenMap[5], 3);
  EXPECT_EQ(env.prj.Palvens[3].RoomList.EntryCount, 4);
  EXPECT_EQ(editors.edits, (std::vector<std::pair<int, int>>{{70, 3}}));
  // A second click edits the same record, never remade, and leaves it as it was: what the project
  // gained since (a room, a TV preset) reaches it only through the editor's OK.
  env.prj.Palvens[3].RoomList.EntryFlags[0] = model::palvenflag::Hidden;
  env.prj.Rooms[6].Name = "Cellar";
  env.prj.TvPresets.FreqCode[0] = 1394;
  const model::PalvenRecord before = env.prj.Palvens[3];
  CmdPalvenClick(env, editors, session, 5, 5);
  EXPECT_EQ(env.prj.PalvenCount, 3);
  EXPECT_TRUE(env.prj.Palvens[3] == before);
  EXPECT_EQ(editors.edits.back(), (std::pair<int, int>{70, 3}));
  // So does the click of a moved module, on the record it brings along.
  const model::PalvenRecord second = env.prj.Palvens[2];
  CmdPalvenClick(env, editors, session, 12, 9);
  EXPECT_TRUE(env.prj.Palvens[2] == second);
}

TEST_F(PalvenOpenerTest, AMovedModuleEditsTheRecordItBringsAlong) {
  // Opened on address 9 (record 2), the address now entered is 12.
  CmdPalvenClick(env, editors, session, 12, 9);
  EXPECT_EQ(env.prj.PalvenCount, 2);
  EXPECT_EQ(env.prj.PalvenMap[12], 0);
  EXPECT_EQ(editors.edits, (std::vector<std::pair<int, int>>{{70, 2}}));
  EndPalvenSession(env, session, false, 0, 0);
  EXPECT_EQ(env.prj.PalvenCount, 2);
}

TEST_F(PalvenOpenerTest, ARecordMadeInTheSessionStaysOnlyWithAStoredScreen) {
  struct Case {
    bool ok;
    int type, address;
    int count;  // records afterwards
    int mapAt5, mapAt7;
  };
  for (const Case& c : {Case{false, model::itype::Palven, 5, 2, 0, 0}, Case{true, 5, 5, 2, 0, 0},
                        Case{true, model::itype::Orvex, 5, 3, 3, 0}, Case{true, model::itype::TvInterface, 7, 3, 0, 3},
                        Case{true, model::itype::Palven, 9, 2, 0, 0}}) {
    PalvenSession s;
    CmdPalvenClick(env, editors, s, 5, 5);
    ASSERT_EQ(env.prj.PalvenCount, 3);
    EndPalvenSession(env, s, c.ok, c.type, c.address);
    EXPECT_EQ(env.prj.PalvenCount, c.count) << c.ok << " " << c.type << " " << c.address;
    EXPECT_EQ(env.prj.PalvenMap[5], c.mapAt5);
    EXPECT_EQ(env.prj.PalvenMap[7], c.mapAt7);
    EXPECT_EQ(env.prj.PalvenMap[2], 1);
    EXPECT_EQ(env.prj.PalvenMap[9], 2);
    EXPECT_TRUE(s.allocated.empty());
    for (int a : {5, 7}) model::DropPalvenRecord(env.prj, a);
  }
}

TEST_F(PalvenOpenerTest, DroppingARecordRenumbersTheLaterOnes) {
  env.prj.Palvens[2].RoomList.EntryFlags[3] = model::palvenflag::Password;  // marks record 2
  model::DropPalvenRecord(env.prj, 2);
  EXPECT_EQ(env.prj.PalvenCount, 1);
  EXPECT_EQ(env.prj.PalvenMap[2], 0);
  EXPECT_EQ(env.prj.PalvenMap[9], 1);
  EXPECT_EQ(env.prj.Palvens[1].RoomList.EntryFlags[3], model::palvenflag::Password);
  model::DropPalvenRecord(env.prj, 150);  // no such address: nothing
  EXPECT_EQ(env.prj.PalvenCount, 1);
}

TEST_F(PalvenOpenerTest, NoRecordToEditOnlyBeeps) {
  env.prj.PalvenCount = 255;
  env.prj.Palvens.resize(256);
  CmdPalvenClick(env, editors, session, 5, 5);
  CmdPalvenClick(env, editors, session, 100, 100);
  EXPECT_TRUE(editors.edits.empty());
  EXPECT_EQ(ui.beeps, 2);
  EXPECT_TRUE(session.allocated.empty());
}
