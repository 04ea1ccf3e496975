// The wheel turned over the control a window opens on changes nothing: the focus was given, not
// chosen, so the wheel scrolls the window where it scrolls and leaves its values as they were,
// and OK, Ctrl+S or Escape afterwards store the project and the settings byte for byte as they
// were. The test program runs on a laptop's screen at a scale of 100 % and on a large one at
// 200 % (see CMakeLists.txt), where many windows scroll.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "WindowWalk.h"
#include "app/StoredProjectFiles.h"
#include "app/TrameloMain.h"
#include "clock/ClockContext.h"
#include "clock/FrmKlokken.h"
#include "clock/HoraLineMain.h"
#include "lists/FrmOutput.h"
#include "model/Codes.h"
#include "platform/qt/Modal.h"
#include "projectfile/ProjectFile.h"
#include "support/TestApplication.h"
#include "support/UserInput.h"

namespace {

std::string NameOf(const QWidget* w) {
  const QString name = w->objectName();
  return (name.isEmpty() ? QString("a ") + w->metaObject()->className() : name).toStdString();
}

// Each value the window shows, by the control that shows it: a box's choice or text, an option's
// or a check box's state, a tab strip's tab, a list's current row.
std::vector<std::string> Values(QWidget& w) {
  std::vector<std::string> out;
  for (QWidget* c : w.findChildren<QWidget*>()) {
    if (c->window() != &w) continue;
    std::string v;
    if (auto* box = qobject_cast<QComboBox*>(c)) v = std::to_string(box->currentIndex());
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(c)) v = spin->text().toStdString();
    else if (auto* edit = qobject_cast<QLineEdit*>(c)) v = edit->text().toStdString();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(c)) v = text->toPlainText().toStdString();
    else if (auto* b = qobject_cast<QAbstractButton*>(c); b && b->isCheckable()) v = b->isChecked() ? "on" : "off";
    else if (auto* tabs = qobject_cast<QTabBar*>(c)) v = std::to_string(tabs->currentIndex());
    else if (auto* view = qobject_cast<QAbstractItemView*>(c))
      v = std::to_string(view->currentIndex().row()) + "," + std::to_string(view->currentIndex().column());
    else continue;
    out.push_back(NameOf(c) + "=" + v);
  }
  return out;
}

// Where two files' bytes part: "same" where they do not.
std::string Difference(const std::string& a, const std::string& b) {
  if (a == b) return "same";
  const auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return "bytes differ from offset " + std::to_string(at.first - a.begin()) + " (" + std::to_string(a.size()) +
         " and " + std::to_string(b.size()) + " bytes)";
}

// Two notches down the page over the control the window has the focus on, as it opens.
void WheelOverTheFocus(QWidget& w) {
  QWidget* first = windowwalk::ActiveFocus(w);
  ASSERT_TRUE(first);
  testsupport::TurnWheel(*first, first->rect().center(), 2);
}

// Every window of both programs, in each of its states: the wheel over the control it opens on
// leaves every value it shows, and its focus, as they were, after Ctrl pressed alone too.
class WheelWalk : public windowwalk::ShownWalk {
 private:
  void Check(QWidget& w, const std::string& state) override {
    const std::string where = w.objectName().toStdString() + state;
    QWidget* first = windowwalk::ActiveFocus(w);
    if (!first || first->window() != &w) return;
    const std::vector<std::string> before = Values(w);
    for (int notches : {2, -2}) {
      testsupport::TurnWheel(*first, first->rect().center(), notches);
      EXPECT_EQ(Values(w), before) << where << ": " << notches << " notches over " << NameOf(first);
      EXPECT_EQ(QApplication::focusWidget(), first) << where;
    }
    // Ctrl alone, as Ctrl+S begins, chooses nothing.
    testsupport::PressKey(*first, Qt::Key_Control, {}, Qt::ControlModifier);
    testsupport::TurnWheel(*first, first->rect().center(), 2);
    EXPECT_EQ(Values(w), before) << where << ": Ctrl, then the wheel over " << NameOf(first);
  }
};

TEST_P(WheelWalk, TheWheelOverTheControlAWindowOpensOnChangesNothing) { windowwalk::OpenEveryWindow(*this); }

INSTANTIATE_TEST_SUITE_P(Languages, WheelWalk, ::testing::Values(windowwalk::kLanguages[0]),
                         [](const auto& info) { return std::string(info.param.name); });

// Both programs on a project of their own and a settings file of their own, with the windows the
// user found changed: each window as it opens gets the wheel over its first control, then what
// the user did.
class WheelThenClose : public windowwalk::Walk {
 public:
  void Look(QWidget&, const std::string&) override {}

 protected:
  void SetUp() override {
    Walk::SetUp();
    ctx.files = &stored;
    ctx.itemEditors = &dispatcher;
    model::Env made;
    windowwalk::SmallProject(made, 0);
    ASSERT_TRUE(projectfile::SaveProjectFile(made, project));
    dir.Write("Tramelo.ini", "[Global]\nLanguage=0\nComPort=2\n[Clock]\nVUVFile=" + project + "\n");
  }
  void TearDown() override {
    ctx.itemEditors = nullptr;
    Walk::TearDown();
  }

  // The wheel, then OK.
  void WheelThenOK() {
    Then([](QDialog& d) {
      WheelOverTheFocus(d);
      testsupport::Child<QAbstractButton>(d, "CmdOK")->click();
    });
  }
  // The wheel, then Escape; with `wheel` false only Escape.
  void WheelThenEscape(bool wheel = true) {
    Then([wheel](QDialog& d) {
      if (wheel) WheelOverTheFocus(d);
      else windowwalk::ActiveFocus(d);
      testsupport::KeyToFocus(Qt::Key_Escape);
    });
  }
  std::string Settings() const { return testsupport::ReadFile(ctx.settingsPath); }

  app::StoredProjectFiles stored;
  const std::string project = dir / "Villa.vuv";
};

TEST_P(WheelThenClose, TheConfigurationProgramStoresTheProjectAndTheSettingsAsTheyWere) {
  main = app::StartTramelo(ctx, {project}, dir.path());
  ASSERT_TRUE(main);
  main->Tlb_ButtonClick("Save");
  const std::string saved = testsupport::ReadFile(project);
  WheelThenEscape(false);
  main->Tlb_ButtonClick("Com");
  const std::string settings = Settings();

  // The type of an output module, the room of a local mood.
  lists::OutputEditorState state;
  WheelThenOK();
  lists::ShowOutputModuleEditor(ctx.env, state, {}, 5, 5, 5, main.get());
  WheelThenOK();
  dispatcher.EditFunctionDialog(model::fnc::LocalMood, 0);
  main->Tlb_ButtonClick("Save");
  EXPECT_EQ(Difference(testsupport::ReadFile(project), saved), "same");
  // The port of the transfer dialog.
  WheelThenEscape();
  main->Tlb_ButtonClick("Com");
  EXPECT_EQ(ctx.env.IniComPort, 2);
  EXPECT_EQ(Settings(), settings);
}

TEST_P(WheelThenClose, TheClockProgramStoresTheSettingsAsTheyWere) {
  clk::ClockContext clock;
  clock.env.ui = &ui;
  clock.dialogs = &dialogs;
  clock.wd = &wd;
  clock.settingsPath = ctx.settingsPath;
  WheelThenEscape();  // the start chooser
  std::unique_ptr<clk::FrmKlokken> week = clk::StartHoraLine(clock);
  ASSERT_TRUE(week);
  WheelThenEscape(false);
  week->mmuComSend_Click();
  const std::string settings = Settings();
  for (bool send : {true, false}) {
    WheelThenEscape();
    if (send) week->mmuComSend_Click();
    else week->mmuComGet_Click();
    EXPECT_EQ(clock.env.IniComPort, 2);
    EXPECT_EQ(Settings(), settings);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, WheelThenClose, ::testing::Values(windowwalk::kLanguages[0]),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
