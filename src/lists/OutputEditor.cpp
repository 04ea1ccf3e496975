/*
 * Carries the output-module editor's work on an OutputEditorState: ResolveOutputModule turns a
 * list function and load into a module slot and channel, LoadOutputModule copies that slot with
 * trimmed names into EditModule, and the field checks then write power, pulse and the chosen
 * module number into the state. The layout helpers derive type choices, channel numbers, icon
 * lists, the centred picture and the channel-button positions from a module's type, address and
 * system type. NewLd is the slot the editor was loaded from, TargetLd the number the user chose,
 * and OkBlocked makes the next OK only beep. ApplyOutputModuleOk writes the edited record back,
 * naming or making motor functions for motor outputs, and moves the record when TargetLd differs
 * from NewLd.
 */
#include "lists/OutputEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "messages/MessageIds.h"
#include "model/Codes.h"
#include "model/Interfaces.h"
#include "model/Items.h"
#include "model/MessageSigns.h"
#include "model/Messages.h"
#include "model/Slots.h"
#include "model/StdBoxes.h"
#include "model/ValueFields.h"
#include "model/ValueText.h"

namespace lists {

using namespace model;
using namespace platform;

namespace {

// Pulse bounds in milliseconds, passed to the Ms40 value field as its lower and upper limit.
constexpr double kPulseMinMs = 0;
constexpr double kPulseMaxMs = 600;

bool IsMotorCategory(InterfaceCategory c) { return c == cat::MotorInterfaces; }
// A motor interface holds 4 outputs per address, every other category 8; address 2 covers outputs
// 9–12 as a motor interface and 17–24 as a relay module.
int OutputsPerAddress(InterfaceCategory c) { return IsMotorCategory(c) ? 4 : 8; }

// A slot counts only when it is below both the model's module limit and the number of stored
// records, so an index past either is refused.
bool SlotOfModel(const Project& prj, int slot) {
  return slot >= 0 && slot < std::min<int>(prj.Limits.MaxOutputModules, int(prj.OutputModules.size()));
}

// Type 5, for example, reads "VX5"; a dimmer gets "-V" for system type 0, "-M" for 1 and no suffix
// otherwise.
std::string Catalogue(uint8_t type, uint8_t systemType) {
  std::string number = "VX" + std::to_string(type);
  if (type == otype::Dimmer) number += systemType == 0 ? "-V" : systemType == 1 ? "-M" : "";
  return number;
}

// A plain decimal number at the start of a text (blanks before it, a sign, digits, a point
// and decimals); `rest` is what follows it. Words such as "nan" or "inf" and hexadecimal
// forms are no numbers here.
std::optional<double> ReadDecimal(std::string_view text, std::string_view& rest) {
  // Only blanks are skipped before the number; a text of blanks alone, or an empty one, gives
  // none.
  size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return std::nullopt;
  const size_t start = i;
  if (text[i] == '-' || text[i] == '+') ++i;
  const size_t digits = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  // At least one digit is needed before or after the point: "5." and ".5" are numbers, "-" and "."
  // alone are not. " -3.25kg" gives -3.25 with rest "kg".
  bool any = i > digits;
  if (i < text.size() && text[i] == '.') {
    const size_t decimals = ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    any = any || i > decimals;
  }
  if (!any) return std::nullopt;
  rest = text.substr(i);
  // strtod sees only the scanned span, so it cannot read an exponent or anything else the scan
  // stopped before.
  return std::strtod(std::string(text.substr(start, i - start)).c_str(), nullptr);
}

}  // namespace

// For groups 1 to 4 newLd is a 1-based output number that the Find functions map to a module slot;
// in other groups it is the slot itself and the channel is 0. On false NewLd and TargetLd keep
// their old values, though CurChannel may already have changed.
bool ResolveOutputModule(const Project& prj, int newGroup, int newFnc, int newLd, OutputEditorState& st) {
  int slot = newLd;
  if (newGroup >= 1 && newGroup <= 4) {
    const int n = newLd - 1;
    if (newFnc == fnc::Switch) {
      // The double modulo keeps the channel in 0..7 for a negative n: newLd 11 gives channel 2,
      // newLd 0 gives channel 7.
      st.CurChannel = ((n % 8) + 8) % 8;
      slot = FindRelayModule(prj, n + 1);
    } else if (newFnc == fnc::Dimming) {
      st.CurChannel = ((n % 8) + 8) % 8;
      slot = FindDimmerModule(prj, n + 1);
    } else if (newFnc == fnc::MotorOutput) {
      st.CurChannel = ((n % 4) + 4) % 4;
      slot = FindMotorModule(prj, n + 1);
    }
  } else {
    st.CurChannel = 0;
  }
  if (!SlotOfModel(prj, slot)) return false;
  st.NewLd = slot;
  st.TargetLd = slot;
  // A freshly resolved module starts with OK allowed.
  st.OkBlocked = false;
  return true;
}

void LoadOutputModule(const Project& prj, OutputEditorState& st) {
  // NewLd must be a stored slot; at throws otherwise. The names are trimmed so that the editor
  // shows them without their field padding.
  const OutputModuleRecord& stored = prj.OutputModules.at(size_t(st.NewLd));
  st.EditModule = stored;
  st.EditModule.Name = std::string(stored.Name.Trimmed());
  for (OutputChannel& ch : st.EditModule.Channel) ch.Name = std::string(ch.Name.Trimmed());
}

TypeChoices ModuleTypeChoices(Env& env, int slot) {
  const Project& prj = env.prj;
  const OutputModuleRecord& m = prj.OutputModules.at(size_t(slot));
  const InterfaceCategory c = GetListCategory(env, slot, 1);
  const int t = m.Type;
  const int a = m.Address;
  TypeChoices out;
  std::vector<uint8_t> types;
  // The types of a module below the model's address limit. A module beyond it that is stored
  // with one of them (a project made for a model with more addresses) is offered its own
  // type first, so that it shows as stored.
  auto belowLimit = [t, &types](bool below, std::vector<uint8_t> offered) {
    if (below) types = offered;
    else if (std::count(offered.begin(), offered.end(), t)) types = {uint8_t(t)};
  };
  // On Nuvelo the relay modules at addresses 0 to 2 can only be one of the three Nuvelo output
  // types, and the choice is locked.
  if (c == cat::RelayModules && prj.SystemType == sysmodel::Nuvelo && a < 3) {
    types = {otype::NuveloOutputs1, otype::NuveloOutputs2, otype::NuveloOutputs3};
    out.locked = true;
  } else if (c == cat::RelayModules || c == cat::MotorInterfaces) {
    if (c == cat::RelayModules)
      belowLimit(a * 8 < prj.Limits.RelayAddrLimit,
                 {otype::Relay, otype::ChangeOverRelay, otype::SolidStateRelay, otype::SolidStateDriver});
    // Coravia relay is offered in the relay category, to a module already of that type, or when
    // NewInterfaceSlot finds a relay slot; the motor types follow the same rule for motor
    // interfaces.
    if (c == cat::RelayModules || t == otype::CoraviaRelay ||
        NewInterfaceSlot(env, cat::RelayModules, true, true) != -1)
      types.push_back(otype::CoraviaRelay);
    if (c == cat::MotorInterfaces || t == otype::CoraviaMotor || t == otype::DcMotor ||
        NewInterfaceSlot(env, cat::MotorInterfaces, true, true) != -1) {
      types.push_back(otype::CoraviaMotor);
      types.push_back(otype::DcMotor);
    }
  } else if (c == cat::DimmerModules) {
    belowLimit(a * 8 < prj.Limits.DimmerAddrLimit, {otype::Dimmer, otype::DimmerToRelay});
    types.push_back(otype::CoraviaDimmer);
  }
  // Each caption is the catalogue number, the ": " sign and the interface name that tt.IfcName
  // holds at the type's index.
  for (uint8_t type : types)
    out.entries.push_back({type, Catalogue(type, prj.SystemType) + model::Sign(env, ": ") + env.tt.IfcName[type]});
  return out;
}

// The numbers run from Address*f+1 on: a relay module at address 3 gives 25–32, a motor interface
// at address 3 gives 13–16.
std::vector<int> ChannelNumbers(const OutputModuleRecord& m) {
  const InterfaceCategory c = OutputModuleCategory(m.Type);
  const int f = OutputsPerAddress(c);
  std::vector<int> numbers;
  for (int i = 0; i < f; ++i) numbers.push_back(m.Address * f + i + 1);
  return numbers;
}

bool ShowsPulse(uint8_t type) { return IsMotorCategory(OutputModuleCategory(type)); }

TypeChange ChangeModuleType(Env& env, OutputEditorState& st, uint8_t newType) {
  OutputModuleRecord& m = st.EditModule;
  const InterfaceCategory oldCat = OutputModuleCategory(m.Type);
  const InterfaceCategory newCat = OutputModuleCategory(newType);
  TypeChange result = TypeChange::Kept;
  // A type in another category moves the module to a free address of the target category, asking
  // first only when some channel has a name; dimmer types target relay modules here. A motor
  // interface at free address 2 is named with " (9 - 12)".
  if (oldCat != newCat) {
    const bool named = std::any_of(m.Channel.begin(), m.Channel.end(),
                                   [](const OutputChannel& ch) { return !ch.Name.IsBlank(); });
    // Refused leaves the module and its type unchanged.
    if (named && AskDataLost(env) == platform::Answer::No) return TypeChange::Refused;
    const InterfaceCategory target = IsMotorCategory(newCat) ? cat::MotorInterfaces : cat::RelayModules;
    const int a = FreeOutputModuleAddress(env.prj, target);
    const int f = OutputsPerAddress(target);
    m.Address = uint8_t(a);
    m.Name = GetMsg(env, IsMotorCategory(target) ? msg::MotorInterfaces : msg::RelayModules) + " (" +
             std::to_string(f * a + 1) + " - " + std::to_string(f * a + f) + ")";
    result = TypeChange::Moved;
  }
  m.Type = newType;
  // Pulse is kept only for dimmer and motor types; every other type clears it on all eight
  // channels.
  if (newCat != cat::DimmerModules && !IsMotorCategory(newCat))
    for (OutputChannel& ch : m.Channel) ch.Pulse = 0;
  for (OutputChannel& ch : m.Channel) ch.Icon = FitIcon(newType, ch.Icon);
  return result;
}

std::vector<uint8_t> IconKindsOf(uint8_t type) {
  switch (OutputModuleCategory(type)) {
    case cat::RelayModules:
      return {icon::NotVisible,     icon::Device,     icon::Light,
              icon::HeatingCooling, icon::MotorPower, icon::MotorDirection};
    case cat::DimmerModules:
      if (type == otype::DimmerToRelay) return {icon::NotVisible, icon::Device, icon::Light};
      return {icon::NotVisible, icon::Device, icon::Light, icon::HeatingCooling};
    case cat::MotorInterfaces: return {icon::NotVisible, icon::Motor};
    default: return {};
  }
}

// An icon the new type does not list becomes the first listed one, so a Light icon on a motor type
// becomes NotVisible.
uint8_t FitIcon(uint8_t type, uint8_t iconKind) {
  const std::vector<uint8_t> kinds = IconKindsOf(type);
  if (kinds.empty()) return iconKind;  // no list to choose from: the stored icon stays
  return std::find(kinds.begin(), kinds.end(), iconKind) != kinds.end() ? iconKind : kinds.front();
}

int ModulePictureIndex(uint8_t type, uint8_t systemType) {
  // The Dimmer type on VORTANE or MIRALEX uses picture 302; every other type uses its type code as
  // picture index.
  return type == otype::Dimmer && (systemType == sysmodel::Vortane || systemType == sysmodel::Miralex) ? 302 : type;
}

std::optional<PixelRect> ModulePictureSize(int index) {
  struct Size {
    int index, width, height;
  };
  static constexpr Size kSizes[] = {{101, 320, 178}, {102, 320, 171}, {103, 320, 178}, {111, 320, 174}, {112, 320, 126},
                                    {113, 320, 163}, {114, 320, 180}, {131, 225, 273}, {140, 320, 221}, {151, 320, 159},
                                    {201, 320, 162}, {202, 320, 161}, {251, 253, 320}, {302, 278, 101}};
  // An index not in the table has no picture, and CenterModulePicture then gives none.
  for (const Size& s : kSizes)
    if (s.index == index) return PixelRect{0, 0, s.width, s.height};
  return std::nullopt;
}

std::optional<PixelRect> CenterModulePicture(uint8_t type, uint8_t systemType) {
  std::optional<PixelRect> r = ModulePictureSize(ModulePictureIndex(type, systemType));
  if (!r) return std::nullopt;
  // Each side gets half the spare room of the square frame; a picture larger than the frame gets a
  // negative offset.
  r->left = (kPictureFrameSize - r->width) / 2;
  r->top = (kPictureFrameSize - r->height) / 2;
  return r;
}

ChannelButtons LayoutChannelButtons(uint8_t type, uint8_t address, uint8_t systemType, int left, int top) {
  ChannelButtons out;
  int x = left + 18, y = top + 185, w = 25, h = 25;
  // By default buttons are 25×25 and 37 apart, starting at left+18 and top+185: the first three
  // sit at left+18, left+55 and left+92.
  std::vector<int> steps(7, 37);
  bool down = false;
  int firstCaption = 1;
  switch (type) {
    case otype::NuveloOutputs1:
    case otype::NuveloOutputs2:
    case otype::NuveloOutputs3:
      x = left + 8, y = top + 190, w = h = 30;
      steps.assign(7, 40);
      // Each of the three consecutive Nuvelo types takes the next eight captions: 1, 9 and 17 for
      // the first button.
      firstCaption = 1 + (type - otype::NuveloOutputs1) * 8;
      break;
    case otype::Relay: y = top + 180; break;
    case otype::Dimmer:
      // The row above the picture belongs to the wide picture that VORTANE and MIRALEX show;
      // the tall picture of the other models gets the column beside it.
      if (ModulePictureIndex(type, systemType) == 302) {
        x = left + 2, y = top - 40;
        steps.assign(7, 35);
      } else {
        x = left - 40, y = top + 10;
        steps.assign(7, 35);
        down = true;
      }
      firstCaption = address * 8 + 1;
      break;
    case otype::DimmerToRelay: y = top + 240; break;
    case otype::CoraviaMotor:
      out.rows = 4;
      steps = {85, 85, 85};
      break;
    case otype::DcMotor:
      out.rows = 4;
      steps = {50, 150, 50};
      break;
    case otype::CoraviaDimmer:
      x = left + 24, y = top + 275, w = 17;
      // The 68 after the fourth button separates two groups of four.
      steps = {17, 17, 17, 68, 17, 17, 17};
      firstCaption = address * 8 + 1;
      break;
    default: break;
  }
  // Each button after the first moves on by the step before it, along x, or along y for the tall
  // dimmer column; steps needs at least rows-1 entries.
  for (int i = 0; i < out.rows; ++i) {
    out.buttons.push_back({x, y, w, h});
    out.captions.push_back(firstCaption + i);
    if (i < out.rows - 1) (down ? y : x) += steps[size_t(i)];
  }
  return out;
}

std::string CheckPower(OutputEditorState& st, const std::string& text, bool focusOnButton) {
  st.LastField = OutputEditorState::Field::Power;
  std::string_view rest;
  const std::optional<double> read = ReadDecimal(text, rest);
  // Blanks may follow the number, any other text makes it no number; that keeps the old PowerValue
  // and blocks OK only when focus goes to the button.
  const bool number = read && rest.find_first_not_of(' ') == std::string_view::npos;
  const double v = number ? *read : 0;
  std::string shown;
  if (!number) {
    st.OkBlocked = focusOnButton;
  } else {
    // Rounded to the nearest integer: "12.6" gives 13, "40000" gives 32767 and "-3" gives 0, and
    // both clamped cases block OK like a non-number.
    const double r = std::nearbyint(v);
    if (r >= 32768) {
      st.PowerValue = 32767;
      st.OkBlocked = focusOnButton;
    } else if (r < 0) {
      st.PowerValue = 0;
      st.OkBlocked = focusOnButton;
    } else {
      st.PowerValue = int(r);
    }
  }
  shown = std::to_string(st.PowerValue);
  // The current channel takes the value even when the text was refused, so it always holds what
  // the field shows.
  st.EditModule.Channel[size_t(st.CurChannel)].Power = int16_t(st.PowerValue);
  return shown;
}

void ShowPulse(const Env& env, const OutputEditorState& st, ValueField& pulse) {
  // Emptying the text and setting the tag to the stored pulse makes ParseValueField show that
  // stored value.
  pulse.SetText("");
  pulse.SetTag(st.EditModule.Channel[size_t(st.CurChannel)].Pulse);
  double mn = kPulseMinMs, mx = kPulseMaxMs;
  ParseValueField(env, pulse, vkind::Ms40, mn, mx);
}

void CheckPulse(const Env& env, OutputEditorState& st, ValueField& pulse, bool focusOnButton) {
  st.LastField = OutputEditorState::Field::Pulse;
  // An emptied field only shows the stored value again: nothing was corrected then.
  const bool emptied = pulse.Text().find_first_not_of(' ') == std::string::npos;
  double mn = kPulseMinMs, mx = kPulseMaxMs;
  const bool corrected = ParseValueField(env, pulse, vkind::Ms40, mn, mx);
  // OK is blocked only when the value was corrected, focus goes to the button and the field was
  // not merely emptied.
  st.OkBlocked = corrected && focusOnButton && !emptied;
  // The field's tag is the pulse and is kept to its low byte.
  st.EditModule.Channel[size_t(st.CurChannel)].Pulse = uint8_t(pulse.Tag());
}

void StepPulse(const Env& env, OutputEditorState& st, ValueField& pulse, bool up) {
  st.LastField = OutputEditorState::Field::Pulse;
  double mn = kPulseMinMs, mx = kPulseMaxMs;
  StepValueField(env, up, pulse, vkind::Ms40, mn, mx);
  st.EditModule.Channel[size_t(st.CurChannel)].Pulse = uint8_t(pulse.Tag());
}

NumberCheck CheckModuleNumber(const Project& prj, OutputEditorState& st, const std::string& text, FocusTarget focus) {
  st.LastField = OutputEditorState::Field::Address;
  st.OkBlocked = false;
  NumberCheck out;
  std::string_view rest;
  const double v = std::nearbyint(ReadDecimal(text, rest).value_or(0));
  // Unreadable text counts as 0. A number below 0, above 255 or past the stored records only shows
  // TargetLd again, without blocking or beeping.
  if (v < 0 || v > 255 || v >= double(prj.OutputModules.size())) {
    out.text = std::to_string(st.TargetLd);
    return out;
  }
  int n = int(v);
  if (n != st.TargetLd) {
    // A number at or above the model's limit, or naming a used slot, falls back to TargetLd; it
    // blocks OK when focus goes to OK and beeps when it goes elsewhere. The current TargetLd is
    // always accepted.
    const bool refused = n >= prj.Limits.MaxOutputModules || !prj.OutputModules[size_t(n)].Name.IsBlank();
    if (refused) {
      if (focus == FocusTarget::OkButton) st.OkBlocked = true;
      out.beep = focus == FocusTarget::Other;
      n = st.TargetLd;
    }
  }
  st.TargetLd = n;
  out.text = std::to_string(n);
  return out;
}

bool ApplyOutputModuleOk(Env& env, OutputEditorState& st, const OutputEditorRows& rows) {
  // A blocked OK is refused once with a beep and clears the block, so the next OK goes on.
  if (st.OkBlocked) {
    if (env.ui) env.ui->Beep();
    st.OkBlocked = false;
    return false;
  }
  // The name marks the slot as used: a module without one would drop out of the lists.
  if (rows.name.find_last_not_of(' ') == std::string::npos) {
    ShowEnterName(env);
    st.LastField = OutputEditorState::Field::Name;
    return false;
  }
  Project& prj = env.prj;
  // The record is built anew: channel data comes from EditModule, with names, icons and, where a
  // row has room data, the room's low byte taken from the rows.
  OutputModuleRecord r;
  r.Name = rows.name;
  r.Type = rows.type;
  r.Address = st.EditModule.Address;
  for (size_t i = 0; i < 8; ++i) {
    OutputChannel& ch = st.EditModule.Channel[i];
    ch.Name = rows.rows[i].name;
    ch.Icon = rows.rows[i].icon;
    if (rows.rows[i].roomData) ch.Room = uint8_t(*rows.rows[i].roomData & 255);
    r.Channel[i] = ch;
  }

  if (IsMotorCategory(OutputModuleCategory(r.Type))) {
    const int a = r.Address;
    const OutputModuleRecord& stored = prj.OutputModules.at(size_t(st.NewLd));
    const int motors = std::min<int>(prj.Limits.MaxMotors, int(prj.Motors.size()));
    // A motor function still named as its channel was follows the channel's new name; a
    // channel so served needs no new function.
    std::array<bool, 8> served{};
    // Only motor functions with MotorOutput power are matched. Output numbers follow
    // ChannelNumbers (address 2, channel 1 gives output 10), and the name is compared with the
    // stored module's channel at NewLd, not with the edited one.
    for (int m = 0; m < motors; ++m) {
      MotorRecord& motor = prj.Motors[size_t(m)];
      if (motor.PowerFnc.Fnc != fnc::MotorOutput) continue;
      for (size_t j = 0; j < 4; ++j) {
        if (motor.DirectionFnc.Load != a * 4 + int(j) + 1) continue;
        if (motor.Name.Trimmed() == stored.Channel[j].Name.Trimmed()) {
          motor.Name = r.Channel[j].Name.Str();
          served[j] = true;
        }
      }
    }
    // Only the rows the type shows: a name kept in a hidden row is no output of this module.
    const size_t shown = ChannelNumbers(r).size();
    for (size_t j = 0; j < shown; ++j) {
      const std::string name(r.Channel[j].Name.Trimmed());
      if (served[j] || name.empty()) continue;
      const int s = FindFreeSlot(env, fnc::Motor, true);
      // When no motor slot is free the channel simply gets no function.
      if (s == -1) continue;
      MotorRecord& motor = prj.Motors[size_t(s)];
      const int16_t output = int16_t(a * 4 + int(j) + 1);
      motor.DirectionFnc.Fnc = fnc::MotorOutput;
      motor.DirectionFnc.Load = output;
      motor.PowerFnc.Fnc = fnc::MotorOutput;
      motor.PowerFnc.Load = output;
      motor.PowerFnc.Delay = 60;
      motor.Name = name;
    }
  }

  if (st.TargetLd != st.NewLd) {
    // On a move the old slot is cleared before the record is written to the chosen one, so the
    // module is stored only once; the motor outputs above use the edited address, not the slot.
    ClearOutputModule(prj, st.NewLd);
    st.NewLd = st.TargetLd;
  }
  prj.OutputModules.at(size_t(st.NewLd)) = r;
  return true;
}

}  // namespace lists
