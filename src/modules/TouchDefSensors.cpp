// The sensor tab of the input-module editor: the sensor a key carries, its name, type,
// compensation and presets, the function of a humidity or light sensor, and the heating and
// cooling regulation of a temperature sensor. Sensor records change in the project at once.
#include <array>
#include <cmath>

#include "messages/MessageIds.h"
#include "model/MessageSigns.h"
#include "model/Codes.h"
#include "model/Messages.h"
#include "model/DisplayTexts.h"
#include "model/Pickers.h"
#include "model/Slots.h"
#include "model/StdBoxes.h"
#include "model/ValueFields.h"
#include "model/ValueText.h"
#include "modules/ModuleTypes.h"
#include "modules/TouchDefEditor.h"
#include "platform/Codepage.h"

namespace modules {

namespace fnc = model::fnc;
namespace vkind = model::vkind;
namespace st = model::sensortype;
using namespace touchdef;

namespace {

// Bytes of a sensor record.
constexpr int kBits = 0, kPreset1 = 1, kPreset2 = 2, kStandbyDrop = 3, kHeatMode = 4;
// kSensFnc is the same byte as kHeatMode. Byte 4 is the function code of a humidity or light
// sensor and the heating mode of a temperature sensor. Likewise kSensLoad and kSensOpt fall on
// OutputByte(0, 0) = 6 and OutputByte(1, 0) = 8.
constexpr int kSensFnc = 4, kSensLoad = 6, kSensOpt = 8;
// The two channels interleave over bytes 6 to 11. For example, output 2 of channel 1 is 6 + 4 + 1
// = 11.
int OutputByte(int output, int channel) { return 6 + 2 * output + channel; }

// 80 is 0.0 °C in the temperature code: the standby drop and the compensation are kept around it.
constexpr int kZero = 80;

// Each entry is indexed again by channel, so kOutputLists[o][channel] is output o of that channel.
constexpr C::Lists kOutputLists[] = {CmbRegelA, CmbRegelB, CmbRegelC};
constexpr C::Labels kOutputLabels[] = {LblRegelA, LblRegelB, LblRegelC};

// A preset's label, spinner and value field.
std::array<C::Any, 3> Preset(int i) { return {LblPreset[i], SpnPreset[i], TxtPreset[i]}; }
// The compensation's value field, label and spinner.
constexpr C::Any kCompensation[] = {TxtCompensatie, LblCompensatie, SpnCompensatie};

// Sets the flag for its scope and restores the value it found, so a nested show does not clear the
// guard of an outer one.
class Showing {
 public:
  explicit Showing(bool& flag) : flag_(flag), before_(flag) { flag_ = true; }
  ~Showing() { flag_ = before_; }

 private:
  bool& flag_;
  bool before_;
};

// Selects the first entry whose item data equals `data`; none matching, the selection stays.
bool SelectEntry(platform::ListControl& list, int32_t data, int32_t mask = -1) {
  for (int i = 0; i < list.ListCount(); ++i) {
    if ((list.ItemData(i) & mask) == data) {
      list.SetListIndex(i);
      return true;
    }
  }
  return false;
}

}  // namespace

// Only a short press of function Sensor with load 1 up to the number of project sensors links a
// sensor. The load is 1-based and the result 0-based, so load 3 gives sensor 2. Any other load
// gives nullopt.
std::optional<int> TouchDefEditor::LinkedSensor() const {
  const model::FncRef& s = work_.Key[size_t(selectedKey_)].ShortFnc;
  if (s.Fnc != fnc::Sensor || s.Load < 1 || size_t(s.Load) > env_.prj.Sensors.size()) return std::nullopt;
  return s.Load - 1;
}

// Values are clamped into a byte, so -3 is stored as 0 and 300 as 255. Changed() runs only when
// the byte really changes.
void TouchDefEditor::SetSensorByte(int sensor, int byte, int value) {
  // Showing a sensor selects its entries, whose handlers would store what is shown: the record
  // keeps what it holds until the user changes it.
  if (showing_) return;
  uint8_t& b = env_.prj.Sensors[size_t(sensor)].SensorSettings[size_t(byte)];
  // std::clamp comes from <algorithm>, which the file does not include itself.
  const uint8_t v = uint8_t(std::clamp(value, 0, 255));
  if (b == v) return;
  b = v;
  Changed();
}

// Airzone offers only sensor types 0 and 6 and the modes none and Airzone; other modules offer
// types 0 to 5 and all seven modes. Output C is filled here, while outputs A and B are filled per
// mode in CmbRegel_Change.
void TouchDefEditor::InitDataSensor() {
  platform::ListControl& types = view_.List(CboSens);
  types.Clear();
  const auto add = [](platform::ListControl& l, const std::string& text, int data) {
    l.AddItem(text);
    l.SetItemData(l.NewIndex(), data);
  };
  const bool airzone = work_.Type == model::itype::Airzone;
  for (int t = 0; t <= 6; ++t)
    if (airzone ? (t == 0 || t == 6) : t <= 5) add(types, env_.tt.SensorTypeName[size_t(t)], t);

  struct Mode {
    int code;
    msg::Id msg;
  };
  namespace rm = model::regmode;
  static constexpr Mode kModes[] = {{rm::None, msg::None},
                                    {rm::Relay, msg::StandardRelay},
                                    {rm::Analog, msg::AnalogControl},
                                    {rm::FourStepsOr, msg::FourStepsOr},
                                    {rm::FourStepsAnd, msg::FourStepsAnd},
                                    {rm::LocalMood, msg::LocalMood},
                                    {rm::Flag, msg::Flags}};
  for (int i = 0; i < 2; ++i) {
    platform::ListControl& modes = view_.List(CmbRegel[i]);
    modes.Clear();
    if (airzone) {
      add(modes, env_.tt.FncName[0], 0);
      add(modes, model::GetMsg(env_, msg::Airzone), model::regmode::Airzone);
      continue;
    }
    // Code 0 takes the first function name as its text instead of a message.
    for (const Mode& m : kModes) add(modes, m.code == 0 ? env_.tt.FncName[0] : model::GetMsg(env_, m.msg), m.code);
    FillOutputList(CmbRegelC[i], fnc::Switch, (env_.SortMode + model::pickflag::WithNone) | model::nameflag::Details);
  }
}

void TouchDefEditor::FillOutputList(C::List list, int kind, int flags) {
  model::FillFunctionPicker(env_, view_.List(list), kind, flags);
}

// Every selection made here raises a handler that would write through SetSensorByte; the Showing
// guard turns those writes into no-ops. Without a linked sensor, only the empty preset tab shows,
// the sensor is captioned with a question sign, and the type list goes to entry 0.
void TouchDefEditor::ToonDataSensor() {
  Showing showing(showing_);
  ShowTabs(1);
  const auto msg = [&](msg::Id n) { return model::GetMsg(env_, n); };
  const auto rowVisible = [&](int i, bool v) {
    for (C::Any c : Preset(i)) view_.SetVisible(c, v);
    view_.SetVisible(LblCoolPreset[i], v);
  };
  const auto compensation = [&](bool v) {
    for (C::Any c : kCompensation) view_.SetVisible(c, v);
  };
  const auto presetTabs = [&](bool heat, bool cool, bool light, bool empty) {
    view_.SetTabVisible(TabPreset, 0, heat);
    view_.SetTabVisible(TabPreset, 1, cool);
    view_.SetTabVisible(TabPreset, 2, light);
    view_.SetTabVisible(TabPreset, 3, empty);
  };

  const std::optional<int> sensor = LinkedSensor();
  if (!sensor) {
    presetTabs(false, false, false, true);
    view_.SelectTab(TabPreset, 3);
    view_.SetVisible(FrmSensProp, false);
    view_.SetTabCaption(TabProp, 1, model::WithSign(env_, msg(msg::Sensor), " ?"));
    SelectEntry(view_.List(CboSens), 0);
    view_.SetEnabled(LblSensorName, false);
    view_.SetEnabled(TxtSensorName, false);
    view_.SetText(TxtSensorName, "");
    compensation(false);
    inputRefused_ = false;
    return;
  }

  const model::SensorRecord& s = env_.prj.Sensors[size_t(*sensor)];
  // The low three bits of byte 0 are the type. Bits 3 to 6 hold the compensation's size, and bit 7
  // its sign.
  const int type = s.SensorSettings[kBits] & 7;
  view_.SetTabCaption(TabProp, 1, msg(msg::Sensor) + " " + std::to_string(*sensor + 1));
  SelectEntry(view_.List(CboSens), type);
  view_.SetText(TxtSensorName, std::string(s.Name.RightTrimmed()));
  view_.SetVisible(FrmSensProp, true);
  if (type == st::Temperature || type == st::Airzone) {
    for (int i = 0; i < 4; ++i) rowVisible(i, true);
    view_.SetCaption(LblPreset[0], msg(msg::DayTemperature));
    view_.SetCaption(LblPreset[1], msg(msg::NightTemperature));
    view_.SetCaption(LblPreset[2], msg(msg::StandbyPreset));
    view_.SetEnabled(LblSensorName, true);
    view_.SetEnabled(TxtSensorName, true);
    ShowValue(TxtPreset[0], s.SensorSettings[kPreset1], vkind::Temperature);
    ShowValue(TxtPreset[1], s.SensorSettings[kPreset2], vkind::Temperature);
    // The standby drop is stored relative to kZero. Byte 5 shows as raw 85, which is 2.5 °C at raw
    // / 2 - 40.
    ShowValue(TxtPreset[2], s.SensorSettings[kStandbyDrop] + kZero, vkind::Temperature);
    ShowStandbyAndCooling();
    // The tab shown before the switch decides: hiding the selected tab would move the selection
    // on its own. A tab now hidden (the empty one, the light one) gives way to the heating tab.
    const int shownTab = view_.SelectedTab(TabPreset);
    presetTabs(true, true, false, false);
    view_.SelectTab(TabPreset, shownTab == 1 ? 1 : 0);
    // ShowRegulation with 6 selects only the modes; with 1 it also selects the outputs.
    if (type == st::Airzone) {
      compensation(false);
      ShowRegulation(6);
    } else {
      const uint8_t bits = s.SensorSettings[kBits];
      const int m = (bits >> 3) & 15;
      // Example: the byte 161 gives type 1 and m = (161 >> 3) & 15 = 4. Bit 7 is set, so the raw
      // value is 76, which is -2.0 °C.
      ShowValue(TxtCompensatie, bits & 128 ? kZero - m : kZero + m, vkind::Temperature);
      compensation(true);
      ShowRegulation(1);
    }
  } else if (type >= st::Humidity && type <= st::LightSun) {
    // Each control is set once to what it shows: a field hidden even for a moment would lose the
    // focus that a click from the name box is giving it. The cooling texts belong to the
    // temperature sensors.
    for (int i = 0; i < 4; ++i) {
      for (C::Any c : Preset(i)) view_.SetVisible(c, i < 2);
      view_.SetVisible(LblCoolPreset[i], false);
    }
    for (int i = 0; i < 2; ++i)
      for (C::Any c : Preset(i)) view_.SetEnabled(c, true);
    view_.SetCaption(LblPreset[0], msg(msg::Preset1Day));
    view_.SetCaption(LblPreset[1], msg(msg::Preset2Night));
    view_.SetTabCaption(TabPreset, 2, msg(s.SensorSettings[kBits] == 2 ? msg::HumiditySensor : msg::Light));
    presetTabs(false, false, true, false);
    view_.SelectTab(TabPreset, 2);
    view_.SetEnabled(LblSensorName, true);
    view_.SetEnabled(TxtSensorName, true);
    compensation(false);
    model::FncRef f;
    f.Fnc = s.SensorSettings[kSensFnc];
    f.Opt = s.SensorSettings[kSensOpt];
    f.Load = s.SensorSettings[kSensLoad];
    // The sensor's own function lies in bytes 4, 6 and 8. Its presets frame shows only when the
    // row holds a function.
    WriteTouchSelectorRow(sensRow_, f);
    view_.SetVisible(FrmPresets, !sensRow_.MemberGet().Empty());
    const bool light = type != st::Humidity;
    const int code = light ? vkind::Lux : vkind::Percent;
    ShowValue(TxtPreset[0], s.SensorSettings[kPreset1], code);
    ShowValue(TxtPreset[1], s.SensorSettings[kPreset2], code);
  }
  inputRefused_ = false;
}

// A key linked to another function loses it, with a beep, and gets no sensor yet. Type 0 gives the
// link up. A linked sensor is retyped. Otherwise a free sensor slot is claimed, given defaults and
// linked.
void TouchDefEditor::CboSens_Click() {
  if (showing_) return;
  platform::ListControl& types = view_.List(CboSens);
  if (types.ListIndex() < 0) return;
  const int t = types.ItemData(types.ListIndex());
  model::FncRef& link = Key().ShortFnc;
  if (!link.Empty() && link.Fnc != fnc::Sensor) {
    // Another function on an analog input: it goes, and the key is free for a sensor.
    if (env_.ui) env_.ui->Beep();
    link.Fnc = link.Load = 0;
    return;
  }
  const std::optional<int> sensor = LinkedSensor();
  if (t == 0) {
    if (link.Fnc != fnc::Sensor) return;
    // Given up in the working copy only: OK frees the record once no stored key links it.
    link.Fnc = link.Load = 0;
    ToonDataSensor();
    return;
  }
  // Type 1 is written as 161, the value with its -2.0 °C compensation. Other types are written
  // bare, which clears any compensation bits.
  if (sensor) {
    if (t == (env_.prj.Sensors[size_t(*sensor)].SensorSettings[kBits] & 7)) return;
    SetSensorByte(*sensor, kBits, t == 1 ? 161 : t);
    ToonDataSensor();
    return;
  }
  const int16_t slot = model::FindFreeSlot(env_, fnc::Sensor);
  // The type list goes back to entry 0 under Showing, so this reselection does not run the handler
  // again.
  if (slot < 0) {
    model::MsgBox(env_, model::GetMsg(env_, msg::NoSensorsFree));
    Showing showing(showing_);
    SelectEntry(types, 0);
    return;
  }
  // If ClearFunction returns false, nothing is linked and the slot stays untouched.
  if (!model::ClearFunction(env_, fnc::Sensor, slot, model::GetMsg(env_, msg::Sensor) + " " + std::to_string(slot + 1)))
    return;
  link.Fnc = fnc::Sensor;
  link.Load = int16_t(slot + 1);
  auto& b = env_.prj.Sensors[size_t(slot)].SensorSettings;
  // Only the temperature type 1 and the Airzone type 6 get presets: day 20.0 °C, night 14.0 °C and
  // a standby drop of 2.5 °C.
  if (t == 1 || t == 6) {
    b[kBits] = uint8_t(t == 1 ? 161 : 6);  // type 1: compensation -2.0 °C
    b[kPreset1] = 120;                     // 20.0 °C
    b[kPreset2] = 108;                     // 14.0 °C
    b[kStandbyDrop] = 5;                   // 2.5 °C
  } else {
    b[kBits] = uint8_t(t);
  }
  Changed();
  ToonDataSensor();
  view_.Focus(TxtSensorName);
}

// An emptied box stores nothing, so the sensor keeps its last name.
void TouchDefEditor::TxtSensorName_Change() {
  const std::optional<int> sensor = LinkedSensor();
  const std::string text = view_.Text(TxtSensorName);
  if (!sensor || text.empty()) return;
  env_.prj.Sensors[size_t(*sensor)].Name = text;
  Changed();
}

// On leaving, the tab is shown again from the record, so an emptied name box gets back the stored
// name.
void TouchDefEditor::TxtSensorName_LostFocus() { ToonDataSensor(); }

// The value is parsed within -5 to 5 °C and its raw code taken from the Tag. Raw 76 gives (80 -
// 76) * 8 = 32, plus type 1, plus 128, which is 161. Raw 84 gives 32 + 1 = 33.
void TouchDefEditor::TxtCompensatie_LostFocus() {
  const std::optional<int> sensor = LinkedSensor();
  if (!sensor) return;
  platform::ValueField& f = view_.Field(TxtCompensatie);
  // Text left as it was shown is not parsed again, so leaving the field does not round the stored
  // value.
  if (!ValueEdited(TxtCompensatie)) {
    inputRefused_ = false;
    return;
  }
  double min = -5, max = 5;
  inputRefused_ = model::ParseValueField(env_, f, vkind::Temperature, min, max);
  shownValues_[TxtCompensatie] = f.Text();
  if (!FocusKeepsRefusal()) inputRefused_ = false;
  const int v = f.Tag() & 255;
  const int type = env_.prj.Sensors[size_t(*sensor)].SensorSettings[kBits] & 7;
  SetSensorByte(*sensor, kBits, v < kZero ? ((kZero - v) * 8) | type | 128 : ((v - kZero) * 8) | type);
}

// The spinner steps the field and then takes the same path as leaving it.
void TouchDefEditor::SpnCompensatie(bool up) {
  if (!LinkedSensor()) return;
  double min = -5, max = 5;
  inputRefused_ = model::StepValueField(env_, up, view_.Field(TxtCompensatie), vkind::Temperature, min, max);
  TxtCompensatie_LostFocus();
}

// Temperature presets take 5 to 30 °C, and index 2, the standby drop, takes 0.5 to 5. Humidity
// takes 0 to 100 % and light 0 to 239. A return of 0 means the type has no presets.
int TouchDefEditor::PresetCode(int type, int index, double& min, double& max) const {
  if (type == st::Temperature || type == st::Airzone) {
    min = index == 2 ? 0.5 : 5;
    max = index == 2 ? 5 : 30;
    return vkind::Temperature;
  }
  min = 0;
  if (type == st::Humidity) {
    max = 100;
    return vkind::Percent;
  }
  if (type >= st::LightDark && type <= st::LightSun) {
    max = 239;
    return vkind::Lux;
  }
  return 0;
}

void TouchDefEditor::TxtPreset_LostFocus(int index) {
  const std::optional<int> sensor = LinkedSensor();
  if (!sensor || index < 0 || index > 3) return;
  const int type = env_.prj.Sensors[size_t(*sensor)].SensorSettings[kBits] & 7;
  double min = 0, max = 0;
  const int code = PresetCode(type, index, min, max);
  if (code == 0) return;  // a sensor without type has no presets
  const C::Field name = TxtPreset[index];
  if (!ValueEdited(name)) {
    inputRefused_ = false;
    return;
  }
  platform::ValueField& f = view_.Field(name);
  inputRefused_ = model::ParseValueField(env_, f, code, min, max);
  shownValues_[name] = f.Text();
  const int tag = f.Tag() & 255;
  // Index 3 has no byte of its own; it is derived again by ShowStandbyAndCooling.
  if (index == 0) SetSensorByte(*sensor, kPreset1, tag);
  else if (index == 1) SetSensorByte(*sensor, kPreset2, tag);
  else if (index == 2) SetSensorByte(*sensor, kStandbyDrop, tag - kZero);
  if (type == st::Temperature || type == st::Airzone) ShowStandbyAndCooling();
}

// The Tag keeps the raw code that the derived values read back. shownValues_ remembers the text,
// so ValueEdited can tell a user's edit from what was shown.
void TouchDefEditor::ShowValue(C::Field field, int raw, int kind) {
  platform::ValueField& f = view_.Field(field);
  f.SetTag(raw);
  f.SetText(model::FormatValue(env_, kind, float(raw)));
  shownValues_[field] = f.Text();
}

// A field never shown through ShowValue counts as edited.
bool TouchDefEditor::ValueEdited(C::Field field) {
  const auto shown = shownValues_.find(field);
  return shown == shownValues_.end() || shown->second != view_.Field(field).Text();
}

// Example: day raw 120 (20.0 °C) with drop raw 85 (2.5) gives standby 120 - 85 + 80 = 115, which
// is 17.5 °C, clamped to raw 60 to 140. With DeltaWarmCool 4, cooling starts at 124 (22.0 °C) by
// day and at 120 + 5 + 4 = 129 (24.5 °C) on standby.
void TouchDefEditor::ShowStandbyAndCooling() {
  // The standby set point and where cooling starts follow from the day set point.
  const int d0 = view_.Field(TxtPreset[0]).Tag() & 255;
  const int d2 = view_.Field(TxtPreset[2]).Tag() & 255;
  const int c = env_.prj.Options.DeltaWarmCool;
  ShowValue(TxtPreset[3], std::clamp(d0 - d2 + kZero, 60, 140), vkind::Temperature);  // -10.0 .. 30.0 °C
  const char sep = model::DecimalSeparator(env_);
  const std::string degrees = platform::EncodeFromUtf8(env_.codePage, "°C");
  // Raw codes are half degrees from -40 °C: raw 124 gives 62 - 40 = 22.0.
  const auto at = [&](int raw) { return model::FormatNumber(raw / 2.0 - 40, 1, sep) + degrees; };
  view_.SetCaption(LblCoolPreset[0], model::GetMsg(env_, msg::AtCooling) + at(d0 + c));
  view_.SetCaption(LblCoolPreset[1], model::GetMsg(env_, msg::NoCooling));
  view_.SetCaption(LblCoolPreset[2], model::GetMsg(env_, msg::AtCooling) + at(d0 + (d2 - kZero) + c));
}

void TouchDefEditor::SpnPreset(int index, bool up) {
  const std::optional<int> sensor = LinkedSensor();
  if (!sensor || index < 0 || index > 3) return;
  const int type = env_.prj.Sensors[size_t(*sensor)].SensorSettings[kBits] & 7;
  double min = 0, max = 0;
  const int code = PresetCode(type, index, min, max);
  if (code == 0) return;
  inputRefused_ = model::StepValueField(env_, up, view_.Field(TxtPreset[index]), code, min, max);
  TxtPreset_LostFocus(index);
}

// An emptied function clears the stored function and load but leaves the option. A function that
// is not empty is stored only once its load is chosen, in CboSensLoad_Change.
void TouchDefEditor::CboSensFnc_Change() {
  if (rowUpdating_) return;
  const std::optional<int> sensor = LinkedSensor();
  if (!sensor) return;
  const model::FncRef r = sensRow_.MemberGet();
  view_.SetVisible(FrmPresets, !r.Empty());
  if (!r.Empty()) return;
  SetSensorByte(*sensor, kSensFnc, 0);
  SetSensorByte(*sensor, kSensLoad, 0);
}

// The load completes the sensor's function, so function, load and option are stored together.
void TouchDefEditor::CboSensLoad_Change() {
  if (rowUpdating_) return;
  const std::optional<int> sensor = LinkedSensor();
  if (!sensor) return;
  const model::FncRef r = sensRow_.MemberGet();
  view_.SetVisible(FrmPresets, !r.Empty());
  SetSensorByte(*sensor, kSensFnc, r.Fnc);
  SetSensorByte(*sensor, kSensLoad, r.Load);
  SetSensorByte(*sensor, kSensOpt, r.Opt);
}

void TouchDefEditor::CboSensFade_Change() {
  if (rowUpdating_) return;
  const std::optional<int> sensor = LinkedSensor();
  const model::FncRef r = sensRow_.MemberGet();
  if (!sensor || r.Empty()) return;  // a function still without item keeps the option
  SetSensorByte(*sensor, kSensOpt, r.Opt);
}

// Climate regulation.

void TouchDefEditor::ShowRegulation(int sensorType) {
  // Each mode list is deselected first, so selecting the stored mode raises CmbRegel_Change even
  // when the entry was already selected. That handler then lays out the outputs for this sensor.
  const std::optional<int> sensor = LinkedSensor();
  if (!sensor) return;
  const auto& b = env_.prj.Sensors[size_t(*sensor)].SensorSettings;
  // From no selection, so that the mode's handler runs for the sensor shown.
  for (int i = 0; i < 2; ++i) {
    platform::ListControl& modes = view_.List(CmbRegel[i]);
    modes.SetListIndex(-1);
    SelectEntry(modes, b[size_t(kHeatMode + i)]);
  }
  // Only type 1 restores its outputs here; Airzone has none.
  if (sensorType != 1) return;
  for (int i = 0; i < 2; ++i)
    for (int o = 0; o < 3; ++o) SelectOutput(kOutputLists[o][i], b[size_t(OutputByte(o, i))], 255);
}

// A user's mode choice goes through SelectByItemData. While showing, the list is deselected first,
// so a stored output the list lacks shows nothing selected and stays in the record untouched.
void TouchDefEditor::SelectOutput(C::List name, int value, int mask) {
  platform::ListControl& list = view_.List(name);
  if (!showing_) {
    // A mode the user chose takes the first output when the stored one is not offered.
    platform::SelectByItemData(list, value, mask);
    return;
  }
  // Shown, a stored output the list does not offer shows no selection and stays in the record.
  list.SetListIndex(-1);
  SelectEntry(list, value, mask);
}

void TouchDefEditor::SetOutputsVisible(int channel, bool a, bool b, bool c) {
  const bool v[] = {a, b, c};
  for (int o = 0; o < 3; ++o) {
    view_.SetVisible(kOutputLists[o][channel], v[o]);
    view_.SetVisible(kOutputLabels[o][channel], v[o]);
  }
}

// The mode byte is stored first. Then the channel's output lists are filled, selected and labelled
// for that mode; while showing, the store is a no-op and only the layout follows the record.
void TouchDefEditor::CmbRegel_Change(int channel) {
  platform::ListControl& modes = view_.List(CmbRegel[channel]);
  const std::optional<int> sensor = LinkedSensor();
  if (modes.ListIndex() < 0 || !sensor) return;
  const int c = modes.ItemData(modes.ListIndex()) & 255;
  SetSensorByte(*sensor, kHeatMode + channel, c);
  const auto& b = env_.prj.Sensors[size_t(*sensor)].SensorSettings;
  const int relays = (env_.SortMode + 128) | 8;
  const int withNone = (env_.SortMode + model::pickflag::WithNone) | 136;
  const auto output = [&](int o) { return b[size_t(OutputByte(o, channel))]; };
  const auto label = [&](int o, const std::string& text) { view_.SetCaption(kOutputLabels[o][channel], text); };
  const auto msg = [&](msg::Id n) { return model::GetMsg(env_, n); };

  const int a = env_.prj.Options.AnalogScale;
  const char sep = model::DecimalSeparator(env_);
  // A half-degree count written as a plain number: 4 -> "2", 3 -> "1.5".
  const auto halves = [&](int n) { return std::to_string(n / 2) + (n % 2 ? std::string(1, sep) + "5" : ""); };
  const std::string degrees = platform::EncodeFromUtf8(env_.codePage, "°C)");

  switch (c) {
    case model::regmode::Relay:
    case model::regmode::LocalMood:
    case model::regmode::Flag:
      view_.SetVisible(FrmPresets, true);
      FillOutputList(CmbRegelA[channel], c, relays);
      // Entries carry mode * 256 + output number, and with mask -1 the whole value must match;
      // outputs of the other modes use 256 or 512 for their kind.
      SelectOutput(CmbRegelA[channel], c * 256 + output(0), -1);
      SetOutputsVisible(channel, true, false, false);
      label(0, msg(msg::OnOff));
      break;
    case model::regmode::Analog: {
      view_.SetVisible(FrmPresets, true);
      FillOutputList(CmbRegelA[channel], fnc::Switch, withNone);
      FillOutputList(CmbRegelB[channel], fnc::Dimming, withNone);
      SelectOutput(CmbRegelA[channel], 256 + output(0), -1);
      SelectOutput(CmbRegelB[channel], 512 + output(1), -1);
      SetOutputsVisible(channel, true, true, false);
      label(0, msg(msg::OnOff));
      // Without a scale there is no percentage for half a degree: the label keeps its text.
      if (a != 0) label(1, msg(msg::AnalogOutputPerHalfDegree) + std::to_string(int(std::nearbyint(100.0 / a))) + "%)");
      break;
    }
    case model::regmode::FourStepsAnd:
    case model::regmode::FourStepsOr:
      view_.SetVisible(FrmPresets, true);
      FillOutputList(CmbRegelA[channel], fnc::Switch, withNone);
      FillOutputList(CmbRegelB[channel], fnc::Switch, withNone);
      for (int o = 0; o < 3; ++o) SelectOutput(kOutputLists[o][channel], 256 + output(o), -1);
      SetOutputsVisible(channel, true, true, true);
      label(0, msg(channel == 0 ? msg::LowSpeedAtMinusHalfDegree : msg::LowSpeedAtPlusHalfDegree));
      // Example: scale 4 gives halves(2) = "1" and halves(4) = "2". Scale 3 gives halves(2) = "1"
      // and halves(3) = "1.5" with a point as separator.
      label(1, msg(channel == 0 ? msg::MediumSpeedAtMinus : msg::MediumSpeedAtPlus) + halves((a + 1) / 2) + degrees);
      label(2, msg(channel == 0 ? msg::HighSpeedAtMinus : msg::HighSpeedAtPlus) + halves(a) + degrees);
      break;
    case model::regmode::Airzone:
      view_.SetVisible(FrmPresets, true);
      SetOutputsVisible(channel, false, false, false);
      break;
    default:
      // A channel set to none hides the presets only when the other channel is none as well.
      if (b[size_t(kHeatMode + 1 - channel)] == 0) view_.SetVisible(FrmPresets, false);
      SetOutputsVisible(channel, false, false, false);
      break;
  }
}

// The chosen entry's low item data is stored as the output byte, then the presets are checked
// against it.
void TouchDefEditor::CmbRegelOutput_Click(int channel, int output) {
  if (output < 0 || output > 2) return;
  platform::ListControl& list = view_.List(kOutputLists[output][channel]);
  const std::optional<int> sensor = LinkedSensor();
  if (list.ListIndex() < 0 || !sensor) return;
  const int n = platform::ItemDataLow(list);
  SetSensorByte(*sensor, OutputByte(output, channel), n);
  CheckPresets(n, *sensor);
}

// An output enables presets 0 to 2. With no output they are disabled only when both modes are
// none; otherwise they stay as they are.
void TouchDefEditor::CheckPresets(int actFnc, int sensor) {
  // The presets count once the regulation has an output; they keep their values either way.
  const auto& b = env_.prj.Sensors[size_t(sensor)].SensorSettings;
  bool enabled = true;
  if (actFnc == 0) {
    if (b[kHeatMode] != 0 || b[kHeatMode + 1] != 0) return;
    enabled = false;
  }
  for (int i = 0; i < 3; ++i)
    for (C::Any c : Preset(i)) view_.SetEnabled(c, enabled);
}

}  // namespace modules
