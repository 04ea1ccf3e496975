/*
 * Fills env.tt, the program's name and code tables, from constant tables keyed by index. Entry
 * tables pair an index with a message id, and FillMessages writes that message's text for the
 * environment at the index. Fixed tables give a literal code for one index or an inclusive range,
 * and FillFixed writes them. FillTextTables runs each table in turn and then adds the entries
 * built apart: audio presets from a message range, the input options name, and the AIRZONE
 * entries, which only the configuration program gets. ModuleTypeName answers for one module type
 * without the tables.
 */
#include "model/TextTables.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "messages/MessageIds.h"
#include "model/Env.h"
#include "model/Codes.h"
#include "model/Messages.h"
#include "model/MessageRanges.h"

namespace model {
namespace {

namespace so = sensoropt;
namespace ao = audioopt;

// The index in the destination table, and the message whose text goes there.
struct Entry {
  int index;
  msg::Id msg;
};

// Function names by message; the presets 0..9 are filled from "Preset 0".."Preset 9" and the inputs built apart.
constexpr Entry kFncNames[] = {
    {fnc::None, msg::None},
    {fnc::Switch, msg::Switch},
    {fnc::Dimming, msg::Dimming},
    {fnc::Process, msg::ProcessFunctions},
    {fnc::IfThenElse, msg::IfThenElseFunctions},
    {fnc::Timed, msg::TimedFunction},
    {fnc::Motor, msg::MotorStartStop},
    {fnc::Fan, msg::FanFunction},
    {fnc::LocalMood, msg::LocalMood},
    {fnc::TimedLocalMood, msg::TimedLocalMood},
    {fnc::GeneralMood, msg::GeneralMood},
    {fnc::Transparent, msg::Transparent},
    {fnc::MotionDetector, msg::MotionDetector},
    {fnc::ClockFunction, msg::ClockFunctions},
    {fnc::Flag, msg::Flags},
    {fnc::ContinuousDimming, msg::ContinuousDimming},
    {fnc::DimUp, msg::DimUp},
    {fnc::DimDown, msg::DimDown},
    {fnc::Sensor, msg::Sensor},
    {so::Up, msg::Up},
    {so::Down, msg::Down},
    {so::ToggleDayNight, msg::ToggleDayNight},
    {so::Frost, msg::FrostFunction},
    {so::Night, msg::NightFunction},
    {so::Day, msg::DayFunction},
    {fnc::SensorLevels, msg::SensorLevels},
    {fnc::Display, msg::LcdVfdDisplayFunctions},
    {fnc::AudioZone, msg::AudioZone},
    {ao::VolumeUp, msg::VolumeUp},
    {ao::VolumeDown, msg::VolumeDown},
    {ao::PowerOnOff, msg::PowerOnOff},
    {ao::AuxExtra, msg::AuxExtra},
    {ao::On, msg::On},
    {ao::Off, msg::Off},
    {ao::Fm, msg::Fm},
    {ao::Cd, msg::Cd},
    {ao::Tape, msg::Tape},
    {ao::Video, msg::Video},
    {ao::Aux, msg::Aux},
    {ao::VideoExtra, msg::VideoExtraFunction},
    {ao::Button, msg::ButtonFunction},
    {ao::OnExtra, msg::OnExtra},
    {ao::OffExtra, msg::OffExtra},
    {ao::FmExtra, msg::FmExtra},
    {ao::CdExtra, msg::CdExtra},
    {ao::TapeExtra, msg::TapeExtra},
    {fnc::Buzzer, msg::TouchPanelBuzzer},
    {fnc::ButtonSimulation, msg::ButtonSimulation},
    {fnc::Service, msg::Service},
    {fnc::Message, msg::MessagesAndAlarms},
    {fnc::MotorUpDown, msg::MotorUpDown},
    {fnc::Condition, msg::ConditionFunction},
    {fnc::SecurityZone, msg::SecurityZone},
    {fnc::SensorFunctions, msg::SensorFunctions},
    {fnc::Audio, msg::Audio},
    {fnc::Option, msg::Option},
    {ao::Source6, msg::Source6},
    {ao::Source7, msg::Source7},
    {ao::Source8, msg::Source8},
    {ao::Source6Extra, msg::Source6Extra},
    {ao::Source7Extra, msg::Source7Extra},
    {ao::Source8Extra, msg::Source8Extra},
    {ao::Mute, msg::Mute},
    {so::SpeedAuto, msg::SetSpeedToAutoDefault},
    {so::ToggleDayStandby, msg::ToggleDayStandby},
    {so::ToggleStandbyNight, msg::ToggleStandbyNight},
    {so::WindowOpen, msg::WindowOpenPresetFrost},
    {so::Standby, msg::Standby},
    {so::CoolHeatAuto, msg::SetCoolHeatToAutoDefault},
    {so::HeatingOnly, msg::SetToHeatingOnly},
    {so::CoolingOnly, msg::SetToCoolingOnly},
    {so::SpeedSlow, msg::SetSpeedToSlow},
    {so::SpeedMedium, msg::SetSpeedToMedium},
    {so::SpeedHigh, msg::SetSpeedToHigh},
    {fnc::Room, msg::Room},
    {fnc::Icon, msg::Icon},
    {fnc::MotorOutput, msg::MotorOutput},
    {fnc::SecurityZoneAlt, msg::SecurityZone},
};

// Module-type names; 42 (AIRZONE) is left to the configuration program.
constexpr Entry kIfcNames[] = {
    {itype::Remote, msg::RemoteControlMasterFunctions},
    {itype::Panel2, msg::TouchPanelVantorixDesign2Buttons},
    {itype::Panel4, msg::TouchPanelVantorixDesign4Buttons},
    {itype::Panel5Lcd, msg::TouchPanelVantorixDesign5ButtonsAndLcd},
    {itype::PanelItaly6, msg::TouchPanelItalyDesign6Buttons},
    {itype::Panel8, msg::TouchPanelVantorixDesign8Buttons},
    {itype::DigitalInput, msg::DigitalInputInterface},
    {itype::DigitalInputBuiltin, msg::DigitalInputInterfaceBuiltIn},
    {itype::AnalogInput, msg::AnalogInputInterface},
    {itype::AnalogInputBuiltin, msg::AnalogInputInterfaceBuiltIn},
    {itype::Telephone, msg::FonivarTelephoneInterface},
    {itype::AudioAccess, msg::AudioAccessInterface},
    {itype::Rc5, msg::Rc5EsiInterface},
    {itype::PanelItaly5, msg::TouchPanelItalyDesign5Buttons},
    {itype::Input1To8, msg::Input1To8},
    {itype::Input9To16, msg::Input9To16},
    {itype::Input17To24, msg::Input17To24},
    {itype::Input25To32, msg::Input25To32},
    {itype::AnalogInput1And2, msg::AnalogInput1And2},
    {itype::Beo, msg::BeoInterface},
    {itype::BoExtension, msg::BoExtensionInterface},
    {itype::AlarmPanel, msg::GalaxyInterface},
    {itype::ChipcardReader, msg::ChipcardReader},
    {itype::PanelItaly5Vfd, msg::TouchPanelItalyDesign5ButtonsAndVfd},
    {itype::Bose, msg::BoseInterfaceForLifestyle40And50},
    {itype::BoseExtension, msg::BoseExtensionInterface},
    {itype::Palven, msg::PalvenTouchscreen},
    {itype::Digital16Low, msg::DigitalInterface16Inputs1To8},
    {itype::Digital16High, msg::DigitalInterface16Inputs9To16},
    {itype::Orvex, msg::OrvexTouchscreen},
    {itype::TvInterface, msg::TvInterface},
    {itype::DigitalInputFeedback, msg::DigitalInputInterfaceBuiltInFeedback},
    {itype::ProximityReader, msg::ProximityReader},
    {itype::IrAudio, msg::IrLearnableAudioInterface},
    {itype::Xantech, msg::XantechAudioInterface},
    {itype::QuinoLow, msg::QuinoTouchWindowKeys1To8},
    {itype::QuinoHigh, msg::QuinoTouchWindowKeys9To16},
    {itype::BoseX8Low, msg::BoseInterfaceForLifestyleX8ZonesAToH},
    {itype::BoseX8High, msg::BoseInterfaceForLifestyleX8ZonesIToO},
    {otype::NuveloOutputs1, msg::NuveloOutputs},
    {otype::NuveloOutputs2, msg::NuveloOutputsSecond},
    {otype::NuveloOutputs3, msg::NuveloOutputsThird},
    {otype::Relay, msg::RelayModule},
    {otype::ChangeOverRelay, msg::ChangeOverRelayModule},
    {otype::SolidStateRelay, msg::SolidStateRelayModule},
    {otype::SolidStateDriver, msg::DriverModuleForSolidStateRelays},
    {otype::Dimmer, msg::DimmerOutputs8},
    {otype::DimmerToRelay, msg::DToRModule},
    {otype::CoraviaRelay, msg::CoraviaRelayInterface},
    {otype::CoraviaMotor, msg::MotorInterfaceOnCoravia},
    {otype::DcMotor, msg::MotorInterfaceForDcMotors},
    {otype::CoraviaDimmer, msg::DimmerInterfaceOnCoravia},
};

// Indices are the regime numbers 0 to 5 themselves; the tables below that use literal numbers work
// the same way.
constexpr Entry kRegimeNames[] = {
    {0, msg::RegimeAutomaticWorkdayWeekend}, {1, msg::RegimeWorkday}, {2, msg::RegimeWeekendday},
    {3, msg::RegimePresenceSimulation},      {4, msg::RegimeNone},    {5, msg::CustomClockTableOnOff}};
// Sensor types; 6 (AIRZONE) is left to the configuration program.
constexpr Entry kSensorTypeNames[] = {{sensortype::None, msg::NoSensor},
                                      {sensortype::Temperature, msg::TemperatureSensor},
                                      {sensortype::Humidity, msg::HumiditySensor},
                                      {sensortype::LightDark, msg::LightSensorDark},
                                      {sensortype::LightNormal, msg::LightSensorNormal},
                                      {sensortype::LightSun, msg::LightSensorSun}};
constexpr Entry kNoActionNames[] = {{0, msg::NoActionResetTimer}, {1, msg::NoActionControlOnOff}};
// SecurityZone-style sharing does not occur here: each icon type has its own message.
constexpr Entry kIconTypeNames[] = {{icon::NotVisible, msg::NotVisible}, {icon::Device, msg::Device},
                                    {icon::Light, msg::IconLight},       {icon::HeatingCooling, msg::HeatingCooling},
                                    {icon::MotorPower, msg::MotorPower}, {icon::MotorDirection, msg::MotorDirection},
                                    {icon::Motor, msg::IconMotor},       {icon::Mood, msg::Mood},
                                    {icon::Control, msg::Control}};
// The repeat units run from 0 to 7 without a gap.
constexpr Entry kRepeatUnitNames[] = {{0, msg::Once},           {1, msg::RepeatMinutes},    {2, msg::RepeatHours},
                                      {3, msg::RepeatDays},     {4, msg::RepeatWeeks},      {5, msg::RepeatMonths},
                                      {6, msg::RepeatWorkdays}, {7, msg::RepeatWeekendDays}};
// Starts at 1, so ListTypeName[0] is never written here; FillTextTables sets index 11 to "?".
constexpr Entry kListTypeNames[] = {{1, msg::All},
                                    {2, msg::RelayModules},
                                    {3, msg::DimmerModules},
                                    {4, msg::MotorInterfaces},
                                    {5, msg::OutputInterfaces},
                                    {6, msg::InputInterfaces},
                                    {7, msg::TouchPanels},
                                    {8, msg::InputList},
                                    {9, msg::SensorZoneList},
                                    {10, msg::AudioZoneList}};

// A fixed text at one code or over a range of codes.
struct Fixed {
  // A single code: first equals last, so FillFixed writes one slot.
  constexpr Fixed(int code, const char* t) : first(code), last(code), text(t) {}
  // An inclusive range: every index from f to l gets the same text; if l is below f, nothing is
  // written.
  constexpr Fixed(int f, int l, const char* t) : first(f), last(l), text(t) {}
  int first;
  int last;
  // A string literal, which FillFixed copies into the std::string table.
  const char* text;
};

// A range relies on the numeric order of its ends; for example, {so::Up, so::Day} writes "TMP" to
// every code from so::Up through so::Day, including those between. "NO" has two letters, and "RM "
// and "LD " are padded with a blank. SecurityZone and SecurityZoneAlt share "SEC", just as they
// share a name in kFncNames.
constexpr Fixed kFncCodes[] = {
    {fnc::None, "NO"},
    {fnc::Switch, "REL"},
    {fnc::Dimming, "DIM"},
    {fnc::Process, "PRS"},
    {fnc::IfThenElse, "IFE"},
    {fnc::Timed, "TMD"},
    {fnc::Motor, "MTR"},
    {fnc::Fan, "FAN"},
    {fnc::LocalMood, "LMD"},
    {fnc::TimedLocalMood, "TLM"},
    {fnc::GeneralMood, "GMD"},
    {fnc::Transparent, "TRA"},
    {fnc::MotionDetector, "MOD"},
    {fnc::ClockFunction, "REG"},
    {fnc::Flag, "FLG"},
    {fnc::ContinuousDimming, "DUD"},
    {fnc::DimUp, "DUP"},
    {fnc::DimDown, "DDO"},
    {fnc::Sensor, "SEN"},
    {so::Up, so::Day, "TMP"},
    {fnc::Display, "LCD"},
    {fnc::AudioZone, "AZN"},
    {ao::VolumeUp, ao::TapeExtra, "AUD"},
    {fnc::Buzzer, "BZR"},
    {fnc::ButtonSimulation, "KEY"},
    {fnc::Service, "SER"},
    {fnc::Message, "MSG"},
    {fnc::MotorUpDown, "U/D"},
    {fnc::Condition, "CON"},
    {fnc::SecurityZone, "SEC"},
    {fnc::SensorFunctions, "TMP"},
    {fnc::Audio, "AUD"},
    {ao::Source6, ao::Preset9, "AUD"},
    {so::ToggleDayStandby, so::Standby, "TMP"},
    {fnc::Room, "RM "},
    {fnc::Icon, "LD "},
    {fnc::MotorOutput, "MOT"},
    {fnc::Inputs, fnc::Inputs + 7, "INP"},
    {fnc::SecurityZoneAlt, "SEC"},
};

// Module-type codes; 42 ("AIR") is left to the configuration program.
constexpr Fixed kIfcCodes[] = {
    {itype::Remote, "REM"},
    {itype::Panel2, "VX2"},
    {itype::Panel4, "VX4"},
    {itype::Panel5Lcd, "LCD"},
    {itype::PanelItaly6, "ITA"},
    {itype::Panel8, "VX8"},
    {itype::DigitalInput, itype::DigitalInputBuiltin, "DIG"},
    {itype::AnalogInput, itype::AnalogInputBuiltin, "ANA"},
    {itype::Telephone, "TEL"},
    {itype::AudioAccess, "PX6"},
    {itype::Rc5, "RC5"},
    {itype::PanelItaly5, "INT"},
    {itype::Input1To8, itype::AnalogInput1And2, "SIN"},
    {itype::Beo, "BEO"},
    {itype::BoExtension, "B&O"},
    {itype::AlarmPanel, "GAL"},
    {itype::ChipcardReader, "CHR"},
    {itype::PanelItaly5Vfd, "VFD"},
    {itype::Bose, itype::BoseExtension, "BOS"},
    {itype::Palven, "SCR"},
    {itype::Digital16Low, itype::Digital16High, "D16"},
    {itype::Orvex, "SCR"},
    {itype::TvInterface, "TVI"},
    {itype::ProximityReader, "CHR"},
    {itype::IrAudio, "AUD"},
    {itype::Xantech, "XAN"},
    {itype::QuinoLow, itype::QuinoHigh, "QTO"},
    {itype::BoseX8Low, itype::BoseX8High, "BOS"},
    {otype::NuveloOutputs1, otype::NuveloOutputs3, "SOU"},
    {otype::Relay, "RNO"},
    {otype::ChangeOverRelay, "RCO"},
    {otype::SolidStateRelay, "SSR"},
    {otype::SolidStateDriver, "SSD"},
    {otype::Dimmer, "DIM"},
    {otype::DimmerToRelay, "DTR"},
    {otype::CoraviaRelay, "ROB"},
    {otype::CoraviaMotor, "MOB"},
    {otype::DcMotor, "MDC"},
    {otype::CoraviaDimmer, "DOB"},
};

// Written in this order to SystemName[0..4]; these names come from no message, so a language
// change leaves them the same.
constexpr const char* kSystemNames[] = {"VORTANE", "MIRALEX", "MIRALEX Educational", "NUVELO", "TARSEN"};

// Table may be any type indexed by int whose element takes a std::string. Each entry overwrites
// its index, a later entry with the same index wins, and every index must lie inside the table.
template <class Table, size_t N>
void FillMessages(const Env& env, Table& table, const Entry (&entries)[N]) {
  for (const Entry& e : entries) table[e.index] = GetMsg(env, e.msg);
}

template <size_t M, size_t N>
void FillFixed(std::array<std::string, M>& table, const Fixed (&entries)[N]) {
  // Writes first through last inclusive; where two ranges overlap, the later entry wins.
  for (const Fixed& e : entries)
    for (int i = e.first; i <= e.last; ++i) table[i] = e.text;
}

}  // namespace

// Searches kIfcNames linearly; a type that is not listed gives an empty string.
std::string ModuleTypeName(const Env& env, int type) {
  // AIRZONE is named only in the configuration program; elsewhere the answer is empty, as for an
  // unknown type.
  if (type == itype::Airzone) return env.program == Program::Configuration ? GetMsg(env, msg::AirzoneInterface) : "";
  for (const Entry& e : kIfcNames)
    if (e.index == type) return GetMsg(env, e.msg);
  return {};
}

// Writes only the slots that its constant tables and the steps below name, and clears nothing
// first. A refill after a language change therefore replaces those same slots and leaves every
// other slot as it was.
void FillTextTables(Env& env) {
  TextTables& tt = env.tt;
  // Outside the configuration program, the three AIRZONE slots are not written and keep whatever
  // they held.
  const bool airzone = env.program == Program::Configuration;

  for (size_t i = 0; i < std::size(kSystemNames); ++i) tt.SystemName[i] = kSystemNames[i];
  FillMessages(env, tt.RegimeName, kRegimeNames);
  FillMessages(env, tt.IfcName, kIfcNames);
  // Reuses ModuleTypeName, so the table and a single lookup give the same name.
  if (airzone) tt.IfcName[itype::Airzone] = ModuleTypeName(env, itype::Airzone);
  FillMessages(env, tt.FncName, kFncNames);
  // Index Preset0 + i takes the i-th message of the AudioPresets range; for example, i = 3 writes
  // the fourth message into FncName[audioopt::Preset0 + 3].
  for (int i = 0; i <= 9; ++i) tt.FncName[audioopt::Preset0 + i] = GetMsg(env, msgrange::AudioPresets.Nth(i));
  // Only the first input code gets this name, the two messages joined by a blank; codes
  // fnc::Inputs + 1 to + 7 get only their "INP" code.
  tt.FncName[fnc::Inputs] = GetMsg(env, msg::InputOptions) + " " + GetMsg(env, msg::Name);
  FillMessages(env, tt.SensorTypeName, kSensorTypeNames);
  // Index 6 is the AIRZONE sensor type, which kSensorTypeNames leaves out.
  if (airzone) tt.SensorTypeName[6] = GetMsg(env, msg::AirzoneSensor);
  FillFixed(tt.IfcCode, kIfcCodes);
  // The AIRZONE code is set after FillFixed, which kIfcCodes gives nothing for at that index.
  if (airzone) tt.IfcCode[itype::Airzone] = "AIR";
  FillFixed(tt.FncCode, kFncCodes);
  FillMessages(env, tt.NoActionName, kNoActionNames);
  FillMessages(env, tt.IconTypeName, kIconTypeNames);
  FillMessages(env, tt.RepeatUnitName, kRepeatUnitNames);
  FillMessages(env, tt.ListTypeName, kListTypeNames);
  // Index 11 has no message and shows "?".
  tt.ListTypeName[11] = "?";
}

}  // namespace model
