/*
 * Stores interfaces into the project by list category: bus names, output modules and input
 * modules. StoreInterface picks the table by category. On reset, an output module goes through
 * StoreOutputModule, which takes the lowest free module address and appends the output range to
 * the name. An input module gets a default type, then ApplyInterfaceTypeDefaults sets its zones,
 * option bits, display functions and key flags. NewInterfaceSlot uses the same address search and
 * OutputCategoryCapacity to find room for a new interface, and can warn the user through MsgBox.
 */
#include "model/Interfaces.h"

#include <algorithm>
#include <array>

#include "messages/MessageIds.h"
#include "model/Items.h"
#include "model/Messages.h"
#include "model/StdBoxes.h"

namespace model {
namespace {

bool IsOutputCategory(InterfaceCategory category) {
  return category == cat::RelayModules || category == cat::DimmerModules || category == cat::MotorInterfaces;
}

bool IsStoredInputCategory(InterfaceCategory category) {
  return category >= cat::AllInputs && category <= cat::AudioZones;
}

// The trimmed name is empty.
bool IsEmptyName(std::string_view name) { return name.find_first_not_of(' ') == std::string_view::npos; }

// With reset, the name is built from the address. A relay module at address 2 has 8 outputs per
// address, giving " (17 - 24)"; a motor interface at address 2 has 4, giving " (9 - 12)". Without
// reset, name and type are stored exactly as given, even a type of 0.
void StoreOutputModule(Env& env, InterfaceCategory category, OutputModuleRecord& rec, std::string& name, int16_t& type,
                       bool reset) {
  if (reset) {
    const Project& prj = env.prj;
    const int a = FreeOutputModuleAddress(prj, category);
    rec.Address = uint8_t(a);
    // The cut changes the caller's string, so the caller gets back the shortened name.
    if (name.size() > 40) name.resize(40);
    const int f = category == cat::MotorInterfaces ? 4 : 8;  // outputs per module address
    const msg::Id defaultName = category == cat::RelayModules    ? msg::RelayModules
                                : category == cat::DimmerModules ? msg::DimmerModules
                                                                 : msg::MotorInterfaces;
    rec.Name = (IsEmptyName(name) ? GetMsg(env, defaultName) : name) + " (" + std::to_string(f * a + 1) + " - " +
               std::to_string(f * a + f) + ")";
    // A relay or dimmer type of 0 is chosen by address: with RelayAddrLimit 128 the border is
    // 16.0, so address 16 and above get CoraviaRelay. On reset a motor interface always gets
    // CoraviaMotor, whatever type was passed.
    if (category == cat::RelayModules && type == 0)
      type = a >= prj.Limits.RelayAddrLimit / 8.0 ? otype::CoraviaRelay : otype::Relay;
    else if (category == cat::DimmerModules && type == 0)
      type = a >= prj.Limits.DimmerAddrLimit / 8.0 ? otype::CoraviaDimmer : otype::Dimmer;
    else if (category == cat::MotorInterfaces) type = otype::CoraviaMotor;
  } else {
    rec.Name = name;
  }
  rec.Type = uint8_t(type);
}

// Any category not listed here, such as AllInputs, TouchPanels or Other, defaults to Panel8.
int16_t DefaultInputType(InterfaceCategory category) {
  switch (category) {
    case cat::Inputs: return itype::DigitalInput;
    case cat::SensorZones: return itype::AnalogInput;
    case cat::AudioZones: return itype::IrAudio;
    default: return itype::Panel8;
  }
}

// Key flags that a type gives its keys 1..8; nullptr: the type leaves them alone.
const std::array<uint8_t, 8>* TypeKeyFlags(Program program, int16_t type, bool reset) {
  // Entry i of each table is the flag byte for key i+1; RF sets both the remote-control and
  // function-button bits.
  constexpr uint8_t R = keyflag::RemoteControl, F = keyflag::FunctionButton, RF = R | F;
  static constexpr std::array<uint8_t, 8> kPanel2{R, R, R, RF, R, RF, R, R};
  static constexpr std::array<uint8_t, 8> kPanel4{R, R, R, RF, R, RF, RF, RF};
  static constexpr std::array<uint8_t, 8> kDisplayPanel{R, R, R, RF, RF, RF, RF, RF};
  static constexpr std::array<uint8_t, 8> kNone{};
  static constexpr std::array<uint8_t, 8> kFunction{F, F, F, F, F, F, F, F};
  static constexpr std::array<uint8_t, 8> kBoth{RF, RF, RF, RF, RF, RF, RF, RF};
  switch (type) {
    case itype::Panel2: return &kPanel2;
    case itype::Panel4: return &kPanel4;
    case itype::Panel5Lcd:
    case itype::PanelItaly5Vfd: return &kDisplayPanel;
    case itype::AnalogInput:
    case itype::AnalogInputBuiltin:
    case itype::AnalogInput1And2: return &kNone;
    case itype::Airzone: return program == Program::Clock ? nullptr : &kNone;
    case itype::Input1To8:
    case itype::Input9To16:
    case itype::Input17To24:
    case itype::Input25To32: return reset ? &kFunction : nullptr;
    case itype::DigitalInput:
    case itype::Digital16Low:
    case itype::Digital16High:
    case itype::QuinoHigh: return &kFunction;
    case itype::Remote:
    case itype::PanelItaly6:
    case itype::Panel8:
    case itype::DigitalInputBuiltin:
    case itype::Telephone:
    case itype::AudioAccess:
    case itype::Rc5:
    case itype::PanelItaly5:
    case itype::Beo:
    case itype::BoExtension:
    case itype::AlarmPanel:
    case itype::ChipcardReader:
    case itype::Bose:
    case itype::BoseExtension:
    case itype::Palven:
    case itype::Orvex:
    case itype::TvInterface:
    case itype::DigitalInputFeedback:
    case itype::ProximityReader:
    case itype::IrAudio:
    case itype::Xantech:
    case itype::QuinoLow:
    case itype::BoseX8Low:
    case itype::BoseX8High: return &kBoth;
    default: return nullptr;
  }
}

// Only Fnc, Opt and Load are written; Lvl and Delay keep their values.
void SetFncOptLoad(FncRef& ref, int16_t fnc, int16_t opt, int16_t load) {
  ref.Fnc = fnc;
  ref.Opt = opt;
  ref.Load = load;
}

// Each flag write also zeroes the key's spare byte.
void WriteKeyFlags(KeyRecord& key, uint8_t flags) {
  key.KeyFlags = flags;
  key.SpareByte = 0;
}

}  // namespace

// Modules of other categories do not block an address, so a relay module and a dimmer module can
// both use address 0. The loop ends with a at 256 when all 256 addresses are held.
int FreeOutputModuleAddress(const Project& prj, InterfaceCategory category) {
  int a = 0;
  for (; a <= 255; ++a) {
    bool taken = false;
    for (int k = 0; k < prj.Limits.MaxOutputModules && !taken; ++k) {
      const OutputModuleRecord& m = prj.OutputModules[k];
      taken = OutputModuleCategory(m.Type) == category && m.Address == a;
    }
    if (!taken) break;
  }
  return a;
}

// The result can be fractional: MaxRelays 100 gives 12.5. Because the caller compares with >=,
// addresses 0..12 still count as free.
double OutputCategoryCapacity(const Project& prj, InterfaceCategory category) {
  switch (category) {
    case cat::RelayModules: return prj.Limits.MaxRelays / 8.0;
    case cat::DimmerModules: return prj.Limits.MaxDimmers / 8.0;
    case cat::MotorInterfaces: return prj.Limits.MaxMotors / 4.0;
    default: return 0;
  }
}

int16_t NewInterfaceSlot(Env& env, InterfaceCategory category, bool quiet, bool addressTest) {
  const Project& prj = env.prj;
  int found = -1;
  // `to` is clamped to the table's last index, so a limit larger than the table cannot read past
  // it. A slot is free when its name equals NotUsedName.
  const auto firstFree = [&](const auto& table, int from, int to) {
    for (int i = from; i <= std::min(to, int(table.size()) - 1); ++i)
      if (table[size_t(i)].Name == NotUsedName) return i;
    return -1;
  };
  if (category == cat::BusInterface || category == cat::BusInterfaceAlt) {
    found = firstFree(prj.BusNames, 1, 250);
  } else if (IsOutputCategory(category)) {
    // With addressTest no slot is searched; 0 only lets the address check below decide.
    found = addressTest ? 0 : firstFree(prj.OutputModules, 0, prj.Limits.MaxOutputModules - 1);
    // Example: MaxMotors 16 gives a capacity of 4.0; when addresses 0..3 are taken, the free
    // address 4 is >= 4, so there is no slot.
    if (found >= 0 && FreeOutputModuleAddress(prj, category) >= OutputCategoryCapacity(prj, category)) found = -1;
  } else if (category >= cat::AllInputs && category <= cat::Other) {
    // A TARSEN takes no input modules.
    if (prj.SystemType != sysmodel::Tarsen) found = firstFree(prj.Modules, 1, prj.Limits.MaxModuleAddr);
  }
  if (found < 0 && !quiet)
    MsgBox(env, GetMsg(env, msg::NoMore) + " " + GetMsg(env, msg::Interfaces) + " " + GetMsg(env, msg::Available),
           platform::Buttons::OK, platform::Icon::Critical, 1, kTitleSystems);
  return int16_t(found);
}

// at() throws on a bad index before any field changes. Categories that are neither bus, output nor
// stored input leave the project untouched.
void StoreInterface(Env& env, InterfaceCategory category, int index, std::string& name, int16_t& type, bool reset) {
  Project& prj = env.prj;
  if (category == cat::BusInterface || category == cat::BusInterfaceAlt) {
    BusNameRecord& rec = prj.BusNames.at(index);
    // An empty bus name becomes the "not connected" text followed by the bus address.
    rec.Name = IsEmptyName(name) ? GetMsg(env, msg::NotConnected) + " " + std::to_string(index) : name;
  } else if (IsOutputCategory(category)) {
    StoreOutputModule(env, category, prj.OutputModules.at(index), name, type, reset);
  } else if (IsStoredInputCategory(category)) {
    ModuleRecord& rec = prj.Modules.at(index);
    // The defaulted type is written back through the reference.
    if (type == 0) type = DefaultInputType(category);
    rec.Name = IsEmptyName(name) ? GetMsg(env, msg::Interface) : name;
    rec.Type = type;
    ApplyInterfaceTypeDefaults(env.program, category, rec, type, reset);
  }
}

// The steps run in order, each on top of the last. The remote-control step comes after the type's
// key-flag table, so it overrides what the table wrote.
void ApplyInterfaceTypeDefaults(Program program, InterfaceCategory category, ModuleRecord& module, int16_t type,
                                bool reset) {
  // Zones and options.
  if (category == cat::SensorZones || category == cat::AudioZones || category == cat::Other) {
    // These categories lose their zones and options on every call, reset or not.
    module.AudioZone = module.TempZone = module.OptionBits = 0;
  } else if (category == cat::AllInputs || category == cat::TouchPanels || category == cat::Inputs) {
    if (reset) {
      module.AudioZone = module.TempZone = 0;
      module.OptionBits = 3;  // IR receiver and buzzer
    }
    switch (type) {
      case itype::Input1To8:
      case itype::Input9To16:
      case itype::Input17To24:
      case itype::Input25To32:
      case itype::Digital16Low:
      case itype::Digital16High:
      // These types end with no options even after a reset set OptionBits to 3. The remote-control
      // step below then clears the R bit on all their keys.
      case itype::QuinoHigh: module.AudioZone = module.TempZone = module.OptionBits = 0; break;
      default: break;
    }
  }

  if (reset)
    for (KeyRecord& k : module.Key) ResetKeyFunctionsAndTexts(k);

  // Display functions live on keys 4 to 6 of the display panels and nowhere else.
  if (type == itype::Panel5Lcd || type == itype::PanelItaly5Vfd) {
    // Keys 4, 5 and 6 (array indices 3..5) get display loads 2, 1 and 3, on both short and long
    // press.
    constexpr int16_t kLoads[] = {2, 1, 3};
    for (int i = 0; i < 3; ++i) {
      SetFncOptLoad(module.Key[3 + i].ShortFnc, fnc::Display, 0, kLoads[i]);
      SetFncOptLoad(module.Key[3 + i].LongFnc, fnc::Display, 0, kLoads[i]);
    }
  } else {
    for (KeyRecord& k : module.Key) {
      // Any other type loses display functions on every key.
      if (k.ShortFnc.Fnc == fnc::Display) ClearFncOptLoad(k.ShortFnc);
      if (k.LongFnc.Fnc == fnc::Display) ClearFncOptLoad(k.LongFnc);
    }
  }

  if (type == itype::ChipcardReader || type == itype::ProximityReader) {
    // Readers get display load 3 on key 1's short press.
    SetFncOptLoad(module.Key[0].ShortFnc, fnc::Display, 0, 3);
    for (KeyRecord& k : module.Key) WriteKeyFlags(k, 0);
  }

  if (const auto* flags = TypeKeyFlags(program, type, reset))
    for (int i = 0; i < 8; ++i) WriteKeyFlags(module.Key[i], (*flags)[i]);

  // The remote-control bit follows the IR receiver.
  if ((module.OptionBits & 1) == 0) {
    // With the IR receiver bit clear, R is stripped even from flags the type table just set, so
    // Panel2 key 4 goes from RF to F. With the bit set and reset, every key gains R, so a
    // DigitalInput's all-F keys become RF.
    for (KeyRecord& k : module.Key) WriteKeyFlags(k, k.KeyFlags & ~keyflag::RemoteControl);
  } else if (reset) {
    for (KeyRecord& k : module.Key) k.KeyFlags |= keyflag::RemoteControl;
  }
}

}  // namespace model
