#pragma once
// The options dialog without its window: what loading puts into the controls, what OK stores,
// and the handlers of the value fields, the climate lists and the modem controls. The window
// implements OptionsView over its widgets; the controls are declared here once for the logic,
// the window and the test rig.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/AppContext.h"
#include "ui/Captions.h"
#include "link/ModemProgramming.h"
#include "platform/Controls.h"

namespace app {

class OptionsView;

namespace options {
using C = platform::ControlsOf<OptionsView>;
inline constexpr C::Window kWindow{"FrmOptions"};

// The five pages.
inline constexpr C::TabStrip TabOption{"TabOption"};
inline constexpr C::Button CmdOK{"CmdOK"}, CmdCancel{"CmdCancel"};

// System setup: the principal (1) and the installer (2), and the central unit's model, one
// option button per model number (the educational model 2 has none).
inline constexpr C::Frames FraUser{"FraUser", 2, 1};
inline constexpr C::Labels LblName{"LblName", 2, 1}, LblAddress{"LblAddress", 2, 1};
inline constexpr C::Texts TxtName{"TxtName", 2, 1}, TxtAddress{"TxtAddress", 2, 1};
inline constexpr C::Frame FraSystem{"FraSystem"};
inline constexpr C::Checks OptSystem{"OptSystem", 5};

// Option: the start and alarm functions, the workdays, the delays and the language. The long
// press is the bus one (0) or the direct inputs' (1).
inline constexpr C::Check ChkSummerAuto{"ChkSummerAuto"};
inline constexpr C::Frame FraSocial{"FraSocial"}, FraWorkdays{"FraWorkdays"}, FraSpecial{"FraSpecial"},
    FraLanguage{"FraLanguage"};
inline constexpr C::Label LblStart{"LblStart"}, LblService{"LblService"}, LblActieDelay{"LblActieDelay"},
    LblDelay{"LblDelay"};
inline constexpr C::List CboStartFnc{"CboStartFnc"}, CboStartLd{"CboStartLd"}, CboService{"CboService"},
    CboServiceLd{"CboServiceLd"}, CboTaal{"CboTaal"};
inline constexpr C::Button CmdNewStart{"CmdNewStart"}, CmdEditStart{"CmdEditStart"}, CmdNewService{"CmdNewService"},
    CmdEditService{"CmdEditService"};
inline constexpr C::Checks ChkWorkday{"ChkWorkday", 7};
inline constexpr C::Labels LblLongPress{"LblLongPress", 2};
inline constexpr C::Field TxtActieDelay{"TxtActieDelay"}, txtDelay{"txtDelay"};
inline constexpr C::Fields TxtLongPress{"TxtLongPress", 2};
inline constexpr C::Plain SpnActieDelay{"SpnActieDelay"}, SpnDelay{"SpnDelay"};
inline constexpr C::Plains SpnLongPress{"SpnLongPress", 2};

// Sensor: heating and cooling with their cycle texts, the climate values, light and humidity.
inline constexpr C::Frame FraTemp{"FraTemp"}, FraOther{"FraOther"};
inline constexpr C::Label LblHeat{"LblHeat"}, LblHeatTime{"LblHeatTime"}, LblCool{"LblCool"},
    LblCoolTime{"LblCoolTime"}, LblDeltaWarmCool{"LblDeltaWarmCool"}, LblFreeze{"LblFreeze"}, LblAnalog{"LblAnalog"},
    LblLight{"LblLight"}, LblHum{"LblHum"};
inline constexpr C::List CmbHeat{"CmbHeat"}, CmbCool{"CmbCool"};
inline constexpr C::Field TxtDeltaWarmCool{"TxtDeltaWarmCool"}, TxtFreeze{"TxtFreeze"}, TxtAnalog{"TxtAnalog"},
    TxtLight{"TxtLight"}, TxtHum{"TxtHum"};
inline constexpr C::Plain SpnDeltaWarmCool{"SpnDeltaWarmCool"}, SpnFreeze{"SpnFreeze"}, SpnAnalog{"SpnAnalog"},
    SpnLight{"SpnLight"}, SpnHum{"SpnHum"};

// Communication: the port and speed, and the modem.
inline constexpr C::Frame FraCom{"FraCom"}, FraModem{"FraModem"};
inline constexpr C::List cboBaudrate{"cboBaudrate"}, cboPort{"cboPort"}, CboModem{"CboModem"};
inline constexpr C::Check ChkModem{"ChkModem"}, ChkCallBack{"ChkCallBack"};
inline constexpr C::Label LblModem{"LblModem"}, LblInitString{"LblInitString"}, LblTelNr{"LblTelNr"},
    LblCallBack{"LblCallBack"}, LblPassword{"LblPassword"};
inline constexpr C::Text TxtInitString{"TxtInitString"}, TxttelNr{"TxttelNr"}, TxtCallBack{"TxtCallBack"},
    TxtPassword{"TxtPassword"};
inline constexpr C::Button CmdPrgModem{"CmdPrgModem"};

// Local settings: the sorting of the lists and the presets.
inline constexpr C::Frame FraSort{"FraSort"};
inline constexpr C::Check OptNone{"OptNone"}, OptRoom{"OptRoom"}, OptIcon{"OptIcon"};
inline constexpr C::Button CmdScreens{"CmdScreens"};
inline constexpr C::Label LblScreens{"LblScreens"};

ui::FormCaptions<OptionsView> Captions(const model::Env& env, std::optional<int> kind);
}  // namespace options

class OptionsView : public platform::FormControls<OptionsView> {};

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
void ValueFieldLostFocus(const model::Env& env, OptionsView& view, options::C::Field field);
// True when txtDelay had to be corrected (the focus stays in it).
bool DelayValidate(const model::Env& env, OptionsView& view);
void ValueFieldSpin(const model::Env& env, OptionsView& view, options::C::Field field, bool up);
void LongPressChange(const model::Env& env, OptionsView& view, int index);
void HeatClick(const model::Env& env, OptionsView& view);
void CoolClick(const model::Env& env, OptionsView& view);
void ModemCheckClick(const model::Env& env, OptionsView& view);
void ModemTypeClick(const model::Env& env, OptionsView& view);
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
