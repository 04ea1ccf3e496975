// A window's controls by their declared constants: what the compiler refuses, the names the
// widgets get, the texts and captions set through them, the focus, and a control the window
// never built.
#include "platform/qt/FormWidgets.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

#include "support/TestApplication.h"

namespace {

// Declared ahead so that the constants below can be typed by their view before the view classes
// are defined.
class SampleView;
class OtherView;
using C = platform::ControlsOf<SampleView>;
constexpr C::Text TxtName{"TxtName"};
// A group of two boxes indexed from 1: [1] and [2] are valid, and [0] throws std::out_of_range.
constexpr C::Texts TxtAddress{"TxtAddress", 2, 1};
constexpr C::Label LblName{"LblName"};
constexpr C::Frame FraName{"FraName"};
// Two check controls indexed from 0; OptKind[2] throws.
constexpr C::Checks OptKind{"OptKind", 2};
constexpr C::Button CmdOK{"CmdOK"};
constexpr C::List CboKind{"CboKind"};
// Same name as TxtName, but typed by OtherView, so SampleView's methods do not accept it.
constexpr platform::ControlsOf<OtherView>::Text OtherName{"TxtName"};

// Each view passes itself as the template argument, which ties the accepted control types to that
// view.
class SampleView : public platform::FormControls<SampleView> {};
class OtherView : public platform::FormControls<OtherView> {};

// Asking a label whether it is ticked, a check box for its text, or this window for another
// window's box does not compile.
template <class View, class Id>
concept TakesText = requires(View& v, Id id) {
  // Each concept is satisfied only when the call compiles, so the static_asserts below can check
  // refusals without breaking the build.
  v.Text(id);
};
template <class View, class Id>
concept TakesCheck = requires(View& v, Id id) {
  v.Checked(id);
};
template <class View, class Id>
concept TakesCaption = requires(View& v, Id id) {
  v.SetCaption(id, "");
};
static_assert(TakesText<SampleView, C::Text> && !TakesText<SampleView, C::Check>);
static_assert(!TakesText<SampleView, decltype(OtherName)> && TakesText<OtherView, decltype(OtherName)>);
static_assert(TakesCheck<SampleView, C::Check> && !TakesCheck<SampleView, C::Label>);
// Captions are accepted by labels, frames and checks; text boxes and lists refuse them.
static_assert(TakesCaption<SampleView, C::Label> && TakesCaption<SampleView, C::Frame> &&
              TakesCaption<SampleView, C::Check> && !TakesCaption<SampleView, C::Text> &&
              !TakesCaption<SampleView, C::List>);

struct Window {
  Window() {
    v.Make<QLineEdit>(&form, TxtName);
    v.Make<QPlainTextEdit>(&form, TxtAddress[1]);
    v.Make<QLineEdit>(&form, TxtAddress[2]);
    v.Make<QLabel>(&form, LblName);
    v.Make<QGroupBox>(&form, FraName);
    // Count() is 2, so this builds OptKind[0] and OptKind[1] as radio buttons.
    for (int i = 0; i < OptKind.Count(); ++i) v.Make<QRadioButton>(&form, OptKind[i]);
    v.Make<QPushButton>(&form, CmdOK);
    v.Make<QComboBox>(&form, CboKind);
    // Shown so that the focus test can give a widget focus.
    form.show();
  }
  // Declared before form so that the application exists before the dialog is constructed, since
  // members are built in declaration order.
  QApplication& app = testsupport::App();
  QDialog form;
  // With this code page, the byte E9 in a text set through v reads as é.
  platform::QtFormControls<SampleView> v{form, platform::CodePage::Cp1252};
};

}  // namespace

TEST(FormControls, WidgetsAreNamedByTheirControlsAndReachedByThem) {
  Window w;
  // A widget's object name is its control's name, with "_index" added for a member of a group.
  EXPECT_EQ(w.form.findChild<QLineEdit*>("TxtName"), &w.v.Widget(TxtName));
  EXPECT_EQ(w.form.findChild<QPlainTextEdit*>("TxtAddress_1"), &w.v.Widget(TxtAddress[1]));
  EXPECT_EQ(w.form.findChild<QRadioButton*>("OptKind_1"), &w.v.Widget(OptKind[1]));
  EXPECT_THROW(TxtAddress[0], std::out_of_range);
  EXPECT_THROW(OptKind[2], std::out_of_range);

  // Texts are code-page bytes; a box of several lines holds CR LF between them.
  w.v.SetText(TxtName, "Caf\xE9");
  EXPECT_EQ(w.v.Widget<QLineEdit>(TxtName).text(), QString::fromUtf8("Café"));
  w.v.SetText(TxtAddress[1], "Street 1\r\nTown");
  // The widget holds a bare newline; Text() gives CR LF back.
  EXPECT_EQ(w.v.Widget<QPlainTextEdit>(TxtAddress[1]).toPlainText(), "Street 1\nTown");
  EXPECT_EQ(w.v.Text(TxtAddress[1]), "Street 1\r\nTown");
  for (C::Captioned c : {C::Captioned(LblName), C::Captioned(FraName), C::Captioned(CmdOK), C::Captioned(OptKind[0])})
    w.v.SetCaption(c, "Caption");
  EXPECT_EQ(w.v.Widget(LblName).text(), "Caption");
  EXPECT_EQ(w.v.Widget(FraName).title(), "Caption");
  EXPECT_EQ(w.v.Widget(CmdOK).text(), "Caption");
  EXPECT_EQ(w.v.Widget(OptKind[0]).text(), "Caption");

  // An option button is cleared on its own too.
  w.v.SetChecked(OptKind[0], true);
  // Qt ignores setChecked(false) on a checked auto-exclusive radio button, so this expects
  // SetChecked to clear it regardless.
  w.v.SetChecked(OptKind[0], false);
  EXPECT_FALSE(w.v.Checked(OptKind[0]) || w.v.Checked(OptKind[1]));

  w.v.List(CboKind).AddItem("One");
  EXPECT_EQ(w.v.Widget(CboKind).count(), 1);
}

TEST(FormControls, TheFocusTargetIsAControlOfTheWindowOrNone) {
  Window w;
  w.form.activateWindow();
  QApplication::setActiveWindow(&w.form);
  w.v.Focus(TxtAddress[2]);
  EXPECT_EQ(w.v.FocusTarget(), TxtAddress[2]);
  EXPECT_TRUE(w.v.FocusTarget().In(TxtAddress));
  EXPECT_FALSE(w.v.FocusTarget().In(OptKind));
  // Made without Make, so it belongs to no control. The form owns it as its parent.
  auto* unnamed = new QLineEdit(&w.form);
  unnamed->show();
  unnamed->setFocus();
  EXPECT_TRUE(w.v.FocusTarget().IsNone());
}

TEST(FormControlsDeathTest, AControlTheWindowNeverBuiltEndsTheProgramWithItsName) {
  // The threadsafe style runs the death test in a freshly started copy of the test program, which
  // avoids forking a process that already runs Qt's threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The control was never built, so the program must end, and its output must match "PicPhoto".
  EXPECT_DEATH(
      {
        Window w;
        w.v.SetVisible(C::Plain("PicPhoto"), false);
      },
      "PicPhoto");
}
