#include "editors/DispmsgEditor.h"

#include "model/Codes.h"
#include "model/Pickers.h"
#include "model/ValueFields.h"
#include "model/ValueText.h"

namespace editors {

using namespace dispmsg;

namespace {

void ShowBeeps(DispmsgView& view, DispmsgState& state) { state.shownBeeps = view.Field(TxtBeeps).Text(); }

}  // namespace

void LoadDispmsg(const model::Env& env, DispmsgView& view, DispmsgState& state, int index) {
  const model::DisplayMessageRecord& msg = env.prj.DisplayMessages.at(size_t(index));
  platform::ListControl& panels = view.List(CmbTp);
  model::FillFunctionPicker(env, panels, model::fnc::DisplayPanel, env.SortMode);
  view.SetText(txtFunction, std::string(msg.Name.RightTrimmed()));
  view.SetText(Txt1, std::string(msg.Line1.RightTrimmed()));
  view.SetText(Txt2, std::string(msg.Line2.RightTrimmed()));
  state.storedPanel = msg.Panel;
  if (msg.Panel == 0) {
    // An alarm: the list, disabled, shows its first module.
    platform::SelectByItemData(panels, 0, 255);
  } else {
    // A module that is gone is shown with no selection; OK keeps it then.
    for (int i = 0; i < panels.ListCount(); ++i)
      if ((panels.ItemData(i) & 255) == msg.Panel) {
        panels.SetListIndex(i);
        break;
      }
  }
  view.SetChecked(OptAlarm[msg.Panel != 0 ? 1 : 0], true);
  OptAlarmClick(view);
  // The stored number is shown as it is, also above the range of the box. A level of the buzzer
  // counts beeps: it is shown and stepped as a number.
  view.Field(TxtBeeps).SetTag(model::LevelFieldTag(model::fnc::Buzzer, msg.Beeps));
  view.Field(TxtBeeps).SetText(std::to_string(msg.Beeps));
  ShowBeeps(view, state);
}

void OptAlarmClick(DispmsgView& view) { view.SetEnabled(CmbTp, !view.Checked(OptAlarm[0])); }

void BeepsLostFocus(const model::Env& env, DispmsgView& view, DispmsgState& state) {
  if (view.Field(TxtBeeps).Text() == state.shownBeeps) return;
  double min = 0, max = kBeepsMax;
  model::ParseValueField(env, view.Field(TxtBeeps), model::vkind::Level, min, max);
  ShowBeeps(view, state);
}

void BeepsSpin(const model::Env& env, DispmsgView& view, DispmsgState& state, bool up) {
  double min = 0, max = kBeepsMax;
  model::StepValueField(env, up, view.Field(TxtBeeps), model::vkind::Level, min, max);
  ShowBeeps(view, state);
}

void WriteDispmsg(model::Env& env, DispmsgView& view, const DispmsgState& state, int index) {
  model::DisplayMessageRecord& msg = env.prj.DisplayMessages.at(size_t(index));
  msg.Name = view.Text(txtFunction);
  msg.Line1 = view.Text(Txt1);
  msg.Line2 = view.Text(Txt2);
  const platform::ListControl& panels = view.List(CmbTp);
  if (view.Checked(OptAlarm[0])) msg.Panel = 0;
  else if (panels.ListIndex() >= 0) msg.Panel = uint8_t(platform::ItemDataLow(panels));
  else msg.Panel = state.storedPanel;
  msg.Beeps = uint8_t(view.Field(TxtBeeps).Tag() & 255);
}

}  // namespace editors
