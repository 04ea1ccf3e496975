// The editor dispatcher and its protocol with a small editor of its own, the function row on
// real widgets, and the Qt list adapter, offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <cstdlib>
#include <functional>

#include "ui/AppContext.h"
#include "editors/FncSelectorRow.h"
#include "editors/FormInteractie.h"
#include "model/Codes.h"
#include "model/Slots.h"
#include "model/TestTexts.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/TypeAhead.h"
#include "support/ModalScript.h"
#include "support/TestApplication.h"
#include "support/UserInput.h"
#include "support/ScriptedUi.h"
#include "support/Shots.h"

using editors::FormInteractie;
using editors::RowPart;
using platform::Answer;

namespace {

using testsupport::Child;

// The length is passed explicitly, so the view does not need a terminating null.
QString Qt(std::string_view s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

void Choose(QObject& parent, const QString& combo, int data) {
  // findData returns -1 when no entry carries that data, and setCurrentIndex(-1) then clears the
  // selection.
  auto* box = Child<QComboBox>(parent, combo);
  box->setCurrentIndex(box->findData(data));
}

// A local or general mood editor cut down to a name and one function row.
class FrmMoodTest : public editors::EditorForm {
 public:
  // marksChanged drives both MarksProjectChanged and CancelRemovesNewItem, so the variant built
  // with false neither marks the project changed nor removes a new item on cancel.
  FrmMoodTest(FormInteractie& d, QWidget* parent, bool marksChanged = true)
      : EditorForm(d, parent), marks_(marksChanged) {
    setObjectName("FrmMoodTest");
    resize(870, 120);
    name_ = new QLineEdit(this);
    name_->setObjectName("TxtName");
    name_->setGeometry(8, 60, 300, 21);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("CmdOK");
    ok->setGeometry(700, 60, 70, 30);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("CmdCancel");
    cancel->setGeometry(780, 60, 70, 30);
    // OK and Cancel go to EditorForm's handlers; tests find the buttons by their object names.
    connect(ok, &QPushButton::clicked, this, [this] { CmdOK_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
  }
  // The row is given the dispatcher so its New button can open a nested editor. Only a local mood
  // copies its first member into the row; a general mood shows just its name.
  void Load() override {
    row_ = new editors::FncSelectorRow(env_, *this, 0, 150, &dispatcher_);
    row_->Selector().SetTarget(NewFnc, 0, 1);
    if (NewFnc == model::fnc::LocalMood) {
      const auto& rec = env_.prj.LocalMoods[size_t(NewLd)];
      name_->setText(Qt(rec.Name.RightTrimmed()));
      editors::WriteSelectorRow(row_->Selector(), rec.MemberFnc[0]);
    } else {
      name_->setText(Qt(env_.prj.GeneralMoods[size_t(NewLd)].Name.RightTrimmed()));
    }
  }

 protected:
  // A false result keeps the window open, as AnEmptyNameIsRefusedAndTheWindowStays shows with a
  // blank name.
  bool CheckInput() override { return NameGiven(name_->text().toStdString()); }
  // Mirrors Load: only a local mood writes the row back into its first member.
  void WriteRecord() override {
    if (NewFnc == model::fnc::LocalMood) {
      auto& rec = env_.prj.LocalMoods[size_t(NewLd)];
      rec.Name = name_->text().toStdString();
      editors::ReadSelectorRow(row_->Selector(), rec.MemberFnc[0]);
    } else {
      env_.prj.GeneralMoods[size_t(NewLd)].Name = name_->text().toStdString();
    }
  }
  bool MarksProjectChanged() const override { return marks_; }
  bool CancelRemovesNewItem() const override { return marks_; }

 private:
  bool marks_;
  QLineEdit* name_ = nullptr;
  editors::FncSelectorRow* row_ = nullptr;
};

class Editors : public ::testing::Test {
 protected:
  // Local and general moods get the marking editor, TvPreset the non-marking one; every other kind
  // has no editor registered in this fixture.
  void SetUp() override {
    testsupport::App();
    ctx.env = modeltest::MakeShippedEnv();
    ctx.env.ui = &ui;
    ctx.env.prj.GeneralMoods[0].Name = "Leaving";
    dispatcher.Register({model::fnc::LocalMood, model::fnc::GeneralMood},
                        [](FormInteractie& d, QWidget* parent) { return std::make_unique<FrmMoodTest>(d, parent); });
    dispatcher.Register({model::fnc::TvPreset}, [](FormInteractie& d, QWidget* parent) {
      return std::make_unique<FrmMoodTest>(d, parent, false);
    });
  }
  // The next window opened gets these actions.
  void Then(std::function<void(QDialog&)> step) { script.Then(std::move(step)); }
  static std::function<void(QDialog&)> Press(const char* button) {
    // The step does nothing if no button has that name.
    return [button](QDialog& d) {
      if (auto* b = Child<QPushButton>(d, button)) b->click();
    };
  }

  testsupport::ScriptedUi ui;
  ui::AppContext ctx;
  FormInteractie dispatcher{ctx};
  testsupport::ModalScript script;
  // Object names of the windows opened, in the order they were shown.
  std::vector<std::string>& shown = script.shown;
};

TEST_F(Editors, NewItemGetsItsDefaultNameAndStaysOnOk) {
  std::string name;
  Then(Press("CmdOK"));
  // A new local mood confirmed with OK keeps its slot, gets the name "LMD " plus the slot number,
  // marks the project changed and sets EditResult.
  const int slot = dispatcher.NewFunctionDialog(model::fnc::LocalMood, name);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(name, "LMD " + std::to_string(slot));
  EXPECT_EQ(ctx.env.prj.LocalMoods[size_t(slot)].Name.Trimmed(), name);
  EXPECT_TRUE(ctx.Changed());
  EXPECT_TRUE(dispatcher.EditResult);
  EXPECT_EQ(shown, std::vector<std::string>{"FrmMoodTest"});
}

TEST_F(Editors, CancelOrClosingANewItemFreesItsSlot) {
  // Both the Cancel button and a plain reject must free the reserved slot and return -1.
  for (auto close : {Press("CmdCancel"), std::function<void(QDialog&)>([](QDialog& d) { d.reject(); })}) {
    std::string name = "Dinner";
    const int16_t free = model::FindFreeSlot(ctx.env, model::fnc::LocalMood, true);
    // close is captured by value because the step runs later, inside the dialog, after this loop
    // iteration has moved on.
    Then([&, close](QDialog& d) {
      // The name passed in is shown in the new item's window.
      EXPECT_EQ(Child<QLineEdit>(d, "TxtName")->text(), "Dinner");
      close(d);
    });
    EXPECT_EQ(dispatcher.NewFunctionDialog(model::fnc::LocalMood, name), -1);
    EXPECT_FALSE(model::ItemExists(ctx.env, model::fnc::LocalMood, free));
    EXPECT_FALSE(dispatcher.EditResult);
  }
  EXPECT_FALSE(ctx.Changed());
}

TEST_F(Editors, EditReportsOkAndCancelAndCancelRemovesNothing) {
  Then(Press("CmdOK"));
  // EditFunctionDialog returns false after OK and true after Cancel, the opposite sense of
  // EditResult.
  EXPECT_FALSE(dispatcher.EditFunctionDialog(model::fnc::GeneralMood, 0));
  // Cleared so the cancelled edit can be checked on its own for leaving the project unchanged.
  ctx.SetChanged(false);
  Then(Press("CmdCancel"));
  EXPECT_TRUE(dispatcher.EditFunctionDialog(model::fnc::GeneralMood, 0));
  EXPECT_EQ(ctx.env.prj.GeneralMoods[0].Name.Trimmed(), "Leaving");
  EXPECT_FALSE(ctx.Changed());
}

TEST_F(Editors, AnEmptyNameIsRefusedAndTheWindowStays) {
  // Registers the message the scripted UI expects; its box is checked below to be critical.
  ui.Expect("Enter a name!");
  Then([](QDialog& d) {
    Child<QLineEdit>(d, "TxtName")->setText("   ");
    Child<QPushButton>(d, "CmdOK")->click();
    // After the refused OK the dialog has no result yet, so it stays open for the second try.
    EXPECT_EQ(d.result(), 0);
    Child<QLineEdit>(d, "TxtName")->setText("Away");
    Child<QPushButton>(d, "CmdOK")->click();
  });
  EXPECT_FALSE(dispatcher.EditFunctionDialog(model::fnc::GeneralMood, 0));
  EXPECT_EQ(ctx.env.prj.GeneralMoods[0].Name.Trimmed(), "Away");
  EXPECT_EQ(ui.boxes.at(0).icon, platform::Icon::Critical);
}

TEST_F(Editors, KindsWithoutEditorAndOutputsOnlyBeep) {
  std::string name;
  EXPECT_EQ(dispatcher.NewFunctionDialog(model::fnc::Switch, name), -1);
  EXPECT_EQ(dispatcher.NewFunctionDialog(model::fnc::Dimming, name), -1);
  dispatcher.OpenEditorForm(model::fnc::Condition, 0, editors::action::Edit);
  // A kind with no editor reserves nothing: no item is left behind under a default name.
  EXPECT_EQ(dispatcher.NewFunctionDialog(model::fnc::Condition, name), -1);
  EXPECT_TRUE(ctx.env.prj.Conditions[0].Name.IsBlank());
  // Four beeps: the two new items without editors, the edit of a condition and the new condition.
  EXPECT_EQ(ui.beeps, 4);
  EXPECT_TRUE(name.empty());
  EXPECT_TRUE(shown.empty());
}

TEST_F(Editors, AFullTableSaysSoAndOpensNothing) {
  // Every slot holds a name, so no free slot is found and only the "No More" message appears.
  for (auto& m : ctx.env.prj.GeneralMoods) m.Name = "Mood";
  ui.Expect("No More");
  std::string name;
  EXPECT_EQ(dispatcher.NewFunctionDialog(model::fnc::GeneralMood, name), -1);
  EXPECT_TRUE(shown.empty());
}

TEST_F(Editors, PresetEditorsLeaveTheChangedStateAlone) {
  ctx.env.prj.TvPresets.FreqCode[0] = 5;
  ctx.env.prj.GeneralMoods[0].Name = "Leaving";
  Then(Press("CmdOK"));
  // The TvPreset editor was registered with marksChanged false, so OK sets EditResult but leaves
  // Changed false.
  dispatcher.OpenEditorForm(model::fnc::TvPreset, 0, editors::action::Edit);
  EXPECT_TRUE(dispatcher.EditResult);
  EXPECT_FALSE(ctx.Changed());
}

TEST_F(Editors, NewInAFunctionRowOpensASecondEditorAndShowsTheNewItem) {
  const int mood = model::FindFreeSlot(ctx.env, model::fnc::LocalMood, true);
  ctx.env.prj.LocalMoods[size_t(mood)].Name = "Reading";
  // The outer editor picks general moods in row 0; each New press opens a nested editor, and a
  // step queued before the press goes to that nested window.
  Then([this](QDialog& outer) {
    Choose(outer, "CboFnc_0", model::fnc::GeneralMood);
    Then(Press("CmdCancel"));  // the nested editor, cancelled: nothing changes
    Child<QPushButton>(outer, "CmdNew_0")->click();
    // After the cancelled nested editor the list still holds one general mood, so cancel added
    // nothing.
    EXPECT_EQ(Child<QComboBox>(outer, "CboLoad_0")->count(), 1);
    Then([&outer](QDialog& inner) {
      EXPECT_EQ(inner.parentWidget(), &outer);
      Child<QLineEdit>(inner, "TxtName")->setText("Night");
      Child<QPushButton>(inner, "CmdOK")->click();
    });
    Child<QPushButton>(outer, "CmdNew_0")->click();
    auto* load = Child<QComboBox>(outer, "CboLoad_0");
    // The second nested editor was confirmed, so the list gains its item and selects it.
    EXPECT_EQ(load->count(), 2);
    EXPECT_TRUE(load->currentText().contains("Night")) << load->currentText().toStdString();
    Child<QPushButton>(outer, "CmdOK")->click();
  });
  EXPECT_FALSE(dispatcher.EditFunctionDialog(model::fnc::LocalMood, int16_t(mood)));
  // Outer editor plus the two nested ones.
  EXPECT_EQ(shown.size(), 3u);
  const model::FncRef ref = ctx.env.prj.LocalMoods[size_t(mood)].MemberFnc[0];
  EXPECT_EQ(ref.Fnc, model::fnc::GeneralMood);
  EXPECT_EQ(ctx.env.prj.GeneralMoods[size_t(ref.Load)].Name.Trimmed(), "Night");
  EXPECT_EQ(ref.Lvl, 255);
}

TEST_F(Editors, ComboAdapterFillsWithoutSelectionAndSignalsOnlyChanges) {
  QComboBox box;
  platform::ComboList list(box, platform::CodePage::Cp1252);
  int events = 0;
  QObject::connect(&box, &QComboBox::currentIndexChanged, [&] { ++events; });
  // The adapter reads text in code page 1252, so byte E9 shows as é.
  list.AddItem("Hall \xE9");
  list.SetItemData(list.NewIndex(), 513);
  list.AddItem("Porch");
  // Adding entries selects none.
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_EQ(box.itemText(0), QString::fromUtf8("Hall é"));
  EXPECT_EQ(platform::SelectByItemData(list, 513), 0);
  list.SetListIndex(0);
  // Only SetListIndex raised the signal; the Clear below leaves the count at one and the index at
  // -1.
  EXPECT_EQ(events, 1);
  list.Clear();
  EXPECT_EQ(events, 1);
  EXPECT_EQ(list.ListIndex(), -1);
}

TEST_F(Editors, OkWithEnterChecksTheFocusedDelayFirst) {
  ctx.env.prj.TimedFncs[0].Name = "Stairs";
  QDialog host;
  editors::FncSelectorRow row(ctx.env, host, 0);
  row.Selector().SetTarget(model::fnc::Timed, 0, 1);
  row.Selector().MemberSet({1, 0, 1, 255, 60});
  host.show();
  auto* delay = Child<QLineEdit>(host, "txtDelay_0");
  // Focus is given before typing so RunPendingLostFocus checks this box, as OK with Enter would.
  delay->setFocus();
  delay->setText("9000");
  platform::RunPendingLostFocus(host);
  // 9000 is above the limit, so the delay is cut to 7200 and shown with the " Sec" suffix.
  EXPECT_EQ(row.Selector().MemberGet().Delay, 7200);
  EXPECT_EQ(delay->text(), "7200 Sec");
  EXPECT_TRUE(row.Control(RowPart::SpnDelay)->isVisible());
  EXPECT_FALSE(row.Control(RowPart::LblTotal)->isVisible());
}

// The item lists number their entries behind blanks (" 04 Hall"): typing the number picks the
// entry as a click would, its row handler included.
TEST_F(Editors, TypingAnItemsNumberSelectsIt) {
  for (int i = 0; i < 12; ++i) ctx.env.prj.TimedFncs[size_t(i)].Name = "Stairs " + std::to_string(i);
  QDialog host;
  editors::FncSelectorRow row(ctx.env, host, 0);
  row.Selector().SetTarget(model::fnc::LocalMood, 0, 1);
  row.Selector().MemberSet({model::fnc::Timed, 0, 1, 255, 0});
  host.show();
  auto* load = Child<QComboBox>(host, "CboLoad_0");
  ASSERT_TRUE(load->currentText().startsWith(" ")) << load->currentText().toStdString();
  struct Case {
    const char* typed;
    int item;
  };
  // Searches start after the current item: from 4, "1" reaches 10 first; "x" matches nothing and
  // leaves 11 selected; "00" finds 0.
  for (const Case c : {Case{"04", 4}, Case{"1", 10}, Case{"11", 11}, Case{"x", 11}, Case{"00", 0}}) {
    // The focus-out starts a new search, so each case's keys form a fresh prefix.
    QFocusEvent leave(QEvent::FocusOut);  // a new search
    QApplication::sendEvent(load, &leave);
    testsupport::TypeKeys(*load, c.typed);
    EXPECT_EQ(row.Selector().MemberGet().Load, c.item) << c.typed;
  }
}

TEST(TypeAhead, TakesTheNextRowWithAWordThatStartsWithTheTypedText) {
  // Each row is a list of words; row 0 holds only empty words and never matches.
  const QList<QStringList> rows = {{"", ""}, {" 01 Hall"}, {" 02 Porch"}, {"RLY", " 12 Hall"}, {" 13 attic"}};
  struct Case {
    int current;
    const char* typed;
    bool fromCurrent;
    int row;
  } cases[] = {
      {-1, "0", false, 1},  {1, "0", false, 2},    {2, "0", false, 1},      {1, "02", true, 2},
      {1, "1", false, 3},   {-1, "rly", false, 3}, {0, "13 A", true, 4},    {4, "13", true, 4},
      {2, "Zed", true, -1}, {2, "", false, -1},    {-1, "porch", false, 2}, {2, "hall", false, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(platform::TypedEntry(rows, c.current, c.typed, c.fromCurrent), c.row) << c.typed << " from " << c.current;
  EXPECT_EQ(platform::TypedEntry({}, -1, "1", false), -1);
}

// The fade lists' labels are texts of the language blocks, not fixed English.
TEST_F(Editors, TheFadeLabelsSpeakTheProjectsLanguage) {
  struct Case {
    int32_t base;
    const char *in, *out;
  };
  // Each language base must give its own pair of labels.
  for (const Case c : {Case{0, "In", "Out"}, Case{10000, "In", "Uit"}, Case{30000, "Ein", "Aus"}}) {
    ctx.env.prj.Options.LanguageBase = c.base;
    QDialog host;
    editors::FncSelectorRow row(ctx.env, host, 0);
    EXPECT_EQ(Child<QLabel>(host, "LblFadeIn_0")->text(), c.in) << c.base;
    EXPECT_EQ(Child<QLabel>(host, "LblFadeOut_0")->text(), c.out) << c.base;
  }
}

// Two rows as an editor shows them: a dimmer with its fades, and a timed function's switch with
// its delay. TRAMELO_SHOTS names a folder to keep the picture in.
TEST_F(Editors, RowsDrawInADialog) {
  auto& module = ctx.env.prj.OutputModules[0];
  module.Name = "Dimmers";
  module.Type = model::otype::Dimmer;
  module.Channel[0].Name = "Hall";
  QDialog host;
  host.resize(880, 80);
  // The dimmer row must show its fade-in list and hide the option and delay boxes; the timed row
  // shows a switch with a delay.
  editors::FncSelectorRow dimmer(ctx.env, host, 0, 120, &dispatcher);
  dimmer.Selector().SetTarget(model::fnc::LocalMood, 0, 1);
  dimmer.Selector().MemberSet({2, 0x53, 1, 127, 0});
  editors::FncSelectorRow timed(ctx.env, host, 1, 600, &dispatcher);
  timed.Selector().SetTarget(model::fnc::Timed, 0, 1);
  timed.Selector().MemberSet({2, 0, 1, 255, 90});
  host.show();
  const QPixmap shot = host.grab();
  EXPECT_FALSE(shot.isNull());
  EXPECT_TRUE(dimmer.Control(RowPart::CboFadeIn)->isVisible());
  EXPECT_FALSE(dimmer.Control(RowPart::CboOpt)->isVisible());
  EXPECT_FALSE(dimmer.Control(RowPart::TxtDelay)->isVisible());
  // The picture is kept only when TRAMELO_SHOTS names a folder.
  testsupport::SaveShot(shot, "selector.png");
}

}  // namespace
