#include "lists/LiveTest.h"

#include "model/ValueFields.h"
#include "model/ValueText.h"

namespace lists {

bool IsTestable(int fnc) {
  switch (fnc) {
    case 1: case 2: case 3: case 6: case 8: case 9: case 10: case 15: case 54: case 55: case 60: return true;
    default: return false;
  }
}

void LiveTest::SetNewOCXFnc(int fnc, int opt, int item) {
  // The unit's log commands are sent twice, as the unit may miss the first after a switch.
  const auto log = [&](int code, int16_t on) {
    if (!link_) return;
    link_->FunctionLog(int16_t(code), on);
    link_->FunctionLog(int16_t(code), on);
  };
  if (fnc_ != 0 && fnc_ != fnc) log(fnc_, 0);
  view_.waiting = true;
  if (IsTestable(fnc)) {
    if (fnc_ != fnc) log(fnc, 1);
    level_.SetTag(fnc * 256 + 255);
    level_.SetText("");
    double lo = 0, hi = 100;
    model::ParseValueField(env_, level_, model::vkind::Level, lo, hi);
    view_.frameVisible = true;
    view_.state.clear();
    if (link_) link_->FunctionGet(int16_t(fnc), int16_t(item));
    view_.buttonEnabled = fnc != 60;
    view_.levelEnabled = fnc != 60 && fnc != 10;
  } else {
    view_.frameVisible = false;
  }
  fnc_ = fnc, opt_ = opt, item_ = item;
}

void LiveTest::Report(int fnc, int item, int state) {
  if (fnc != fnc_ || item != item_) return;
  view_.waiting = false;
  view_.state = model::FormatValue(env_, model::vkind::Level, float(state), fnc_);
}

bool LiveTest::SwitchOn() {
  view_.state.clear();
  if (!IsTestable(fnc_)) return false;
  if (link_) {
    link_->FunctionSet(int16_t(fnc_), int16_t(opt_), int16_t(item_), int16_t(level_.Tag() & 255));
    link_->FunctionGet(int16_t(fnc_), int16_t(item_));
  }
  return true;
}

void LiveTest::StepLevel(bool up) {
  double lo = 0, hi = 100;
  model::StepValueField(env_, up, level_, model::vkind::Level, lo, hi);
}

void LiveTest::LevelChanged() {
  double lo = 0, hi = 100;
  model::ParseValueField(env_, level_, model::vkind::Level, lo, hi);
}

}  // namespace lists
