#include "model/ProjectSetup.h"

#include <memory>

#include "messages/MessageIds.h"
#include "model/CleanUp.h"
#include "model/Interfaces.h"
#include "model/Items.h"
#include "model/MessageRanges.h"
#include "model/Messages.h"
#include "model/PresetStorage.h"
#include "model/RecordTables.h"
#include "model/TextTables.h"

namespace model {
namespace {

void SetOptionDefaults(OptionsRecord& o, int32_t baudrate, int32_t languageBase) {
  o = OptionsRecord{};
  o.Workday = {1, 1, 1, 1, 1, 0, 0};
  o.LinkBaudrate = baudrate;
  o.LanguageBase = languageBase;
  o.HumHysteresis = 5;
  o.LightHysteresis = 5;
  o.AntiFreeze = 90;
  o.DeltaWarmCool = 6;
  o.AnalogScale = 10;
  o.RelayDelay = 25;
  o.LongPressDelay = 1;
  o.SummerAuto = 255;
  o.DefaultFadeIn = 1;
  o.DefaultFadeOut = 3;
}

template <class Table>
void ClearAll(Project& prj, const Table& table, void (*clear)(Project&, int)) {
  for (size_t i = 0; i < table.size(); ++i) clear(prj, int(i));
}

// Clears the records of the table at `member` past those its model keeps (the list of tables).
template <class Table>
void ClearNotKept(Project& prj, Table Project::*member, void (*clear)(Project&, int)) {
  for (size_t i = KeptRecords(prj, member).size(); i < (prj.*member).size(); ++i) clear(prj, int(i));
}

// Removes the items of a kind from `first` to the end of its table, as the user's delete does.
template <class Table>
void RemoveAll(Env& env, const Table& table, int16_t kind, size_t first = 0) {
  for (size_t i = first; i < table.size(); ++i) RemoveItem(env, kind, int(i));
}

bool IsFree(const auto& rec) { return rec.Name == NotUsedName; }

// Whether a name field holds the text as storing it there would leave it.
template <size_t N>
bool HoldsName(const Text<N>& field, const std::string& text) {
  return field == Text<N>(text);
}

// Input modules of the set-up are stored as touch panels, as they always were: the stored
// key flags depend on it. One created anew is then set up as one in use, as the next set-up (the
// next open of the file) will do: the analog input would otherwise keep the remote bit on its
// keys only until then.
void StoreBuiltinInput(Env& env, int address, std::string name, int16_t type, bool reset) {
  StoreInterface(env, cat::TouchPanels, address, name, type, reset);
  if (reset) StoreInterface(env, cat::TouchPanels, address, name, type, false);
}

// The module the set-up keeps at an address of the model, and its type.
struct BuiltinInput {
  SetUpInput what = SetUpInput::Free;
  int16_t type = 0;
};

// The built-in inputs stand at the addresses 0 (the remote control) to this one (the analog
// inputs): the switch below, the set-up and the release of the inputs go by it.
constexpr int kLastBuiltinAddress = 5;
// The inputs past the remote control take a name each.
static_assert(msgrange::BuiltinInputs.Count() == kLastBuiltinAddress);

BuiltinInput BuiltinInputAt(const Project& prj, int address) {
  const bool tarsen = prj.SystemType == sysmodel::Tarsen;
  const auto kept = [](int16_t type) { return BuiltinInput{SetUpInput::Kept, type}; };
  constexpr BuiltinInput cleared{SetUpInput::Cleared, 0};
  if (prj.SystemType != sysmodel::Nuvelo && !tarsen) return address == 0 ? kept(itype::Remote) : BuiltinInput{};
  switch (address) {
    case 0: return tarsen ? cleared : kept(itype::Remote);
    case 1: return kept(itype::Input1To8);
    case 2: return kept(itype::Input9To16);
    case 3: return tarsen ? cleared : kept(itype::Input17To24);
    case 4: return tarsen ? cleared : kept(itype::Input25To32);
    case kLastBuiltinAddress: return kept(itype::AnalogInput1And2);
    default: return {};
  }
}

// The remote control takes its type's name; the unit's own inputs 17 to 21 are named by
// the messages from "Input 1 to 8" to "Analog input 1 and 2".
std::string BuiltinName(const Env& env, int16_t type) {
  return type == itype::Remote ? ModuleTypeName(env, type)
                               : GetMsg(env, msgrange::BuiltinInputs.Nth(type - itype::Input1To8));
}

void SetUpInputs(Env& env) {
  Project& prj = env.prj;
  for (int a = 0; a <= kLastBuiltinAddress; ++a) {
    const BuiltinInput b = BuiltinInputAt(prj, a);
    if (b.what == SetUpInput::Kept)
      StoreBuiltinInput(env, a, BuiltinName(env, b.type), b.type, IsFree(prj.Modules[size_t(a)]));
    else if (b.what == SetUpInput::Cleared) ClearInputInterface(prj, a);
  }
}

constexpr int kCentralUnitOutputSlots = 3;

// The name of the unit's own outputs in an output-module slot: "NUVELO OUTPUTS (9 - 16)".
std::string CentralUnitOutputsName(const Env& env, int slot) {
  return ModuleTypeName(env, otype::NuveloOutputs1 + slot) + " (" + std::to_string(slot * 8 + 1) + " - " +
         std::to_string(slot * 8 + 8) + ")";
}

void SetUpCentralUnitOutputs(Env& env) {
  Project& prj = env.prj;
  // The unit's own outputs 1..24 in output-module slots 0..2. A free slot gets the first free
  // relay address; every slot, the one just made too, keeps its address and is named with the
  // slot's range whatever its address, so that the next set-up finds nothing to rename.
  for (int slot = 0; slot < kCentralUnitOutputSlots; ++slot) {
    int16_t type = int16_t(otype::NuveloOutputs1 + slot);
    OutputModuleRecord& module = prj.OutputModules[slot];
    if (IsFree(module)) {
      std::string fresh = ModuleTypeName(env, type);
      StoreInterface(env, cat::RelayModules, slot, fresh, type, true);
    } else if (const InterfaceCategory was = OutputModuleCategory(module.Type);
               was == cat::DimmerModules || was == cat::MotorInterfaces) {
      // A dimmer or motor module's channels become relay outputs: the names, rooms and icons of
      // its dimmers and motors are not theirs. Those of a type no table names may well be.
      ClearOutputChannels(module);
    }
    std::string name = CentralUnitOutputsName(env, slot);
    StoreInterface(env, cat::RelayModules, slot, name, type, false);
  }
}

// The name a built-in input of a bigger model takes when a smaller model turns it into an
// ordinary module: "Touch panels 1" .. "Touch panels 4", and the analog input interface's name.
std::string ReleasedName(const Env& env, int address) {
  if (address == kLastBuiltinAddress) return ModuleTypeName(env, itype::AnalogInput);
  return GetMsg(env, msg::TouchPanelsGroup) + " " + std::to_string(address);
}

// A smaller model has no built-in inputs: modules that still carry their names become
// ordinary touch panels and an analog input interface. The names are compared in the
// current language.
void ReleaseCentralUnitInputs(Env& env) {
  Project& prj = env.prj;
  for (int k = 1; k <= kLastBuiltinAddress; ++k) {
    const int16_t type = k == kLastBuiltinAddress ? itype::AnalogInput : itype::Panel8;
    if (prj.Modules[k].Name.Trimmed() == GetMsg(env, msgrange::BuiltinInputs.Nth(k - 1)))
      StoreBuiltinInput(env, k, ReleasedName(env, k), type, false);
  }
}

// The names the set-up gives at every open, in the current language.
void NameBuiltinInterfaces(Env& env) {
  Project& prj = env.prj;
  if (prj.SystemType == sysmodel::Nuvelo || prj.SystemType == sysmodel::Tarsen) SetUpCentralUnitOutputs(env);
  SetUpInputs(env);
}

std::string RoomName(const Env& env, int room) { return GetMsg(env, msgrange::Rooms.Nth(room)); }
constexpr int kNamedRooms = msgrange::Rooms.Count();

}  // namespace

void NewProject(Env& env, int32_t baudrate, int32_t languageBase) {
  Project& prj = env.prj;
  // Start from an all-zero project so that nothing of the previous one survives, not even
  // fields that no clearing names; the model and the file state stay the callers'. Copied from
  // one made once: a project made anew takes its storage from the system at every open.
  {
    static const Project empty;
    const uint8_t systemType = prj.SystemType;
    const ModelLimits limits = prj.Limits;
    const uint8_t fileVersion = prj.FileVersion;
    std::string projectFile = std::move(prj.ProjectFile);
    // The old records' room goes with them, but for the room of a record or two, which the
    // copy below and a first save fill again.
    if (prj.Palvens.capacity() > 2) std::vector<PalvenRecord>().swap(prj.Palvens);
    prj = empty;
    prj.SystemType = systemType;
    prj.Limits = limits;
    prj.FileVersion = fileVersion;
    prj.ProjectFile = std::move(projectFile);
  }
  ClearAll(prj, prj.BusNames, ClearOutput);
  ClearAll(prj, prj.Modules, ClearInputInterface);
  ClearAll(prj, prj.Transparents, ClearTransparent);
  ClearAll(prj, prj.TimedFncs, ClearTimedFunction);
  ClearAll(prj, prj.Fans, ClearFan);
  ClearAll(prj, prj.Motors, ClearMotor);
  ClearAll(prj, prj.LocalMoods, ClearLocalMood);
  ClearAll(prj, prj.TimedLocalMoods, ClearTimedLocalMood);
  ClearAll(prj, prj.GeneralMoods, ClearGeneralMood);
  ClearAll(prj, prj.Sensors, ClearSensorZone);
  ClearAll(prj, prj.AudioZones, ClearAudioZone);
  SetOptionDefaults(prj.Options, baudrate, languageBase);
  prj.Modem = ModemRecord{};
  prj.Modem.InitString = "ATZ0";
  ClearAll(prj, prj.Conditions, ClearCondition);
  prj.AlarmSetting = AlarmRecord{};
  prj.AlarmSetting.NoActionDelay = 40;
  // Every display message, also those above the model's limit: a new project inherits none.
  ClearAll(prj, prj.DisplayMessages, ClearMessage);
  ClearAll(prj, prj.OutputModules, ClearOutputModule);
  RemoveAll(env, prj.Processes, fnc::Process);
  RemoveAll(env, prj.IfThenElses, fnc::IfThenElse);
  RemoveAll(env, prj.Flags, fnc::Flag);
  // The rooms past those the program names, and those named in the language just set.
  RemoveAll(env, prj.Rooms, fnc::Room, kNamedRooms);
  for (int i = 0; i < kNamedRooms; ++i) prj.Rooms[i].Name = RoomName(env, i);
  prj.PalvenCount = 0;
  prj.Palvens.resize(1);
  prj.PalvenMap.fill(0);
  prj.TvPresets = NewTvPresets();
  prj.RadioPresets = NewRadioPresets();
  prj.DoorPresets = NewDoorPresets();
}

void SetSystemModel(Env& env, int16_t model) {
  Project& prj = env.prj;
  if (model > sysmodel::Tarsen) {
    prj.SystemType = sysmodel::Nuvelo;
  } else if (const ModelLimits* limits = LimitsOfModel(model)) {
    prj.SystemType = uint8_t(model);
    prj.Limits = *limits;
  }
  SetUpBuiltinInterfaces(env);
  CleanUpZones(prj);
}

void SetUpBuiltinInterfaces(Env& env) {
  Project& prj = env.prj;
  if (prj.SystemType != sysmodel::Nuvelo && prj.SystemType != sysmodel::Tarsen) ReleaseCentralUnitInputs(env);
  NameBuiltinInterfaces(env);

  ClearNotKept(prj, &Project::Modules, ClearInputInterface);
  ClearNotKept(prj, &Project::Sensors, ClearSensorZone);
  ClearNotKept(prj, &Project::AudioZones, ClearAudioZone);
  ClearNotKept(prj, &Project::OutputModules, ClearOutputModule);
}

SetUpInput SetUpInputAt(const Project& prj, int address) { return BuiltinInputAt(prj, address).what; }

ProgramNames ProgramNamesOf(const Env& env) {
  const Project& prj = env.prj;
  ProgramNames own;
  for (int a = 0; a <= kLastBuiltinAddress; ++a) {
    const bool kept = SetUpInputAt(prj, a) == SetUpInput::Kept;
    if (kept || (a > 0 && HoldsName(prj.Modules[size_t(a)].Name, ReleasedName(env, a)))) own.modules.push_back(a);
  }
  // A smaller model keeps the unit's outputs of a bigger one as they are, names too.
  for (int slot = 0; slot < kCentralUnitOutputSlots; ++slot)
    if (SetUpNamesOutputModule(prj, slot) ||
        HoldsName(prj.OutputModules[size_t(slot)].Name, CentralUnitOutputsName(env, slot)))
      own.outputModules.push_back(slot);
  for (int r = 0; r < kNamedRooms; ++r)
    if (HoldsName(prj.Rooms[size_t(r)].Name, RoomName(env, r))) own.rooms.push_back(r);
  return own;
}

void BlankProgramNames(Project& prj, const ProgramNames& own) {
  for (int a : own.modules) prj.Modules[size_t(a)].Name = "";
  for (int slot : own.outputModules) prj.OutputModules[size_t(slot)].Name = "";
  for (int r : own.rooms) prj.Rooms[size_t(r)].Name = "";
}

void NameAgain(Env& env, const ProgramNames& own) {
  Project& prj = env.prj;
  NameBuiltinInterfaces(env);
  for (int a : own.modules)
    if (SetUpInputAt(prj, a) != SetUpInput::Kept) prj.Modules[size_t(a)].Name = ReleasedName(env, a);
  for (int slot : own.outputModules)
    if (!SetUpNamesOutputModule(prj, slot)) prj.OutputModules[size_t(slot)].Name = CentralUnitOutputsName(env, slot);
  for (int r : own.rooms) prj.Rooms[size_t(r)].Name = RoomName(env, r);
}

uint8_t SetUpKeyFlags(const Env& env, int address, const ModuleRecord& module) {
  const BuiltinInput b = BuiltinInputAt(env.prj, address);
  if (b.what == SetUpInput::Free) return 0;
  if (b.what == SetUpInput::Cleared) return 0xFF;
  // The set-up's own step on the module, once with every flag clear and once with every flag
  // set: the bits that come out alike are the set-up's.
  ModuleRecord clear = module, set = module;
  for (size_t k = 0; k < module.Key.size(); ++k) {
    clear.Key[k].KeyFlags = 0;
    set.Key[k].KeyFlags = 0xFF;
  }
  ApplyInterfaceTypeDefaults(env.program, cat::TouchPanels, clear, b.type, false);
  ApplyInterfaceTypeDefaults(env.program, cat::TouchPanels, set, b.type, false);
  uint8_t decided = 0xFF;
  for (size_t k = 0; k < module.Key.size(); ++k) decided &= uint8_t(~(clear.Key[k].KeyFlags ^ set.Key[k].KeyFlags));
  return decided;
}

bool SetUpNamesOutputModule(const Project& prj, int slot) {
  return (prj.SystemType == sysmodel::Nuvelo || prj.SystemType == sysmodel::Tarsen) && slot >= 0 &&
         slot < kCentralUnitOutputSlots;
}

std::string DefaultProjectFileName(const Env& env, uint8_t model) {
  const std::string& name = model < env.tt.SystemName.size() ? env.tt.SystemName[model] : std::string();
  std::string out;
  for (char c : name) {
    if (out.size() == 8) break;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') out += c;
  }
  return out + ".VUV";
}

}  // namespace model
