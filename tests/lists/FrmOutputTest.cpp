// The output-module editor under the offscreen platform, driven by its controls' names.
#include "lists/FrmOutput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <map>
#include <vector>

#include "model/Codes.h"
#include "model/ProjectSetup.h"
#include "model/TextTables.h"
#include "platform/qt/Modal.h"
#include "support/TestApplication.h"
#include "support/ScriptedUi.h"
#include "support/Shots.h"

using namespace lists;

namespace {


template <class T>
T& Child(QObject& parent, const char* name) {
  T* c = parent.findChild<T*>(name);
  if (!c) throw std::runtime_error(std::string("no control ") + name);
  return *c;
}

// A new project with one output module in `slot`.
struct Editor : ::testing::Test {
  testsupport::ScriptedUi ui;
  platform::FixedLocale dot{'.'};
  model::Env env;
  OutputEditorState state;

  model::OutputModuleRecord& Module(int slot, const char* name, uint8_t type, uint8_t address) {
    testsupport::App();
    env.ui = &ui;
    env.locale = &dot;
    model::NewProject(env, 19200, 0);
    model::FillTextTables(env);
    model::OutputModuleRecord& m = env.prj.OutputModules[size_t(slot)];
    m.Name = name;
    m.Type = type;
    m.Address = address;
    return m;
  }
};

TEST_F(Editor, EditsChannelsAndBlocksOkAfterACorrection) {
  model::OutputModuleRecord& m = Module(5, "Hall", model::otype::Relay, 3);
  m.Channel[0].Name = "Lamp";
  m.Channel[0].Room = 2;
  m.Channel[0].Icon = model::icon::Light;

  int changed = 0;
  OutputEditorServices services;
  services.markChanged = [&] { ++changed; };

  platform::SetModalHandler([&](QDialog& dlg) {
    dlg.activateWindow();
    QApplication::setActiveWindow(&dlg);
    EXPECT_EQ(dlg.windowTitle(), "Define Output");
    EXPECT_EQ(Child<QComboBox>(dlg, "CmbType").currentData().toInt(), 111);
    EXPECT_EQ(Child<QLineEdit>(dlg, "TxtName").text(), "Hall");
    EXPECT_EQ(Child<QLabel>(dlg, "LblNbr_0").text(), "25");
    EXPECT_EQ(Child<QComboBox>(dlg, "CmbRoom_0").currentData().toInt() & 255, 2);
    EXPECT_EQ(Child<QComboBox>(dlg, "CmbIcon_0").currentData().toInt(), model::icon::Light);
    // The relay picture sits at top 73; its buttons 180 below that, 37 apart.
    EXPECT_EQ(Child<QPushButton>(dlg, "toets_1").geometry(), QRect(55, 253, 25, 25));
    EXPECT_EQ(Child<QPushButton>(dlg, "toets_7").text(), "8");
    EXPECT_FALSE(Child<QLineEdit>(dlg, "TxtPulse").isVisible());

    Child<QPushButton>(dlg, "toets_2").click();
    auto& power = Child<QLineEdit>(dlg, "TxtPower");
    auto& ok = Child<QPushButton>(dlg, "CmdOK");
    power.setFocus();
    power.setText("40000");
    ok.setFocus();  // the click on OK takes the focus first
    EXPECT_EQ(power.text(), "32767");
    ok.click();
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(power.selectedText(), "32767");
    EXPECT_EQ(env.prj.OutputModules[5].Channel[2].Power, 0);

    auto& name1 = Child<QLineEdit>(dlg, "TxtNameOut_1");
    name1.setFocus();
    name1.setText("Spot");
    testsupport::SaveShot(dlg, "FrmOutput.png");
    ok.setFocus();
    ok.click();
    return dlg.result();
  });
  EXPECT_TRUE(ShowOutputModuleEditor(env, state, services, 5, 5, 5));
  platform::SetModalHandler(nullptr);

  const model::OutputModuleRecord& saved = env.prj.OutputModules[5];
  EXPECT_EQ(saved.Channel[2].Power, 32767);
  EXPECT_EQ(saved.Channel[1].Name.Trimmed(), "Spot");
  EXPECT_EQ(saved.Channel[0].Room, 2);
  EXPECT_EQ(saved.Channel[0].Icon, model::icon::Light);
  EXPECT_EQ(changed, 1);
  // An output that no module holds opens nothing.
  EXPECT_FALSE(ShowOutputModuleEditor(env, state, services, 2, 1, 90));
}

// The selection frame always frames the selected channel's button: after a change to a type with
// fewer channels, a channel beyond them is no longer the selected one.
TEST_F(Editor, TheSelectionFrameStaysOnAShownButtonAcrossTypeChanges) {
  Module(6, "Lights", model::otype::CoraviaRelay, 3);  // not the unit's own outputs (0 to 2)
  for (int channel : {0, 3, 4, 7}) {
    platform::SetModalHandler([&](QDialog& dlg) {
      dlg.show();
      Child<QPushButton>(dlg, ("toets_" + std::to_string(channel)).c_str()).click();
      auto& type = Child<QComboBox>(dlg, "CmbType");
      type.setCurrentIndex(type.findData(int(model::otype::CoraviaMotor)));
      EXPECT_EQ(type.currentData().toInt(), int(model::otype::CoraviaMotor)) << channel;
      const auto& frame = Child<QWidget>(dlg, "PnlToetsfocus");
      const int selected = channel < 4 ? channel : 0;
      const auto& button = Child<QPushButton>(dlg, ("toets_" + std::to_string(selected)).c_str());
      EXPECT_TRUE(button.isVisible()) << channel;
      EXPECT_TRUE(frame.isVisible()) << channel;
      EXPECT_EQ(frame.geometry(), button.geometry().adjusted(-1, -1, 1, 1)) << channel;
      Child<QPushButton>(dlg, "CmdCancel").click();
      return dlg.result();
    });
    ShowOutputModuleEditor(env, state, {}, 5, 5, 6);
  }
  platform::SetModalHandler(nullptr);
}

TEST_F(Editor, TypeChangeShowsTheRowsAndPulseOfTheNewType) {
  Module(6, "Blinds", model::otype::CoraviaMotor, 0);

  platform::SetModalHandler([&](QDialog& dlg) {
    // A motor module shows four rows: none of the hidden rows' lists shows below them.
    for (int i = 4; i < 8; ++i) {
      const std::string n = std::to_string(i);
      EXPECT_FALSE(Child<QComboBox>(dlg, ("CmbRoom_" + n).c_str()).isVisible()) << i;
      EXPECT_FALSE(Child<QComboBox>(dlg, ("CmbIcon_" + n).c_str()).isVisible()) << i;
    }
    testsupport::SaveShot(dlg, "FrmOutput-motor.png");
    EXPECT_EQ(Child<QGroupBox>(dlg, "fraName").title(), "Name");
    EXPECT_FALSE(Child<QLineEdit>(dlg, "TxtNameOut_4").isVisible());
    EXPECT_FALSE(Child<QPushButton>(dlg, "toets_4").isVisible());
    EXPECT_TRUE(Child<QLineEdit>(dlg, "TxtPulse").isVisible());
    EXPECT_EQ(Child<QLabel>(dlg, "LblNbr_3").text(), "4");
    auto& type = Child<QComboBox>(dlg, "CmbType");
    type.setCurrentIndex(type.findData(int(model::otype::CoraviaRelay)));  // no names: nothing asked
    EXPECT_TRUE(Child<QLineEdit>(dlg, "TxtNameOut_7").isVisible());
    EXPECT_FALSE(Child<QLineEdit>(dlg, "TxtPulse").isVisible());
    EXPECT_EQ(Child<QLabel>(dlg, "LblNbr_7").text(), "8");
    EXPECT_EQ(Child<QComboBox>(dlg, "CmbIcon_0").count(), 6);
    Child<QPushButton>(dlg, "CmdCancel").click();
    return dlg.result();
  });
  EXPECT_FALSE(ShowOutputModuleEditor(env, state, {}, 5, 5, 6));
  platform::SetModalHandler(nullptr);
  EXPECT_EQ(env.prj.OutputModules[6].Type, model::otype::CoraviaMotor);  // Cancel stores nothing
}

// A relay module beyond the model's relay addresses (a VORTANE project of many relay modules)
// opens showing its stored type and its picture, its eight channel buttons side by side as a
// module below that limit shows them.
TEST_F(Editor, ARelayModuleBeyondTheModelsRelayAddressesShowsItsTypeAndItsButtons) {
  Module(20, "Relays 21", model::otype::Relay, 20);
  model::SetSystemModel(env, model::sysmodel::Vortane);
  env.prj.OutputModules[3] = env.prj.OutputModules[20];
  env.prj.OutputModules[3].Address = 3;
  ASSERT_GE(20 * 8, env.prj.Limits.RelayAddrLimit);
  std::map<int, std::vector<QRect>> buttons;
  for (const int slot : {3, 20}) {
    platform::SetModalHandler([&](QDialog& dlg) {
      const auto& type = Child<QComboBox>(dlg, "CmbType");
      EXPECT_EQ(type.currentData().toInt(), int(model::otype::Relay)) << slot;
      EXPECT_TRUE(type.currentText().endsWith(QString::fromStdString(env.tt.IfcName[model::otype::Relay]))) << slot;
      EXPECT_TRUE(Child<QLabel>(dlg, "ImgType").isVisible()) << slot;
      for (int i = 0; i < 8; ++i) {
        const auto& key = Child<QPushButton>(dlg, ("toets_" + std::to_string(i)).c_str());
        EXPECT_TRUE(key.isVisible()) << slot << " " << i;
        buttons[slot].push_back(key.geometry());
      }
      if (slot == 20) testsupport::SaveShot(dlg, "FrmOutput-beyond.png");
      Child<QPushButton>(dlg, "CmdCancel").click();
      return dlg.result();
    });
    ShowOutputModuleEditor(env, state, {}, 5, 5, slot);
  }
  platform::SetModalHandler(nullptr);
  EXPECT_EQ(buttons[20], buttons[3]);
  for (size_t i = 1; i < buttons[20].size(); ++i) {
    EXPECT_EQ(buttons[20][i].top(), buttons[20][0].top()) << i;
    EXPECT_GT(buttons[20][i].left(), buttons[20][i - 1].right()) << i;
  }
}

// The system names the unit's own outputs at every open: their name box takes no typing that
// would vanish then, while their outputs are named as any others.
TEST_F(Editor, TheUnitsOwnOutputsShowTheirNameFixed) {
  Module(5, "Hall", model::otype::Relay, 3);
  model::SetSystemModel(env, model::sysmodel::Nuvelo);
  for (const int slot : {0, 2, 5}) {
    platform::SetModalHandler([&](QDialog& dlg) {
      EXPECT_EQ(Child<QLineEdit>(dlg, "TxtName").isEnabled(), slot == 5) << slot;
      EXPECT_TRUE(Child<QLineEdit>(dlg, "TxtNameOut_1").isEnabled()) << slot;
      Child<QPushButton>(dlg, "CmdCancel").click();
      return dlg.result();
    });
    ShowOutputModuleEditor(env, state, {}, 5, 5, slot);
  }
  platform::SetModalHandler(nullptr);
}

}  // namespace
