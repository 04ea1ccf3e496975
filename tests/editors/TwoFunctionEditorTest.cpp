// The two-function editor over rows in memory: the frame layout of each kind, load and OK of
// every kind, the settings, the motor rows' coupling and room display, and stored references
// that the lists cannot show.
#include "editors/TwoFunctionEditor.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "FunctionFixture.h"
#include "SelectorRig.h"
#include "model/Codes.h"
#include "model/TestTexts.h"
#include "support/MemoryFormControls.h"

namespace {

using editors::RowPart;
using model::FncRef;
namespace fnc = model::fnc;
using P = editors::RowPart;

int32_t Selected(const platform::ListControl& l) { return l.ListIndex() < 0 ? -1 : l.ItemData(l.ListIndex()); }

using editorstest::Ref;
using namespace editors::twofunction;

// The window's controls in memory; each row forwards its lists' changes to its selector and
// then to the editor, as the window does.
class MemoryView : public testsupport::MemoryFormControls<editors::TwoFunctionView> {
 public:
  MemoryView(model::Env& env, int16_t kind) : env_(env), kind_(kind) {
    for (int i = 0; i < 3; ++i) {
      rows[size_t(i)].rects[size_t(P::LblTotal)] = {12000, 360, 645, 315};
      rows[size_t(i)].rects[size_t(P::TxtDelay)] = {11220, 360, 480, 315};
      rows[size_t(i)].rects[size_t(P::SpnDelay)] = {11700, 360, 255, 315};
      selectors[size_t(i)] = std::make_unique<editors::FncSelector>(env, rows[size_t(i)]);
      Bind(i);
    }
  }
  editors::FncSelector& Selector(int row) override { return *selectors[size_t(row)]; }
  platform::ListControl& RowList(int row, RowPart part) override { return rows[size_t(row)].list(part); }

  void Load(int16_t index) { editors::LoadTwoFunction(env_, *this, state, kind_, index); }
  void Write(int16_t index) { editors::WriteTwoFunction(env_, *this, kind_, index); }

  std::array<editorstest::MemoryRow, 3> rows;
  std::array<std::unique_ptr<editors::FncSelector>, 3> selectors;
  editors::TwoFunctionState state;

 private:
  void Bind(int i) {
    using H = void (editors::FncSelector::*)();
    const std::pair<P, H> handlers[] = {
        {P::CboFnc, &editors::FncSelector::FncChanged},         {P::CboLoad, &editors::FncSelector::LoadChanged},
        {P::CboOpt, &editors::FncSelector::OptChanged},         {P::CboFadeIn, &editors::FncSelector::FadeInChanged},
        {P::CboFadeOut, &editors::FncSelector::FadeOutChanged}, {P::CboLvl, &editors::FncSelector::LvlChanged}};
    for (const auto& entry : handlers)
      rows[size_t(i)].list(entry.first).onChange = [this, i, part = entry.first, handler = entry.second] {
        (selectors[size_t(i)].get()->*handler)();
        editors::TwoFunctionRowChanged(env_, *this, state, kind_, i, part);
      };
  }

  model::Env& env_;
  int16_t kind_;
};

class TwoFunction : public ::testing::Test {
 protected:
  TwoFunction() { editorstest::PutFunctionProject(env.prj); }

  // A view loaded with record `index` of the kind.
  std::unique_ptr<MemoryView> Open(int16_t kind, int16_t index) {
    auto view = std::make_unique<MemoryView>(env, kind);
    view->Load(index);
    return view;
  }

  model::Env env = modeltest::MakeShippedEnv();
};

TEST_F(TwoFunction, TheFramesOfEachKind) {
  struct Case {
    int kind, height, outp0Top, outp1Top, optTop, optHeight;
    bool outp1, opt, ifRow, setting0, setting1, hideRoom;
  };
  const Case cases[] = {
      {fnc::Process, 5055, 1440, 2520, 3600, 1275, true, true, false, true, true, true},
      // The If row first, then THEN and ELSE; 420 twips shorter than a process.
      {fnc::IfThenElse, 4635, 2520, 3600, 1440, 855, true, true, true, false, false, true},
      {fnc::Timed, 2475, 1440, 2520, 3600, 1275, false, false, true, false, false, true},
      {fnc::Transparent, 2475, 1440, 2520, 3600, 1275, false, false, true, false, false, true},
      {fnc::MotionDetector, 2475, 1440, 2520, 3600, 1275, false, false, true, false, false, true},
      {fnc::Motor, 3555, 1440, 2520, 3600, 1275, true, false, true, false, false, false},
      {fnc::Fan, 4635, 1440, 2520, 3600, 855, true, true, false, true, false, true},
  };
  for (const Case& c : cases) {
    const editors::TwoFunctionLayout l = editors::LayoutFunctionFrames(c.kind);
    EXPECT_EQ(l.formHeight, c.height) << c.kind;
    EXPECT_EQ(l.fraOutp[0].top, c.outp0Top) << c.kind;
    EXPECT_EQ(l.fraOutp[1].top, c.outp1Top) << c.kind;
    EXPECT_EQ(l.fraOpt.top, c.optTop) << c.kind;
    EXPECT_EQ(l.fraOpt.height, c.optHeight) << c.kind;
    EXPECT_EQ(l.fraOutp[0].left + l.fraOutp[0].width, editors::kTwoFunctionWidth - 120) << c.kind;
    EXPECT_EQ(l.outp1Visible, c.outp1) << c.kind;
    EXPECT_EQ(l.optVisible, c.opt) << c.kind;
    EXPECT_EQ(l.ifVisible, c.ifRow) << c.kind;
    EXPECT_EQ(l.settingVisible[0], c.setting0) << c.kind;
    EXPECT_EQ(l.settingVisible[1], c.setting1) << c.kind;
    EXPECT_EQ(l.hideRoom, c.hideRoom) << c.kind;
  }
}

// Every field of a record of each kind, filled with distinct values, comes back as it was.
TEST_F(TwoFunction, LoadAndOkKeepEveryFieldOfEachKind) {
  model::Project& p = env.prj;
  const auto kinds = editorstest::PutEveryKind(p);
  const model::Project before = p;
  for (auto [kind, index] : kinds) {
    if (kind == fnc::Message) continue;
    auto view = Open(kind, index);
    view->Write(index);
    EXPECT_EQ(p, before) << kind;
  }
  // What the process shows of its rows and settings.
  auto view = Open(fnc::Process, 4);
  EXPECT_EQ(view->Text(TxtName), "  Night watch");
  EXPECT_EQ(view->rows[1].SelectedData(P::CboLoad), fnc::Dimming * 256 + 1);
  EXPECT_EQ(view->rows[1].SelectedData(P::CboFadeIn), 3);
  EXPECT_EQ(view->captions[LblOpt[1]], "De-activate handling");
}

TEST_F(TwoFunction, SettingsShowTheirPartsAndOkStoresTheEntriesShown) {
  struct Case {
    int16_t kind;
    int stored;
    int shown0, shown1;  // item data of the entries selected, -1 for a list not used
    int written;
  };
  const Case cases[] = {
      {fnc::Process, 18, 2, 16, 18},
      // Parts that match no entry show the first entry, which OK then stores.
      {fnc::Process, 7, 0, 0, 0},
      // The high byte is not the editor's: OK writes it as 0.
      {fnc::Process, 0x0211, 1, 16, 0x11},
      {fnc::Fan, 1, 1, -1, 1},
      {fnc::Fan, 5, 0, -1, 0},
  };
  for (const Case& c : cases) {
    if (c.kind == fnc::Process) env.prj.Processes[1].Setting = int16_t(c.stored);
    else env.prj.Fans[1].Setting = uint8_t(c.stored);
    auto view = Open(c.kind, 1);
    EXPECT_EQ(Selected(view->lists[CboSetting[0]]), c.shown0) << c.stored;
    if (c.shown1 >= 0) {
      EXPECT_EQ(Selected(view->lists[CboSetting[1]]), c.shown1) << c.stored;
    }
    EXPECT_EQ(view->lists[CboSetting[1]].ListCount(), c.kind == fnc::Process ? 2 : 0);
    view->Write(1);
    const int written = c.kind == fnc::Process ? env.prj.Processes[1].Setting : env.prj.Fans[1].Setting;
    EXPECT_EQ(written, c.written) << c.stored;
  }
  auto process = Open(fnc::Process, 1);
  EXPECT_EQ(process->lists[CboSetting[0]].Texts(),
            (std::vector<std::string>{"Continuous monitoring (ON and OFF)", "Continuous ON if TRUE",
                                      "ON if TRUE & OFF if FALSE (all edges)"}));
  EXPECT_EQ(
      Open(fnc::Fan, 1)->lists[CboSetting[0]].Texts(),
      (std::vector<std::string>{"Ventilator ON when switching light OFF", "Ventilator ON when switching light ON"}));
}

TEST_F(TwoFunction, AMotorOpensAsStoredAndItsRowsCoupleAfterwards) {
  // Direction on relay 3, power on motor output 1: rows with different functions.
  auto& motor = env.prj.Motors[2];
  motor.Name = "Awning";
  motor.DirectionFnc = Ref(fnc::Switch, 0, 3, 255);
  motor.PowerFnc = Ref(fnc::MotorOutput, 0, 1, 255, 40);
  const model::MotorRecord stored = motor;
  auto view = Open(fnc::Motor, 2);
  EXPECT_EQ(view->rows[0].SelectedData(P::CboFnc), fnc::Switch);
  EXPECT_EQ(view->rows[1].SelectedData(P::CboFnc), fnc::MotorOutput);
  view->Write(2);
  EXPECT_EQ(motor, stored);

  // The user's choice of a function moves the other row to the same list position.
  view->rows[1].Choose(P::CboFnc, fnc::Switch);
  EXPECT_EQ(view->rows[0].SelectedData(P::CboFnc), fnc::Switch);
  view->rows[0].Choose(P::CboFnc, fnc::MotorOutput);
  EXPECT_EQ(view->rows[1].SelectedData(P::CboFnc), fnc::MotorOutput);
  // A motor output as item: the other row names the same output.
  view->rows[1].Choose(P::CboLoad, fnc::MotorOutput * 256 + 2);
  EXPECT_EQ(view->rows[0].SelectedData(P::CboLoad), fnc::MotorOutput * 256 + 2);
  // Relays are two outputs of their own: no coupling of the items.
  view->rows[0].Choose(P::CboFnc, fnc::Switch);
  view->rows[0].Choose(P::CboLoad, fnc::Switch * 256 + 2);
  EXPECT_NE(view->rows[1].SelectedData(P::CboLoad), fnc::Switch * 256 + 2);
  view->Write(2);
  EXPECT_EQ(motor.DirectionFnc, Ref(fnc::Switch, 0, 2, 255));
  EXPECT_EQ(motor.PowerFnc, Ref(0, 0, 0, 0, 40));  // a relay chosen without an item yet
}

TEST_F(TwoFunction, AMotorShowsTheRoomAndIconOfItsDirectionRowAndStoresNeither) {
  auto& motor = env.prj.Motors[0];
  motor.Name = "Blind";
  motor.DirectionFnc = Ref(fnc::MotorOutput, 0, 1, 255);
  motor.PowerFnc = Ref(fnc::MotorOutput, 0, 1, 255, 10);
  auto view = Open(fnc::Motor, 0);
  EXPECT_TRUE(view->visible[CmbRoom] && view->visible[LblIcon]);
  EXPECT_EQ(Selected(view->lists[CmbRoom]) & 255, 3);
  // Motor power and direction icons show as the motor icon.
  EXPECT_EQ(Selected(view->lists[CmbIcon]) & 255, model::icon::Motor);
  view->rows[0].Choose(P::CboLoad, fnc::MotorOutput * 256 + 2);
  EXPECT_EQ(Selected(view->lists[CmbRoom]) & 255, 1);
  // Only the direction row shows its room.
  view->rows[1].Choose(P::CboFnc, fnc::Switch);  // the direction row follows, without an item yet
  view->rows[1].Choose(P::CboLoad, fnc::Switch * 256 + 2);
  EXPECT_EQ(Selected(view->lists[CmbRoom]) & 255, 1);
  view->rows[0].Choose(P::CboLoad, fnc::Switch * 256 + 2);
  EXPECT_EQ(Selected(view->lists[CmbRoom]) & 255, 2);
  EXPECT_EQ(Selected(view->lists[CmbIcon]) & 255, model::icon::Device);
  const model::Project before = env.prj;
  view->Write(0);
  EXPECT_EQ(env.prj.OutputModules, before.OutputModules);
  EXPECT_EQ(env.prj.Rooms, before.Rooms);
  EXPECT_EQ(motor.DirectionFnc, Ref(fnc::Switch, 0, 2, 255));
}

// A reference the lists cannot show stays as stored until the user picks a function or an item.
TEST_F(TwoFunction, StoredReferencesTheRowsCannotShowAreKept) {
  struct Case {
    const char* what;
    FncRef stored;
    int shownFnc;  // -1: no function selected
  };
  const Case cases[] = {
      {"a relay output no module holds", Ref(fnc::Switch, 0, 40, 255, 90), fnc::Switch},
      {"a deleted local mood", Ref(fnc::LocalMood, 0, 9, 0, 15), fnc::LocalMood},
      {"a function the row does not offer", Ref(fnc::GeneralMood, 3, 0, 255, 30), -1},
  };
  for (const Case& c : cases) {
    auto& timed = env.prj.TimedFncs[3];
    timed.Name = "Porch light";
    timed.OutputFnc = c.stored;
    auto view = Open(fnc::Timed, 3);
    editorstest::MemoryRow& row = view->rows[0];
    EXPECT_EQ(row.SelectedData(P::CboFnc), c.shownFnc) << c.what;
    EXPECT_EQ(row.list(P::CboLoad).ListIndex(), -1) << c.what;
    EXPECT_EQ(row.list(P::CboLvl).ListCount(), 0) << c.what;
    view->Write(3);
    EXPECT_EQ(timed.OutputFnc, c.stored) << c.what;

    // A changed delay goes into the kept reference.
    row.delay.SetText("105");
    view->Selector(0).DelayLostFocus();
    view->Write(3);
    FncRef withDelay = c.stored;
    withDelay.Delay = 105;
    EXPECT_EQ(timed.OutputFnc, withDelay) << c.what;

    // Choosing an item makes the row the user's.
    row.Choose(P::CboFnc, fnc::Switch);
    row.Choose(P::CboLoad, fnc::Switch * 256 + 1);
    view->Write(3);
    EXPECT_EQ(timed.OutputFnc.Fnc, fnc::Switch) << c.what;
    EXPECT_EQ(timed.OutputFnc.Load, 1) << c.what;
  }
}

TEST_F(TwoFunction, CaptionsFollowTheKind) {
  struct Case {
    int kind;
    const char* title;
    const char* frame0;
    const char* frame1;
  };
  const Case cases[] = {
      {fnc::Process, "Define 'Processing Function'", "Select Function to be monitored",
       "Select Function to be executed"},
      {fnc::IfThenElse, "Define 'If-Then-Else Function'", "Select 'THEN'", "Select 'ELSE'"},
      {fnc::Timed, "Define Timed Function (staircase)", "Select Output", nullptr},
      {fnc::Motor, "Define Motor Function", "Select Direction:", "Select Power:"},
      {fnc::Fan, "Define Fan Function", "Select Light:", "Select Motor:"},
      {fnc::Transparent, "Define Transparant Function", "Select Output", nullptr},
      {fnc::MotionDetector, "Define Motion Detector Function", "Select Output", nullptr},
  };
  // The captions as the list of windows walks them: only the window itself takes them.
  const ui::CaptionBranch captions = ui::AnyWindowsCaptions(&editors::twofunction::Captions);
  const auto text = [](const std::vector<ui::Caption>& list, const std::string& control, int index = -1) {
    for (const ui::Caption& c : list)
      if (c.control == control && c.index == index) return c.text;
    return std::string("<none>");
  };
  for (const Case& c : cases) {
    const auto list = captions(env, c.kind);
    EXPECT_EQ(text(list, ui::kWindowTitle), c.title);
    EXPECT_EQ(text(list, "FraOutp", 0), c.frame0);
    EXPECT_EQ(text(list, "FraOutp", 1), c.frame1 ? c.frame1 : "<none>");
    EXPECT_EQ(text(list, "FraName"), "Name Function:");
  }
  EXPECT_EQ(text(captions(env, fnc::IfThenElse), "FraOpt"), "If condition (true)");
  EXPECT_EQ(text(captions(env, fnc::Fan), "LblOpt", 0), "Setting");
  // Another kind keeps the designed title and frames, and still gets the common captions.
  const auto other = captions(env, fnc::LocalMood);
  EXPECT_EQ(text(other, ui::kWindowTitle), "<none>");
  EXPECT_EQ(text(other, "FraOutp", 0), "<none>");
  EXPECT_EQ(text(other, "CmdCancel"), "Cancel");
  EXPECT_EQ(text(other, "LblIcon"), "Icon");
}

}  // namespace
