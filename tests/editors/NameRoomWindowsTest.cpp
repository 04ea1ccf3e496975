// The flag and room editors as the dispatcher opens them, driven offscreen by control name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <cstdlib>

#include "ui/AppContext.h"
#include "app/Editors.h"
#include "model/Codes.h"
#include "model/Slots.h"
#include "model/TestTexts.h"
#include "support/ModalScript.h"
#include "support/ScriptedUi.h"
#include "support/TestApplication.h"
#include "support/Shots.h"

using editors::FormInteractie;
using testsupport::Child;

namespace {

// Each test starts from the shipped environment with a few names added and the editors registered
// with the dispatcher. Each Then step runs against the next modal dialog the dispatcher opens.
class NameRoomWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::App();
    // MakeShippedEnv replaces the whole environment, so the ScriptedUi pointer must be set after
    // it. Otherwise message boxes would not reach ui.
    ctx.env = modeltest::MakeShippedEnv();
    ctx.env.ui = &ui;
    ctx.env.prj.Rooms[0].Name = "Kitchen";
    ctx.env.prj.Rooms[3].Name = "Hall";
    ctx.env.prj.Sensors[1].Name = "Hall sensor";
    ctx.env.prj.AudioZones[0].Name = "Living";
    editors::RegisterEditors(dispatcher);
  }
  // Fails any test that queued a step whose dialog never opened.
  void TearDown() override { EXPECT_TRUE(script.AllShown()); }

  void Then(testsupport::ModalScript::Step step) { script.Then(std::move(step)); }
  static void Click(QDialog& d, const char* button) { Child<QPushButton>(d, button)->click(); }
  // Keys typed at the end of the box, as the user would.
  static void Type(QLineEdit& edit, const QString& keys) {
    // Moves the cursor to the end without selecting, so the keys append instead of replacing the
    // text.
    edit.end(false);
    for (QChar c : keys) {
      // A key event carrying only text, so QLineEdit inserts it as typing and applies maxLength.
      // setText would bypass that limit.
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(&edit, &press);
    }
  }
  // The test below shows that a module of type Palven makes the flag dialog show its room and icon
  // controls.
  void AddScreen() {
    ctx.env.prj.Modules[2].Name = "Screen";
    ctx.env.prj.Modules[2].Type = model::itype::Palven;
  }

  // Members initialise in declaration order, so ui and ctx exist before dispatcher is built from
  // ctx.
  testsupport::ScriptedUi ui;
  ui::AppContext ctx;
  FormInteractie dispatcher{ctx};
  testsupport::ModalScript script;
};

TEST_F(NameRoomWindows, NewFlagWithoutScreenShowsOnlyTheNameAndStaysOnOk) {
  std::string name;
  Then([](QDialog& d) {
    EXPECT_EQ(d.objectName(), "FrmName");
    EXPECT_EQ(d.windowTitle(), "Define Flags:");
    auto* txt = Child<QLineEdit>(d, "txtFunction");
    // Sizes are written as twips divided by 15, so 6015 / 15 expects 401 pixels.
    EXPECT_EQ(txt->width(), 6015 / 15);
    EXPECT_EQ(txt->maxLength(), 50);
    for (const char* hidden : {"LblRoom", "CmbRoom", "LblLoad", "CmbIcon"})
      EXPECT_FALSE(Child<QWidget>(d, hidden)->isVisibleTo(&d)) << hidden;
    // Only trailing blanks are trimmed in the check below, so the two leading spaces must survive
    // storage.
    txt->setText("  Night");
    Click(d, "CmdOK");
  });
  const int slot = dispatcher.NewFunctionDialog(model::fnc::Flag, name);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(ctx.env.prj.Flags[size_t(slot)].Name.RightTrimmed(), "  Night");
  EXPECT_TRUE(dispatcher.EditResult);
  EXPECT_TRUE(ctx.Changed());
}

TEST_F(NameRoomWindows, FlagWithScreenOffersRoomAndIcon) {
  AddScreen();
  ctx.env.prj.Flags[5].Name = "Holiday";
  ctx.env.prj.Flags[5].Room = 3;
  ctx.env.prj.Flags[5].Icon = 2;
  Then([](QDialog& d) {
    d.show();
    EXPECT_EQ(Child<QLineEdit>(d, "txtFunction")->text(), "Holiday");
    EXPECT_EQ(Child<QLineEdit>(d, "txtFunction")->width(), 1635 / 15);
    auto* room = Child<QComboBox>(d, "CmbRoom");
    auto* icon = Child<QComboBox>(d, "CmbIcon");
    EXPECT_TRUE(room->isVisible());
    EXPECT_EQ(room->currentText(), "Hall");
    EXPECT_EQ(icon->currentText(), "Light");
    EXPECT_EQ(Child<QLabel>(d, "LblLoad")->text(), "Icon");
    testsupport::SaveShot(d, "FrmName.png");
    // Picks the icon by its item data, not by its position in the list.
    icon->setCurrentIndex(icon->findData(7));
    room->setCurrentIndex(room->findText("Kitchen"));
    Click(d, "CmdOK");
  });
  dispatcher.EditFunctionDialog(model::fnc::Flag, 5);
  // Index 0 is the room named Kitchen in SetUp.
  EXPECT_EQ(ctx.env.prj.Flags[5].Room, 0);
  EXPECT_EQ(ctx.env.prj.Flags[5].Icon, 7);
}

TEST_F(NameRoomWindows, EmptyNameIsRefusedAndCancelOfANewItemFreesItsSlot) {
  // The same refusal and cancel path is checked for both kinds, one dialog each.
  for (int16_t kind : {model::fnc::Flag, model::fnc::Room}) {
    std::string name;
    Then([this](QDialog& d) {
      Child<QLineEdit>(d, "txtFunction")->setText("   ");
      ui.Expect("Enter a name!");
      Click(d, "CmdOK");
      // A result of 0 means the refused OK did not close the dialog, so the Cancel click still
      // reaches it.
      EXPECT_EQ(d.result(), 0);  // still open
      Click(d, "CmdCancel");
    });
    // The free slot is found before the dialog opens. After the cancel, that same slot must not
    // hold an item.
    const int16_t free = model::FindFreeSlot(ctx.env, kind, true);
    EXPECT_EQ(dispatcher.NewFunctionDialog(kind, name), -1) << kind;
    EXPECT_FALSE(dispatcher.EditResult);
    EXPECT_FALSE(model::ItemExists(ctx.env, kind, free)) << kind;
  }
}

TEST_F(NameRoomWindows, RoomEditWritesItsZonesAndKeepsWhatItDoesNotShow) {
  auto& room = ctx.env.prj.Rooms[3];
  room.Name = "Hall with a long name";  // 21 characters, more than can be typed
  // Only byte 5 is set. The check at the end shows it keeps its 9, although the dialog changes
  // byte 2.
  room.Sensor = {0, 0, 0, 0, 0, 9};
  Then([](QDialog& d) {
    d.show();
    EXPECT_EQ(d.windowTitle(), "Define Room");
    auto* txt = Child<QLineEdit>(d, "txtFunction");
    EXPECT_EQ(txt->text(), "Hall with a long name");
    Type(*txt, "x");  // no typing beyond the 20 characters, but the longer stored name stays whole
    EXPECT_EQ(txt->text(), "Hall with a long name");
    auto* audio = Child<QComboBox>(d, "CboAudio");
    EXPECT_EQ(audio->currentIndex(), 0);  // "None"
    EXPECT_EQ(audio->count(), 2);
    testsupport::SaveShot(d, "FrmRoom.png");
    audio->setCurrentIndex(1);
    auto* sens = Child<QComboBox>(d, "CboSens_2");
    // The entry is chosen by its item data. The check at the end shows the stored byte for this
    // control becomes 2.
    sens->setCurrentIndex(sens->findData(20 * 256 + 1));
    Click(d, "CmdOK");
  });
  dispatcher.EditFunctionDialog(model::fnc::Room, 3);
  EXPECT_TRUE(dispatcher.EditResult);
  EXPECT_EQ(room.Name.RightTrimmed(), "Hall with a long name");
  EXPECT_EQ(room.AudioZone, 1);
  EXPECT_EQ(room.Sensor, (std::array<uint8_t, 6>{0, 0, 2, 0, 0, 9}));
}

TEST_F(NameRoomWindows, CancelOfAnEditedRoomChangesNothing) {
  const model::RoomRecord before = ctx.env.prj.Rooms[0];
  Then([](QDialog& d) {
    auto* txt = Child<QLineEdit>(d, "txtFunction");
    Type(*txt, "s and stairs and more");
    // "Kitchen" has 7 characters and 13 more are accepted, giving 20. The rest of the typed keys
    // are dropped.
    EXPECT_EQ(txt->text(), "Kitchens and stairs ");  // typing stops at 20 characters
    txt->setText("Other");
    Child<QComboBox>(d, "CboSens_0")->setCurrentIndex(1);
    Click(d, "CmdCancel");
  });
  dispatcher.EditFunctionDialog(model::fnc::Room, 0);
  EXPECT_FALSE(dispatcher.EditResult);
  // The whole record is compared with the copy taken before the dialog, so neither the name nor
  // the sensor choice may leak through the Cancel.
  EXPECT_EQ(ctx.env.prj.Rooms[0], before);
  EXPECT_FALSE(ctx.Changed());
}

}  // namespace
