// The display message editor over controls in memory: load and OK, the panel choice and a
// panel whose module is gone, and the beeps box.
#include "editors/DispmsgEditor.h"

#include <gtest/gtest.h>

#include "model/Codes.h"
#include "model/TestTexts.h"
#include "support/MemoryFormControls.h"

namespace {

using namespace editors::dispmsg;

class MemoryView : public testsupport::MemoryFormControls<editors::DispmsgView> {
 public:
  MemoryView() { optionGroups = {{OptAlarm[0], OptAlarm[1]}}; }
};

class Dispmsg : public ::testing::Test {
 protected:
  Dispmsg() {
    // Modules that can show a message at bus addresses 4 and 9, and one that cannot at 6.
    for (auto [address, type, name] : {std::tuple{4, 5, "Hall panel"}, {9, 33, "Kitchen panel"}, {6, 2, "Keys"}}) {
      env.prj.Modules[size_t(address)].Name = name;
      env.prj.Modules[size_t(address)].Type = int16_t(type);
    }
  }
  model::DisplayMessageRecord& Msg(int i) { return env.prj.DisplayMessages[size_t(i)]; }
  void Load(int i) { editors::LoadDispmsg(env, view, state, i); }
  void Write(int i) { editors::WriteDispmsg(env, view, state, i); }
  int SelectedPanel() {
    const platform::ListControl& panels = view.lists[CmbTp];
    return panels.ListIndex() < 0 ? -1 : panels.ItemData(panels.ListIndex()) & 255;
  }

  model::Env env = modeltest::MakeShippedEnv();
  MemoryView view;
  editors::DispmsgState state;
};

TEST_F(Dispmsg, LoadAndOkKeepEveryField) {
  struct Case {
    uint8_t panel, beeps;
  };
  for (const Case c : {Case{9, 3}, Case{0, 0}, Case{4, 100}, Case{4, 250}}) {
    auto& m = Msg(7);
    m.Name = " Front door";
    m.Line1 = "Door open   !";
    m.Line2 = std::string(16, 'x');
    m.Panel = c.panel;
    m.Beeps = c.beeps;
    const model::DisplayMessageRecord stored = m;
    Load(7);
    EXPECT_EQ(view.Text(Txt1), "Door open   !");
    EXPECT_EQ(view.Checked(OptAlarm[0]), c.panel == 0);
    EXPECT_EQ(view.enabled[CmbTp], c.panel != 0);
    // A number of beeps above the box's range is shown as it is.
    EXPECT_EQ(view.fields[TxtBeeps].Text(), std::to_string(c.beeps));
    editors::BeepsLostFocus(env, view, state);  // left without typing
    Write(7);
    EXPECT_EQ(m, stored) << int(c.panel) << " " << int(c.beeps);
  }
  EXPECT_EQ(view.lists[CmbTp].Data(), (std::vector<int32_t>{68 * 256 + 4, 68 * 256 + 9}));
}

TEST_F(Dispmsg, TheOptionsChooseBetweenAnAlarmAndOnePanel) {
  Msg(1).Name = "Smoke";
  Load(1);
  EXPECT_EQ(SelectedPanel(), 4);  // an alarm's list shows its first module, disabled
  view.SetChecked(OptAlarm[1], true);
  editors::OptAlarmClick(view);
  EXPECT_TRUE(view.enabled[CmbTp]);
  view.lists[CmbTp].SetListIndex(1);
  Write(1);
  EXPECT_EQ(Msg(1).Panel, 9);
  // Back to the alarm: 0, whatever the list shows.
  view.SetChecked(OptAlarm[0], true);
  editors::OptAlarmClick(view);
  EXPECT_FALSE(view.enabled[CmbTp]);
  Write(1);
  EXPECT_EQ(Msg(1).Panel, 0);
}

// A message whose module was deleted keeps its panel, never becoming an alarm on every panel;
// choosing a module replaces it.
TEST_F(Dispmsg, APanelWhoseModuleIsGoneIsKept) {
  for (int gone : {12, 6}) {  // no module at 12; the module at 6 cannot show messages
    Msg(2).Name = "Garage";
    Msg(2).Panel = uint8_t(gone);
    Load(2);
    EXPECT_FALSE(view.Checked(OptAlarm[0]));
    EXPECT_EQ(view.lists[CmbTp].ListIndex(), -1);
    Write(2);
    EXPECT_EQ(Msg(2).Panel, gone);
  }
  view.lists[CmbTp].SetListIndex(0);
  Write(2);
  EXPECT_EQ(Msg(2).Panel, 4);
  // With no module that can show a message the list is empty, and the stored panel stays.
  env.prj.Modules[4].Type = 2;
  env.prj.Modules[9].Type = 2;
  Msg(2).Panel = 9;
  Load(2);
  EXPECT_EQ(view.lists[CmbTp].ListCount(), 0);
  Write(2);
  EXPECT_EQ(Msg(2).Panel, 9);
}

TEST_F(Dispmsg, TheBeepsBoxTakesNumbersFrom0To100InStepsOf1) {
  struct Case {
    const char* typed;
    const char* shown;
    uint8_t stored;
  };
  const Case cases[] = {{"7", "7", 7}, {"250", "100", 100}, {"-3", "0", 0}, {"12 beeps", "12", 12}, {"", "5", 5}};
  for (const Case& c : cases) {
    Msg(3).Name = "Bell";
    Msg(3).Beeps = 5;
    Load(3);
    view.fields[TxtBeeps].SetText(c.typed);
    editors::BeepsLostFocus(env, view, state);
    EXPECT_EQ(view.fields[TxtBeeps].Text(), c.shown) << c.typed;
    Write(3);
    EXPECT_EQ(Msg(3).Beeps, c.stored) << c.typed;
  }
  Load(3);
  editors::BeepsSpin(env, view, state, true);
  EXPECT_EQ(view.fields[TxtBeeps].Text(), "6");
  editors::BeepsSpin(env, view, state, false);
  editors::BeepsSpin(env, view, state, false);
  EXPECT_EQ(view.fields[TxtBeeps].Text(), "4");
  // A stored number above the range goes to the range's end at the first step.
  Msg(3).Beeps = 180;
  Load(3);
  editors::BeepsSpin(env, view, state, true);
  EXPECT_EQ(view.fields[TxtBeeps].Text(), "100");
  Write(3);
  EXPECT_EQ(Msg(3).Beeps, 100);
}

}  // namespace
