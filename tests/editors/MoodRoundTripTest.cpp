// Moods and conditions as an installer makes them: created, edited and deleted from the list
// window, edited from the tree of outputs, saved, opened again and sent to the simulated unit,
// which gives back the tables that carry them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeView>

#include "support/TempDir.h"
#include "../link/LinkRig.h"
#include "../model/Fixtures.h"
#include "MoodFixture.h"
#include "WindowDriving.h"
#include "app/FrmTramelo.h"
#include "link/Transfer.h"
#include "lists/FrmList.h"
#include "model/Slots.h"
#include "model/TextTables.h"
#include "projectfile/ProjectFile.h"
#include "support/TestApplication.h"

using editorstest::Choose;
using editorstest::Click;
using editorstest::Ref;
using testsupport::Child;

namespace {

class MoodRoundTrip : public editorstest::EditorWindowFixture {
 protected:
  void SetUp() override {
    EditorWindowFixture::SetUp();
    ctx.itemEditors = &dispatcher;
    ctx.editFunctionDialog = [this](int kind, int index) {
      return dispatcher.EditFunctionDialog(int16_t(kind), int16_t(index));
    };
  }
  // The list window on a group of functions; its New makes an item through its editor.
  int NewFromList(lists::FrmList& list, int group, testsupport::ModalScript::Step fill) {
    list.CreateList(group);
    const int16_t slot = model::FindFreeSlot(ctx.env, int16_t(group), true);
    Then(std::move(fill));
    Click(list, "cmdListNew");
    return model::ItemExists(ctx.env, int16_t(group), slot) ? slot : -1;
  }
};

TEST_F(MoodRoundTrip, MadeInTheListWindowSavedOpenedAgainAndSentToTheUnit) {
  model::Project& prj = ctx.env.prj;
  lists::FrmList list(ctx, &dispatcher, nullptr);
  list.SetMode(lists::mode::Functions);
  list.show();

  const int local = NewFromList(list, 8, [](QDialog& d) {
    Child<QLineEdit>(d, "TxtName")->setText("Dinner for two");
    Choose(d, "CboFnc_0", 15);
    Choose(d, "CboLoad_0", 15 * 256 + 2);
    Choose(d, "CboFnc_1", 1);
    Choose(d, "CboLoad_1", 256 + 1);
    Click(d, "CmdOK");
  });
  ASSERT_GE(local, 0);
  EXPECT_EQ(prj.LocalMoods[size_t(local)].Name.RightTrimmed(), "Dinner for two");
  EXPECT_EQ(prj.LocalMoods[size_t(local)].MemberFnc[1], Ref(1, 0, 1, 255));

  // Edit from the list: the row of the mood opens its editor.
  Then([](QDialog& d) {
    EXPECT_EQ(d.objectName(), "FrmLocMood");
    Choose(d, "CboFnc_0", 0);  // the flag goes: the switch moves up
    Click(d, "CmdOK");
  });
  Click(list, "cmdListEdit");
  EXPECT_EQ(prj.LocalMoods[size_t(local)].MemberFnc[0], Ref(1, 0, 1, 255));

  const int timed = NewFromList(list, 9, [](QDialog& d) {
    Child<QLineEdit>(d, "TxtName")->setText("Wake up slowly");
    Choose(d, "CboFnc_0", 2);
    Choose(d, "CboLoad_0", 2 * 256 + 2);
    Choose(d, "CboLvl_0", 127);
    auto* up = Child<QWidget>(d, "SpnDelay_0")->findChild<QAbstractButton*>("Up");
    for (int step = 0; step < 8; ++step) up->click();  // 15 seconds a step
    Click(d, "CmdOK");
  });
  ASSERT_GE(timed, 0);

  const int general = NewFromList(list, 10, [](QDialog& d) {
    Child<QLineEdit>(d, "TxtName")->setText("Away");
    auto* relays = Child<QListWidget>(d, "lstOutput_0");
    relays->item(0)->setSelected(true);
    relays->item(1)->setSelected(true);
    Child<QCheckBox>(d, "chkUncoupled_0")->click();  // a new mood's outputs are uncoupled: now on
    Choose(d, "CboFnc_0", 8);
    Choose(d, "CboLoad_0", 8 * 256 + 6);
    Click(d, "CmdOK");
  });
  ASSERT_GE(general, 0);
  EXPECT_EQ(prj.GeneralMoods[size_t(general)].RelayLevel[1], 255);
  EXPECT_EQ(prj.GeneralMoods[size_t(general)].RelayLevel[3], model::UncoupledLevel);

  const int cond = NewFromList(list, 60, [](QDialog& d) {
    Child<QLineEdit>(d, "TxtName")->setText("Holiday and dark");
    Choose(d, "CboFnc_0", 15);
    Choose(d, "CboLoad_0", 15 * 256 + 2);
    Click(d, "CmdCond_0");
    Click(d, "CmdLog_0");
    Choose(d, "CboFnc_1", 60);
    Choose(d, "CboLoad_1", 60 * 256 + 3);
    Click(d, "CmdOK");
  });
  ASSERT_GE(cond, 0);
  EXPECT_EQ(prj.Conditions[size_t(cond)].OpWord[0], 0x11);

  // A second condition, deleted again from the list.
  const int spare = NewFromList(list, 60, [](QDialog& d) { Click(d, "CmdOK"); });
  ASSERT_GE(spare, 0);
  ui.Expect("Delete", platform::Answer::OK);
  Click(list, "cmdListDelete");
  EXPECT_TRUE(prj.Conditions[size_t(spare)].Name.IsBlank());

  // The tree of outputs opens the local mood that switches relay 1.
  app::FrmTramelo main(ctx);
  main.show();
  main.View_Click();
  auto* tree = Child<QTreeView>(main, "Outl");
  const QModelIndexList moodNodes = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, "Dinner for two",
                                                         -1, Qt::MatchContains | Qt::MatchRecursive);
  ASSERT_FALSE(moodNodes.isEmpty());
  Then([](QDialog& d) {
    EXPECT_EQ(d.objectName(), "FrmLocMood");
    Child<QCheckBox>(d, "chkToggle")->setChecked(false);
    Click(d, "CmdOK");
  });
  tree->setCurrentIndex(moodNodes.back());
  main.Outl_DblClick();
  EXPECT_EQ(prj.LocalMoods[size_t(local)].Toggle, 0);
  EXPECT_TRUE(ctx.Changed());

  // Saved and opened again, every record is as it was made.
  testsupport::TempDir dir;
  modeltest::PutNewPresets(prj);
  ASSERT_TRUE(projectfile::SaveProjectFile(ctx.env, dir / "Moods.vuv"));
  model::Env reopened = modeltest::MakeShippedEnv();
  ASSERT_TRUE(projectfile::OpenProjectFile(reopened, dir / "Moods.vuv"));
  EXPECT_EQ(reopened.prj.LocalMoods, prj.LocalMoods);
  EXPECT_EQ(reopened.prj.TimedLocalMoods, prj.TimedLocalMoods);
  EXPECT_EQ(reopened.prj.GeneralMoods, prj.GeneralMoods);
  EXPECT_EQ(reopened.prj.Conditions, prj.Conditions);

  // Sent to the unit and read back, the tables of moods and conditions hold the new records.
  linktest::Rig rig;
  rig.env.prj = reopened.prj;
  rig.env.prj.Options.LinkBaudrate = 19200;
  model::FillTextTables(rig.env);
  rig.unit->model = rig.env.prj.SystemType;
  comm::TransferChoice choice;
  choice.devices = false;
  const auto job = [&] {
    return comm::TransferJob{*rig.link, *rig.blocks, choice, comm::ConnectParamsFrom(rig.env, 1), linktest::kLogin};
  };
  comm::TransferJob send = job();
  ASSERT_EQ(comm::RunTransmit(send), comm::result::Ok);
  for (int t : {7, 8, 9, 17}) EXPECT_TRUE(rig.unit->tables.count(t)) << t;
  rig.unit->holds = rig.unit->tables;
  choice.tables = true;
  comm::TransferJob receive = job();
  ASSERT_EQ(comm::RunReceive(receive), comm::result::Ok);
  const model::Project& back = rig.env.prj;
  EXPECT_EQ(back.LocalMoods[size_t(local)].MemberFnc, prj.LocalMoods[size_t(local)].MemberFnc);
  EXPECT_EQ(back.LocalMoods[size_t(local)].Toggle, 0);
  EXPECT_EQ(back.TimedLocalMoods[size_t(timed)].MemberFnc[0], Ref(2, 0, 2, 127, 120));
  const model::GeneralMoodRecord& away = back.GeneralMoods[size_t(general)];
  EXPECT_EQ(away.RelayLevel, prj.GeneralMoods[size_t(general)].RelayLevel);
  EXPECT_EQ(away.DimmerLevel, prj.GeneralMoods[size_t(general)].DimmerLevel);
  EXPECT_EQ(away.MemberFnc[0], Ref(8, 0, 6, 255));
  const model::ConditionRecord& holiday = back.Conditions[size_t(cond)];
  EXPECT_EQ(holiday.TermFnc[0], Ref(15, 0, 2, 255));
  EXPECT_EQ(holiday.TermFnc[1], Ref(60, 0, 3, 255));
  EXPECT_EQ(holiday.OpWord[0], 0x11);
  EXPECT_EQ(holiday.OpWord[1], 0);
}

}  // namespace
