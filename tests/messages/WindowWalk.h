#pragma once
// A walk over every window of both programs, opened over one small project as the user opens
// them, each in every state that shows other controls; each is one line of kWindows. A test
// derives from Walk and says in Look what it checks on each window it is shown.
#include <gtest/gtest.h>

#include <QDialog>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/AppDoubles.h"
#include "app/FrmTramelo.h"
#include "editors/FormInteractie.h"
#include "editors/SharedControls.h"
#include "platform/Controls.h"
#include "platform/qt/FormWidgets.h"
#include "support/Languages.h"

namespace windowwalk {

// The languages of the walk: every one.
using testsupport::kLanguages;
using testsupport::Language;

// The walk's own window of the function row that the editors share.
inline constexpr platform::WindowId<editors::FncSelectorRow> kRowHost{"FncSelectorRow"};

// Whether the widget is the window.
inline bool Is(const QWidget& widget, platform::WindowName window) {
  return widget.objectName() == platform::ObjectName(window);
}

// The walk: the program's context on the small project, the dispatcher of the editors, and the
// modal windows scripted as they open.
class Walk : public ::testing::TestWithParam<Language>, public testsupport::AppDoubles {
 public:
  // What the test checks on a window the walk shows, in the state named (empty: as it opens).
  virtual void Look(QWidget& w, const std::string& state = "") = 0;
  // Shows the window to Look and keeps its name, and an editor's kind, for the walk's check
  // against the list of windows (app/Windows.h).
  void See(QWidget& w, const std::string& state = "");
  // The walk's own size for a main window, so that its pictures compare across runs.
  virtual void Arrange(QWidget& w, int width, int height) { w.resize(width, height); }

  // The next window shown modally gets this step; it closes afterwards, with the result the step
  // left it (rejected where the step closed it not).
  void Then(std::function<void(QDialog&)> step) { steps_.push_back(std::move(step)); }
  // Opens item `index` of `kind` in its editor through the dispatcher; `states` puts the shown
  // editor in each of its states and looks at it (none given: the editor as it opens).
  void Edit(int16_t kind, int16_t index, std::function<void(QDialog&)> states = {}) {
    Then([this, states](QDialog& d) { states ? states(d) : See(d); });
    dispatcher.EditFunctionDialog(kind, index);
  }

  model::Env& env() { return ctx.env; }
  // Every window in the list of windows was shown, and no other; every kind that the list
  // gives an editor was opened in it, and the dispatcher has an editor for those kinds only.
  void CheckEveryListedWindowWasSeen() const;

  editors::FormInteractie dispatcher{ctx};
  std::unique_ptr<app::FrmTramelo> main;

 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  std::vector<std::function<void(QDialog&)>> steps_;
  std::set<std::string> seen_;
  std::set<int16_t> seenKinds_;
};

// A walk that shows each window as the programs show it, on the screen the test runs on, and
// checks it there, shown, in Check: a dialog the walk made itself opens modally, the progress
// box modeless, a main window and the splash window on their own. The windows keep the size
// they open at; the function row's own host is not checked.
class ShownWalk : public Walk {
 public:
  void Look(QWidget& w, const std::string& state = "") override;
  void Arrange(QWidget&, int, int) override {}

 protected:
  virtual void Check(QWidget& w, const std::string& state) = 0;
};

// The window made active as the user finds it, and the control that then has the keys.
QWidget* ActiveFocus(QWidget& w);

// The small project: a NUVELO in the walk's language with a relay, a dimmer and a motor module,
// a touch screen at bus address 2, named rooms, sensors, TV presets and one item of every
// function kind (index 0 of its table).
void SmallProject(model::Env& env, int32_t base);

// Opens every window of both programs (the list in WindowWalk.cpp, where a window that lands
// adds its line), in order, until a fatal failure.
void OpenEveryWindow(Walk& w);

}  // namespace windowwalk
