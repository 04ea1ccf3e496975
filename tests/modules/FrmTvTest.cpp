// The preset editor offscreen, opened as the options dialog opens it (kind 155, index 0) and
// driven by its controls' names.
#include "modules/FrmTv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include "ui/AppContext.h"
#include "app/Editors.h"
#include "model/Codes.h"
#include "model/Messages.h"
#include "model/TestTexts.h"
#include "support/ModalScript.h"
#include "support/ScriptedUi.h"
#include "support/TestApplication.h"
#include "support/UserInput.h"
#include "support/Shots.h"

using testsupport::Child;

namespace {

enum { kTv, kRadio, kDoors };

// Switching the tab runs the editor's tab handling, which reloads the list and the boxes for that
// block; the tests see the row texts and codes change right after this call.
void Tab(QDialog& d, int tab) { Child<QTabWidget>(d, "TabTV")->setCurrentIndex(tab); }
// The dialog is shown before the click so that the list row it acts on is visible.
void Row(QDialog& d, int row) {
  d.show();
  testsupport::ClickItem(*Child<QTreeWidget>(d, "List"), row);
}
QString Freq(QDialog& d) { return Child<QLineEdit>(d, "TxtFreq")->text(); }
QString Channel(QDialog& d) { return Child<QComboBox>(d, "CmbChan")->currentText(); }
// A positive count clicks the Up button of the UpdFreq spinner, a negative one clicks Down, and
// zero clicks nothing; Step(d, -3), for example, presses Down three times.
void Step(QDialog& d, int times) {
  auto* b = Child<QWidget>(d, "UpdFreq")->findChild<QToolButton*>(times > 0 ? "Up" : "Down");
  for (int i = 0; i < std::abs(times); ++i) b->click();
}
// Picks by item data, not by text. If the data is absent, findData gives -1 and
// setCurrentIndex(-1) leaves the combo with no current item.
void Choose(QDialog& d, const char* combo, int data) {
  auto* box = Child<QComboBox>(d, combo);
  box->setCurrentIndex(box->findData(data));
}
// Types into the frequency box and leaves it for the name box; true when the focus stayed.
bool TypeFrequency(QDialog& d, const QString& text) {
  // The name box is the next focus target, so moving focus there is what makes the frequency box's
  // leave handling run.
  auto* freq = Child<QLineEdit>(d, "TxtFreq");
  freq->setFocus();
  // A null text leaves the box as loaded, so only the leave itself is exercised.
  if (!text.isNull()) freq->setText(text);
  Child<QLineEdit>(d, "TxtName")->setFocus();
  // True means the leave handling put the focus back on the frequency box. In the tests below this
  // happens after a changed text was typed, and not when the box was left untouched.
  return QApplication::focusWidget() == freq;
}

struct FrmTvTest : ::testing::Test {
  // The test application must exist before any widget is built. The editors are registered before
  // Open, so the dispatcher can open the preset form.
  FrmTvTest() {
    testsupport::App();
    ctx.env = modeltest::MakeShippedEnv();
    ctx.env.ui = &ui;
    editors::RegisterEditors(dispatcher);
    model::Project& prj = ctx.env.prj;
    // Each of the three blocks gets names in all 50 rows, one-based, so row 0 reads "TV preset 1"
    // and row 49 reads "Door 50".
    for (int i = 0; i < 50; ++i) {
      prj.TvPresets.Name[size_t(i)] = "TV preset " + std::to_string(i + 1);
      prj.RadioPresets.Name[size_t(i)] = "Radio preset " + std::to_string(i + 1);
      prj.DoorPresets.Name[size_t(i)] = "Door " + std::to_string(i + 1);
    }
    // Only these two local moods are named. The door-function test expects load 4 to show
    // "Goodbye" and expects two items in the mood list.
    prj.LocalMoods[2].Name = "Welcome";
    prj.LocalMoods[4].Name = "Goodbye";
  }
  // The options dialog's button opens the editor.
  void Open(std::function<void(QDialog&)> step) {
    script.Then([step](QDialog& d) {
      // The window is made active so that the setFocus calls in the steps really move the focus,
      // which TypeFrequency checks through focusWidget.
      d.activateWindow();
      QApplication::setActiveWindow(&d);
      step(d);
    });
    // The step runs while this modal call is open and must close the dialog. AllShown then
    // confirms that the dialog did appear.
    dispatcher.EditFunctionDialog(model::fnc::TvPreset, 0);
    EXPECT_TRUE(script.AllShown());
  }

  testsupport::ScriptedUi ui;
  // Members are built in declaration order, so ctx must come before dispatcher, which takes it in
  // its initializer.
  ui::AppContext ctx;
  editors::FormInteractie dispatcher{ctx};
  testsupport::ModalScript script;
};

}  // namespace

TEST_F(FrmTvTest, SpinnerStepsJumpTheGapBetweenInputsAndFrequencies) {
  Open([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Edit TV, Radio & Camera's");  // the caption's "&&" is one ampersand
    EXPECT_EQ(Child<QTabWidget>(d, "TabTV")->tabText(2), "Doors");
    EXPECT_EQ(Child<QGroupBox>(d, "FrmFreq")->title(), "PALVEN Frequency");
    EXPECT_EQ(Freq(d), "None");
    EXPECT_FALSE(Child<QGroupBox>(d, "FrmDTMF")->isVisible());
    auto* list = Child<QTreeWidget>(d, "List");
    list->clearSelection();  // the list always keeps its row
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectedItems()[0], list->topLevelItem(0));
    // On the TV tab, one step up from None goes straight to the first frequency, with no video
    // inputs between them.
    Step(d, 1);
    EXPECT_EQ(Freq(d), "48.25 MHz");
    EXPECT_EQ(Channel(d), "E2 (48.25 MHz)");
    testsupport::SaveShot(d, "FrmTv-tv.png");
    Step(d, -1);
    EXPECT_EQ(Freq(d), "None");
    EXPECT_EQ(Channel(d), "-");

    // On the radio tab the channel combo and its label are hidden, and the rows carry the "RD"
    // code text.
    Tab(d, kRadio);
    EXPECT_FALSE(Child<QComboBox>(d, "CmbChan")->isVisible());
    EXPECT_FALSE(Child<QLabel>(d, "LblChan")->isVisible());
    EXPECT_EQ(Child<QTreeWidget>(d, "List")->topLevelItem(0)->text(1), "RD 1");
    Step(d, 1);
    EXPECT_EQ(Freq(d), "87.50 MHz");
    // These 410 further steps reach the top of the radio range at 108.00 MHz.
    Step(d, 410);
    EXPECT_EQ(Freq(d), "108.00 MHz");
    Step(d, 1);  // the spinner stops there
    EXPECT_EQ(Freq(d), "108.00 MHz");
    // Up then Down on row 1 returns it to None, so that row still stores 0 after OK.
    Row(d, 1);
    Step(d, 1);
    Step(d, -1);
    EXPECT_EQ(Freq(d), "None");

    Tab(d, kDoors);
    EXPECT_TRUE(Child<QGroupBox>(d, "FrmDTMF")->isVisible());
    QStringList seen;
    // From None the door tab climbs through composite inputs 1 to 4 before the first frequency,
    // and comes down the same way.
    for (int i = 0; i < 5; ++i) {
      Step(d, 1);
      seen << Freq(d);
    }
    for (int i = 0; i < 5; ++i) {
      Step(d, -1);
      seen << Freq(d);
    }
    EXPECT_EQ(seen, (QStringList{"CVBS input 1", "CVBS input 2", "CVBS input 3", "CVBS input 4", "48.25 MHz",
                                 "CVBS input 4", "CVBS input 3", "CVBS input 2", "CVBS input 1", "None"}));
    testsupport::SaveShot(d, "FrmTv-doors.png");
    Child<QPushButton>(d, "CmdOK")->click();
  });
  // TV row 0 was stepped back to None and stores 0. Radio row 0 keeps the code the test expects
  // for 108.00 MHz.
  EXPECT_EQ(ctx.env.prj.TvPresets.FreqCode[0], 0);
  EXPECT_EQ(ctx.env.prj.RadioPresets.FreqCode[0], 2374);
  EXPECT_EQ(ctx.env.prj.RadioPresets.FreqCode[1], 0);
  // OK sets the dispatcher's result and marks the project changed.
  EXPECT_TRUE(dispatcher.EditResult);
  EXPECT_TRUE(ctx.Changed());
}

// The door tab's row codes and the composite-video inputs speak the user's language.
TEST_F(FrmTvTest, DoorRowsAndVideoInputsInTheLanguage) {
  // The German language base changes the row code texts and the input names that the door tab
  // shows.
  ctx.env.prj.Options.LanguageBase = model::lang::German;
  // Door code 2 is shown as composite input 2, in German.
  ctx.env.prj.DoorPresets.Code[0] = 2;
  Open([](QDialog& d) {
    Tab(d, kDoors);
    auto* list = Child<QTreeWidget>(d, "List");
    EXPECT_EQ(list->topLevelItem(0)->text(1), QString::fromUtf8("TÜR 1"));
    EXPECT_EQ(list->topLevelItem(49)->text(1), QString::fromUtf8("TÜR 50"));
    EXPECT_EQ(Freq(d), "CVBS Eingang 2");
  });
}

TEST_F(FrmTvTest, StoredCodesOutsideTheOfferedOnesSurviveShowingAndTabbing) {
  model::Project& prj = ctx.env.prj;
  // 700 is shown as an input number and 15000 as 898.63 MHz. The door code 3000 is never shown,
  // because the door tab is not opened.
  prj.TvPresets.FreqCode[0] = 700;
  prj.TvPresets.FreqCode[1] = 15000;
  prj.DoorPresets.Code[0] = 3000;
  Open([](QDialog& d) {
    EXPECT_EQ(Freq(d), "CVBS input 700");
    EXPECT_EQ(Channel(d), "-");
    // Leaving the box without a change keeps the focus moving on and writes nothing.
    EXPECT_FALSE(TypeFrequency(d, QString()));  // left unchanged: nothing taken
    Row(d, 1);
    EXPECT_EQ(Freq(d), "898.63 MHz");
    EXPECT_FALSE(TypeFrequency(d, QString()));
    Tab(d, kRadio);  // a TV code above the radio range changes no radio entry
    EXPECT_EQ(Freq(d), "None");
    Tab(d, kTv);
    Row(d, 0);
    Step(d, 1);  // the first step from an input code above 5 goes to none
    EXPECT_EQ(Freq(d), "None");
    Child<QPushButton>(d, "CmdOK")->click();
  });
  // Only row 0, which was stepped, changes. Row 1 keeps 15000 even though it was shown, and the
  // door code is kept too.
  EXPECT_EQ(prj.TvPresets.FreqCode[0], 0);
  EXPECT_EQ(prj.TvPresets.FreqCode[1], 15000);
  // The radio block is still equal to a default block, so showing the radio tab wrote nothing into
  // it.
  EXPECT_EQ(prj.RadioPresets.FreqCode, model::PresetBlock{}.FreqCode);
  EXPECT_EQ(prj.DoorPresets.Code[0], 3000);
}

TEST_F(FrmTvTest, TypedFrequencyIsTakenWhenTheBoxIsLeft) {
  Open([&](QDialog& d) {
    // A changed text is taken on leaving and pulls the focus back, which is why the call returns
    // true.
    EXPECT_TRUE(TypeFrequency(d, "100"));
    EXPECT_EQ(Freq(d), "100.00 MHz");
    EXPECT_EQ(Channel(d), "-");
    EXPECT_FALSE(TypeFrequency(d, QString()));  // the second time the focus moves on
    // A comma is accepted as the decimal mark, and 48.25 selects channel E2.
    EXPECT_TRUE(TypeFrequency(d, "48,25"));
    EXPECT_EQ(Channel(d), "E2 (48.25 MHz)");
    // Out of range: a beep, and the box shows the stored code again, once.
    EXPECT_TRUE(TypeFrequency(d, "900"));
    EXPECT_EQ(ui.beeps, 1);
    EXPECT_EQ(Freq(d), "48.25 MHz");
    EXPECT_FALSE(TypeFrequency(d, QString()));
    // A channel is chosen by its code: code 14306 gives 855.25 MHz and becomes row 0's stored
    // code.
    Choose(d, "CmbChan", 14306);
    EXPECT_EQ(Freq(d), "855.25 MHz");
    Choose(d, "CmbChan", 0);  // "-" changes nothing
    EXPECT_EQ(Freq(d), "855.25 MHz");
    Row(d, 3);
    // Row 3 keeps the typed 48.34375 MHz, which the checks below expect as code 1396.
    EXPECT_TRUE(TypeFrequency(d, "48.34375"));
    Tab(d, kDoors);
    EXPECT_TRUE(TypeFrequency(d, "2"));  // from none: input 2
    EXPECT_EQ(Freq(d), "CVBS input 2");
    Row(d, 1);
    Choose(d, "CmbChan", 1394);
    TypeFrequency(d, "2");  // from a frequency the gap rule makes it input 4
    EXPECT_EQ(Freq(d), "CVBS input 4");
    // OK pressed with Enter takes the typed text first.
    auto* freq = Child<QLineEdit>(d, "TxtFreq");
    freq->setFocus();
    freq->setText("48.25");
    Child<QPushButton>(d, "CmdOK")->click();
  });
  const model::Project& prj = ctx.env.prj;
  // TV row 0 holds the channel code chosen earlier, not the out-of-range 900 that was refused.
  EXPECT_EQ(prj.TvPresets.FreqCode[0], 14306);
  EXPECT_EQ(prj.TvPresets.FreqCode[3], 1396);
  EXPECT_EQ(prj.DoorPresets.Code[0], 2);
  // Door row 1 ends with the 48.25 typed before OK (code 1394), which replaces the input 4 set
  // just before.
  EXPECT_EQ(prj.DoorPresets.Code[1], 1394);
}

TEST_F(FrmTvTest, DoorFunctionIsChosenAsKindAndItem) {
  model::DoorBlock& doors = ctx.env.prj.DoorPresets;
  // DoorFnc 8 is the kind the form shows as "Local mood", and DoorLoad is the item within that
  // kind.
  doors.DoorFnc[1] = 8;  // local mood 7 no longer exists
  doors.DoorLoad[1] = 7;
  doors.DoorFnc[2] = 12;  // no door function kind
  doors.DoorLoad[2] = 3;
  doors.DoorFnc[3] = 8;
  doors.DoorLoad[3] = 4;
  // A full copy is taken so that a later comparison shows the first open changed no field.
  const model::DoorBlock before = doors;
  Open([](QDialog& d) {
    Tab(d, kDoors);
    auto* kind = Child<QComboBox>(d, "CboDoorFnc");
    auto* item = Child<QComboBox>(d, "CboDoorLd");
    EXPECT_EQ(kind->currentText(), "None");
    EXPECT_EQ(item->count(), 0);
    Row(d, 3);
    EXPECT_EQ(kind->currentText(), "Local mood");
    EXPECT_TRUE(item->currentText().contains("Goodbye"));
    Row(d, 1);  // its item is missing: no item shown
    EXPECT_EQ(kind->currentText(), "Local mood");
    EXPECT_EQ(item->currentIndex(), -1);
    EXPECT_EQ(item->count(), 2);
    Row(d, 2);  // a kind the list does not hold: nothing shown
    EXPECT_EQ(kind->currentIndex(), -1);
    EXPECT_EQ(item->count(), 0);
    Child<QPushButton>(d, "CmdOK")->click();
  });
  EXPECT_EQ(doors, before);  // shown and confirmed: every byte kept

  Open([](QDialog& d) {
    Tab(d, kDoors);
    Row(d, 3);
    // Row 3 gets a new kind but no item, and the checks below find its stored pair still 8 and 4.
    Choose(d, "CboDoorFnc", 9);  // another kind: the pair waits for an item
    EXPECT_EQ(Child<QComboBox>(d, "CboDoorLd")->currentIndex(), -1);
    Row(d, 4);
    Choose(d, "CboDoorFnc", 8);
    // Item data packs kind times 256 plus the item: 8 * 256 + 2 gives kind 8, load 2 for row 4.
    Choose(d, "CboDoorLd", 8 * 256 + 2);
    Row(d, 1);
    Choose(d, "CboDoorFnc", 0);  // none clears the pair
    EXPECT_EQ(Child<QComboBox>(d, "CboDoorLd")->count(), 0);
    Child<QPushButton>(d, "CmdOK")->click();
  });
  EXPECT_EQ(doors.DoorFnc[3], 8);
  EXPECT_EQ(doors.DoorLoad[3], 4);
  EXPECT_EQ(doors.DoorFnc[4], 8);
  EXPECT_EQ(doors.DoorLoad[4], 2);
  // Choosing kind None wrote 0 into both fields of row 1.
  EXPECT_EQ(doors.DoorFnc[1], 0);
  EXPECT_EQ(doors.DoorLoad[1], 0);
}

TEST_F(FrmTvTest, DtmfAndNameBoxesStoreWhatTheUserEnters) {
  model::DoorBlock& doors = ctx.env.prj.DoorPresets;
  // "1x" holds a character that the input filter refuses, yet loading shows it unchanged.
  doors.DoorDTMF[0] = "1x";  // stored before: loading keeps it
  doors.TalkDTMF[1] = "42";
  Open([&](QDialog& d) {
    Tab(d, kDoors);
    auto* door = Child<QLineEdit>(d, "TxtDoorDTMF");
    auto* talk = Child<QLineEdit>(d, "TxtTalkDTMF");
    EXPECT_EQ(door->text(), "1x");
    Row(d, 1);
    EXPECT_EQ(talk->text(), "42");
    door->setFocus();
    // Inserting runs the box's filter: the lower-case "a" is upper-cased and "x" is dropped,
    // leaving "1A*#".
    door->insert("1a*x#");  // a paste
    EXPECT_EQ(door->text(), "1A*#");
    const int beeps = ui.beeps;
    testsupport::PasteKeys(*door, "x9");  // refused without a beep, as a typed key is
    EXPECT_EQ(door->text(), "1A*#9");
    EXPECT_EQ(ui.beeps, beeps);
    talk->selectAll();
    // Nine digits are entered, and the stored talk code keeps the first five.
    talk->insert("123456789");
    auto* name = Child<QLineEdit>(d, "TxtName");
    name->selectAll();
    // Editing the name updates that list row at once, before OK.
    name->insert("Front door");
    EXPECT_EQ(Child<QTreeWidget>(d, "List")->topLevelItem(1)->text(0), "Front door");
    Child<QPushButton>(d, "CmdOK")->click();
  });
  // Stored texts are padded with blanks to their field width: "1x" becomes five characters, and
  // the name is padded to 25.
  EXPECT_EQ(doors.DoorDTMF[0].Str(), "1x   ");
  EXPECT_EQ(doors.DoorDTMF[1].Str(), "1A*#9");
  EXPECT_EQ(doors.TalkDTMF[1].Str(), "12345");
  EXPECT_EQ(doors.Name[1].Str(), "Front door" + std::string(15, ' '));
}

TEST_F(FrmTvTest, CancelAndTheCloseBoxDropTheEditsOfEveryTab) {
  const model::Project before = ctx.env.prj;
  // The same edits are dropped both by the Cancel button and by reject(), the path the window's
  // close box takes.
  for (auto close : {std::function<void(QDialog&)>([](QDialog& d) { Child<QPushButton>(d, "CmdCancel")->click(); }),
                     std::function<void(QDialog&)>([](QDialog& d) { d.reject(); })}) {
    // The result is set to true before each open, so the false checked after it proves this close
    // reset it.
    dispatcher.EditResult = true;
    Open([close](QDialog& d) {
      // Each tab gets a frequency step and a name edit, so a drop must cover all three blocks.
      for (int tab : {kTv, kRadio, kDoors}) {
        Tab(d, tab);
        Step(d, 1);
        Child<QLineEdit>(d, "TxtName")->insert("x");
      }
      close(d);
    });
    EXPECT_FALSE(dispatcher.EditResult);
    // Only the three preset blocks are compared, and each must equal the snapshot.
    EXPECT_TRUE(ctx.env.prj.TvPresets == before.TvPresets && ctx.env.prj.RadioPresets == before.RadioPresets &&
                ctx.env.prj.DoorPresets == before.DoorPresets);
  }
  // Neither close marks the project changed.
  EXPECT_FALSE(ctx.Changed());
}

TEST_F(FrmTvTest, ListRowsShowTheNamesWithoutTheirFillingBlanks) {
  ctx.env.prj.RadioPresets.Name[1] = "  Jazz";  // leading blanks are the user's too, and go
  Open([](QDialog& d) {
    auto* list = Child<QTreeWidget>(d, "List");
    EXPECT_EQ(list->topLevelItem(0)->text(0), "TV preset 1");
    Tab(d, kRadio);
    EXPECT_EQ(list->topLevelItem(1)->text(0), "Jazz");
    Tab(d, kDoors);
    EXPECT_EQ(list->topLevelItem(49)->text(0), "Door 50");
    auto* name = Child<QLineEdit>(d, "TxtName");
    name->selectAll();
    name->insert("Back door ");
    // The trailing blank is not shown in the list row, just as stored filler blanks are not.
    EXPECT_EQ(list->topLevelItem(0)->text(0), "Back door");
  });
}
