// The two-function and display message editors as the dispatcher opens them, driven offscreen
// by control name: layouts per kind, captions that fit, New, OK, Cancel, the close box, the
// name check, the field with the focus checked by Enter, and the roads from the list window and
// the tree of outputs to the unit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <cstdlib>
#include <filesystem>

#include "../link/LinkRig.h"
#include "FunctionFixture.h"
#include "ui/AppContext.h"
#include "app/UsageTree.h"
#include "app/Editors.h"
#include "link/Transfer.h"
#include "lists/FrmList.h"
#include "../model/Fixtures.h"
#include "model/Codes.h"
#include "model/Items.h"
#include "model/Slots.h"
#include "model/TestTexts.h"
#include "model/TextTables.h"
#include "projectfile/FormatV73.h"
#include "projectfile/ProjectFile.h"
#include "platform/qt/QtControls.h"
#include "support/ModalScript.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "support/TestApplication.h"
#include "support/Shots.h"

using editors::FormInteractie;
using model::FncRef;
using testsupport::Child;
namespace fnc = model::fnc;

namespace {

using editorstest::Ref;

class EditorWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::App();
    ctx.env = modeltest::MakeShippedEnv();
    ctx.env.ui = &ui;
    editorstest::PutFunctionProject(ctx.env.prj);
    editors::RegisterEditors(dispatcher);
  }
  void TearDown() override { EXPECT_TRUE(script.AllShown()); }

  void Then(testsupport::ModalScript::Step step) { script.Then(std::move(step)); }
  static void Click(QDialog& d, const char* button) { Child<QPushButton>(d, button)->click(); }
  static void Choose(QDialog& d, const QString& combo, int data) {
    auto* box = Child<QComboBox>(d, combo);
    box->setCurrentIndex(box->findData(data));
  }
  // Every caption shown in the window fits its control.
  static void ExpectCaptionsFit(QDialog& d) {
    const auto fits = [&](QWidget* w, const QString& text, int needed) {
      if (w->isVisibleTo(&d) && !text.isEmpty()) {
        EXPECT_LE(needed, w->width()) << w->objectName().toStdString() << " " << text.toStdString();
      }
    };
    for (QLabel* l : d.findChildren<QLabel*>()) fits(l, l->text(), l->sizeHint().width());
    // A push button's own minimum width is no caption's.
    for (QPushButton* b : d.findChildren<QPushButton*>())
      fits(b, b->text(), b->fontMetrics().horizontalAdvance(b->text()) + 6);
    for (QRadioButton* b : d.findChildren<QRadioButton*>()) fits(b, b->text(), b->sizeHint().width());
    for (QGroupBox* g : d.findChildren<QGroupBox*>())
      fits(g, g->title(), g->fontMetrics().horizontalAdvance(g->title()) + 16);
  }
  // Keys typed at the end of the box, as the user would.
  static void Type(QLineEdit& edit, const QString& keys) {
    edit.end(false);
    for (QChar c : keys) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(&edit, &press);
    }
  }
  // Enter in a field: the dialog's default button takes it, the focus stays in the field.
  static void Enter(QLineEdit& edit) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&edit, &press);
  }

  // Into the name box of either editor.
  static void Name(QDialog& d, const QString& name) {
    QLineEdit* txt = d.findChild<QLineEdit*>("TxtName");
    if (!txt) txt = Child<QLineEdit>(d, "txtFunction");
    txt->setText(name);
  }

  // New in the list window's group of the kind; the editor gets `fill`, then OK.
  int NewFromList(lists::FrmList& list, int16_t kind, std::function<void(QDialog&)> fill) {
    list.CreateList(kind);
    const int16_t slot = model::FindFreeSlot(ctx.env, kind, true);
    Then([fill](QDialog& d) {
      d.show();
      fill(d);
      Child<QPushButton>(d, "CmdOK")->click();
    });
    Child<QPushButton>(list, "cmdListNew")->click();
    return model::ItemExists(ctx.env, kind, slot) ? slot : -1;
  }

  testsupport::ScriptedUi ui;
  ui::AppContext ctx;
  FormInteractie dispatcher{ctx};
  testsupport::ModalScript script;
};

TEST_F(EditorWindows, EachKindLaysOutItsFramesAndCaptions) {
  struct Case {
    int16_t kind;
    const char* title;
    int height;  // twips
    bool row1, options, ifRow;
  };
  const Case cases[] = {
      {fnc::Process, "Define 'Processing Function'", 5055, true, true, false},
      {fnc::IfThenElse, "Define 'If-Then-Else Function'", 4635, true, true, true},
      {fnc::Timed, "Define Timed Function (staircase)", 2475, false, false, false},
      {fnc::Motor, "Define Motor Function", 3555, true, false, false},
      {fnc::Fan, "Define Fan Function", 4635, true, true, false},
      {fnc::Transparent, "Define Transparant Function", 2475, false, false, false},
      {fnc::MotionDetector, "Define Motion Detector Function", 2475, false, false, false},
  };
  for (const Case& c : cases) {
    Then([&c](QDialog& d) {
      d.show();
      EXPECT_EQ(d.objectName(), "FrmTwoFunction");
      EXPECT_EQ(d.windowTitle(), c.title);
      EXPECT_EQ(d.height(), c.height / 15) << c.kind;
      EXPECT_EQ(Child<QWidget>(d, "FraOutp_1")->isVisible(), c.row1) << c.kind;
      EXPECT_EQ(Child<QWidget>(d, "FraOpt")->isVisible(), c.options) << c.kind;
      EXPECT_EQ(Child<QWidget>(d, "FraIf")->isVisible(), c.ifRow) << c.kind;
      EXPECT_EQ(Child<QWidget>(d, "CmbRoom")->isVisible(), c.kind == fnc::Motor) << c.kind;
      EXPECT_EQ(Child<QGroupBox>(d, "FraName")->title(), "Name Function:");
      if (c.kind == fnc::IfThenElse) {
        // The If row at the top, then THEN, then ELSE.
        EXPECT_LT(Child<QWidget>(d, "FraOpt")->y(), Child<QWidget>(d, "FraOutp_0")->y());
        EXPECT_LT(Child<QWidget>(d, "FraOutp_0")->y(), Child<QWidget>(d, "FraOutp_1")->y());
        EXPECT_EQ(Child<QGroupBox>(d, "FraOpt")->title(), "If condition (true)");
      }
      if (c.kind == fnc::Process || c.kind == fnc::Fan) {
        EXPECT_EQ(Child<QGroupBox>(d, "FraOpt")->title(), "Options");
      }
      // A row that has a delay keeps it inside its frame.
      for (QWidget* w : d.findChildren<QWidget*>()) {
        if (w->isVisible() && w->objectName().startsWith("SpnDelay")) {
          EXPECT_LE(w->geometry().right(), w->parentWidget()->width()) << w->objectName().toStdString();
        }
      }
      ExpectCaptionsFit(d);
      testsupport::SaveShot(d, "FrmTwoFunction_" + std::to_string(c.kind) + ".png");
      Click(d, "CmdCancel");
    });
    std::string name;
    EXPECT_EQ(dispatcher.NewFunctionDialog(c.kind, name), -1) << c.kind;
  }
}

// Every field of a record of each kind, filled with distinct values, is written back as it was.
TEST_F(EditorWindows, OkWithoutChangesKeepsEveryRecordByteForByte) {
  const auto kinds = editorstest::PutEveryKind(ctx.env.prj);
  const model::Project before = ctx.env.prj;
  for (auto [kind, index] : kinds) {
    Then([](QDialog& d) {
      d.show();
      Click(d, "CmdOK");
    });
    EXPECT_FALSE(dispatcher.EditFunctionDialog(kind, index)) << kind;
    EXPECT_TRUE(ctx.env.prj == before) << kind;
  }
  EXPECT_TRUE(ctx.Changed());
}

TEST_F(EditorWindows, ANewProcessIsMadeFromItsRowsAndSettings) {
  std::string name;
  const int16_t free = model::FindFreeSlot(ctx.env, fnc::Process, true);
  Then([free](QDialog& d) {
    EXPECT_EQ(Child<QLineEdit>(d, "TxtName")->text(), QString("PRS %1").arg(free));
    EXPECT_EQ(Child<QLabel>(d, "LblOpt_0")->text(), "Operation if activated");
    EXPECT_EQ(Child<QLabel>(d, "LblOpt_1")->text(), "De-activate handling");
    // A process offers no "None": a new one starts on the first relay.
    EXPECT_EQ(Child<QComboBox>(d, "CboFnc_0")->currentData().toInt(), fnc::Switch);
    Choose(d, "CboFnc_0", fnc::Flag);
    Choose(d, "CboLoad_0", fnc::Flag * 256 + 1);
    Choose(d, "CboLvl_0", 0);
    Choose(d, "CboLoad_1", fnc::Switch * 256 + 2);
    Choose(d, "CboSetting_0", 2);
    Choose(d, "CboSetting_1", 16);
    Child<QLineEdit>(d, "TxtName")->setText("Holiday lights");
    Click(d, "CmdOK");
  });
  const int slot = dispatcher.NewFunctionDialog(fnc::Process, name);
  ASSERT_EQ(slot, free);
  const model::ProcessRecord& p = ctx.env.prj.Processes[size_t(slot)];
  EXPECT_EQ(p.Name.Trimmed(), "Holiday lights");
  EXPECT_EQ(p.MonitoredFnc, Ref(fnc::Flag, 0, 1, 0));
  EXPECT_EQ(p.ExecutedFnc, Ref(fnc::Switch, 0, 2, 255));
  EXPECT_EQ(p.Setting, 18);
  EXPECT_TRUE(ctx.Changed());
  EXPECT_TRUE(dispatcher.EditResult);
}

TEST_F(EditorWindows, ANameIsNeededAndCancelOrTheCloseBoxFreeANewItem) {
  for (int16_t kind : {fnc::Fan, fnc::Message}) {
    for (bool closeBox : {false, true}) {
      std::string name;
      Then([this, closeBox](QDialog& d) {
        Name(d, "   ");
        ui.Expect("Enter a name!");
        Click(d, "CmdOK");
        EXPECT_EQ(d.result(), 0);  // still open
        if (closeBox) d.reject();
        else Click(d, "CmdCancel");
      });
      const int16_t free = model::FindFreeSlot(ctx.env, kind, true);
      EXPECT_EQ(dispatcher.NewFunctionDialog(kind, name), -1) << kind;
      EXPECT_FALSE(model::ItemExists(ctx.env, kind, free)) << kind;
      EXPECT_FALSE(dispatcher.EditResult);
    }
  }
  EXPECT_FALSE(ctx.Changed());
}

// New of any kind the dispatcher makes, left without OK, leaves the file a save writes as it was
// before New, also where the free record holds what a deleted item of the kind left in it.
TEST_F(EditorWindows, NewLeftWithoutOkLeavesTheSavedFileAsItWas) {
  model::Project full = ctx.env.prj;
  modeltest::ScrambleProject(full);
  for (int16_t kind :
       {fnc::Flag, fnc::Room, fnc::Process, fnc::IfThenElse, fnc::Timed, fnc::MotionDetector, fnc::Motor, fnc::Fan,
        fnc::Transparent, fnc::Message, fnc::LocalMood, fnc::TimedLocalMood, fnc::Condition, fnc::GeneralMood}) {
    for (bool closeBox : {false, true}) {
      SCOPED_TRACE(std::to_string(kind) + (closeBox ? " close box" : " CmdCancel"));
      const int16_t slot = model::FindFreeSlot(ctx.env, kind, true);
      ASSERT_GE(slot, 0);
      model::KeepRecord(full, kind, slot)(ctx.env.prj);
      model::RemoveItem(ctx.env, kind, slot);
      const std::string before = projectfile::EncodeProjectV73(ctx.env.prj);
      Then([closeBox](QDialog& d) {
        if (closeBox) d.reject();
        else Click(d, "CmdCancel");
      });
      std::string name;
      EXPECT_EQ(dispatcher.NewFunctionDialog(kind, name), -1);
      EXPECT_TRUE(projectfile::EncodeProjectV73(ctx.env.prj) == before);
    }
  }
  EXPECT_FALSE(ctx.Changed());
}

TEST_F(EditorWindows, CancelOfAnEditedMotorChangesNothing) {
  auto& motor = ctx.env.prj.Motors[3];
  motor.Name = "Blind";
  motor.DirectionFnc = Ref(fnc::Switch, 0, 1, 255);
  motor.PowerFnc = Ref(fnc::MotorOutput, 0, 1, 255, 25);
  const model::MotorRecord stored = motor;
  Then([](QDialog& d) {
    d.show();
    // Opened as stored: the rows do not couple while the motor loads.
    EXPECT_EQ(Child<QComboBox>(d, "CboFnc_0")->currentData().toInt(), fnc::Switch);
    EXPECT_EQ(Child<QComboBox>(d, "CboFnc_1")->currentData().toInt(), fnc::MotorOutput);
    EXPECT_EQ(Child<QComboBox>(d, "CmbRoom")->currentText(), "Kitchen");
    EXPECT_FALSE(Child<QComboBox>(d, "CmbRoom")->isEnabled());
    EXPECT_EQ(Child<QLineEdit>(d, "txtDelay_1")->text(), "25 Sec");
    testsupport::SaveShot(d, "FrmTwoFunction_motor.png");
    Choose(d, "CboFnc_1", fnc::Switch);
    EXPECT_EQ(Child<QComboBox>(d, "CboFnc_0")->currentData().toInt(), fnc::Switch);
    Click(d, "CmdCancel");
  });
  EXPECT_TRUE(dispatcher.EditFunctionDialog(fnc::Motor, 3));
  EXPECT_EQ(motor, stored);
  EXPECT_FALSE(ctx.Changed());
}

// Enter on OK while the delay box still holds what was typed: the box is checked first.
TEST_F(EditorWindows, OkByEnterChecksTheFieldThatHasTheFocus) {
  auto& timed = ctx.env.prj.TimedFncs[2];
  timed.Name = "Stairs";
  timed.OutputFnc = Ref(fnc::Switch, 0, 1, 255, 60);
  Then([](QDialog& d) {
    d.show();
    d.activateWindow();
    auto* delay = Child<QLineEdit>(d, "txtDelay_0");
    delay->setFocus();
    delay->setText("9000");
    Enter(*delay);
  });
  EXPECT_FALSE(dispatcher.EditFunctionDialog(fnc::Timed, 2));
  EXPECT_EQ(timed.OutputFnc.Delay, 7200);
}

TEST_F(EditorWindows, TheNameTakesFiftyTypedCharacters) {
  auto& t = ctx.env.prj.Transparents[0];
  t.Name = std::string(48, 'n');
  Then([](QDialog& d) {
    auto* txt = Child<QLineEdit>(d, "TxtName");
    Type(*txt, "abcd");
    EXPECT_EQ(txt->text(), QString(48, 'n') + "ab");
    Click(d, "CmdOK");
  });
  dispatcher.EditFunctionDialog(fnc::Transparent, 0);
  EXPECT_EQ(t.Name.Str(), std::string(48, 'n') + "ab");
}

TEST_F(EditorWindows, AMessageShowsItsLinesInAFixedPitchFontAndStoresWhatWasTyped) {
  auto& m = ctx.env.prj.DisplayMessages[0];
  m.Name = "Door";
  m.Line1 = "Front door";
  m.Panel = 0;
  m.Beeps = 2;
  Then([](QDialog& d) {
    d.show();
    EXPECT_EQ(d.windowTitle(), "Messages and Alarms");
    EXPECT_EQ(Child<QGroupBox>(d, "fraName")->title(), "Function Name:");
    EXPECT_EQ(Child<QLabel>(d, "LblLine_2")->text(), "Line 2:");
    auto* line1 = Child<QLineEdit>(d, "Txt1");
    // The lines show as the display will: in the system's fixed font, every character as wide as
    // the next. Qt's fixed-pitch flag is not asked; fonts whose advances are all equal may lack it.
    EXPECT_EQ(QFontInfo(line1->font()).family(),
              QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family());
    const QFontMetrics metrics(line1->font());
    for (char c = ' '; c <= '~'; ++c)
      EXPECT_EQ(metrics.horizontalAdvance(QChar(c)), metrics.horizontalAdvance(QChar('W'))) << c;
    EXPECT_TRUE(Child<QRadioButton>(d, "OptAlarm_0")->isChecked());
    auto* panels = Child<QComboBox>(d, "CmbTp");
    EXPECT_FALSE(panels->isEnabled());
    EXPECT_EQ(Child<QLineEdit>(d, "TxtBeeps")->text(), "2");
    // Sixteen characters fit a display line; typing stops there.
    Type(*line1, " is open!!");
    EXPECT_EQ(line1->text(), "Front door is op");
    EXPECT_GE(line1->width(), line1->fontMetrics().horizontalAdvance(QString(16, 'W')));
    Child<QRadioButton>(d, "OptAlarm_1")->click();
    EXPECT_TRUE(panels->isEnabled());
    ExpectCaptionsFit(d);
    testsupport::SaveShot(d, "FrmDispmsg.png");
    // Typed into the beeps box, then Enter: the typed number is taken.
    d.activateWindow();
    auto* beeps = Child<QLineEdit>(d, "TxtBeeps");
    beeps->setFocus();
    beeps->setText("140");
    Enter(*beeps);
    EXPECT_EQ(beeps->text(), "100");
  });
  EXPECT_FALSE(dispatcher.EditFunctionDialog(fnc::Message, 0));
  EXPECT_EQ(m.Line1.Str(), "Front door is op");
  EXPECT_EQ(m.Panel, 4);
  EXPECT_EQ(m.Beeps, 100);
}

// The roads an installer takes: New, Edit and Delete in the list window, a double-click in the
// tree of outputs; then the project is saved, opened again and transmitted to the simulated
// unit, whose tables hold the records made.
TEST_F(EditorWindows, MadeInTheListsEditedFromTheTreeSavedReopenedAndTransmitted) {
  model::Project& p = ctx.env.prj;
  lists::FrmList list(ctx, &dispatcher, nullptr);
  list.SetMode(lists::mode::Functions);

  const int process = NewFromList(list, fnc::Process, [](QDialog& d) {
    Name(d, "Holiday lights");
    Choose(d, "CboFnc_0", fnc::Flag);
    Choose(d, "CboLoad_0", fnc::Flag * 256 + 1);
    Choose(d, "CboLoad_1", fnc::Switch * 256 + 2);
    Choose(d, "CboSetting_0", 2);
  });
  const int ite = NewFromList(list, fnc::IfThenElse, [](QDialog& d) {
    Name(d, "Porch if away");
    Choose(d, "CboFnc_2", fnc::Flag);
    Choose(d, "CboLoad_2", fnc::Flag * 256 + 1);
    Choose(d, "CboFnc_0", fnc::Switch);
    Choose(d, "CboLoad_0", fnc::Switch * 256 + 1);
  });
  const int timed = NewFromList(list, fnc::Timed, [](QDialog& d) {
    Name(d, "Stairs");
    Choose(d, "CboLoad_0", fnc::Switch * 256 + 2);
    // Typed, and still in the box when OK is pressed.
    Child<QLineEdit>(d, "txtDelay_0")->setFocus();
    Child<QLineEdit>(d, "txtDelay_0")->setText("90");
  });
  const int motor = NewFromList(list, fnc::Motor, [](QDialog& d) {
    Name(d, "Blind");
    Choose(d, "CboLoad_0", fnc::Switch * 256 + 3);
    Choose(d, "CboLoad_1", fnc::Switch * 256 + 4);
  });
  const int fan = NewFromList(list, fnc::Fan, [](QDialog& d) {
    Name(d, "Fan");
    Choose(d, "CboLoad_1", fnc::Switch * 256 + 4);
    Choose(d, "CboSetting_0", 1);
  });
  const int transparent = NewFromList(list, fnc::Transparent, [ite](QDialog& d) {
    Name(d, "Pass on");
    Choose(d, "CboFnc_0", fnc::IfThenElse);
    Choose(d, "CboLoad_0", fnc::IfThenElse * 256 + ite);
  });
  const int message = NewFromList(list, fnc::Message, [](QDialog& d) {
    Name(d, "Door");
    Child<QLineEdit>(d, "Txt1")->setText("Door open");
    Child<QRadioButton>(d, "OptAlarm_1")->click();
    Choose(d, "CmbTp", 68 * 256 + 4);
    Child<QLineEdit>(d, "TxtBeeps")->setFocus();
    Child<QLineEdit>(d, "TxtBeeps")->setText("3");
  });
  for (int made : {process, ite, timed, motor, fan, transparent, message}) EXPECT_GE(made, 0);
  EXPECT_TRUE(ctx.Changed());
  // A motion detector is made through the dispatcher, as a function row's New does.
  Then([](QDialog& d) {
    Name(d, "Hall sensor");
    Choose(d, "CboLoad_0", fnc::Switch * 256 + 2);
    Child<QPushButton>(d, "CmdOK")->click();
  });
  std::string detectorName;
  const int detector = dispatcher.NewFunctionDialog(fnc::MotionDetector, detectorName);
  ASSERT_GE(detector, 0);

  EXPECT_EQ(p.Processes[size_t(process)].MonitoredFnc, Ref(fnc::Flag, 0, 1, 255));
  EXPECT_EQ(p.Processes[size_t(process)].Setting, 2);
  EXPECT_EQ(p.IfThenElses[size_t(ite)].IfFnc, Ref(fnc::Flag, 0, 1, 255));
  EXPECT_EQ(p.TimedFncs[size_t(timed)].OutputFnc, Ref(fnc::Switch, 0, 2, 255, 90));
  EXPECT_EQ(p.Motors[size_t(motor)].PowerFnc.Load, 4);
  EXPECT_EQ(p.Fans[size_t(fan)].FanFnc.Load, 4);
  EXPECT_EQ(p.Transparents[size_t(transparent)].TargetFnc.Fnc, fnc::IfThenElse);
  EXPECT_EQ(p.DisplayMessages[size_t(message)].Panel, 4);

  // Edit from the list: the grid's row of the fan opens its editor.
  list.CreateList(fnc::Fan);
  auto* grid = Child<QTableWidget>(list, "lstListSelect");
  ASSERT_EQ(grid->rowCount(), 2);
  grid->setCurrentCell(1, 0);
  Then([](QDialog& d) {
    EXPECT_EQ(Child<QLineEdit>(d, "TxtName")->text(), "Fan");
    Name(d, "Bathroom fan");
    Child<QPushButton>(d, "CmdOK")->click();
  });
  Child<QPushButton>(list, "cmdListEdit")->click();
  EXPECT_EQ(p.Fans[size_t(fan)].Name.Trimmed(), "Bathroom fan");

  // Delete from the list: a spare timed function goes.
  const int spare = NewFromList(list, fnc::Timed, [](QDialog& d) { Name(d, "Spare"); });
  ASSERT_GE(spare, 0);
  for (int r = 1; r < grid->rowCount(); ++r)
    if (grid->item(r, 0)->text().contains("Spare") || grid->item(r, 1)->text().contains("Spare"))
      grid->setCurrentCell(r, 0);
  ui.Expect("Delete Spare", platform::Answer::OK);
  Child<QPushButton>(list, "cmdListDelete")->click();
  EXPECT_FALSE(model::ItemExists(ctx.env, fnc::Timed, int16_t(spare)));
  EXPECT_TRUE(model::ItemExists(ctx.env, fnc::Timed, int16_t(timed)));

  // A double-click in the tree of outputs on the if-then-else under relay 1 opens its editor.
  const app::UsageTree tree = app::BuildOutputsTree(ctx.env);
  int node = -1;
  for (size_t i = 0; i < tree.nodes.size(); ++i)
    if (tree.nodes[i].kind == fnc::IfThenElse && tree.nodes[i].number == ite) node = int(i);
  ASSERT_GE(node, 0);
  const auto target = app::UsageNodeTarget(tree, node);
  ASSERT_TRUE(target);
  Then([](QDialog& d) {
    Name(d, "Porch when away");
    Child<QPushButton>(d, "CmdOK")->click();
  });
  dispatcher.EditFunctionDialog(int16_t(target->first), int16_t(target->second));
  EXPECT_EQ(p.IfThenElses[size_t(ite)].Name.Trimmed(), "Porch when away");

  // Saved and opened again, the project holds the records as made.
  const testsupport::TempDir dir;
  const std::filesystem::path file = dir / "roads.vuv";
  modeltest::PutNewPresets(p);
  ASSERT_TRUE(projectfile::SaveProjectFile(ctx.env, file.string()));
  model::Env reopened = modeltest::MakeShippedEnv();
  reopened.ui = &ui;
  ASSERT_TRUE(projectfile::OpenProjectFile(reopened, file.string()));
  const model::Project& q = reopened.prj;
  EXPECT_EQ(q.Processes, p.Processes);
  EXPECT_EQ(q.IfThenElses, p.IfThenElses);
  EXPECT_EQ(q.TimedFncs, p.TimedFncs);
  EXPECT_EQ(q.Motors, p.Motors);
  EXPECT_EQ(q.Fans, p.Fans);
  EXPECT_EQ(q.Transparents, p.Transparents);
  EXPECT_EQ(q.DisplayMessages, p.DisplayMessages);

  // Transmitted: the unit's tables hold them, byte by byte as the table layouts place them.
  linktest::Rig rig;
  rig.env.prj = q;
  rig.env.prj.Options.LinkBaudrate = 19200;
  model::FillTextTables(rig.env);
  rig.unit->model = rig.env.prj.SystemType;
  comm::TransferChoice choice;
  comm::TransferJob job{*rig.link, *rig.blocks, choice, comm::ConnectParamsFrom(rig.env, 1), linktest::kLogin};
  ASSERT_EQ(comm::RunTransmit(job), 0);
  // A table goes without its trailing zeros.
  const auto bytes = [&](int table, size_t at, size_t n) {
    const std::string& t = rig.unit->tables[table];
    std::vector<int> out;
    for (size_t i = at; i < at + n; ++i) out.push_back(i < t.size() ? uint8_t(t[i]) : 0);
    return out;
  };
  using V = std::vector<int>;
  // Table 10, 9 bytes a process: monitored code, item, option, level; setting; executed.
  EXPECT_EQ(bytes(10, size_t(process) * 9, 9), (V{fnc::Flag, 1, 0, 255, 2, fnc::Switch, 2, 0, 255}));
  // Table 5, 11 bytes an if-then-else: If code, item, option; Then and Else with their levels.
  EXPECT_EQ(bytes(5, size_t(ite) * 11, 7), (V{fnc::Flag, 1, 0, fnc::Switch, 1, 0, 255}));
  // Table 3, 6 bytes a timed function or motion detector: code, item, option, level, delay (high byte first).
  EXPECT_EQ(bytes(3, size_t(timed) * 6, 6), (V{fnc::Switch, 2, 0, 255, 0, 90}));
  EXPECT_EQ(bytes(3, size_t(detector) * 6, 2), (V{fnc::Switch, 2}));
  // Table 6, 3 bytes a motor: power relay, direction relay, run time.
  EXPECT_EQ(bytes(6, size_t(motor) * 3, 3), (V{4, 3, 20}));
  // Table 4, 8 bytes a fan: light code, item, option, level; fan relay; delay; setting.
  EXPECT_EQ(bytes(4, size_t(fan) * 8 + 4, 4), (V{4, 0, 120, 1}));
  EXPECT_EQ(bytes(3, size_t(spare) * 6, 6), (V{0, 0, 0, 0, 0, 0}));  // the deleted one
  // Table 2, 3 bytes a transparent function: code, item, option.
  EXPECT_EQ(bytes(2, size_t(transparent) * 3, 3), (V{fnc::IfThenElse, ite, 0}));
  // Table 19, 34 bytes a message: two lines of 16, panel, beeps.
  const std::string& t19 = rig.unit->tables[19];
  ASSERT_GE(t19.size(), size_t(message) * 34 + 34);
  EXPECT_EQ(t19.substr(size_t(message) * 34, 16), "Door open       ");
  EXPECT_EQ(bytes(19, size_t(message) * 34 + 32, 2), (V{4, 3}));
}

}  // namespace
