#include "app/OptionsDialog.h"

#include <cmath>
#include <string_view>

#include "app/ModelChange.h"
#include "messages/MessageIds.h"
#include "ui/ModelNames.h"
#include "ui/Settings.h"
#include "model/Codes.h"
#include "model/DisplayTexts.h"
#include "model/Messages.h"
#include "model/MessageRanges.h"
#include "model/Models.h"
#include "model/Pickers.h"
#include "model/PresetStorage.h"
#include "model/Slots.h"
#include "model/ProjectSetup.h"
#include "model/SortMode.h"
#include "model/StoragePage.h"
#include "model/ValueFields.h"
#include "model/ValueText.h"
#include "platform/Codepage.h"

namespace app {

using namespace options;

namespace {

struct FieldRule {
  C::Field field;
  int code;
  double lo, hi;          // typed text and leaving the box
  double spinLo, spinHi;  // spinner
  double loadLo, loadHi;  // first display at load
  int offset;             // added to the stored byte while the dialog holds it
};

namespace vkind = model::vkind;

// clang-format off
constexpr FieldRule kFields[] = {
    {txtDelay,         vkind::Ms2,          24, 500, 24,  500, 24, 500,   0},
    {TxtLongPress[0],  vkind::HalfSeconds,  1,  10,  1.5, 3,   1,  127.5, 0},
    {TxtLongPress[1],  vkind::HalfSeconds,  1,  10,  1,   5,   1,  127.5, 0},
    {TxtActieDelay,    vkind::QuarterHours, 0,  250, 0,   250, 0,  250,   0},
    {TxtDeltaWarmCool, vkind::Temperature,  2,  10,  2,   10,  2,  10,    80},
    {TxtFreeze,        vkind::Temperature,  0,  20,  0,   20,  0,  50,    0},
    {TxtAnalog,        vkind::Temperature,  1,  20,  1,   20,  1,  50,    80},
    {TxtHum,           vkind::Percent,      1,  25,  1,   25,  1,  25,    0},
    {TxtLight,         vkind::Plain,        1,  25,  1,   25,  1,  25,    0},
};
// clang-format on

const FieldRule& RuleOf(C::Field field) {
  for (const FieldRule& r : kFields)
    if (field == r.field) return r;
  return kFields[0];
}

bool Parse(const model::Env& env, platform::ValueField& f, int code, double lo, double hi) {
  return model::ParseValueField(env, f, code, lo, hi);
}

// Loading: the raw value goes to the tag and the empty text makes the parse show it.
void Show(const model::Env& env, OptionsView& view, C::Field field, int raw) {
  const FieldRule& r = RuleOf(field);
  platform::ValueField& f = view.Field(field);
  f.SetTag(raw + r.offset);
  f.SetText("");
  Parse(env, f, r.code, r.loadLo, r.loadHi);
}

uint8_t Raw(OptionsView& view, C::Field field) {
  return uint8_t((view.Field(field).Tag() & 255) - RuleOf(field).offset);
}

bool DirectInputModel(const model::Env& env) {
  return env.prj.SystemType == model::sysmodel::Nuvelo || env.prj.SystemType == model::sysmodel::Tarsen;
}

// The bus long press takes only 1.5 s or 3 s: the one a raw value of half seconds comes to.
std::string BusLongPressText(const model::Env& env, int raw) {
  return model::FormatValue(env, vkind::HalfSeconds, raw > 4 ? 6 : 3);
}

void SnapBusLongPress(const model::Env& env, platform::ValueField& f) {
  for (int pass = 0; pass < 2; ++pass) {
    int raw = f.Tag() & 255;
    if (raw == 3 || raw == 6) return;
    f.SetText(BusLongPressText(env, raw));
    Parse(env, f, vkind::HalfSeconds, 1, 10);
  }
}

std::string Cp(const model::Env& env, std::string_view utf8) { return platform::EncodeFromUtf8(env.codePage, utf8); }

// "a\r\nb" from two stored lines, and back: the second line is everything after the first break.
// The break stands only before a second line: a hidden one would push what is typed into line 2.
std::string JoinAddress(std::string_view a, std::string_view b) {
  return b.empty() ? std::string(a) : std::string(a) + "\r\n" + std::string(b);
}
void SplitAddress(const std::string& text, model::Text<50>& line1, model::Text<50>& line2) {
  size_t cr = text.find('\r');
  if (cr == std::string::npos) {
    line1 = text;
    line2 = "";
    return;
  }
  line1 = text.substr(0, cr);
  size_t rest = cr + 1;
  if (rest < text.size() && text[rest] == '\n') ++rest;
  line2 = text.substr(rest);
}

// The boxes show the texts trimmed; the record takes them so at OK, and stays as it is on Cancel.
void LoadUser(OptionsView& view, int index, const model::Text<50>& name, const model::Text<50>& a1,
              const model::Text<50>& a2) {
  view.SetText(TxtName[index], std::string(name.Trimmed()));
  view.SetText(TxtAddress[index], JoinAddress(a1.Trimmed(), a2.Trimmed()));
}

void StoreUser(OptionsView& view, int index, model::Text<50>& name, model::Text<50>& a1, model::Text<50>& a2) {
  name = view.Text(TxtName[index]);
  SplitAddress(view.Text(TxtAddress[index]), a1, a2);
}

// A list left without a selection (a stored value it does not offer) keeps the stored value.
template <class T>
void StoreIndex(const platform::ListControl& l, T& field) {
  if (l.ListIndex() >= 0) field = T(l.ListIndex());
}

void CycleClick(const model::Env& env, OptionsView& view, C::List list, C::Label label, const int* cycles, int count,
                bool cooling) {
  int index = view.List(list).ListIndex();
  if (index == 0) {
    view.SetVisible(label, false);
    return;
  }
  if (index < 1 || index >= count) return;
  view.SetVisible(label, true);
  int d = (view.Field(TxtAnalog).Tag() & 255) - 80;
  view.SetCaption(label, CycleText(env, cycles[index], d, cooling && index == 2));
}

struct PickerControls {
  C::List kinds, items;
};

PickerControls ControlsOf(FunctionPicker picker) {
  if (picker == FunctionPicker::Start) return {CboStartFnc, CboStartLd};
  return {CboService, CboServiceLd};
}

// The kinds a start or alarm function may be, in the order the lists offer them.
constexpr int kFunctionKinds[] = {model::fnc::None,           model::fnc::Switch,      model::fnc::LocalMood,
                                  model::fnc::TimedLocalMood, model::fnc::GeneralMood, model::fnc::Process};

// Fills the kind list and selects the stored reference's kind and item; a kind not offered
// selects "None", an item gone selects the first of its kind.
void LoadPicker(const model::Env& env, OptionsView& view, FunctionPicker picker, const model::FncRef& ref) {
  PickerControls c = ControlsOf(picker);
  platform::ListControl& kinds = view.List(c.kinds);
  kinds.Clear();
  for (int kind : kFunctionKinds) {
    kinds.AddItem(env.tt.FncName[size_t(kind)]);
    kinds.SetItemData(kinds.NewIndex(), kind);
  }
  platform::SelectByItemData(kinds, ref.Fnc, 255);
  platform::SelectByItemData(view.List(c.items), ref.Load, 255);
}

// Only the function code and item number are the dialog's; option, level and delay stay.
void StorePicker(OptionsView& view, FunctionPicker picker, model::FncRef& ref) {
  const platform::ListControl& items = view.List(ControlsOf(picker).items);
  bool chosen = items.ListIndex() >= 0;
  ref.Fnc = int16_t(chosen ? platform::ItemDataHigh(items) : 0);
  ref.Load = int16_t(chosen ? platform::ItemDataLow(items) : 0);
}

// Selects the kind anew, which refills the item list, and then the item.
void Reselect(OptionsView& view, FunctionPicker picker, int kind, int index) {
  PickerControls c = ControlsOf(picker);
  platform::ListControl& kinds = view.List(c.kinds);
  kinds.SetListIndex(-1);
  platform::SelectByItemData(kinds, kind, 255);
  platform::SelectByItemData(view.List(c.items), index, 255);
}

}  // namespace

std::string CycleText(const model::Env& env, int cycle, int d, bool wideGap) {
  if (d <= 0) d = 2;                                     // the analogue field never holds less than 1 °C
  int k = int(std::nearbyint(double(cycle) / d)) & 255;  // the default rounding mode: a half to even
  int m = k * d - k;
  auto number = [&](double x) {
    std::string s = model::FormatNumber(x, 2, model::DecimalSeparator(env));
    while (s.back() == '0') s.pop_back();
    if (!s.empty() && (s.back() == model::DecimalSeparator(env))) s.pop_back();
    return s;
  };
  return model::GetMsg(env, msg::MinOnTime) + number(k / 4.0) + model::GetMsg(env, msg::Minutes) +
         std::string(wideGap ? 4 : 3, ' ') + model::GetMsg(env, msg::MaxOffTime) + number(m / 4.0) +
         model::GetMsg(env, msg::Minutes);
}

namespace {

// The model buttons; the educational model has no button: none is checked and OK keeps the model.
void LoadModelChoice(OptionsView& view, OptionsState& state, const model::Project& prj) {
  for (int k : {0, 1, 3}) view.SetEnabled(OptSystem[k], true);
  view.SetEnabled(OptSystem[4], false);
  state.selectedModel = prj.SystemType;
  for (int k : ui::kModelElements) view.SetChecked(OptSystem[k], k == prj.SystemType);
}

void LoadLanguageList(OptionsView& view, const model::OptionsRecord& o) {
  platform::ListControl& taal = view.List(CboTaal);
  taal.Clear();
  for (const ui::LanguageChoice& l : ui::kLanguageChoices) {
    taal.AddItem(platform::EncodeFromUtf8(ui::kLanguageNamePage, l.name));
    taal.SetItemData(taal.NewIndex(), l.base);
  }
  for (int i = 0; i < taal.ListCount(); ++i)
    if (taal.ItemData(i) == o.LanguageBase) taal.SetListIndex(i);
}

// The relays' delay and the long presses: the direct inputs' own only where the model has them,
// the bus's then fixed.
void LoadDelays(const model::Env& env, OptionsView& view) {
  const model::OptionsRecord& o = env.prj.Options;
  Show(env, view, txtDelay, o.RelayDelay);
  Show(env, view, TxtLongPress[0], o.LongPressDelay);
  LongPressChange(env, view, 0);
  Show(env, view, TxtLongPress[1], o.LongPressDelay);
  LongPressChange(env, view, 1);
  if (!DirectInputModel(env)) {
    for (C::Any c : {C::Any(TxtLongPress[1]), C::Any(SpnLongPress[1]), C::Any(LblLongPress[1])})
      view.SetVisible(c, false);
  } else {
    for (C::Any c : {C::Any(SpnLongPress[0]), C::Any(TxtLongPress[0])}) view.SetEnabled(c, false);
  }
}

// The start function, and the no-action timer with the function it switches.
void LoadServiceOptions(const model::Env& env, OptionsView& view, OptionsState& state) {
  const model::Project& prj = env.prj;
  LoadPicker(env, view, FunctionPicker::Start, prj.Options.StartFnc);
  Show(env, view, TxtActieDelay, prj.AlarmSetting.NoActionDelay);
  state.lastServiceKind = 255;
  LoadPicker(env, view, FunctionPicker::Service, prj.AlarmSetting.AlarmFnc);
}

// The heating and cooling types and the sensors' settings.
void LoadClimate(const model::Env& env, OptionsView& view) {
  const model::OptionsRecord& o = env.prj.Options;
  platform::ListControl& heat = view.List(CmbHeat);
  platform::ListControl& cool = view.List(CmbCool);
  heat.Clear();
  for (msg::Id m : model::msgrange::HeatingTypes) heat.AddItem(model::GetMsg(env, m));
  cool.Clear();
  for (msg::Id m : model::msgrange::CoolingTypes) cool.AddItem(model::GetMsg(env, m));

  Show(env, view, TxtDeltaWarmCool, o.DeltaWarmCool);
  Show(env, view, TxtFreeze, o.AntiFreeze);
  Show(env, view, TxtAnalog, o.AnalogScale);
  Show(env, view, TxtHum, o.HumHysteresis);
  Show(env, view, TxtLight, o.LightHysteresis);

  heat.SetListIndex(o.HeatingType < heat.ListCount() ? o.HeatingType : -1);
  cool.SetListIndex(o.CoolingType < cool.ListCount() ? o.CoolingType : -1);
}

// The port, as the settings name it, and the link's speed.
void LoadLinkSettings(const model::Env& env, OptionsView& view, const PortLabel& portLabel) {
  platform::ListControl& port = view.List(cboPort);
  port.Clear();
  for (int n = 1; n <= 16; ++n) {
    port.AddItem(Cp(env, portLabel ? portLabel(n) : "COM" + std::to_string(n)));
    port.SetItemData(port.NewIndex(), n);
  }
  for (int i = 0; i < port.ListCount(); ++i)
    if (port.ItemData(i) == env.IniComPort) port.SetListIndex(i);
  platform::ListControl& baud = view.List(cboBaudrate);
  baud.Clear();
  for (int i = 0; i < 4; ++i) {
    baud.AddItem(std::to_string(2400 << i));
    baud.SetItemData(baud.NewIndex(), 2400 << i);
  }
  for (int i = 0; i < baud.ListCount(); ++i)
    if (baud.ItemData(i) == env.prj.Options.LinkBaudrate) baud.SetListIndex(i);
}

// The modem; its numbers show trimmed, and the password is never shown.
void LoadModem(const model::Env& env, OptionsView& view) {
  const model::ModemRecord& modem = env.prj.Modem;
  platform::ListControl& type = view.List(CboModem);
  type.Clear();
  for (msg::Id m : model::msgrange::ModemTypes) type.AddItem(model::GetMsg(env, m));
  view.SetChecked(ChkModem, modem.ModemUsed != 0);
  type.SetListIndex(modem.ModemType < type.ListCount() ? modem.ModemType : -1);
  view.SetText(TxttelNr, std::string(modem.PhoneNumber.Trimmed()));
  view.SetChecked(ChkCallBack, !modem.CallBack.IsBlank());
  view.SetText(TxtCallBack, std::string(modem.CallBack.Trimmed()));
  view.SetText(TxtPassword, "");
  ModemCheckClick(env, view);
  CallBackClick(view);
}

void LoadSortMode(const model::Env& env, OptionsView& view) {
  namespace sm = model::sortmode;
  view.SetChecked(OptRoom, env.SortMode == sm::ByRoom);
  view.SetChecked(OptIcon, env.SortMode == sm::ByIcon);
  view.SetChecked(OptNone, env.SortMode != sm::ByRoom && env.SortMode != sm::ByIcon);
}

}  // namespace

void LoadOptions(ui::AppContext& ctx, OptionsView& view, OptionsState& state, const PortLabel& portLabel) {
  model::Env& env = ctx.env;
  model::Project& prj = env.prj;
  model::OptionsRecord& o = prj.Options;

  LoadUser(view, 1, o.PrincipalName, o.PrincipalAddr1, o.PrincipalAddr2);
  LoadUser(view, 2, o.InstallerName, o.InstallerAddr1, o.InstallerAddr2);
  LoadModelChoice(view, state, prj);
  LoadLanguageList(view, o);
  LoadDelays(env, view);
  LoadServiceOptions(env, view, state);
  for (int i = 0; i < 7; ++i) view.SetChecked(ChkWorkday[i], model::IsWorkday(o.Workday, i));
  view.SetChecked(ChkSummerAuto, o.SummerAuto != 0);
  LoadClimate(env, view);
  LoadLinkSettings(env, view, portLabel);
  LoadModem(env, view);

  // The presets are saved only beside touch-screen records: without them the button stays
  // off and the label says why.
  const bool presets = model::PresetsAreSaved(prj);
  view.SetEnabled(CmdScreens, presets);
  view.SetVisible(LblScreens, !presets);
  LoadSortMode(env, view);

  view.SelectTab(TabOption, 0);
}

bool StoreOptions(ui::AppContext& ctx, OptionsView& view, OptionsState& state, const OptionsHooks& hooks) {
  model::Env& env = ctx.env;
  model::Project& prj = env.prj;
  model::OptionsRecord& o = prj.Options;

  StoreUser(view, 1, o.PrincipalName, o.PrincipalAddr1, o.PrincipalAddr2);
  StoreUser(view, 2, o.InstallerName, o.InstallerAddr1, o.InstallerAddr2);

  int oldModel = prj.SystemType;
  if (state.selectedModel != oldModel) {
    // Asked only when the change takes something, and what it takes is said.
    const ModelChangeLoss loss = LossOfModelChange(env, int16_t(state.selectedModel));
    if (!loss.Empty() && AskModelChange(env, loss) != platform::Answer::Yes) {
      view.SelectTab(TabOption, 0);
      view.Focus(OptSystem[oldModel]);
      for (int k : ui::kModelElements) view.SetChecked(OptSystem[k], k == oldModel);
      state.selectedModel = oldModel;
      return false;
    }
  }
  model::SetSystemModel(env, int16_t(state.selectedModel));
  std::string oldDefault = model::DefaultProjectFileName(env, uint8_t(oldModel));
  if (ctx.dialogFileName == oldDefault)
    prj.ProjectFile = ctx.dialogFileName = model::DefaultProjectFileName(env, prj.SystemType);

  // The language is taken last, when every box has been read in the page it was shown in.
  const platform::ListControl& taal = view.List(CboTaal);
  const bool languageChosen = taal.ListIndex() >= 0;
  const int32_t language = languageChosen ? taal.ItemData(taal.ListIndex()) : o.LanguageBase;

  o.RelayDelay = Raw(view, txtDelay);
  o.LongPressDelay = Raw(view, TxtLongPress[0]);
  for (int i = 0; i < 7; ++i) o.Workday[size_t(i)] = view.Checked(ChkWorkday[i]) ? 1 : 0;
  o.SummerAuto = view.Checked(ChkSummerAuto) ? 1 : 0;
  StorePicker(view, FunctionPicker::Start, o.StartFnc);
  prj.AlarmSetting.NoActionDelay = Raw(view, TxtActieDelay);
  StorePicker(view, FunctionPicker::Service, prj.AlarmSetting.AlarmFnc);
  StoreIndex(view.List(CmbHeat), o.HeatingType);
  StoreIndex(view.List(CmbCool), o.CoolingType);
  o.AntiFreeze = Raw(view, TxtFreeze);
  o.DeltaWarmCool = Raw(view, TxtDeltaWarmCool);
  o.AnalogScale = Raw(view, TxtAnalog);
  o.HumHysteresis = Raw(view, TxtHum);
  o.LightHysteresis = Raw(view, TxtLight);

  model::ModemRecord& modem = prj.Modem;
  modem.ModemUsed = view.Checked(ChkModem) ? 1 : 0;
  StoreIndex(view.List(CboModem), modem.ModemType);
  modem.InitString = view.Text(TxtInitString);
  modem.PhoneNumber = view.Text(TxttelNr);
  modem.CallBack = view.Text(TxtCallBack);
  // The password box starts empty and is never filled from the password: left empty, the
  // password stays as it was.
  if (std::string typed = view.Text(TxtPassword); !typed.empty()) env.ModemPassword = typed;

  platform::ListControl& port = view.List(cboPort);
  if (port.ListIndex() >= 0) ui::PortPicked(env, int16_t(port.ItemData(port.ListIndex())));
  platform::ListControl& baud = view.List(cboBaudrate);
  if (baud.ListIndex() >= 0) o.LinkBaudrate = baud.ItemData(baud.ListIndex());

  namespace sm = model::sortmode;
  env.SortMode = view.Checked(OptRoom) ? sm::ByRoom : view.Checked(OptIcon) ? sm::ByIcon : sm::Unsorted;

  // The texts move to the page of the language chosen and the program's own names take the new
  // language's; where the user's texts would lose letters the user may keep the language.
  if (languageChosen) {
    if (model::MayChangeLanguage(env, language)) model::ChangeProjectLanguage(env, language);
    env.IniLanguage = o.LanguageBase;
  }
  // The main window shows the model and the language now in force.
  if (hooks.drawScreenInfo) hooks.drawScreenInfo();
  if (hooks.layout) hooks.layout();
  ctx.SetChanged(true);
  return true;
}

void ValueFieldLostFocus(const model::Env& env, OptionsView& view, C::Field field) {
  const FieldRule& r = RuleOf(field);
  Parse(env, view.Field(field), r.code, r.lo, r.hi);
  if (field == TxtAnalog) {
    HeatClick(env, view);
    CoolClick(env, view);
  }
}

bool DelayValidate(const model::Env& env, OptionsView& view) {
  const FieldRule& r = RuleOf(txtDelay);
  return Parse(env, view.Field(txtDelay), r.code, r.lo, r.hi);
}

void ValueFieldSpin(const model::Env& env, OptionsView& view, C::Field field, bool up) {
  const FieldRule& r = RuleOf(field);
  double lo = r.spinLo, hi = r.spinHi;
  std::optional<double> step;
  if (field == TxtLongPress[0]) step = 3;
  model::StepValueField(env, up, view.Field(field), r.code, lo, hi, step);
  if (field == TxtLongPress[0]) LongPressChange(env, view, 0);
  if (field == TxtLongPress[1]) LongPressChange(env, view, 1);
  if (field == TxtAnalog) {
    HeatClick(env, view);
    CoolClick(env, view);
  }
}

void LongPressChange(const model::Env& env, OptionsView& view, int index) {
  platform::ValueField& bus = view.Field(TxtLongPress[0]);
  if (index == 0) {
    if (DirectInputModel(env)) return;
    Parse(env, bus, 6, 1, 10);
    SnapBusLongPress(env, bus);
    return;
  }
  platform::ValueField& direct = view.Field(TxtLongPress[1]);
  Parse(env, direct, 6, 1, 10);
  int raw = direct.Tag() & 255;
  bus.SetTag(raw);
  bus.SetText(BusLongPressText(env, raw));
  LongPressChange(env, view, 0);
}

void HeatClick(const model::Env& env, OptionsView& view) {
  static constexpr int cycles[] = {0, 40, 60, 80, 120};
  CycleClick(env, view, CmbHeat, LblHeatTime, cycles, 5, false);
}

void CoolClick(const model::Env& env, OptionsView& view) {
  static constexpr int cycles[] = {0, 40, 60};
  CycleClick(env, view, CmbCool, LblCoolTime, cycles, 3, true);
}

namespace {

// What the modem box enables; the init string follows the modem type.
constexpr C::Any kModemControls[] = {LblModem, CboModem, LblInitString, TxttelNr, LblTelNr, ChkCallBack};

// The access password serves the call-back only: its box is open while a modem calls back.
void PasswordEnabling(OptionsView& view) {
  bool on = view.Checked(ChkModem) && view.Checked(ChkCallBack);
  view.SetEnabled(LblPassword, on);
  view.SetEnabled(TxtPassword, on);
}

}  // namespace

void ModemCheckClick(const model::Env& env, OptionsView& view) {
  bool on = view.Checked(ChkModem);
  for (C::Any c : kModemControls) view.SetEnabled(c, on);
  if (!on) view.SetEnabled(TxtInitString, false);
  PasswordEnabling(view);
  // The modem type's rule decides the init-string box last.
  ModemTypeClick(env, view);
}

void ModemTypeClick(const model::Env& env, OptionsView& view) {
  view.SetEnabled(TxtInitString, false);
  int type = view.List(CboModem).ListIndex();
  if (type == 0 || type == 1) {
    view.SetText(TxtInitString, "AT&F%C0");
    return;
  }
  view.SetText(TxtInitString, std::string(env.prj.Modem.InitString.Trimmed()));
  view.SetEnabled(TxtInitString, true);
}

void CallBackClick(OptionsView& view) {
  bool on = view.Checked(ChkCallBack);
  if (!on) view.SetText(TxtCallBack, "");
  view.SetEnabled(TxtCallBack, on);
  view.SetEnabled(LblCallBack, on);
  PasswordEnabling(view);
}

comm::ModemProgramming ModemProgrammingOf(OptionsView& view) {
  comm::ModemProgramming p;
  platform::ListControl& port = view.List(cboPort);
  if (port.ListIndex() >= 0) p.portNumber = port.ItemData(port.ListIndex());
  // The speed entries' texts are their speeds.
  platform::ListControl& baud = view.List(cboBaudrate);
  if (baud.ListIndex() >= 0) p.baudText = std::to_string(baud.ItemData(baud.ListIndex()));
  p.callBack = view.Checked(ChkCallBack);
  p.callBackNumber = view.Text(TxtCallBack);
  p.password = view.Text(TxtPassword);
  return p;
}

void FunctionKindClick(const model::Env& env, OptionsView& view, OptionsState& state, FunctionPicker picker) {
  PickerControls c = ControlsOf(picker);
  const platform::ListControl& kinds = view.List(c.kinds);
  int kind = kinds.ListIndex() >= 0 ? kinds.ItemData(kinds.ListIndex()) : 0;
  // The alarm list is refilled only for another kind; the start list on every choice.
  if (picker == FunctionPicker::Service) {
    if (kind == state.lastServiceKind) return;
    state.lastServiceKind = kind;
  }
  platform::ListControl& items = view.List(c.items);
  items.Clear();
  model::FillFunctionPicker(env, items, kind, env.SortMode + model::nameflag::Details);
}

void NewFunctionClick(ui::AppContext& ctx, OptionsView& view, FunctionPicker picker) {
  int kind = platform::ItemDataLow(view.List(ControlsOf(picker).kinds));
  int index = -1;
  if (ctx.newFunctionDialog) index = ctx.newFunctionDialog(kind);
  else if (ctx.env.ui) ctx.env.ui->Beep();
  if (model::ItemExists(ctx.env, int16_t(kind), index)) Reselect(view, picker, kind, index);
}

void EditFunctionClick(ui::AppContext& ctx, OptionsView& view, FunctionPicker picker) {
  const platform::ListControl& items = view.List(ControlsOf(picker).items);
  if (items.ListIndex() < 0) return;
  int kind = platform::ItemDataHigh(items);
  int index = platform::ItemDataLow(items);
  if (ctx.editFunctionDialog) ctx.editFunctionDialog(kind, index);
  else if (ctx.env.ui) ctx.env.ui->Beep();
  // Whatever the editor's end, a changed name shows.
  Reselect(view, picker, kind, index);
}

}  // namespace app
