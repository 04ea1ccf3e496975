#pragma once
// The function selector: edits one function reference in a row of thirteen controls of a host
// window. It owns no control; the row hands it the controls and forwards their events to it,
// also the events that its own selections from code raise.
#include <cstdint>
#include <optional>

#include "editors/SelectorLists.h"
#include "model/Env.h"
#include "model/FncRef.h"
#include "platform/ListControl.h"
#include "platform/ValueField.h"

namespace editors {

// The right end of a function row in twips of its container (the legacy's was 12900): hosts
// make room up to here.
inline constexpr int kFncRowRight = 17175;

// The controls of a row, in the order the hosts create them.
enum class RowPart {
  CboFnc,
  CboLoad,
  CboOpt,
  CboFadeIn,
  CboFadeOut,
  LblFadeIn,
  LblFadeOut,
  CboLvl,
  CmdNew,
  CmdEdit,
  TxtDelay,
  SpnDelay,
  LblTotal,
};

struct TwipsRect {
  int left = 0, top = 0, width = 0, height = 0;
};

// What the selector needs of its row.
class SelectorRow {
 public:
  virtual ~SelectorRow() = default;
  // The combo box of a part (CboFnc .. CboLvl without the labels).
  virtual platform::ListControl& List(RowPart part) = 0;
  virtual platform::ValueField& DelayField() = 0;
  virtual void SetEnabled(RowPart part, bool enabled) = 0;
  virtual void SetVisible(RowPart part, bool visible) = 0;
  // false: the grey of a control that takes no input, true: the window background.
  virtual void SetWindowColour(RowPart part, bool window) = 0;
  virtual TwipsRect Geometry(RowPart part) const = 0;
  virtual void SetGeometry(RowPart part, const TwipsRect& rect) = 0;
};

// The nested editors that New and Edit open; the clock program has none.
class ItemEditors {
 public:
  virtual ~ItemEditors() = default;
  // Index of the item created, -1 when none was.
  virtual int NewItem(int16_t kind) = 0;
  virtual void EditItem(int16_t kind, int16_t index) = 0;
};

class FncSelector {
 public:
  FncSelector(model::Env& env, SelectorRow& row, ItemEditors* editors = nullptr)
      : env_(env), row_(row), editors_(editors) {}

  // The owner: its function code, the row's index within it and the owner option.
  void SetTarget(int16_t kind, int16_t sub, int16_t targetOpt);
  void SetTargetOpt(int16_t targetOpt);
  // A stored reference that the lists cannot show (a function the row does not offer, an item
  // that no longer exists) is then shown without a selection and read back unchanged until the
  // user picks a function or an item; a changed delay is taken into it. So are a stored option
  // and level that their lists do not offer (older files and received tables hold such values):
  // that list shows no selection and the value is read back as stored until the user picks in
  // it or picks another function. Without this the row takes the lists' first entries instead.
  void KeepUnlistedReference(bool keep) { keepUnlisted_ = keep; }

  // The reference the row shows; an unfinished row (no function or no item) reads as empty.
  model::FncRef MemberGet() const;
  void MemberSet(const model::FncRef& ref);

  // Forwarded events.
  void FncChanged();
  void LoadChanged();
  void OptChanged();
  void FadeInChanged();
  void FadeOutChanged();
  void LvlChanged();
  void DelayLostFocus();
  void DelayUpDown(bool up);
  void NewClick();
  void EditClick();

  void ShowOpt();
  void ShowDelay();

  const RowState& State() const { return s_; }
  int16_t Delay() const { return delay_; }

 private:
  // `stored`: the option and level come from a stored reference, not from the user.
  void SetRow(int16_t fnc, int16_t load, int16_t opt, int16_t lvl, int16_t delay, bool stored = false);
  int16_t SelectComboByData(RowPart part, int value);
  // SelectComboByData, but a `stored` value the list does not offer is kept, with no selection.
  int16_t ShowValue(RowPart part, int16_t v, bool stored);
  bool Holds(RowPart part, int value);
  // Shows a reference the lists cannot show, and keeps it.
  void KeepRow(const model::FncRef& ref, bool fncHeld);
  void FillItems();
  void FillOpt();
  void FillLvl();
  void EnableLoadControls();
  void SetOpt(int16_t v);
  void SetLvl(int16_t v);
  void SetDelay(int16_t v);
  // Parses the delay text in the owner's unit and range; false for owners without a delay.
  bool ParseDelay(bool step, bool up);
  void Show(RowPart part, bool visible, bool enabled, bool window);
  int Selected(RowPart part);

  model::Env& env_;
  SelectorRow& row_;
  ItemEditors* editors_;
  RowState s_;
  int16_t delay_ = 0;
  bool keepUnlisted_ = false;
  std::optional<model::FncRef> kept_;  // the stored reference while the row shows it unlisted
  // The option and level are still the stored ones: the user has not picked in their lists.
  // While a list does not offer its stored value, the state holds that value with no selection.
  bool optStored_ = false, lvlStored_ = false;
  // Nesting depth of the selector's own work: the events its selections raise are not the user's.
  int busy_ = 0;
  struct Busy {
    explicit Busy(int& depth) : depth_(depth) { ++depth_; }
    ~Busy() { --depth_; }
    int& depth_;
  };
};

}  // namespace editors
