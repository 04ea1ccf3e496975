// The local mood, condition and general mood editors as the dispatcher opens them, driven
// offscreen by control name. TRAMELO_SHOTS names a folder to keep their pictures in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <cstdlib>

#include "MoodFixture.h"
#include "WindowDriving.h"
#include "model/Slots.h"
#include "platform/qt/QtControls.h"
#include "support/TestApplication.h"
#include "support/Shots.h"

using editorstest::Choose;
using editorstest::Click;
using editorstest::Ref;
using testsupport::Child;

namespace {

class MoodWindows : public editorstest::EditorWindowFixture {
 protected:
  // Shown and active, so that the focus moves as the user moves it.
  static void Activate(QDialog& d) {
    d.show();
    d.activateWindow();
    QApplication::setActiveWindow(&d);
  }
  static void Key(QWidget& w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(&w, &press);
  }
  // No caption of the window's labels, boxes and buttons is wider than its control.
  static void ExpectCaptionsFit(QDialog& d) {
    for (QAbstractButton* b : d.findChildren<QAbstractButton*>()) {
      if (!b->isVisibleTo(&d) || b->text().isEmpty()) continue;
      const int room = qobject_cast<QCheckBox*>(b) ? b->width() - 20 : b->width() - 4;
      EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()), room) << b->objectName().toStdString();
    }
    for (QLabel* l : d.findChildren<QLabel*>()) {
      if (!l->isVisibleTo(&d) || l->text().isEmpty()) continue;
      EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << l->objectName().toStdString();
    }
    for (QGroupBox* g : d.findChildren<QGroupBox*>())
      EXPECT_LE(g->fontMetrics().horizontalAdvance(g->title()) + 16, g->width()) << g->objectName().toStdString();
  }
};

TEST_F(MoodWindows, ATimedLocalMoodIsMadeWithItsDelaysAndTheirTotals) {
  std::string name;
  Then([this](QDialog& d) {
    Activate(d);
    EXPECT_EQ(d.objectName(), "FrmLocMood");
    EXPECT_EQ(d.windowTitle(), "Define TIMED LOCAL MOOD function");
    EXPECT_EQ(Child<QCheckBox>(d, "chkToggle")->text(), "Repeat");
    EXPECT_EQ(Child<QGroupBox>(d, "fraOutput")->title(), "Select Output:");
    EXPECT_EQ(Child<QGroupBox>(d, "fraName")->title(), "Name Function:");
    EXPECT_EQ(Child<QComboBox>(d, "CmbRoom")->currentText(), "None");
    EXPECT_FALSE(Child<QPushButton>(d, "CmdRoomEdit")->isEnabled());
    EXPECT_TRUE(Child<QLineEdit>(d, "txtDelay_9")->isVisible());
    EXPECT_EQ(Child<QLabel>(d, "LblTotal_9")->text(), "0 s");
    Choose(d, "CboFnc_0", 1);
    Choose(d, "CboLoad_0", 256 + 2);
    Choose(d, "CboFnc_1", 15);
    Choose(d, "CboLoad_1", 15 * 256 + 2);
    Choose(d, "CboFnc_2", 2);
    Choose(d, "CboLoad_2", 2 * 256 + 1);
    EXPECT_EQ(Child<QComboBox>(d, "CboLvl_2")->currentText(), "100% / Off");
    auto* delay = Child<QLineEdit>(d, "txtDelay_0");
    delay->setFocus();
    delay->setText("45");
    Child<QLineEdit>(d, "txtDelay_1")->setFocus();  // leaving the delay shows the totals
    EXPECT_EQ(delay->text(), "45 Sec");
    EXPECT_EQ(Child<QLabel>(d, "LblTotal_1")->text(), "45 s");
    Child<QWidget>(d, "SpnDelay_1")->findChild<QAbstractButton*>("Up")->click();
    EXPECT_EQ(Child<QLabel>(d, "LblTotal_1")->text(), "60 s");
    Child<QComboBox>(d, "CmbRoom")->setCurrentIndex(2);
    EXPECT_TRUE(Child<QPushButton>(d, "CmdRoomEdit")->isEnabled());
    ExpectCaptionsFit(d);
    testsupport::SaveShot(d, "FrmLocMood-timed.png");
    // Enter on OK while a delay holds the focus checks it first.
    auto* last = Child<QLineEdit>(d, "txtDelay_1");
    last->setFocus();
    last->setText("9000");
    Key(*last, Qt::Key_Return);
  });
  const int slot = dispatcher.NewFunctionDialog(model::fnc::TimedLocalMood, name);
  ASSERT_GE(slot, 0);
  const model::TimedLocalMoodRecord& mood = ctx.env.prj.TimedLocalMoods[size_t(slot)];
  EXPECT_EQ(mood.Name.RightTrimmed(), name);
  EXPECT_EQ(mood.MemberFnc[0], Ref(1, 0, 2, 255, 45));
  EXPECT_EQ(mood.MemberFnc[1], Ref(15, 0, 2, 255, 7200));
  EXPECT_EQ(mood.MemberFnc[2], Ref(2, 0, 1, 255));
  EXPECT_EQ(mood.Room, 2);
  EXPECT_EQ(mood.Toggle, 0);  // a new timed mood does not repeat
  EXPECT_TRUE(dispatcher.EditResult);
  EXPECT_TRUE(ctx.Changed());
}

TEST_F(MoodWindows, ALocalMoodWantsARoomFirstThenAName) {
  for (auto& room : ctx.env.prj.Rooms) room.Name = "";
  std::string name;
  Then([this](QDialog& d) {
    Activate(d);
    EXPECT_EQ(d.windowTitle(), "Define LOCAL MOOD function");
    EXPECT_EQ(Child<QCheckBox>(d, "chkToggle")->text(), "Toggle");
    EXPECT_TRUE(Child<QCheckBox>(d, "chkToggle")->isChecked());
    EXPECT_FALSE(Child<QLineEdit>(d, "txtDelay_0")->isVisible());
    EXPECT_FALSE(Child<QLabel>(d, "LblTotal_0")->isVisible());
    Child<QLineEdit>(d, "TxtName")->setText("");
    ui.Expect("Enter Room");
    Click(d, "CmdOK");
    EXPECT_EQ(d.result(), 0);
    // A room made from here is listed and chosen, and stays when the mood is cancelled.
    Then([](QDialog& room) {
      EXPECT_EQ(room.objectName(), "FrmRoom");
      Child<QLineEdit>(room, "txtFunction")->setText("Attic");
      Click(room, "CmdOK");
    });
    Click(d, "CmdRoomNew");
    EXPECT_EQ(Child<QComboBox>(d, "CmbRoom")->currentText(), "Attic");
    ui.Expect("Enter a name!");
    Click(d, "CmdOK");
    EXPECT_EQ(d.result(), 0);
    ExpectCaptionsFit(d);
    testsupport::SaveShot(d, "FrmLocMood.png");
    d.close();  // the close box is Cancel
  });
  const int16_t free = model::FindFreeSlot(ctx.env, model::fnc::LocalMood, true);
  EXPECT_EQ(dispatcher.NewFunctionDialog(model::fnc::LocalMood, name), -1);
  EXPECT_FALSE(model::ItemExists(ctx.env, model::fnc::LocalMood, free));
  EXPECT_FALSE(dispatcher.EditResult);
  EXPECT_EQ(ctx.env.prj.Rooms[0].Name.RightTrimmed(), "Attic");
}

// No command of the program hands a copy to an editor yet; the editors still take one as a new
// item that keeps what it was copied from.
TEST_F(MoodWindows, ACopiedMoodStaysOnOkAndGoesOnCancel) {
  auto& dinner = ctx.env.prj.LocalMoods[6];
  dinner.Room = 9;  // a room no longer there stays with the copy
  dinner.MemberFnc[0] = Ref(15, 0, 2, 255);
  for (const char* button : {"CmdOK", "CmdCancel"}) {
    const int16_t slot = model::FindFreeSlot(ctx.env, model::fnc::LocalMood, true);
    ASSERT_TRUE(model::CopyFunction(ctx.env, model::fnc::LocalMood, slot, 6));
    Then([button](QDialog& d) {
      EXPECT_EQ(Child<QComboBox>(d, "CmbRoom")->currentIndex(), -1);
      Click(d, button);
    });
    dispatcher.OpenEditorForm(model::fnc::LocalMood, slot, editors::action::Copy);
    const auto& copy = ctx.env.prj.LocalMoods[size_t(slot)];
    if (std::string(button) == "CmdOK") {
      EXPECT_EQ(copy.Name.RightTrimmed(), "Copie Of Dinner");
      EXPECT_EQ(copy.Room, 9);
      EXPECT_EQ(copy.MemberFnc[0], Ref(15, 0, 2, 255));
    } else {
      EXPECT_FALSE(model::ItemExists(ctx.env, model::fnc::LocalMood, slot));
    }
  }
}

TEST_F(MoodWindows, AConditionIsEditedWithItsWords) {
  auto& cond = ctx.env.prj.Conditions[3];
  cond.TermFnc[1] = Ref(15, 0, 2, 255);
  cond.OpWord[1] = 0x13;
  Then([](QDialog& d) {
    d.show();
    EXPECT_EQ(d.windowTitle(), "Condition");
    EXPECT_EQ(Child<QGroupBox>(d, "fraFormule")->title(), "Formule");
    EXPECT_EQ(Child<QGroupBox>(d, "fraShema")->title(), "Schematic implementation:");
    EXPECT_EQ(Child<QLabel>(d, "LblName")->text(), "Name");
    EXPECT_EQ(Child<QLineEdit>(d, "TxtName")->text(), "Dark");
    EXPECT_EQ(Child<QPushButton>(d, "CmdCond_1")->text(), ">=");
    EXPECT_EQ(Child<QPushButton>(d, "CmdLog_1")->text(), "AND");
    EXPECT_FALSE(Child<QPushButton>(d, "CmdCond_0")->isEnabled());
    EXPECT_EQ(Child<QPushButton>(d, "CmdLog_0")->text(), "");
    Choose(d, "CboFnc_0", 28);  // a sensor level, on a sensor with no type: no levels
    EXPECT_FALSE(Child<QPushButton>(d, "CmdCond_0")->isEnabled());
    Choose(d, "CboFnc_0", 1);
    Choose(d, "CboLoad_0", 256 + 1);
    EXPECT_TRUE(Child<QPushButton>(d, "CmdCond_0")->isEnabled());
    EXPECT_EQ(Child<QPushButton>(d, "CmdLog_0")->text(), "OR");
    Click(d, "CmdCond_0");
    Click(d, "CmdLog_0");
    Click(d, "CmdCond_1");
    ExpectCaptionsFit(d);
    testsupport::SaveShot(d, "FrmCond.png");
    Child<QLineEdit>(d, "TxtName")->setText(" ");
    Click(d, "CmdOK");
    EXPECT_EQ(d.result(), 0);
    Child<QLineEdit>(d, "TxtName")->setText("Dark and warm");
    Click(d, "CmdOK");
  });
  ui.Expect("Enter a name!");
  EXPECT_FALSE(dispatcher.EditFunctionDialog(model::fnc::Condition, 3));
  EXPECT_EQ(cond.Name.RightTrimmed(), "Dark and warm");
  EXPECT_EQ(cond.TermFnc[0], Ref(1, 0, 1, 255));
  EXPECT_EQ(cond.OpWord[0], 0x11);
  EXPECT_EQ(cond.TermFnc[1], Ref(15, 0, 2, 255));
  EXPECT_EQ(cond.OpWord[1], 0x14);
}

TEST_F(MoodWindows, AGeneralMoodSetsTheLevelsOfASelectionOfOutputs) {
  auto& mood = ctx.env.prj.GeneralMoods[0];
  mood.RelayLevel.fill(model::UncoupledLevel);
  mood.DimmerLevel.fill(model::UncoupledLevel);
  mood.RelayLevel[1] = 255;
  mood.RelayLevel[2] = 0;
  mood.DimmerLevel[1] = 127;
  mood.MemberFnc[0] = Ref(8, 0, 6, 255);
  Then([this](QDialog& d) {
    Activate(d);
    EXPECT_EQ(d.windowTitle(), "Define General Mood Function");
    auto* tabs = Child<QTabWidget>(d, "fraOutput");
    EXPECT_EQ(tabs->tabText(0), "Relays");
    EXPECT_EQ(tabs->tabText(1), "Dimmers");
    EXPECT_EQ(tabs->tabText(2), "Extra functions");
    EXPECT_EQ(Child<QGroupBox>(d, "fraFunction")->title(), "Name Function:");
    auto* relays = Child<QListWidget>(d, "lstOutput_0");
    ASSERT_EQ(relays->count(), 3);
    EXPECT_EQ(relays->item(0)->text(), "On\t 01  Hall - Light - Porch");
    EXPECT_FALSE(Child<QLineEdit>(d, "txtOnNiveauR_D_0")->isEnabled());
    relays->item(0)->setSelected(true);
    relays->item(1)->setSelected(true);
    EXPECT_EQ(Child<QLabel>(d, "lblOutputR_D_0")->text(), "****");
    EXPECT_EQ(Child<QLineEdit>(d, "txtOnNiveauR_D_0")->text(), "????");
    auto* uncoupled = Child<QCheckBox>(d, "chkUncoupled_0");
    EXPECT_EQ(uncoupled->text(), "Uncoupled");
    uncoupled->click();
    EXPECT_TRUE(relays->item(1)->text().startsWith("Uncoupled\t"));
    EXPECT_TRUE(relays->item(0)->isSelected() && relays->item(1)->isSelected());
    ExpectCaptionsFit(d);
    testsupport::SaveShot(d, "FrmGenMood-relays.png");

    // A corrected level with the focus gone to a button holds the next tab change and OK.
    tabs->setCurrentIndex(1);
    auto* dimmers = Child<QListWidget>(d, "lstOutput_1");
    dimmers->item(1)->setSelected(true);
    EXPECT_EQ(Child<QLabel>(d, "lblOutputR_D_1")->text(), "Kitchen table");
    auto* level = Child<QLineEdit>(d, "txtOnNiveauR_D_1");
    auto* down = Child<QWidget>(d, "SpnOnNiveauR_D_1")->findChild<QAbstractButton*>("Down");
    down->click();
    EXPECT_EQ(level->text(), "On");  // from "Uncoupled"
    down->click();
    EXPECT_EQ(level->text(), "95 %");
    level->setFocus();
    level->setText("-20");
    Child<QPushButton>(d, "CmdRoomNew")->setFocus();
    EXPECT_EQ(level->text(), "Off");
    EXPECT_TRUE(dimmers->item(1)->text().startsWith("Off\t"));
    tabs->setCurrentIndex(2);
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), level);
    EXPECT_EQ(level->selectedText(), "Off");
    level->setText("-3");
    Key(*level, Qt::Key_Return);  // Enter on OK checks the field as a click on OK would
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_EQ(d.result(), 0);
    tabs->setCurrentIndex(2);
    testsupport::SaveShot(d, "FrmGenMood-functions.png");
    // Alt+S steps the program's sort order, whichever control has the focus.
    for (int i = 0; i < 3; ++i) Key(*Child<QComboBox>(d, "CboFnc_1"), Qt::Key_S, Qt::AltModifier, "s");
    EXPECT_EQ(ctx.env.SortMode, 0);
    Key(d, Qt::Key_S, Qt::AltModifier, "s");
    EXPECT_EQ(ctx.env.SortMode, 1);
    Click(d, "CmdOK");
  });
  EXPECT_FALSE(dispatcher.EditFunctionDialog(model::fnc::GeneralMood, 0));
  EXPECT_EQ(mood.RelayLevel[1], model::UncoupledLevel);
  EXPECT_EQ(mood.RelayLevel[2], model::UncoupledLevel);
  EXPECT_EQ(mood.DimmerLevel[1], 127);
  EXPECT_EQ(mood.DimmerLevel[2], 0);
  EXPECT_EQ(mood.MemberFnc[0], Ref(8, 0, 6, 255));
}

TEST_F(MoodWindows, CancelLeavesAGeneralMoodByteForByte) {
  auto& mood = ctx.env.prj.GeneralMoods[0];
  mood.RelayLevel[2] = 255;
  mood.RelayLevel[3] = 255;  // the motor's: shown uncoupled
  mood.RelayLevel[5] = 255;  // not listed: uncoupled in the window only
  mood.Room = 9;
  const model::GeneralMoodRecord before = mood;
  Then([](QDialog& d) {
    auto* relays = Child<QListWidget>(d, "lstOutput_0");
    EXPECT_TRUE(relays->item(2)->text().startsWith("Uncoupled\t"));
    relays->item(1)->setSelected(true);
    Child<QCheckBox>(d, "chkUncoupled_0")->click();
    Child<QLineEdit>(d, "TxtName")->setText("  ");
    Click(d, "CmdOK");
    EXPECT_EQ(d.result(), 0);
    Click(d, "CmdCancel");
  });
  ui.Expect("Enter a name!");
  EXPECT_TRUE(dispatcher.EditFunctionDialog(model::fnc::GeneralMood, 0));
  EXPECT_EQ(mood, before);
  EXPECT_FALSE(ctx.Changed());
}

}  // namespace

// Older files and received tables hold levels and options that a row's lists do not offer: a
// dimmer at 100 (39 %), a relay at 77, a relay with option 9. An OK that changed nothing stores
// them as they were, in every editor with function rows; a level picked replaces the stored one.
TEST_F(MoodWindows, LevelsAndOptionsTheListsDoNotOfferAreKeptUntilTheUserPicks) {
  model::Project& p = ctx.env.prj;
  p.LocalMoods[6].Room = 1;
  struct Case {
    int16_t kind, index;
    std::array<model::FncRef*, 3> rows;  // the records' references shown in rows 0, 1 and 2
  };
  const model::FncRef dimmer = Ref(2, 0x35, 1, 100), relay = Ref(1, 0, 2, 77), option = Ref(1, 9, 1, 255);
  // A general mood's rows offer no outputs: a timed function and a local mood stand in.
  const model::FncRef timed = Ref(5, 0, 1, 77), timedOption = Ref(5, 9, 1, 255), mood = Ref(8, 0, 6, 100);
  const Case cases[] = {
      {model::fnc::IfThenElse, 1, {&p.IfThenElses[1].ThenFnc, &p.IfThenElses[1].ElseFnc, &p.IfThenElses[1].IfFnc}},
      {model::fnc::LocalMood,
       6,
       {&p.LocalMoods[6].MemberFnc[0], &p.LocalMoods[6].MemberFnc[1], &p.LocalMoods[6].MemberFnc[2]}},
      {model::fnc::Condition,
       3,
       {&p.Conditions[3].TermFnc[0], &p.Conditions[3].TermFnc[1], &p.Conditions[3].TermFnc[2]}},
      {model::fnc::GeneralMood,
       0,
       {&p.GeneralMoods[0].MemberFnc[0], &p.GeneralMoods[0].MemberFnc[1], &p.GeneralMoods[0].MemberFnc[2]}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const bool general = c.kind == model::fnc::GeneralMood;
    *c.rows[0] = general ? timed : dimmer;
    *c.rows[1] = general ? timedOption : relay;
    *c.rows[2] = general ? mood : option;
    const model::Project before = p;
    Then([](QDialog& d) {
      EXPECT_EQ(Child<QComboBox>(d, "CboLvl_0")->currentIndex(), -1);
      Click(d, "CmdOK");
    });
    dispatcher.EditFunctionDialog(c.kind, c.index);
    // The general mood's OK also stores its working output levels; its rows are what count here.
    if (!general) {
      EXPECT_TRUE(p == before);
    }
    EXPECT_EQ(*c.rows[0], general ? timed : dimmer);
    EXPECT_EQ(*c.rows[1], general ? timedOption : relay);
    EXPECT_EQ(*c.rows[2], general ? mood : option);

    // A level picked is stored; the other rows stay as they were.
    Then([](QDialog& d) {
      Choose(d, "CboLvl_0", 0);
      Click(d, "CmdOK");
    });
    const model::FncRef second = *c.rows[1], third = *c.rows[2];
    dispatcher.EditFunctionDialog(c.kind, c.index);
    EXPECT_EQ(c.rows[0]->Lvl, 0);
    EXPECT_EQ(*c.rows[1], second);
    EXPECT_EQ(*c.rows[2], third);
  }
}
