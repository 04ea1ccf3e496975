/*
 * Drives one function-reference row by keeping the state s_ (owner kind and sub, function, item,
 * option, level) and delay_ in step with the row's lists. The host calls SetTarget first, which
 * fills the function list, and then MemberSet to show a stored reference. The row forwards list
 * and button events to the Changed and Click handlers, and MemberGet reads the result. Work done
 * from code runs under a Busy guard, so the handlers it re-enters can tell it from the user, whose
 * picks clear optStored_ and lvlStored_. With keepUnlisted_, a reference the lists cannot show is
 * kept whole in kept_ and returned as stored.
 */
#include "editors/FncSelector.h"

#include "model/Codes.h"
#include "model/DisplayTexts.h"
#include "model/Pickers.h"
#include "model/Slots.h"
#include "model/ValueFields.h"
#include "model/ValueText.h"

namespace editors {

namespace fnc = model::fnc;
using P = RowPart;

void FncSelector::SetTarget(int16_t kind, int16_t sub, int16_t targetOpt) {
  const Busy busy(busy_);
  // A new owner starts with nothing counted as stored.
  optStored_ = lvlStored_ = false;
  s_.Kind = kind;
  s_.Sub = sub;
  s_.TargetOpt = targetOpt;
  FillFncList(env_, s_, row_.List(P::CboFnc));
  ShowDelay();
  // Cleared after the lists are filled, so the row reads as empty until MemberSet.
  s_.Fnc = s_.Load = s_.Opt = s_.Lvl = -1;
}

void FncSelector::SetTargetOpt(int16_t targetOpt) {
  const Busy busy(busy_);
  s_.TargetOpt = targetOpt;
  // The level list depends on the target option, so it is refilled and the current level is shown
  // again.
  FillLvl();
  SetLvl(s_.Lvl);
  ShowOpt();
}

model::FncRef FncSelector::MemberGet() const {
  if (kept_) return *kept_;
  model::FncRef ref;
  ref.Delay = delay_;
  // An unfinished row returns a reference that carries only the delay.
  if (s_.Fnc == -1 || s_.Load == -1) return ref;
  ref.Fnc = s_.Fnc;
  ref.Load = s_.Load;
  ref.Opt = s_.Opt == -1 ? 0 : s_.Opt;
  // A missing option is read as 0 and a missing level as 255.
  ref.Lvl = s_.Lvl == -1 ? 255 : s_.Lvl;
  return ref;
}

void FncSelector::MemberSet(const model::FncRef& ref) {
  const Busy busy(busy_);
  kept_.reset();
  // With keepUnlisted_, a stored option or level that its list does not offer is kept without a
  // selection.
  optStored_ = lvlStored_ = keepUnlisted_;
  if (keepUnlisted_ && !ref.Empty() && !Holds(P::CboFnc, ref.Fnc)) return KeepRow(ref, false);
  SetRow(ref.Fnc, ref.Load, ref.Opt, ref.Lvl, ref.Delay, keepUnlisted_);
}

void FncSelector::KeepRow(const model::FncRef& ref, bool fncHeld) {
  if (!fncHeld) {
    // Without its function, the item list is emptied and the options are refilled for no function.
    row_.List(P::CboFnc).SetListIndex(-1);
    s_.Fnc = -1;
    FillItems();
    FillOpt();
  }
  row_.List(P::CboLoad).SetListIndex(-1);
  s_.Load = -1;
  SetOpt(ref.Opt);
  FillLvl();
  SetLvl(ref.Lvl);
  EnableLoadControls();
  ShowOpt();
  SetDelay(ref.Delay);
  // From here on MemberGet returns this reference unchanged, except for the delay.
  kept_ = ref;
}

bool FncSelector::Holds(RowPart part, int value) {
  const platform::ListControl& list = row_.List(part);
  for (int i = 0; i < list.ListCount(); ++i)
    if ((list.ItemData(i) & 255) == value) return true;
  return false;
}

int FncSelector::Selected(RowPart part) {
  platform::ListControl& list = row_.List(part);
  const int i = list.ListIndex();
  // Returns the full item data; callers mask it themselves.
  return i < 0 ? -1 : list.ItemData(i);
}

int16_t FncSelector::SelectComboByData(RowPart part, int value) {
  platform::ListControl& list = row_.List(part);
  const int count = list.ListCount();
  for (int i = 0; i < count; ++i) {
    if ((list.ItemData(i) & 255) == value) {
      list.SetListIndex(i);
      return int16_t(value);
    }
  }
  if (count == 0) return -1;
  // A value the list does not hold (a removed item, a kind the row does not offer) takes the first entry.
  list.SetListIndex(0);
  // Example: value 9 in a list whose first entry has data 3 selects index 0 and returns 3.
  return int16_t(list.ItemData(0) & 255);
}

void FncSelector::SetRow(int16_t fncCode, int16_t load, int16_t opt, int16_t lvl, int16_t delay, bool stored) {
  kept_.reset();
  s_.Fnc = SelectComboByData(P::CboFnc, fncCode);
  FillItems();
  // The function's selection started the row afresh; the values shown next are still the stored ones.
  if (stored) optStored_ = lvlStored_ = true;
  // Only an item that is missing under a real function is kept; function code 0 takes the normal
  // path.
  if (keepUnlisted_ && fncCode != 0 && !Holds(P::CboLoad, load)) return KeepRow({fncCode, opt, load, lvl, delay}, true);
  s_.Load = SelectComboByData(P::CboLoad, load);
  SetOpt(opt);
  SetLvl(lvl);
  SetDelay(delay);
}

void FncSelector::FillItems() {
  platform::ListControl& items = row_.List(P::CboLoad);
  // With no function the item list is emptied.
  if (s_.Fnc < 0) items.Clear();
  else model::FillFunctionPicker(env_, items, s_.Fnc, env_.SortMode + model::nameflag::Details);
}

void FncSelector::FillOpt() {
  FillOptList(env_, s_, row_.List(P::CboOpt), row_.List(P::CboFadeIn), row_.List(P::CboFadeOut));
}

void FncSelector::FillLvl() {
  const LevelListLook look = FillLvlList(env_, s_, row_.List(P::CboLvl));
  row_.SetEnabled(P::CboLvl, look.enabled);
  row_.SetWindowColour(P::CboLvl, look.windowColour);
}

void FncSelector::FncChanged() {
  const Busy busy(busy_);
  const int code = Selected(P::CboFnc);
  // Nothing changes when there is no selection or when the same function is picked again.
  if (code == -1 || code == s_.Fnc) return;
  kept_.reset();
  optStored_ = lvlStored_ = false;
  // Everything below the function is reset; SetOpt(-1) then gives a dimming row the project's
  // default fades.
  s_.Load = s_.Opt = s_.Lvl = -1;
  s_.Fnc = int16_t(code);
  FillOpt();
  SetOpt(-1);
  FillItems();
  s_.Load = -1;
  FillLvl();
  SetLvl(-1);
  EnableLoadControls();
  ShowOpt();
}

void FncSelector::LoadChanged() {
  const Busy busy(busy_);
  const int data = Selected(P::CboLoad);
  // Re-picking the same item (by low byte) changes nothing.
  if (data == -1 || (data & 255) == s_.Load) return;
  kept_.reset();
  s_.Load = int16_t(data & 255);
  EnableLoadControls();
  ShowOpt();
  // What the option and level lists offer depends on the item.
  FillOpt();
  SetOpt(s_.Opt);
  FillLvl();
  SetLvl(s_.Lvl);
}

void FncSelector::OptChanged() {
  // Read before the guard raises busy_; otherwise every call would look as if it came from code.
  const bool user = busy_ == 0;
  const Busy busy(busy_);
  const int data = Selected(P::CboOpt);
  if (data == -1) return;
  if (user) optStored_ = false;
  s_.Opt = int16_t(data & 255);
  FillLvl();
  SetLvl(s_.Lvl);
}

void FncSelector::FadeInChanged() {
  const int code = Selected(P::CboFadeIn);
  if (code == -1) return;
  if (busy_ == 0) optStored_ = false;
  // Fade-in lives in the low four bits: Opt 50 with fade-in 5 becomes 48 + 5 = 53.
  s_.Opt = int16_t((s_.Opt & 240) + code);
}

void FncSelector::FadeOutChanged() {
  const int code = Selected(P::CboFadeOut);
  if (code == -1) return;
  if (busy_ == 0) optStored_ = false;
  // Fade-out lives in the high four bits: Opt 53 with fade-out 2 becomes 32 + 5 = 37.
  s_.Opt = int16_t(code * 16 + (s_.Opt & 15));
}

void FncSelector::LvlChanged() {
  const int data = Selected(P::CboLvl);
  if (data == -1) return;
  if (busy_ == 0) lvlStored_ = false;
  // A list that selects its fixed entry while it is filled leaves a stored level to SetLvl.
  else if (lvlStored_) return;
  s_.Lvl = int16_t(data & 255);
}

int16_t FncSelector::ShowValue(RowPart part, int16_t v, bool stored) {
  // A stored value the list does not offer clears the selection and stays in the state; -1 is
  // never kept.
  if (stored && v != -1 && !Holds(part, v)) {
    row_.List(part).SetListIndex(-1);
    return v;
  }
  return SelectComboByData(part, v);
}

void FncSelector::SetLvl(int16_t v) { s_.Lvl = ShowValue(P::CboLvl, v, lvlStored_); }

void FncSelector::SetOpt(int16_t v) {
  if (s_.Fnc != fnc::Dimming) {
    s_.Opt = ShowValue(P::CboOpt, v, optStored_);
    return;
  }
  // A row just set to dimming starts with the project's default fades.
  const int in = v == -1 ? env_.prj.Options.DefaultFadeIn : v & 15;
  const int out = v == -1 ? env_.prj.Options.DefaultFadeOut : (v & 240) / 16;
  const int16_t fadeIn = SelectComboByData(P::CboFadeIn, in);
  const int16_t fadeOut = SelectComboByData(P::CboFadeOut, out);
  // Example: v = 33 asks for fade-in 1 and fade-out 2, and gives Opt 2 × 16 + 1 = 33 when both
  // lists hold them.
  s_.Opt = int16_t(fadeOut * 16 + fadeIn);
}

bool FncSelector::ParseDelay(bool step, bool up) {
  int kind;
  double min = 0, max;
  switch (s_.Kind) {
    case fnc::Timed:
    case fnc::MotionDetector:
    case fnc::Fan:
    case fnc::TimedLocalMood: kind = model::vkind::Seconds15, max = 7200; break;
    case fnc::Motor: kind = model::vkind::Seconds, max = 250; break;
    // Other owners have no delay, so the field is left as it is.
    default: return false;
  }
  platform::ValueField& field = row_.DelayField();
  if (step) model::StepValueField(env_, up, field, kind, min, max);
  else model::ParseValueField(env_, field, kind, min, max);
  return true;
}

void FncSelector::SetDelay(int16_t v) {
  platform::ValueField& field = row_.DelayField();
  // The value goes in through the tag with the text cleared, and delay_ is read back from the tag
  // after parsing.
  field.SetTag(v);
  field.SetText("");
  ParseDelay(false, false);
  delay_ = int16_t(field.Tag());
}

void FncSelector::DelayLostFocus() {
  const int16_t before = delay_;
  ParseDelay(false, false);
  delay_ = int16_t(row_.DelayField().Tag());
  // The kept reference takes only a delay that actually changed.
  if (kept_ && delay_ != before) kept_->Delay = delay_;
}

void FncSelector::DelayUpDown(bool up) {
  const int16_t before = delay_;
  ParseDelay(true, up);
  delay_ = int16_t(row_.DelayField().Tag());
  if (kept_ && delay_ != before) kept_->Delay = delay_;
}

void FncSelector::NewClick() {
  const Busy busy(busy_);
  if (!editors_) return;
  const int created = editors_->NewItem(s_.Fnc);
  // The new item is selected only when ItemExists confirms it.
  if (model::ItemExists(env_, s_.Fnc, created)) SetRow(s_.Fnc, int16_t(created), s_.Opt, s_.Lvl, delay_);
}

void FncSelector::EditClick() {
  const Busy busy(busy_);
  if (!editors_ || s_.Load == -1) return;
  editors_->EditItem(s_.Fnc, s_.Load);
  // Refilled so that a changed name shows.
  SetRow(s_.Fnc, s_.Load, s_.Opt, s_.Lvl, delay_);
}

void FncSelector::EnableLoadControls() {
  const int f = s_.Fnc;
  // With no function, the item list and both buttons take no input.
  if (f == fnc::None) {
    row_.SetEnabled(P::CboLoad, false);
    row_.SetWindowColour(P::CboLoad, false);
    row_.SetEnabled(P::CmdNew, false);
    row_.SetEnabled(P::CmdEdit, false);
    return;
  }
  row_.SetEnabled(P::CboLoad, true);
  row_.SetWindowColour(P::CboLoad, true);
  // Outputs, sensors, audio zones and the fixed lists are made elsewhere, not from a row.
  const bool madeElsewhere = f == fnc::Switch || f == fnc::Dimming || f == fnc::ClockFunction ||
                             f == fnc::ContinuousDimming || f == fnc::DimUp || f == fnc::DimDown ||
                             f == fnc::SensorLevels || f == fnc::Buzzer || f == fnc::Service ||
                             f == fnc::SensorFunctions || f == fnc::Audio || f == fnc::MotorOutput;
  // New also needs a free slot for the function.
  row_.SetEnabled(P::CmdNew, !madeElsewhere && model::FindFreeSlot(env_, s_.Fnc, true) != -1);
  row_.SetEnabled(P::CmdEdit, !madeElsewhere && s_.Load != -1);
}

void FncSelector::Show(RowPart part, bool visible, bool enabled, bool window) {
  row_.SetVisible(part, visible);
  row_.SetEnabled(part, enabled);
  row_.SetWindowColour(part, window);
}

void FncSelector::ShowOpt() {
  const auto fades = [&](bool visible, bool enabled) {
    for (RowPart p : {P::LblFadeIn, P::CboFadeIn, P::LblFadeOut, P::CboFadeOut}) {
      row_.SetVisible(p, visible);
      row_.SetEnabled(p, enabled);
    }
  };
  const bool chosen = s_.Load != -1;
  // These rows take no option at all, so the option list stays disabled and the fades stay hidden.
  const bool optionless = (s_.Kind == fnc::IfThenElse && s_.Sub == 2) ||
                          (s_.Fnc == fnc::Dimming &&
                           ((s_.Kind == fnc::Process && s_.Sub == 0) || s_.Kind == fnc::Condition));
  // Dimming shows the fade pair in place of the option list, taking input once an item is chosen.
  if (!optionless && s_.Fnc == fnc::Dimming) {
    Show(P::CboOpt, false, false, false);
    fades(true, chosen);
  } else if (!optionless && (s_.Fnc == fnc::SensorFunctions || s_.Fnc == fnc::Audio)) {
    Show(P::CboOpt, true, chosen, true);
    fades(false, false);
  } else {
    Show(P::CboOpt, true, false, false);
    fades(false, false);
  }
}

void FncSelector::ShowDelay() {
  const int k = s_.Kind;
  const auto all = [&](bool visible) {
    for (RowPart p : {P::TxtDelay, P::SpnDelay, P::LblTotal}) row_.SetVisible(p, visible);
  };
  if (k == fnc::Timed || k == fnc::MotionDetector || ((k == fnc::Motor || k == fnc::Fan) && s_.Sub == 1)) {
    // The delay takes the place of the total label.
    const TwipsRect total = row_.Geometry(P::LblTotal);
    TwipsRect spin = row_.Geometry(P::SpnDelay);
    TwipsRect text = row_.Geometry(P::TxtDelay);
    // Example: with the total label at 16275 and width 900, the spin of width 255 moves to 16920,
    // and the text from 14940 widens to 1980.
    spin.left = total.left + total.width - spin.width;
    text.width = total.left + total.width - text.left - spin.width;
    row_.SetGeometry(P::SpnDelay, spin);
    row_.SetGeometry(P::TxtDelay, text);
    row_.SetVisible(P::TxtDelay, true);
    row_.SetVisible(P::SpnDelay, true);
    row_.SetVisible(P::LblTotal, false);
  } else {
    // Only a timed local mood shows the delay together with the total label; the other owners hide
    // all three controls.
    all(k == fnc::TimedLocalMood);
  }
}

}  // namespace editors
