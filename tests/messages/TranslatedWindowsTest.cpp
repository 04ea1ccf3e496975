// Every window of both programs (the walk of WindowWalk.h), in each state that shows other
// controls, in each language: every caption shows whole in its control, and every menu title and
// item has an access key of its own in its menu (tests/support/CaptionFit.h), every text is the
// language's, every box of a stored text refuses what no page holds, and on the desktop's screen
// of the tests every window has its own size. With TRAMELO_SHOTS naming a folder, each window is
// saved there as <window><state>-<language>.png, to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <cstring>
#include <map>
#include <set>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "WindowWalk.h"
#include "app/OptionsDialog.h"
#include "clock/FrmClkEditCaptions.h"
#include "clock/FrmKlokkenCaptions.h"
#include "editors/DispmsgEditor.h"
#include "editors/FrmCondCaptions.h"
#include "editors/FrmGenMoodCaptions.h"
#include "editors/FrmLocMoodCaptions.h"
#include "editors/TwoFunctionEditor.h"
#include "editors/SharedControls.h"
#include "lists/FrmListCaptions.h"
#include "lists/FrmOutputCaptions.h"
#include "model/Messages.h"
#include "modules/FrmTvCaptions.h"
#include "modules/TouchDefView.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/ScreenFit.h"
#include "ui/FrmTaalControls.h"
#include "support/BlockTexts.h"
#include "support/CaptionFit.h"
#include "support/Shots.h"
#include "support/ShownTexts.h"

namespace {

using windowwalk::Language;

// Controls of a window, each by its objectName (a control array's without the index: all its
// elements).
struct WindowControls {
  platform::WindowName window;
  std::vector<std::string> controls;
};
// A control of the window whose controls are Form's, or a control array of it.
template <class Form>
struct ControlOf {
  template <class Kind>
  ControlOf(platform::Control<Form, Kind> control) : name(control.ObjectName()) {}
  template <class Kind>
  ControlOf(platform::ControlArray<Form, Kind> array) : name(array.Name()) {}
  std::string name;
};
template <class Form>
WindowControls Listed(platform::WindowName window, std::initializer_list<ControlOf<Form>> controls) {
  WindowControls out{window, {}};
  for (const ControlOf<Form>& c : controls) out.controls.push_back(c.name);
  return out;
}
// The window's own controls: a control of another window does not compile.
template <class Form>
WindowControls In(platform::WindowId<Form> window,
                  std::type_identity_t<std::initializer_list<ControlOf<Form>>> controls) {
  return Listed(window, controls);
}
// Controls of the function rows that the window holds (editors::fncrow).
WindowControls RowsIn(platform::WindowName window, std::initializer_list<ControlOf<editors::FncSelectorRow>> parts) {
  return Listed(window, parts);
}

// The names of `list` that are controls of the window `w`.
std::set<QString> NamesIn(const QWidget& w, std::span<const WindowControls> list) {
  std::set<QString> names;
  for (const WindowControls& l : list)
    if (windowwalk::Is(w, l.window))
      for (const std::string& c : l.controls) names.insert(QString::fromStdString(c));
  return names;
}

namespace clkedit = clk::clkedit;
namespace dispmsg = editors::dispmsg;
namespace klokken = clk::klokken;
namespace listwindow = lists::listwindow;
namespace options = app::options;
namespace output = lists::output;
namespace touchdef = modules::touchdef;
namespace tv = modules::tv;

// Boxes of numbers and codes, which take no stored text.
const WindowControls kValueBoxes[] = {
    In(options::kWindow, {options::txtDelay, options::TxtLongPress, options::TxtActieDelay, options::TxtFreeze,
                          options::TxtDeltaWarmCool, options::TxtAnalog, options::TxtHum, options::TxtLight}),
    In(output::kWindow, {output::TxtAddress, output::TxtPower, output::TxtPulse}),
    In(dispmsg::kWindow, {dispmsg::TxtBeeps}),
    In(tv::kWindow, {tv::TxtFreq, tv::TxtDoorDTMF, tv::TxtTalkDTMF}),
    In(clkedit::kWindow, {clkedit::TxtRepeat, clkedit::TimePic, clkedit::DatePic}),
    In(listwindow::kWindow, {listwindow::txtOnNiveau}),
    // The delays of the function rows where they show: the timed local mood's, a timed function's.
    RowsIn(editors::locmood::kWindow, {editors::fncrow::txtDelay}),
    RowsIn(editors::twofunction::kWindow, {editors::fncrow::txtDelay}),
};

// What shows no caption by design: frames drawn without a title, pictures, and labels and
// buttons that show a value the window sets as it goes.
const WindowControls kUncaptioned[] = {
    // The untitled frame of the list actions; the live state.
    In(listwindow::kWindow, {listwindow::FraListAction, listwindow::LblFncSt}),
    // The input-module editor's untitled frames.
    In(touchdef::kWindow, {touchdef::FrmInfo, touchdef::FrmSec, touchdef::FrmPalven}),
    // The name of the project file.
    In(klokken::kWindow, {klokken::LblTramelo[1]}),
    // The condition's logic; the mood's level.
    In(editors::cond::kWindow, {editors::cond::CmdLog}),
    In(editors::genmood::kWindow, {editors::genmood::lblOutputR_D}),
};

// A caption compared with the message texts: the access key, blanks at the ends and the signs
// the program puts behind a text (":", "...", " ?") taken off.
QString Bare(QString t) {
  t.replace("&&", QChar(1)).remove('&').replace(QChar(1), '&');
  t.replace(QChar(0xA0), ' ');
  for (bool cut = true; cut;) {
    t = t.trimmed();
    cut = false;
    for (const char* sign : {":", "...", "?"})
      if (t.endsWith(sign)) t.chop(int(std::strlen(sign))), cut = true;
  }
  return t;
}

// The message texts of the language with base `base`, bare; numbers it lacks give English.
std::set<QString> BareTexts(int32_t base) {
  const model::MessageCatalog& c = model::MessageCatalog::Builtin(model::Program::Configuration);
  std::set<QString> out;
  for (int32_t n : c.Numbers()) out.insert(Bare(QString::fromStdString(c.Text(base, msg::FromNumber(n)))));
  return out;
}

// The shown texts of a window in a translated language that are English message texts the
// language has not: a caption typed into the code, or left out of the window's translation.
std::vector<std::string> EnglishCaptions(QWidget& w, int32_t base) {
  static const std::set<QString> english = BareTexts(0);
  static std::map<int32_t, std::set<QString>> own;
  if (!own.count(base)) own[base] = BareTexts(base);
  std::vector<std::string> out;
  for (const auto& [name, text] : testsupport::ShownTexts(w)) {
    const QString bare = Bare(text);
    if (!bare.isEmpty() && english.count(bare) && !own[base].count(bare))
      out.push_back(name.toStdString() + ": \"" + text.toStdString() + "\" is English");
  }
  return out;
}

// French puts a no-break space before ":", "!", "?" and ";", those the program puts behind a
// text too; a time of day ("12:00") and a run of signs ("???") have none.
std::vector<std::string> UnspacedSigns(QWidget& w) {
  std::vector<std::string> out;
  for (const auto& [name, text] : testsupport::ShownTexts(w)) {
    for (qsizetype i = 1; i < text.size(); ++i) {
      const QChar c = text[i], before = text[i - 1];
      if (!QString(":!?;").contains(c) || before == QChar(0xA0) || QString(":!?;").contains(before)) continue;
      if (before.isDigit() && i + 1 < text.size() && text[i + 1].isDigit()) continue;
      out.push_back(name.toStdString() + ": \"" + text.toStdString() + "\" at " + std::to_string(i));
      break;
    }
  }
  return out;
}

class Walk : public windowwalk::Walk {
 public:
  // Checks the window as the test's name says and saves its picture as
  // <window><state>-<language>.png.
  void Look(QWidget& w, const std::string& state = "") override {
    w.show();
    QApplication::processEvents();
    const std::string where = std::string(GetParam().name) + " " + w.objectName().toStdString() + state;
    CaptionsShowWhole(w, where);
    // On a desktop's screen every window has its own size: nothing scrolls.
    EXPECT_FALSE(w.findChild<QScrollArea*>(platform::kScreenArea)) << where << " scrolls";
    TextsAreTheLanguages(w, where);
    StoredTextBoxesRefuse(w, where);
    testsupport::SaveShot(w, w.objectName().toStdString() + state + "-" + GetParam().name + ".png");
  }

 private:
  // Every caption shows whole in its control, every control that shows one has it, the title bar
  // shows the title whole (the splash window has none), and every menu title and item has an
  // access key of its own in its menu.
  void CaptionsShowWhole(QWidget& w, const std::string& where) {
    for (const std::string& c : testsupport::CutCaptions(w)) ADD_FAILURE() << where << ": " << c;
    for (const std::string& c : testsupport::BlankCaptions(w, NamesIn(w, kUncaptioned)))
      ADD_FAILURE() << where << ": " << c << " shows no text";
    if (w.isWindow() && w.windowType() != Qt::SplashScreen && !w.windowTitle().isEmpty()) {
      EXPECT_GE(w.width(), platform::TitleBarWidth(w.windowTitle()))
          << where << ": title \"" << w.windowTitle().toStdString() << "\" is cut";
    }
    for (const std::string& p : testsupport::AccessKeyProblems(w)) ADD_FAILURE() << where << ": " << p;
  }

  // Every text of one block: English in a translated window, Dutch in the English one, no
  // English text a translation has its own for, the French signs with their no-break space, and
  // no "?" in place of a letter. The language choice comes before any language; the project's
  // own names and the few texts that are the same in every language are no language's.
  void TextsAreTheLanguages(QWidget& w, const std::string& where) {
    static std::map<int32_t, std::set<QString>> foreign;
    const int32_t base = GetParam().base;
    if (!foreign.count(base)) {
      foreign[base] = testsupport::ForeignMessageTexts(model::Program::Configuration, base, base == 0 ? 10000 : 0);
      foreign[base].erase("Screen");  // the touch screen's name
    }
    const bool chooser = windowwalk::Is(w, ui::taal::kWindow);
    if (!chooser)
      for (const std::string& t : testsupport::TextsOf(w, foreign[base]))
        // A column header the same in every language.
        if (!(windowwalk::Is(w, tv::kWindow) && t == tv::List.ObjectName() + ": \"Name\""))
          ADD_FAILURE() << where << " shows another language: " << t;
    for (const std::string& t : testsupport::LostLetters(w)) ADD_FAILURE() << where << " lost letters: " << t;
    // The Hebrew and Chinese blocks are empty: they show English.
    if (base != 0 && base != 5000 && base != 35000 && !chooser)
      for (const std::string& e : EnglishCaptions(w, base)) ADD_FAILURE() << where << ": " << e;
    if (base == 20000 && !chooser)
      for (const std::string& u : UnspacedSigns(w)) ADD_FAILURE() << where << ": " << u;
  }

  // Every box of the window that stores its text refuses a character no storage page holds,
  // with a beep; every other box is a value field of numbers or codes.
  void StoredTextBoxesRefuse(QWidget& w, const std::string& where) {
    const QString chinese = QString::fromUtf8("厨");
    const std::set<QString> valueBoxes = NamesIn(w, kValueBoxes);
    for (QWidget* box : w.findChildren<QWidget*>()) {
      auto* line = qobject_cast<QLineEdit*>(box);
      auto* plain = qobject_cast<QPlainTextEdit*>(box);
      if ((!line && !plain) || !box->isVisibleTo(&w) || !box->isEnabled()) continue;
      if (qobject_cast<QAbstractSpinBox*>(box->parentWidget()) || qobject_cast<QComboBox*>(box->parentWidget()))
        continue;
      const std::string name = box->objectName().toStdString();
      if (!box->property(platform::kStoredTextPage).isValid()) {
        const QString bare = box->objectName().remove(QRegularExpression("_\\d+$"));
        if (!valueBoxes.count(box->objectName()) && !valueBoxes.count(bare))
          ADD_FAILURE() << where << ": " << name << " stores a text without refusing what its page lacks";
        continue;
      }
      const QString before = line ? line->text() : plain->toPlainText();
      const int beeps = ui.beeps;
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, chinese);
      QApplication::sendEvent(box, &press);
      EXPECT_EQ(line ? line->text() : plain->toPlainText(), before) << where << ": " << name;
      EXPECT_EQ(ui.beeps, beeps + 1) << where << ": " << name;
    }
  }
};

// Every window of the list of windows and every editor kind opens in the walk, in each state
// that shows other controls: its captions show whole (CaptionsShowWhole), nothing scrolls on the
// desktop's screen, its texts are the language's (TextsAreTheLanguages) and its boxes of stored
// texts refuse what no page holds; and a new project's names are the language's texts, kept by
// a save and an open (windowwalk::OpenEveryWindow).
TEST_P(Walk, EveryListedWindowShowsItsCaptionsWholeInTheLanguageAndFits) { windowwalk::OpenEveryWindow(*this); }

INSTANTIATE_TEST_SUITE_P(Languages, Walk, ::testing::ValuesIn(windowwalk::kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
