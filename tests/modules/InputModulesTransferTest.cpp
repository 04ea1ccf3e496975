// An installer's road: every input module type added from the list window, keys, sensors and
// zones set in the input-module editor, the project saved and reopened, and sent to the
// simulated central unit, whose tables give the modules, sensors and audio zones back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <filesystem>
#include <functional>

#include "app/Editors.h"
#include "link/LinkRig.h"
#include "link/Transfer.h"
#include "lists/FrmList.h"
#include "model/Fixtures.h"
#include "model/ProjectSetup.h"
#include "model/TestTexts.h"
#include "model/TextTables.h"
#include "projectfile/ProjectFile.h"
#include "support/ModalScript.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"

using testsupport::Child;
namespace it = model::itype;

namespace {

// ASSERT_GE in a void helper ends only this helper, not the test, and its message names the combo
// and the data that were not found.
void Pick(QDialog& d, const char* combo, int data) {
  auto* c = Child<QComboBox>(d, combo);
  const int i = c->findData(data);
  ASSERT_GE(i, 0) << combo << " " << data;
  c->setCurrentIndex(i);
}

// Selecting all and inserting replaces the box's text the way typing does.
void Type(QDialog& d, const char* box, const char* text) {
  auto* e = Child<QLineEdit>(d, box);
  e->setFocus();
  e->selectAll();
  e->insert(text);  // as typed: the box's edit handler runs
}

void Press(QDialog& d, const char* button) { Child<QPushButton>(d, button)->click(); }

struct Added {
  // The number of the New-menu item, which goes into the action name "mnuKeuze_<n>".
  int menu;  // the item of the list window's New menu
  int type;
  // An optional step run in the module editor after the type is picked, and empty for modules
  // added as they are.
  std::function<void(QDialog&)> set;
};

}  // namespace

TEST(InputModules, AddedFromTheListSavedReopenedAndSentToTheUnit) {
  testsupport::App();
  testsupport::ScriptedUi ui;
  ui::AppContext ctx;
  ctx.env = modeltest::MakeShippedEnv();
  ctx.env.ui = &ui;
  model::NewProject(ctx.env, 19200, 0);
  model::SetSystemModel(ctx.env, model::sysmodel::Vortane);
  auto& relays = modeltest::PutOutputModule(ctx.env.prj, 0, model::otype::Relay, 0, "Relays");
  modeltest::PutChannel(relays, 2, "Heater");
  editors::FormInteractie dispatcher(ctx);
  editors::RegisterEditors(dispatcher);

  // The key button is pressed first so that the function combos belong to that key. Load 256 + 3
  // packs kind 1 and item 3, as the unit's key check confirms.
  const auto switchOn = [](QDialog& d, const char* key) {
    Press(d, key);
    Pick(d, "CboFnc_0", 1);
    Pick(d, "CboLoad_0", 256 + 3);
  };
  const std::vector<int> panels = {38, 16, 6, 8, 5, 26, 32, 29, 25, 35, 13, 24, 33};
  std::vector<Added> added;
  for (int t : panels) added.push_back({3, t, {}});
  for (int t : {30, 9, 34, 10}) added.push_back({4, t, {}});
  for (int t : {12, 11}) added.push_back({5, t, {}});
  for (int t : {14, 22, 23, 27, 28, 40, 36, 37}) added.push_back({6, t, {}});
  added.push_back({7, it::AlarmPanel, {}});
  // Only a few types get settings. Every other module is added with the editor's defaults.
  for (Added& a : added) {
    if (a.type == it::Panel8) a.set = [&](QDialog& d) { switchOn(d, "Toets_1"); };
    if (a.type == it::Digital16Low)
      a.set = [&](QDialog& d) {
        switchOn(d, "Toets_4");
        Child<QCheckBox>(d, "ChkInvert")->setChecked(true);
      };
    if (a.type == it::AnalogInput)
      a.set = [](QDialog& d) {
        Press(d, "Toets_0");
        Pick(d, "CboSens", 1);
        Type(d, "TxtSensorName", "Living");
        Pick(d, "CmbRegel_0", 1);
      };
    if (a.type == it::IrAudio)
      a.set = [](QDialog& d) {
        Press(d, "Toets_2");
        Type(d, "TxtAudName", "Kitchen");
      };
    if (a.type == it::AlarmPanel && a.menu == 7)
      a.set = [&](QDialog& d) {
        Press(d, "Toets_0");
        auto* codes = Child<QComboBox>(d, "CboGalaxy");
        codes->setCurrentIndex(codes->findText("1001"));
        Type(d, "TxtSec", "Front door");
        Pick(d, "CboFnc_0", 1);
        Pick(d, "CboLoad_0", 256 + 3);
      };
    // The typed number ends up in the project's identification code, which the check further on
    // reads.
    if (a.type == it::Telephone) a.set = [](QDialog& d) { Type(d, "TxtFonva", "123"); };
  }

  lists::FrmList list(ctx, &dispatcher, nullptr);
  list.SetMode(lists::mode::Interfaces);
  list.CreateList(6);
  testsupport::ModalScript modal;
  // Each type is added once, so the type works as the key for the address the editor proposed.
  std::map<int, int> addressOf;  // type -> bus address
  for (const Added& a : added) {
    // The popup hook replaces the list window's menu, so each New click picks this module's menu
    // item without a real menu.
    list.popup = [&a](QMenu& m) {
      // As QMenu::exec: the chosen action has triggered before it is returned.
      QAction* chosen = m.findChild<QAction*>(QString("mnuKeuze_%1").arg(a.menu));
      chosen->trigger();
      return chosen;
    };
    modal.Then([&](QDialog& d) {
      Pick(d, "CboTypes", a.type);
      ASSERT_EQ(Child<QComboBox>(d, "CboTypes")->currentData().toInt(), a.type);
      if (a.set) a.set(d);
      // The address is read before OK, because OK closes the dialog.
      addressOf[a.type] = Child<QLineEdit>(d, "TxtAddress")->text().toInt();
      Press(d, "CmdOK");
    });
    Child<QPushButton>(list, "cmdListNew")->click();
    // The module must land at the address the editor showed, with the type that was picked.
    ASSERT_EQ(ctx.env.prj.Modules[size_t(addressOf[a.type])].Type, a.type);
  }
  ASSERT_TRUE(modal.AllShown());
  EXPECT_TRUE(ctx.Changed());
  ui.VerifyDone();
  const model::Project& made = ctx.env.prj;
  // Types 30 and 40 also fill the next address, with types 31 and 41.
  EXPECT_EQ(made.Modules[size_t(addressOf[30]) + 1].Type, 31);
  EXPECT_EQ(made.Modules[size_t(addressOf[40]) + 1].Type, 41);
  EXPECT_EQ(made.Sensors[0].Name.RightTrimmed(), "Living");
  EXPECT_EQ(made.AudioZones[0].Name.RightTrimmed(), "Kitchen");
  EXPECT_EQ(made.SecurityZones[1].RightTrimmed(), "Front door");
  // The typed "123" puts its third character, '3', at index 2.
  EXPECT_EQ(made.Options.IdCode[2], '3');

  // Saved and opened again.
  const testsupport::TempDir dir;
  // The file lives in a temporary directory, so the save and open start from nothing on disk.
  const std::string file = dir / "touchdef-modules.vuv";
  ASSERT_TRUE(projectfile::SaveProjectFile(ctx.env, file));
  model::Env reopened = modeltest::MakeShippedEnv();
  ASSERT_TRUE(projectfile::OpenProjectFile(reopened, file));
  // The module, sensor and audio-zone tables must come back from the file exactly as they were
  // made.
  EXPECT_TRUE(reopened.prj.Modules == made.Modules);
  EXPECT_TRUE(reopened.prj.Sensors == made.Sensors);
  EXPECT_TRUE(reopened.prj.AudioZones == made.AudioZones);

  // Sent to the unit, which holds the module, sensor and audio-zone tables.
  linktest::Rig rig;
  rig.env.prj = reopened.prj;
  // The text tables are filled before sending, and the simulated unit is set to the project's
  // system model.
  model::FillTextTables(rig.env);
  rig.unit->model = rig.env.prj.SystemType;
  comm::TransferChoice choice;
  choice.devices = false;
  comm::TransferJob send{*rig.link, *rig.blocks, choice, comm::ConnectParamsFrom(rig.env, 1), linktest::kLogin};
  ASSERT_EQ(comm::RunTransmit(send), comm::result::Ok);
  // The unit must have received each of these table numbers.
  for (int t : {0, 12, 16}) EXPECT_TRUE(rig.unit->tables.count(t)) << "table " << t;

  // What the unit holds gives the modules back.
  rig.unit->holds = rig.unit->tables;
  rig.env.prj.Modules = {};
  rig.env.prj.Sensors = {};
  rig.env.prj.AudioZones = {};
  comm::TransferChoice back;
  comm::TransferJob receive{*rig.link, *rig.blocks, back, comm::ConnectParamsFrom(rig.env, 1), linktest::kLogin};
  ASSERT_EQ(comm::RunReceive(receive), comm::result::Ok);
  const model::Project& unit = rig.env.prj;
  // Every module comes back at its recorded address with its type.
  for (const auto& [type, address] : addressOf) EXPECT_EQ(unit.Modules[size_t(address)].Type, type) << address;
  const model::KeyRecord& key = unit.Modules[size_t(addressOf[it::Panel8])].Key[1];
  EXPECT_EQ(key.ShortFnc.Fnc, 1);
  EXPECT_EQ(key.ShortFnc.Load, 3);
  const model::KeyRecord& input = unit.Modules[size_t(addressOf[it::Digital16Low])].Key[4];
  EXPECT_EQ(input.ShortFnc.Load, 3);
  EXPECT_TRUE(input.KeyFlags & model::keyflag::Invert);
  const model::KeyRecord& analog = unit.Modules[size_t(addressOf[it::AnalogInput])].Key[0];
  EXPECT_EQ(analog.ShortFnc.Fnc, 20);
  EXPECT_EQ(analog.ShortFnc.Load, 1);
  EXPECT_EQ(unit.Sensors[0].SensorSettings, made.Sensors[0].SensorSettings);
  EXPECT_EQ(unit.Sensors[0].SensorSettings[4], 1);  // heated by a standard relay
  const model::KeyRecord& audio = unit.Modules[size_t(addressOf[it::IrAudio])].Key[2];
  EXPECT_EQ(audio.ShortFnc.Fnc, 31);
  EXPECT_EQ(unit.AudioZones[0].ZoneSettings, made.AudioZones[0].ZoneSettings);
  const model::KeyRecord& alarm = unit.Modules[size_t(addressOf[it::AlarmPanel])].Key[0];
  // The alarm key's long press keeps function 61 with load 1, while its short press keeps the load
  // 3 chosen through 256 + 3.
  EXPECT_EQ(alarm.LongFnc.Fnc, 61);
  EXPECT_EQ(alarm.LongFnc.Load, 1);
  EXPECT_EQ(alarm.ShortFnc.Load, 3);
}
