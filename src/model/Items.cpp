/*
 * Resets single records of the project tables to their unused state, removes an item by its
 * function kind, sorts module types into list categories, finds the output module slot that
 * carries a numbered output, and tells whether a motor or sensor record already drives an output.
 * Each Clear function looks its record up with at(), so a bad index throws before any field
 * changes. RemoveItem only dispatches to those Clear functions by kind. The three Find functions
 * share one search over OutputModules by category and module address, and the Reserved checks scan
 * Motors and Sensors for the output number.
 */
#include "model/Items.h"

#include <algorithm>

#include "model/Palven.h"
#include "model/StdBoxes.h"

namespace model {

namespace {

// Resets the first count entries of any indexable table of function references; the table must
// hold at least count entries.
void ClearMembers(auto& refs, size_t count) {
  for (size_t i = 0; i < count; ++i) ClearFncRef(refs[i]);
}

void ClearProcess(Project& prj, int index) {
  ProcessRecord& r = prj.Processes.at(index);
  r.Name = NotUsedName;
  ClearFncRef(r.MonitoredFnc);
  ClearFncRef(r.ExecutedFnc);
  r.Setting = 0;
}

void ClearIfThenElse(Project& prj, int index) {
  IfThenElseRecord& r = prj.IfThenElses.at(index);
  r.Name = NotUsedName;
  ClearFncRef(r.ElseFnc);
  ClearFncRef(r.ThenFnc);
  ClearFncRef(r.IfFnc);
}

void ClearRoom(Project& prj, int index) {
  RoomRecord& r = prj.Rooms.at(index);
  // A room's name is set blank rather than to NotUsedName, and only its first five sensor entries
  // are zeroed.
  r.Name = "";
  r.AudioZone = 0;
  std::fill_n(r.Sensor.begin(), 5, 0);
}

// Output n, counted from 1, belongs to the module at address (n - 1) / perModule: with 8 per
// module, outputs 1 to 8 give address 0 and output 9 gives address 1; with 4 per module, output 5
// gives address 1. The first slot in table order that matches is returned.
int FindOutputModule(const Project& prj, int n, InterfaceCategory category, int perModule, int limit) {
  if (n < 1 || n > limit) return -1;
  const int address = (n - 1) / perModule;
  for (int i = 0; i < prj.Limits.MaxOutputModules; ++i) {
    const OutputModuleRecord& m = prj.OutputModules[i];
    // A slot of type 0 is free and is passed over even when its address field happens to match.
    if (m.Type != 0 && OutputModuleCategory(m.Type) == category && m.Address == address) return i;
  }
  return -1;
}

}  // namespace

// Assigning a value-initialized FncRef puts every member back to its default in one step.
void ClearFncRef(FncRef& ref) { ref = FncRef{}; }

void ClearFncOptLoad(FncRef& ref) {
  ref.Fnc = 0;
  ref.Opt = 0;
  ref.Load = 0;
}

void ResetKeyFunctionsAndTexts(KeyRecord& key) {
  ClearFncOptLoad(key.ShortFnc);
  ClearFncOptLoad(key.LongFnc);
  key.Comment = "";
  key.EngraveTop = "";
  key.EngraveBottom = "";
}

void ClearOutput(Project& prj, int index) {
  BusNameRecord& r = prj.BusNames.at(index);
  r.Name = NotUsedName;
  // The explicit length makes this a single NUL character; a string_view built from "\0" alone
  // would stop at the NUL and be empty.
  r.SpareChar = std::string_view("\0", 1);
  r.SpareWord = 0;
}

void ClearInputInterface(Project& prj, int address) {
  ModuleRecord& r = prj.Modules.at(address);
  // The screen check must run while the type is still set, before it is zeroed below, or the
  // screen record would be left behind.
  if (itype::IsScreen(r.Type)) DropPalvenRecord(prj, address);
  r.Name = NotUsedName;
  r.Type = 0;
  r.AudioZone = 0;
  r.TempZone = 0;
  // Besides functions and texts, each key's flags and spare byte are zeroed here, which
  // ResetKeyFunctionsAndTexts leaves alone.
  for (KeyRecord& k : r.Key) {
    ResetKeyFunctionsAndTexts(k);
    k.KeyFlags = 0;
    k.SpareByte = 0;
  }
}

void ClearSensorZone(Project& prj, int index) {
  SensorRecord& r = prj.Sensors.at(index);
  r.Name = NotUsedName;
  r.SensorSettings.fill(0);
}

void ClearAudioZone(Project& prj, int index) {
  AudioZoneRecord& r = prj.AudioZones.at(index);
  r.Name = NotUsedName;
  r.ZoneSettings.fill(0);
}

void ClearTransparent(Project& prj, int index) {
  TransparentRecord& r = prj.Transparents.at(index);
  r.Name = NotUsedName;
  ClearFncRef(r.TargetFnc);
}

void ClearTimedFunction(Project& prj, int index) {
  TimedFncRecord& r = prj.TimedFncs.at(index);
  ClearFncRef(r.OutputFnc);
  r.Name = NotUsedName;
}

void ClearMotor(Project& prj, int index) {
  MotorRecord& r = prj.Motors.at(index);
  ClearFncRef(r.DirectionFnc);
  ClearFncRef(r.PowerFnc);
  r.Name = NotUsedName;
}

void ClearFan(Project& prj, int index) {
  FanRecord& r = prj.Fans.at(index);
  ClearFncRef(r.LightFnc);
  ClearFncRef(r.FanFnc);
  r.Name = NotUsedName;
  r.Setting = 0;
}

void ClearLocalMood(Project& prj, int index) {
  LocalMoodRecord& r = prj.LocalMoods.at(index);
  r.Toggle = 0;
  r.Name = NotUsedName;
  ClearMembers(r.MemberFnc, 10);
}

void ClearTimedLocalMood(Project& prj, int index) {
  TimedLocalMoodRecord& r = prj.TimedLocalMoods.at(index);
  r.Name = NotUsedName;
  r.Toggle = 0;
  ClearMembers(r.MemberFnc, 10);
}

void ClearGeneralMood(Project& prj, int index) {
  GeneralMoodRecord& r = prj.GeneralMoods.at(index);
  r.Name = NotUsedName;
  // Entry 0 of each level table belongs to no output and keeps its value, as does row 5.
  std::fill(r.RelayLevel.begin() + 1, r.RelayLevel.end(), UncoupledLevel);
  std::fill(r.DimmerLevel.begin() + 1, r.DimmerLevel.end(), UncoupledLevel);
  ClearMembers(r.MemberFnc, 5);
}

void ClearCondition(Project& prj, int index) {
  ConditionRecord& r = prj.Conditions.at(index);
  r.Name = NotUsedName;
  ClearMembers(r.TermFnc, 5);
  std::fill_n(r.OpWord.begin(), 5, 0);
}

void ClearMessage(Project& prj, int index) {
  DisplayMessageRecord& r = prj.DisplayMessages.at(index);
  r.Line1 = "";
  r.Line2 = "";
  r.Name = NotUsedName;
  r.Panel = 0;
}

void ClearOutputModule(Project& prj, int slot) {
  OutputModuleRecord& r = prj.OutputModules.at(slot);
  r.Name = NotUsedName;
  // A type of 0 marks the slot free, so FindOutputModule no longer returns it.
  r.Type = 0;
  r.Address = 0;
  ClearOutputChannels(r);
}

void ClearOutputChannels(OutputModuleRecord& module) {
  for (OutputChannel& ch : module.Channel) {
    ch.Name = NotUsedName;
    ch.Icon = 0;
    ch.Power = 0;
    ch.Pulse = 0;
    ch.Room = 0;
  }
}

void RemoveItem(Env& env, int16_t kind, int index) {
  Project& prj = env.prj;
  // Each kind maps to the table that holds it: Timed and MotionDetector share TimedFncs, and Motor
  // and MotorUpDown share Motors. An index outside the table throws from the chosen Clear function
  // before anything changes.
  switch (kind) {
    case fnc::None: ClearOutput(prj, index); break;
    case fnc::Switch:
    case fnc::Dimming: break;  // the output-module editor clears whole modules
    case fnc::Process: ClearProcess(prj, index); break;
    case fnc::IfThenElse: ClearIfThenElse(prj, index); break;
    case fnc::Flag: prj.Flags.at(index).Name = NotUsedName; break;  // room and icon stay
    case fnc::Room: ClearRoom(prj, index); break;
    case fnc::Timed:
    case fnc::MotionDetector: ClearTimedFunction(prj, index); break;
    case fnc::Motor:
    case fnc::MotorUpDown: ClearMotor(prj, index); break;
    case fnc::Fan: ClearFan(prj, index); break;
    case fnc::LocalMood: ClearLocalMood(prj, index); break;
    case fnc::TimedLocalMood: ClearTimedLocalMood(prj, index); break;
    case fnc::GeneralMood: ClearGeneralMood(prj, index); break;
    case fnc::Transparent: ClearTransparent(prj, index); break;
    case fnc::Sensor: ClearSensorZone(prj, index); break;
    case fnc::AudioZone: ClearAudioZone(prj, index); break;
    case fnc::Message: ClearMessage(prj, index); break;
    case fnc::Condition: ClearCondition(prj, index); break;
    // Any other kind leaves the project unchanged and only shows the box.
    default: MsgBox(env, "ERROR: Can not remove item!", platform::Buttons::OK, platform::Icon::None); break;
  }
}

InterfaceCategory GetListCategory(const Env& env, int index, int kind) {
  if (kind == 1) return OutputModuleCategory(env.prj.OutputModules.at(index).Type);
  if (kind == 2) return InputInterfaceCategory(env.prj.Modules.at(index), env.program);
  return cat::UnknownKind;
}

InterfaceCategory OutputModuleCategory(int type) {
  switch (type) {
    case otype::NuveloOutputs1:
    case otype::NuveloOutputs2:
    case otype::NuveloOutputs3:
    case otype::Relay:
    case otype::ChangeOverRelay:
    case otype::SolidStateRelay:
    case otype::SolidStateDriver:
    case otype::CoraviaRelay: return cat::RelayModules;
    case otype::Dimmer:
    case otype::DimmerToRelay:
    case otype::CoraviaDimmer: return cat::DimmerModules;
    case otype::CoraviaMotor:
    case otype::DcMotor: return cat::MotorInterfaces;
    default: return cat::NoCategory;
  }
}

InterfaceCategory InputInterfaceCategory(const ModuleRecord& module, Program program) {
  // The digital-input test comes first, so any type it accepts counts as Inputs, whatever the
  // switch below would say.
  if (itype::IsDigitalInput(module.Type)) return cat::Inputs;
  switch (module.Type) {
    case itype::Panel2:
    case itype::Panel4:
    case itype::Panel5Lcd:
    case itype::PanelItaly6:
    case itype::Panel8:
    case itype::PanelItaly5:
    case itype::PanelItaly5Vfd:
    case itype::Palven:
    case itype::Orvex:
    case itype::TvInterface:
    case itype::QuinoLow:
    case itype::QuinoHigh: return cat::TouchPanels;
    case itype::AnalogInput:
    case itype::AnalogInputBuiltin:
    case itype::AnalogInput1And2: return cat::SensorZones;
    case itype::Airzone: return program == Program::Clock ? cat::NoCategory : cat::SensorZones;
    case itype::AudioAccess:
    case itype::Rc5:
    case itype::Beo:
    case itype::Bose:
    case itype::IrAudio:
    case itype::Xantech:
    case itype::BoseX8Low:
    case itype::BoseX8High: return cat::AudioZones;
    case itype::Remote:
    case itype::Telephone:
    case itype::BoExtension:
    case itype::AlarmPanel:
    case itype::ChipcardReader:
    case itype::BoseExtension:
    case itype::ProximityReader: return cat::Other;
    default: return cat::NoCategory;
  }
}

int FindRelayModule(const Project& prj, int n) {
  return FindOutputModule(prj, n, cat::RelayModules, 8, prj.Limits.MaxRelays);
}

int FindDimmerModule(const Project& prj, int n) {
  return FindOutputModule(prj, n, cat::DimmerModules, 8, prj.Limits.MaxDimmers);
}

int FindMotorModule(const Project& prj, int n) {
  return FindOutputModule(prj, n, cat::MotorInterfaces, 4, prj.Limits.MaxMotors);
}

// A motor reserves relay n when its power function is a switch with load n. A sensor reserves it
// when setting 4 is 1 and setting 6 is n, or when setting 5 is 1 and setting 7 is n.
bool RelayReserved(const Project& prj, int n) {
  for (int i = 0; i < prj.Limits.MaxMotors; ++i) {
    const FncRef& power = prj.Motors[i].PowerFnc;
    if (power.Fnc == fnc::Switch && power.Load == n) return true;
  }
  // Every sensor record is checked, used or not; a cleared one has all settings 0, so settings 4
  // and 5 never equal 1 there and it reserves nothing.
  for (const SensorRecord& s : prj.Sensors) {
    const auto& b = s.SensorSettings;
    if ((b[4] == 1 && b[6] == n) || (b[5] == 1 && b[7] == n)) return true;
  }
  return false;
}

// Same sensor test as RelayReserved, with the value 2 and settings 8 and 9 in place of 1 and
// settings 6 and 7.
bool DimmerReserved(const Project& prj, int n) {
  for (const SensorRecord& s : prj.Sensors) {
    const auto& b = s.SensorSettings;
    if ((b[4] == 2 && b[8] == n) || (b[5] == 2 && b[9] == n)) return true;
  }
  return false;
}

}  // namespace model
