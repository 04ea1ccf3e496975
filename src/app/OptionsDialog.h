#pragma once
// The options dialog without its window: what loading puts into the controls, what OK stores,
// and the handlers of the value fields, the climate lists and the modem controls. The window
// implements OptionsView over its widgets; controls go by their names ("Name_<index>" for an
// element of a control array).
#include <functional>
#include <string>

#include "ui/AppContext.h"
#include "link/ModemProgramming.h"
#include "platform/ListControl.h"
#include "platform/ValueField.h"

namespace app {

class OptionsView {
 public:
  virtual ~OptionsView() = default;
  // CboTaal, CmbHeat, CmbCool, cboPort, cboBaudrate, CboModem, CboStartFnc, CboStartLd,
  // CboService, CboServiceLd. Selecting an entry runs the list's handler.
  virtual platform::ListControl& List(const std::string& name) = 0;
  // txtDelay, TxtLongPress_0, TxtLongPress_1, TxtActieDelay, TxtDeltaWarmCool, TxtFreeze,
  // TxtAnalog, TxtHum, TxtLight.
  virtual platform::ValueField& Field(const std::string& name) = 0;
  // Plain text boxes (code-page bytes; an address box's lines are separated by CR LF).
  virtual std::string Text(const std::string& name) const = 0;
  virtual void SetText(const std::string& name, const std::string& text) = 0;
  // Check boxes and option buttons.
  virtual bool Checked(const std::string& name) const = 0;
  virtual void SetChecked(const std::string& name, bool checked) = 0;
  virtual void SetEnabled(const std::string& name, bool enabled) = 0;
  virtual void SetVisible(const std::string& name, bool visible) = 0;
  virtual void SetCaption(const std::string& name, const std::string& text) = 0;
  virtual void ShowPage(int page) = 0;
  virtual void Focus(const std::string& name) = 0;
};

// What the dialog does to the main window and the editors it opens.
struct OptionsHooks {
  std::function<void()> drawScreenInfo;
  std::function<void()> layout;  // VoorbladLayout
};

// The window's own state while it is open.
struct OptionsState {
  int selectedModel = 0;
  int lastServiceKind = 255;  // the kind whose items CboServiceLd holds; 255: none yet
};

// The two function pickers: a kind list and the list of that kind's items, with New and Edit.
enum class FunctionPicker { Start, Service };

// The entry of port n in the port list (UTF-8), the device beside the number; none: "COMn".
using PortLabel = std::function<std::string(int n)>;
// Fills every control from the project and the settings.
void LoadOptions(ui::AppContext& ctx, OptionsView& view, OptionsState& state, const PortLabel& portLabel = {});
// OK: stores the controls. False when the model question was declined: the dialog stays open.
bool StoreOptions(ui::AppContext& ctx, OptionsView& view, OptionsState& state, const OptionsHooks& hooks);

// Handlers.
void ValueFieldLostFocus(const model::Env& env, OptionsView& view, const std::string& field);
// True when txtDelay had to be corrected (the focus stays in it).
bool DelayValidate(const model::Env& env, OptionsView& view);
void ValueFieldSpin(const model::Env& env, OptionsView& view, const std::string& field, bool up);
void LongPressChange(const model::Env& env, OptionsView& view, int index);
void HeatClick(const model::Env& env, OptionsView& view);
void CoolClick(const model::Env& env, OptionsView& view);
void ModemCheckClick(model::Env& env, OptionsView& view);
void ModemTypeClick(model::Env& env, OptionsView& view);
void CallBackClick(OptionsView& view);
// What "Program modem" sends: what the dialog shows (port, speed, call-back box and number, the
// password typed in its box), not the project's values, which the boxes reach only at OK.
comm::ModemProgramming ModemProgrammingOf(OptionsView& view);
// A kind chosen in CboStartFnc or CboService (none: kind 0) fills the item list.
void FunctionKindClick(const model::Env& env, OptionsView& view, OptionsState& state, FunctionPicker picker);
// New: an item of the selected kind through its editor, then selected. Edit: the selected
// item's editor, then the lists refreshed. The editors write their items themselves.
void NewFunctionClick(ui::AppContext& ctx, OptionsView& view, FunctionPicker picker);
void EditFunctionClick(ui::AppContext& ctx, OptionsView& view, FunctionPicker picker);

// The text under a climate list: minimum on time and maximum off time of a cycle of
// `cycleQuarterMinutes` with the analogue scale `d` (half degrees).
std::string CycleText(const model::Env& env, int cycleQuarterMinutes, int d, bool wideGap);

}  // namespace app
