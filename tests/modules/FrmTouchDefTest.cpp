// The input-module editor window, headless: opened as the list window and the dispatcher open
// it, driven by its controls' names.
#include "modules/FrmTouchDef.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <cstdlib>

#include "ui/Twips.h"
#include "app/Editors.h"
#include "lists/FrmList.h"
#include "model/Fixtures.h"
#include "model/ProjectSetup.h"
#include "model/TestTexts.h"
#include "modules/ModuleTypes.h"
#include "platform/qt/Modal.h"
#include "support/ModalScript.h"
#include "support/ScriptedUi.h"
#include "support/TestApplication.h"
#include "support/UserInput.h"
#include "support/Shots.h"

using testsupport::Child;
namespace it = model::itype;

namespace {

// Sets up a new project of the Vortane system model with a scripted UI and registered editors;
// each test then places modules by address and drives the modal editor from queued steps.
struct Window : ::testing::Test {
  Window() {
    testsupport::App();
    ctx.env = modeltest::MakeShippedEnv();
    ctx.env.ui = &ui;
    model::NewProject(ctx.env, 19200, 0);
    model::SetSystemModel(ctx.env, model::sysmodel::Vortane);
    editors::RegisterEditors(dispatcher);
  }
  // Clears the touch-screen hooks so that a hook installed by a test, which captures that test's
  // locals, is not called after the test ends.
  ~Window() override { modules::SetTouchScreenHooks({}); }

  // Names and types the module at an address and returns it, so a test can go on to set its keys.
  model::ModuleRecord& Module(int address, int type, const char* name = "Module") {
    model::ModuleRecord& m = ctx.env.prj.Modules[size_t(address)];
    m.Name = name;
    m.Type = int16_t(type);
    return m;
  }

  ui::AppContext ctx;
  testsupport::ScriptedUi ui;
  editors::FormInteractie dispatcher{ctx};
  testsupport::ModalScript modal;
};

}  // namespace

TEST_F(Window, EachTypeShowsItsKeysWhereTheLayoutPutsThem) {
  // Every type from 1 to 42 except 3 and 7 is opened in turn, each with its own queued step.
  for (int type = 1; type <= 42; ++type) {
    if (type == 3 || type == 7) continue;
    Module(30, type);
    modal.Then([&, type](QDialog& d) {
      // The expected layout comes from LayoutInterfaceKeys run on a fresh record of the type; each
      // shown key's geometry must equal it converted by ui::Px.
      model::ModuleRecord m;
      m.Type = int16_t(type);
      const modules::KeyButtons keys = modules::LayoutInterfaceKeys(modules::KeyButtons{}, m,
                                                                    modules::ModulePicturePlace(type));
      auto* pic = Child<QWidget>(d, "PicFoto");
      for (int k = 0; k < modules::kKeyButtons; ++k) {
        const modules::KeyButton& b = keys.Toets[size_t(k)];
        auto* key = Child<QPushButton>(d, QString("Toets_%1").arg(k));
        ASSERT_TRUE(key);
        // Visibility is judged relative to the picture box, so the check holds whether or not the
        // dialog is on screen.
        EXPECT_EQ(key->isVisibleTo(pic), b.Visible) << "type " << type << " key " << k;
        if (!b.Visible) continue;
        EXPECT_EQ(key->geometry(), QRect(ui::Px(b.Left), ui::Px(b.Top), ui::Px(b.Width), ui::Px(b.Height)))
            << "type " << type << " key " << k;
        EXPECT_EQ(key->text().toStdString(), b.Caption);
        // Every key stays inside the picture box.
        EXPECT_TRUE(pic->rect().contains(key->geometry())) << "type " << type << " key " << k;
      }
      auto* picture = Child<QLabel>(d, "picTouchP");
      EXPECT_TRUE(picture->isVisibleTo(pic)) << type;
      testsupport::SaveShot(*pic, "touchdef-type" + std::to_string(type) + ".png");
      d.reject();
    });
    // The first number is the newFnc value the editor opens with; other tests pass 20, 21 or 33 to
    // open on sensor, light or audio tabs.
    modules::ShowInputModuleEditor(ctx, &dispatcher, 100, 30);
  }
  EXPECT_TRUE(modal.AllShown());
}

TEST_F(Window, AKeyClickShowsItsTabAndOkStoresAndEnablesSave) {
  Module(20, it::Panel8, "Hall");
  modal.Then([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Define Interface function");
    auto* tabs = Child<QTabWidget>(d, "TabProp");
    // The first tab is titled after the key being edited; clicking key 4 retitles it as button
    // number 5.
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(tabs->isTabVisible(0));
    EXPECT_FALSE(tabs->isTabVisible(1));
    EXPECT_EQ(tabs->tabText(0), "Button number 1");
    Child<QPushButton>(d, "Toets_4")->click();
    EXPECT_EQ(tabs->tabText(0), "Button number 5");
    auto* top = Child<QLineEdit>(d, "TxtFuncEngrTOP");
    top->setFocus();
    // insert adds text at the cursor, as typing does.
    top->insert("UP");
    Child<QCheckBox>(d, "ChkFuncBut")->setChecked(false);
    Child<QPushButton>(d, "CmdOK")->click();
  });
  // OK makes the call return true and marks the project changed; the stored engraving is compared
  // after RightTrimmed.
  EXPECT_TRUE(modules::ShowInputModuleEditor(ctx, &dispatcher, 100, 20));
  EXPECT_TRUE(ctx.Changed());
  EXPECT_EQ(ctx.env.prj.Modules[20].Key[4].EngraveTop.RightTrimmed(), "UP");
}

TEST_F(Window, ATypeChangeAsksAndCancelDropsTheWorkingCopy) {
  // The third member of the function, the load, is 3; it is checked below as unchanged.
  Module(20, it::Panel8, "Hall").Key[0].ShortFnc = {1, 0, 3, 255, 0};
  std::vector<std::tuple<bool, int, int>> ended;
  // The second hook receives each end of the editor: whether it was OK, the stored type and the
  // address.
  modules::SetTouchScreenHooks({nullptr, [&](bool ok, int type, int address) {
                                  ended.push_back({ok, type, address});
                                }});
  // Changing the type asks before dropping key data; Yes lets the change go ahead in the working
  // copy.
  ui.Expect("Data will be lost!", platform::Answer::Yes);
  modal.Then([&](QDialog& d) {
    auto* types = Child<QComboBox>(d, "CboTypes");
    types->setCurrentIndex(types->findData(it::AlarmPanel));
    EXPECT_EQ(types->currentData().toInt(), it::AlarmPanel);
    EXPECT_TRUE(Child<QGroupBox>(d, "FrmSec")->isVisibleTo(&d));
    Child<QPushButton>(d, "CmdCancel")->click();
  });
  // Cancel returns false and leaves type, keys and the changed state as stored, and the end hook
  // reports the stored type Panel8 rather than AlarmPanel.
  EXPECT_FALSE(modules::ShowInputModuleEditor(ctx, &dispatcher, 100, 20));
  ui.VerifyDone();
  EXPECT_EQ(ctx.env.prj.Modules[20].Type, it::Panel8);
  EXPECT_EQ(ctx.env.prj.Modules[20].Key[0].ShortFnc.Load, 3);
  EXPECT_FALSE(ctx.Changed());
  EXPECT_EQ(ended, (std::vector<std::tuple<bool, int, int>>{{false, it::Panel8, 20}}));

  // The close box is Cancel too.
  modal.Then([&](QDialog& d) { d.close(); });
  // Opened through the dispatcher this time, which keeps the editor's result in EditResult.
  dispatcher.OpenEditorForm(model::fnc::InputModule, 20, editors::action::Edit);
  EXPECT_FALSE(dispatcher.EditResult);
  EXPECT_EQ(ended.size(), 2u);
}

TEST_F(Window, EnterOnOkChecksTheAddressFieldFirst) {
  Module(20, it::Panel8, "Hall");
  Module(30, it::Panel8, "Porch");
  modal.Then([&](QDialog& d) {
    d.activateWindow();
    QApplication::setActiveWindow(&d);
    auto* address = Child<QLineEdit>(d, "TxtAddress");
    address->setFocus();
    // Address 30 belongs to Porch, so OK refuses it: the field returns to 20, the dialog stays
    // open and the UI beeps once; the second click then accepts.
    address->setText("30");
    auto* ok = Child<QPushButton>(d, "CmdOK");
    ok->click();  // as Enter does: the focus stays in the field
    EXPECT_EQ(address->text(), "20");
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(ui.beeps, 1);
    ok->click();
  });
  EXPECT_TRUE(modules::ShowInputModuleEditor(ctx, &dispatcher, 100, 20));
  EXPECT_EQ(ctx.env.prj.Modules[20].Name.RightTrimmed(), "Hall");
}

TEST_F(Window, PicturesOfATouchPanelASensorModuleAndAnAudioModule) {
  // A relay channel, a sensor module with two sensors and an audio zone give each picture real
  // names to show.
  auto& relays = modeltest::PutOutputModule(ctx.env.prj, 0, model::otype::Relay, 0, "Relays");
  modeltest::PutChannel(relays, 2, "Heater");
  Module(20, it::Panel8, "Living room").Key[1].ShortFnc = {1, 0, 3, 255, 0};
  model::ModuleRecord& climate = Module(21, it::AnalogInput, "Climate");
  climate.Key[0].ShortFnc = {20, 0, 1, 0, 0};
  climate.Key[1].ShortFnc = {20, 0, 2, 0, 0};
  ctx.env.prj.Sensors[0].Name = "Living";
  ctx.env.prj.Sensors[0].SensorSettings = {161, 120, 108, 5, 1, 0, 3, 0, 0, 0, 0, 0};
  ctx.env.prj.Sensors[1].Name = "Garden";
  ctx.env.prj.Sensors[1].SensorSettings = {4, 80, 120, 0, 1, 0, 3, 0, 0, 0, 0, 0};
  Module(22, it::IrAudio, "Audio").Key[2].ShortFnc = {31, 0, 1, 0, 0};
  ctx.env.prj.AudioZones[0].Name = "Kitchen";
  // Queues a step that runs the check and saves a picture. It then checks that no visible caption
  // or text overflows its control, allowing margins of 4, 6 and 16 pixels for buttons, line edits
  // and group titles, and finally closes with reject.
  const auto look = [&](int address, int newFnc, const char* file, std::function<void(QDialog&)> check) {
    modal.Then([&, file, check](QDialog& d) {
      check(d);
      testsupport::SaveShot(d, file);
      // No caption is cut off by its control.
      for (QLabel* l : d.findChildren<QLabel*>()) {
        if (l->isVisibleTo(&d) && !l->text().isEmpty()) {
          EXPECT_GE(l->width(), l->sizeHint().width()) << file << " " << l->objectName().toStdString();
        }
      }
      for (QCheckBox* b : d.findChildren<QCheckBox*>()) {
        if (b->isVisibleTo(&d)) {
          EXPECT_GE(b->width(), b->sizeHint().width()) << file << " " << b->objectName().toStdString();
        }
      }
      for (QPushButton* b : d.findChildren<QPushButton*>()) {
        if (b->isVisibleTo(&d)) {
          EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), b->width() - 4)
              << file << " " << b->objectName().toStdString();
        }
      }
      for (QLineEdit* e : d.findChildren<QLineEdit*>()) {
        if (e->isVisibleTo(&d)) {
          EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text()), e->width() - 6)
              << file << " " << e->objectName().toStdString();
        }
      }
      for (QGroupBox* g : d.findChildren<QGroupBox*>()) {
        if (g->isVisibleTo(&d)) {
          EXPECT_LE(g->fontMetrics().horizontalAdvance(g->title()), g->width() - 16)
              << file << " " << g->objectName().toStdString();
        }
      }
      d.reject();
    });
    // newFnc chooses where the editor opens, as the checks show: 20 the sensor tab, 21 the light
    // preset, 33 the audio tab.
    modules::ShowInputModuleEditor(ctx, &dispatcher, newFnc, address);
  };
  look(20, 111, "touchdef-panel.png", [](QDialog& d) {
    EXPECT_EQ(Child<QComboBox>(d, "CboLoad_0")->currentText().toStdString().find("Heater") != std::string::npos, true);
  });
  look(21, 20, "touchdef-sensor.png", [](QDialog& d) {
    EXPECT_EQ(Child<QTabWidget>(d, "TabProp")->currentIndex(), 1);
    EXPECT_EQ(Child<QLineEdit>(d, "TxtSensorName")->text(), "Living");
  });
  look(21, 21, "touchdef-light.png", [](QDialog& d) {
    EXPECT_EQ(Child<QTabWidget>(d, "TabPreset")->currentIndex(), 2);
    EXPECT_EQ(Child<QComboBox>(d, "CboSensFnc")->currentData().toInt(), 1);
  });
  look(22, 33, "touchdef-audio.png", [](QDialog& d) {
    EXPECT_EQ(Child<QTabWidget>(d, "TabProp")->currentIndex(), 2);
    EXPECT_EQ(Child<QLineEdit>(d, "TxtAudName")->text(), "Kitchen");
  });
}

TEST_F(Window, EditInTheListOpensTheKeyOfTheRow) {
  Module(20, it::DigitalInput, "Doors");
  // A list window in interfaces mode lists the module with one row per key below a header row.
  lists::FrmList list(ctx, &dispatcher, nullptr);
  list.SetMode(lists::mode::Interfaces);
  list.CreateList(8);  // the inputs: a row per key
  auto* grid = Child<QTableWidget>(list, "lstListSelect");
  ASSERT_EQ(grid->rowCount(), 1 + 8);
  // Row 1 + 5 is the sixth key, so the editor opens on digital input number 6.
  grid->setCurrentCell(1 + 5, 0);
  modal.Then([&](QDialog& d) {
    EXPECT_EQ(Child<QTabWidget>(d, "TabProp")->tabText(0), "Digital input number 6");
    Child<QPushButton>(d, "CmdOK")->click();
  });
  Child<QPushButton>(list, "cmdListEdit")->click();
  EXPECT_TRUE(modal.AllShown());
  EXPECT_TRUE(ctx.Changed());
}

TEST_F(Window, AStoredNameLongerThanTheBoxTakesIsShownWholeAndKept) {
  Module(21, it::AnalogInput, "Climate").Key[0].ShortFnc = {20, 0, 1, 0, 0};
  const std::string longName = "Living room by the garden door";  // 30 characters, the box types 16
  ctx.env.prj.Sensors[0].Name = longName;
  ctx.env.prj.Sensors[0].SensorSettings[0] = 2;
  modal.Then([&](QDialog& d) {
    auto* name = Child<QLineEdit>(d, "TxtSensorName");
    EXPECT_EQ(name->text().toStdString(), longName);
    // Going to another key and back reloads the box from the sensor, and must not cut the name
    // down to the box's typing limit.
    Child<QPushButton>(d, "Toets_1")->click();
    Child<QPushButton>(d, "Toets_0")->click();
    EXPECT_EQ(name->text().toStdString(), longName);
    Child<QPushButton>(d, "CmdOK")->click();
  });
  EXPECT_TRUE(modules::ShowInputModuleEditor(ctx, &dispatcher, 20, 21));
  EXPECT_EQ(ctx.env.prj.Sensors[0].Name.RightTrimmed(), longName);
}

// The ID code box takes the digits 1 to 9 however they come in, with a beep for what it refuses,
// so OK stores what it shows.
TEST_F(Window, TheIdCodeBoxShowsWhatOkStoresTypedOrPasted) {
  Module(20, it::Telephone, "Phone");
  modal.Then([&](QDialog& d) {
    auto* code = Child<QLineEdit>(d, "TxtFonva");
    ASSERT_TRUE(code->isVisibleTo(&d));
    code->setFocus();
    // Beeps are counted from here; each input that carries refused characters adds exactly one,
    // however many it refuses.
    const int beeps = ui.beeps;
    testsupport::TypeKeys(*code, "10");
    EXPECT_EQ(code->text(), "1");
    EXPECT_EQ(ui.beeps, beeps + 1);
    code->clear();
    testsupport::PasteKeys(*code, "102030");
    EXPECT_EQ(code->text(), "123");
    EXPECT_EQ(ui.beeps, beeps + 2);
    // Pasting over a selection replaces it, so only the pasted digits remain.
    code->selectAll();
    QGuiApplication::clipboard()->setText("4 05");
    code->paste();  // the box's menu
    EXPECT_EQ(code->text(), "45");
    EXPECT_EQ(ui.beeps, beeps + 3);
    // Text committed by an input method passes the same filter as typed and pasted text.
    QInputMethodEvent composed;
    composed.setCommitString("7x");
    QApplication::sendEvent(code, &composed);
    EXPECT_EQ(code->text(), "457");
    EXPECT_EQ(ui.beeps, beeps + 4);
    Child<QPushButton>(d, "CmdOK")->click();
  });
  EXPECT_TRUE(modules::ShowInputModuleEditor(ctx, &dispatcher, 100, 20));
  // IdCode holds the ASCII codes of 4, 5 and 7 in typed order, and IdCodeDigits holds their values
  // last first.
  EXPECT_EQ(ctx.env.prj.Options.IdCode, (std::array<uint8_t, 7>{52, 53, 55, 0, 0, 0, 0}));
  EXPECT_EQ(ctx.env.prj.Options.IdCodeDigits, (std::array<uint8_t, 7>{7, 5, 4, 0, 0, 0, 0}));
}

// A temperature sensor shows its heating tab, or its cooling tab when that was shown: never a
// tab that Qt picked when the one shown before was hidden.
TEST_F(Window, ATemperatureSensorOpensOnTheHeatingTabUnlessCoolingWasShown) {
  model::ModuleRecord& m = Module(21, it::AnalogInput, "Climate");
  m.Key[1].ShortFnc = {20, 0, 1, 0, 0};
  m.Key[2].ShortFnc = {20, 0, 2, 0, 0};
  ctx.env.prj.Sensors[0].Name = "Porch";
  // Key 1 reads sensor 0, a light sensor; key 2 reads sensor 1, whose first setting 161 is how
  // type 1 is stored.
  ctx.env.prj.Sensors[0].SensorSettings[0] = 4;  // light
  ctx.env.prj.Sensors[1].Name = "Hall";
  ctx.env.prj.Sensors[1].SensorSettings = {161, 120, 108, 5};
  modal.Then([&](QDialog& d) {
    auto* preset = Child<QTabWidget>(d, "TabPreset");
    EXPECT_EQ(preset->currentIndex(), 3);  // the first key has no sensor
    auto* types = Child<QComboBox>(d, "CboSens");
    // Giving key 0 type 1 opens its heating tab.
    types->setCurrentIndex(types->findData(1));
    EXPECT_EQ(preset->currentIndex(), 0);
    Child<QPushButton>(d, "Toets_1")->click();
    EXPECT_EQ(preset->currentIndex(), 2);
    Child<QPushButton>(d, "Toets_2")->click();
    EXPECT_EQ(preset->currentIndex(), 0);
    // Once the cooling tab has been shown by hand, returning to key 0 keeps it.
    preset->setCurrentIndex(1);
    Child<QPushButton>(d, "Toets_0")->click();
    EXPECT_EQ(preset->currentIndex(), 1);
    d.reject();
  });
  modules::ShowInputModuleEditor(ctx, &dispatcher, 20, 21);
  EXPECT_TRUE(modal.AllShown());
}

// The touch-screen button opens the touch-screen editor on a record made for the module; a
// cancelled input-module editor takes that record away again.
TEST_F(Window, TheScreenButtonOpensTheTouchScreenEditorOnARecordOfTheModule) {
  // Each round queues two steps: the input-module editor's, which presses the screen button and
  // then OK or Cancel, and the touch-screen editor's, which runs inside that button's click.
  Module(12, it::Palven, "Screen");
  for (const bool keep : {false, true}) {
    modal.Then([&](QDialog& d) {
      auto* button = Child<QPushButton>(d, "CmdPalven");
      ASSERT_TRUE(button->isVisibleTo(&d));
      button->click();
      Child<QPushButton>(d, keep ? "CmdOK" : "CmdCancel")->click();
    });
    modal.Then([&](QDialog& d) {
      EXPECT_EQ(d.objectName(), "FrmPalven");
      EXPECT_EQ(ctx.env.prj.PalvenMap[12], 1);
      Child<QPushButton>(d, "CmdOK")->click();
    });
    modules::ShowInputModuleEditor(ctx, &dispatcher, 100, 12);
    // Cancelling the input-module editor removes the record that the button made; OK keeps it.
    EXPECT_EQ(ctx.env.prj.PalvenMap[12], keep ? 1 : 0) << keep;
    EXPECT_EQ(ctx.env.prj.PalvenCount, keep ? 1 : 0) << keep;
  }
  EXPECT_TRUE(modal.AllShown());
}

// Leaving the sensor name redraws the tab: the box the user clicked keeps the focus and takes
// what is typed next.
TEST_F(Window, AClickFromTheSensorNameIntoAPresetKeepsTheFocusThere) {
  modeltest::PutChannel(modeltest::PutOutputModule(ctx.env.prj, 0, model::otype::Relay, 0, "Relays"), 2, "Heater");
  Module(21, it::AnalogInput, "Climate").Key[0].ShortFnc = {20, 0, 1, 0, 0};
  // Sensor types 2, 4 and 1 each lay out the tab differently; type 1 is stored as 161.
  for (const uint8_t type : {2, 4, 1}) {
    ctx.env.prj.Sensors[0].Name = "Hall";
    ctx.env.prj.Sensors[0].SensorSettings = {uint8_t(type == 1 ? 161 : type), 120, 108, 5, 1, 0, 3, 0, 0, 0, 0, 0};
    modal.Then([&](QDialog& d) {
      d.activateWindow();
      QApplication::setActiveWindow(&d);
      auto* name = Child<QLineEdit>(d, "TxtSensorName");
      name->setFocus(Qt::MouseFocusReason);
      ASSERT_EQ(QApplication::focusWidget(), name);
      auto* preset = Child<QLineEdit>(d, "TxtPreset_0");
      ASSERT_TRUE(preset->isVisibleTo(&d));
      // Focus leaving the name causes the redraw, and the preset box must still hold the focus
      // afterwards.
      preset->setFocus(Qt::MouseFocusReason);
      EXPECT_EQ(QApplication::focusWidget(), preset) << int(type);
      d.reject();
    });
    modules::ShowInputModuleEditor(ctx, &dispatcher, 20, 21);
  }
  EXPECT_TRUE(modal.AllShown());
}

// The sensor tab keeps one layout whatever the input carries: a second click at the same place
// hits the same control.
TEST_F(Window, TheSensorTabKeepsItsLayoutForEverySensorState) {
  Module(21, it::AnalogInput, "Climate");
  modal.Then([&](QDialog& d) {
    d.show();
    auto* types = Child<QComboBox>(d, "CboSens");
    // Position in dialog coordinates plus size, as text, so that a mismatch prints readably.
    const auto where = [&](const char* name) {
      auto* w = Child<QWidget>(d, name);
      const QRect r(w->mapTo(&d, QPoint(0, 0)), w->size());
      return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    // Pending layout is processed before measuring, and again after each type change.
    QCoreApplication::processEvents();
    const QSize size = d.size();
    const std::string list = where("CboSens"), name = where("TxtSensorName");
    testsupport::SaveShot(d, "touchdef-nosensor.png");
    // The types return to 0 and 1 twice, so a layout left behind by an earlier state would show.
    for (const int type : {2, 1, 4, 0, 1, 0}) {
      types->setCurrentIndex(types->findData(type));
      QCoreApplication::processEvents();
      testsupport::SaveShot(d, "touchdef-sensor" + std::to_string(type) + ".png");
      EXPECT_TRUE(d.size() == size) << type;
      EXPECT_EQ(where("CboSens"), list) << type;
      EXPECT_EQ(where("TxtSensorName"), name) << type;
    }
    d.reject();
  });
  modules::ShowInputModuleEditor(ctx, &dispatcher, 20, 21);
  EXPECT_TRUE(modal.AllShown());
}

// Ctrl+Tab and Ctrl+Shift+Tab go round the tabs the module shows: a tab its type hides cannot
// be reached from the keyboard.
TEST_F(Window, CtrlTabReachesOnlyTheTabsTheTypeShows) {
  modeltest::PutChannel(modeltest::PutOutputModule(ctx.env.prj, 0, model::otype::Relay, 0, "Relays"), 2, "Heater");
  Module(21, it::AnalogInput, "Climate").Key[0].ShortFnc = {20, 0, 1, 0, 0};
  ctx.env.prj.Sensors[0].Name = "Hall";
  ctx.env.prj.Sensors[0].SensorSettings = {161, 120, 108, 5, 1, 0, 3, 0, 0, 0, 0, 0};
  Module(20, it::Panel8, "Hall");
  // Sends Ctrl+Tab, or Ctrl+Shift+Tab as Backtab with both modifiers, straight to the given
  // widget.
  const auto press = [](QWidget* from, bool back) {
    QKeyEvent key(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                  back ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    QApplication::sendEvent(from, &key);
  };
  const auto tabs = [](QDialog& d, const char* name) { return Child<QTabWidget>(d, name); };
  modal.Then([&](QDialog& d) {
    // For this analog input both directions leave TabProp on tab 1, since its other tabs are
    // hidden.
    for (const bool back : {false, true}) {
      press(Child<QLineEdit>(d, "TxtSensorName"), back);
      EXPECT_EQ(tabs(d, "TabProp")->currentIndex(), 1) << back;
    }
    // The heating and cooling tabs of a temperature sensor, round and round.
    QTabWidget* preset = tabs(d, "TabPreset");
    EXPECT_EQ(preset->currentIndex(), 0);
    for (const int expected : {1, 0, 1}) {
      // The key goes to the combo box of the current preset tab, where the focus would be.
      press(Child<QComboBox>(d, preset->currentIndex() == 0 ? "CmbRegel_0" : "CmbRegel_1"), false);
      EXPECT_EQ(preset->currentIndex(), expected);
    }
    press(Child<QComboBox>(d, "CmbRegel_1"), true);
    EXPECT_EQ(preset->currentIndex(), 0);
    d.reject();
  });
  modules::ShowInputModuleEditor(ctx, &dispatcher, 20, 21);
  modal.Then([&](QDialog& d) {
    for (const bool back : {false, true}) {
      // A Panel8 module stays on tab 0 in the same way.
      press(Child<QLineEdit>(d, "TxtFuncComment"), back);
      EXPECT_EQ(tabs(d, "TabProp")->currentIndex(), 0) << back;
    }
    d.reject();
  });
  modules::ShowInputModuleEditor(ctx, &dispatcher, 100, 20);
  EXPECT_TRUE(modal.AllShown());
}
