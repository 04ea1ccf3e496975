// An installer's road with a touch screen: the screen's editor opened from its input-module
// editor, its items put in order, a TV preset set in the preset editor, the project saved and
// opened again, then sent: the simulated unit receives the screen's block in the new order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "LinkRig.h"
#include "ui/AppContext.h"
#include "support/TempDir.h"
#include "app/Editors.h"
#include "link/Transfer.h"
#include "model/ProjectSetup.h"
#include "model/TextTables.h"
#include "modules/PalvenOpener.h"
#include "projectfile/ProjectFile.h"
#include "support/ModalScript.h"
#include "support/TestApplication.h"
#include "support/UserInput.h"

namespace linktest {
namespace {

using testsupport::Child;

void Click(QDialog& d, const char* button) { Child<QAbstractButton>(d, button)->click(); }
void ClickRow(QDialog& d, const char* list, int row) {
  d.show();
  testsupport::ClickItem(*Child<QTreeWidget>(d, list), row);
}

TEST(ScreenSetupTransmit, TheUnitReceivesTheScreensItemsInTheOrderTheInstallerGave) {
  testsupport::App();
  testsupport::ScriptedUi ui;
  ui::AppContext ctx;
  model::Env& env = ctx.env;
  env.ui = &ui;
  model::NewProject(env, 19200, 0);
  model::FillTextTables(env);
  model::SetSystemModel(env, model::sysmodel::Nuvelo);
  // Relay outputs 27, 28 and 29: three lights in room 3; the screen at bus address 12.
  model::OutputModuleRecord& relays = env.prj.OutputModules[3];
  relays.Name = "Relays";
  relays.Type = model::otype::Relay;
  relays.Address = 3;
  const char* names[] = {"Ceiling", "Wall", "Lamp"};
  for (int c = 0; c < 3; ++c) {
    relays.Channel[size_t(c + 2)].Name = names[c];
    relays.Channel[size_t(c + 2)].Room = 3;
    relays.Channel[size_t(c + 2)].Icon = model::icon::Light;
  }
  env.prj.Modules[12].Name = "Hall screen";
  env.prj.Modules[12].Type = model::itype::Palven;
  editors::FormInteractie dispatcher(ctx);
  editors::RegisterEditors(dispatcher);
  testsupport::ModalScript script;

  // The input-module editor of the screen at address 12: its touch-screen button, then OK.
  script.Then([](QDialog& d) {
    ClickRow(d, "ListRoom", 2);
    Click(d, "CmdRoom");
    ClickRow(d, "ListItem", 2);
    Click(d, "CmdUp");
    Click(d, "CmdUp");
    Click(d, "CmdOK");
  });
  modules::PalvenSession session;
  modules::CmdPalvenClick(env, dispatcher, session, 12, 12);
  modules::EndPalvenSession(env, session, true, model::itype::Palven, 12);
  // Extra > Options > Screens: the first TV preset at 48.25 MHz.
  script.Then([](QDialog& d) {
    Child<QWidget>(d, "UpdFreq")->findChild<QToolButton*>("Up")->click();
    Click(d, "CmdOK");
  });
  dispatcher.EditFunctionDialog(model::fnc::TvPreset, 0);
  EXPECT_TRUE(script.AllShown());
  EXPECT_TRUE(ctx.Changed());

  testsupport::TempDir dir;
  const std::string path = dir / "house.vuv";
  ASSERT_TRUE(projectfile::SaveProjectFile(env, path));

  Rig rig;
  ASSERT_TRUE(projectfile::OpenProjectFile(rig.env, path));
  model::FillTextTables(rig.env);
  rig.unit->model = rig.env.prj.SystemType;
  EXPECT_EQ(rig.env.prj.TvPresets.FreqCode[0], 1394);
  comm::TransferChoice choice;
  choice.displays = comm::DisplayDevices(rig.env);
  ASSERT_EQ(choice.displays.size(), 1u);
  choice.displays[0].selected = true;
  comm::TransferJob job{*rig.link, *rig.blocks, choice, comm::ConnectParamsFrom(rig.env, 1), kLogin};
  ASSERT_EQ(comm::RunTransmit(job), comm::result::Ok);

  ASSERT_EQ(rig.unit->devices.count(12), 1u);
  const std::string& block = rig.unit->devices[12];
  // Room 3's lights as (code, output, flags): Lamp, Ceiling, Wall.
  EXPECT_NE(block.find(std::string("\x01\x1D\x00\x01\x1B\x00\x01\x1C\x00", 9)), std::string::npos);
  EXPECT_EQ(block.find(std::string("\x01\x1B\x00\x01\x1C\x00\x01\x1D\x00", 9)), std::string::npos);
  // The TV group holds the preset now in use: its header, the count (entries - 1), the entry.
  EXPECT_NE(block.find(std::string("\x55\xAA\xC9\x03\x00\x00\x00\x9B\x00\x00", 10)), std::string::npos);
}

}  // namespace
}  // namespace linktest
