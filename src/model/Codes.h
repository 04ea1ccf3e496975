#pragma once
// The code vocabularies that record fields hold: function codes (the kind of an item), module
// types, list categories, icon types and key flags. The values are those of the files and of
// the central unit.
#include <cstdint>

namespace model {

// Function codes: the Fnc of a FncRef and the kind argument of the item operations.
namespace fnc {
// None: an empty reference (FncRef::Empty); in the item operations, an output-side bus interface.
inline constexpr int16_t None = 0;
inline constexpr int16_t Switch = 1;
inline constexpr int16_t Dimming = 2;
inline constexpr int16_t Process = 3;
inline constexpr int16_t IfThenElse = 4;
inline constexpr int16_t Timed = 5;
inline constexpr int16_t Motor = 6;
inline constexpr int16_t Fan = 7;
inline constexpr int16_t LocalMood = 8;
inline constexpr int16_t TimedLocalMood = 9;
inline constexpr int16_t GeneralMood = 10;
inline constexpr int16_t Transparent = 11;
inline constexpr int16_t MotionDetector = 12;  // shares the table of Timed
inline constexpr int16_t ClockFunction = 14;
inline constexpr int16_t Flag = 15;
inline constexpr int16_t ContinuousDimming = 16;
inline constexpr int16_t DimUp = 18;
inline constexpr int16_t DimDown = 19;
inline constexpr int16_t Sensor = 20;  // sensor zone
inline constexpr int16_t SensorLevels = 28;
inline constexpr int16_t Display = 30;  // LCD/VFD display functions
inline constexpr int16_t AudioZone = 31;
inline constexpr int16_t Buzzer = 51;
inline constexpr int16_t ButtonSimulation = 52;
inline constexpr int16_t Service = 53;
inline constexpr int16_t Message = 54;      // display message
inline constexpr int16_t MotorUpDown = 55;  // shares the table of Motor
inline constexpr int16_t Condition = 60;
inline constexpr int16_t SecurityZone = 61;
inline constexpr int16_t SensorFunctions = 65;
inline constexpr int16_t Audio = 66;
inline constexpr int16_t Option = 67;
inline constexpr int16_t DisplayPanel = 68;  // a module that shows display messages (as an item: the module)
inline constexpr int16_t ClockLine = 69;     // a clock line, as the owner of a function row
inline constexpr int16_t InputModule = 100;  // an input module as an item; the kind of its editor
inline constexpr int16_t Room = 101;
inline constexpr int16_t Icon = 102;
inline constexpr int16_t MotorOutput = 103;
inline constexpr int16_t Inputs = 110;
inline constexpr int16_t Volume = 153;  // the fixed VOLUME entry of a touch screen's radio group
inline constexpr int16_t TvPreset = 155;
inline constexpr int16_t RadioPreset = 156;
inline constexpr int16_t DoorEntry = 157;
inline constexpr int16_t SecurityZoneAlt = 189;
inline constexpr int16_t BusInterface = 200;  // in names and print-outs: a bus interface (its BusNames entry)
}  // namespace fnc

// The functions a clock line executes, in the order its function row offers them.
inline constexpr int16_t kClockLineFunctions[] = {
    fnc::Switch,      fnc::Dimming,       fnc::Timed,      fnc::MotorUpDown,      fnc::LocalMood, fnc::TimedLocalMood,
    fnc::GeneralMood, fnc::Message,       fnc::Buzzer,     fnc::ButtonSimulation, fnc::Audio,     fnc::SensorFunctions,
    fnc::Flag,        fnc::ClockFunction, fnc::IfThenElse, fnc::Process,          fnc::Service};

// Types of input-side bus modules (ModuleRecord.Type), 0 = empty. 3 and 7 are not used.
namespace itype {
inline constexpr int16_t Remote = 1;
inline constexpr int16_t Panel2 = 2;
inline constexpr int16_t Panel4 = 4;
inline constexpr int16_t Panel5Lcd = 5;
inline constexpr int16_t PanelItaly6 = 6;
inline constexpr int16_t Panel8 = 8;
inline constexpr int16_t DigitalInput = 9;
inline constexpr int16_t DigitalInputBuiltin = 10;
inline constexpr int16_t AnalogInput = 11;
inline constexpr int16_t AnalogInputBuiltin = 12;
inline constexpr int16_t Telephone = 13;
inline constexpr int16_t AudioAccess = 14;
inline constexpr int16_t Rc5 = 15;
inline constexpr int16_t PanelItaly5 = 16;
inline constexpr int16_t Input1To8 = 17;
inline constexpr int16_t Input9To16 = 18;
inline constexpr int16_t Input17To24 = 19;
inline constexpr int16_t Input25To32 = 20;
inline constexpr int16_t AnalogInput1And2 = 21;
inline constexpr int16_t Beo = 22;
inline constexpr int16_t BoExtension = 23;
inline constexpr int16_t AlarmPanel = 24;  // owns the security zones
inline constexpr int16_t ChipcardReader = 25;
inline constexpr int16_t PanelItaly5Vfd = 26;
inline constexpr int16_t Bose = 27;
inline constexpr int16_t BoseExtension = 28;
inline constexpr int16_t Palven = 29;
inline constexpr int16_t Digital16Low = 30;
inline constexpr int16_t Digital16High = 31;
inline constexpr int16_t Orvex = 32;
inline constexpr int16_t TvInterface = 33;
inline constexpr int16_t DigitalInputFeedback = 34;
inline constexpr int16_t ProximityReader = 35;
inline constexpr int16_t IrAudio = 36;
inline constexpr int16_t Xantech = 37;
inline constexpr int16_t QuinoLow = 38;
inline constexpr int16_t QuinoHigh = 39;
inline constexpr int16_t BoseX8Low = 40;
inline constexpr int16_t BoseX8High = 41;
inline constexpr int16_t Airzone = 42;

// The screen interfaces, which own a touch-screen record.
constexpr bool IsScreen(int16_t type) { return type == Palven || type == Orvex || type == TvInterface; }

// The digital inputs, the list category of inputs: a key without a comment is named by its input
// number.
constexpr bool IsDigitalInput(int16_t type) {
  switch (type) {
    case DigitalInput:
    case DigitalInputBuiltin:
    case Input1To8:
    case Input9To16:
    case Input17To24:
    case Input25To32:
    case Digital16Low:
    case Digital16High:
    case DigitalInputFeedback: return true;
    default: return false;
  }
}
}  // namespace itype

// Types of output modules (OutputModuleRecord.Type), 0 = empty.
namespace otype {
inline constexpr uint8_t NuveloOutputs1 = 101;  // the central unit's own outputs 1..8
inline constexpr uint8_t NuveloOutputs2 = 102;
inline constexpr uint8_t NuveloOutputs3 = 103;
inline constexpr uint8_t Relay = 111;
inline constexpr uint8_t ChangeOverRelay = 112;
inline constexpr uint8_t SolidStateRelay = 113;
inline constexpr uint8_t SolidStateDriver = 114;
inline constexpr uint8_t Dimmer = 131;
inline constexpr uint8_t DimmerToRelay = 140;
inline constexpr uint8_t CoraviaRelay = 151;
inline constexpr uint8_t CoraviaMotor = 201;
inline constexpr uint8_t DcMotor = 202;
inline constexpr uint8_t CoraviaDimmer = 251;
}  // namespace otype

// Interface categories: the category of a module type, and the first argument of the
// interface-slot and store operations. A type of its own, so that it never passes for a
// ListCategory, whose numbers mean other things (1 there is every output module).
enum class InterfaceCategory : int16_t {
  BusInterface = 0,
  BusInterfaceAlt = 1,
  RelayModules = 2,
  DimmerModules = 3,
  MotorInterfaces = 4,
  AllInputs = 6,
  TouchPanels = 7,
  Inputs = 8,
  SensorZones = 9,
  AudioZones = 10,
  Other = 11,
  NoCategory = -1,    // a type with no category
  UnknownKind = 255,  // GetListCategory of a kind that is neither an output nor an input module
};
namespace cat {
using enum InterfaceCategory;
}  // namespace cat

// The categories by which the interface lists and labels group interfaces (NumberedLabel,
// AddInterfaceRows, InterfaceExists). Unlike InterfaceCategory, which the interface-slot and
// store operations take, 1 here is every output module, not a bus interface. The input
// categories 7..11 carry the numbers of their InterfaceCategory.
enum class ListCategory : int16_t {
  BusInterfaces = 0,
  OutputModules = 1,
  RelayModules = 2,
  DimmerModules = 3,
  MotorInterfaces = 4,
  OutputInterfaces = 5,  // relay, dimmer and motor modules together
  InputInterfaces = 6,
  TouchPanels = 7,
  Inputs = 8,
  SensorZones = 9,
  AudioZones = 10,
  Other = 11,
};

// Options of the sensor functions (fnc::SensorFunctions): the regimes and settings a key or a
// mood selects. The function-name table names each at its code.
namespace sensoropt {
inline constexpr int16_t Up = 21;
inline constexpr int16_t Down = 22;
inline constexpr int16_t ToggleDayNight = 23;
inline constexpr int16_t Frost = 24;
inline constexpr int16_t Night = 25;
inline constexpr int16_t Day = 26;
inline constexpr int16_t SpeedAuto = 89;
inline constexpr int16_t ToggleDayStandby = 90;
inline constexpr int16_t ToggleStandbyNight = 91;
inline constexpr int16_t WindowOpen = 92;  // "Window open: Preset frost"
inline constexpr int16_t Standby = 93;
inline constexpr int16_t CoolHeatAuto = 94;
inline constexpr int16_t HeatingOnly = 95;
inline constexpr int16_t CoolingOnly = 96;
inline constexpr int16_t SpeedSlow = 97;
inline constexpr int16_t SpeedMedium = 98;
inline constexpr int16_t SpeedHigh = 99;
}  // namespace sensoropt

// Options of the audio functions (fnc::Audio): the sources and commands of the function-name
// table. Files before the audio function stored 32..49 as function codes of their own, which
// the tree of outputs still looks for.
namespace audioopt {
inline constexpr int16_t VolumeUp = 32;
inline constexpr int16_t VolumeDown = 33;
inline constexpr int16_t PowerOnOff = 34;
inline constexpr int16_t AuxExtra = 35;
inline constexpr int16_t On = 36;
inline constexpr int16_t Off = 37;
inline constexpr int16_t Fm = 38;
inline constexpr int16_t Cd = 39;
inline constexpr int16_t Tape = 40;
inline constexpr int16_t Video = 41;
inline constexpr int16_t Aux = 42;
inline constexpr int16_t VideoExtra = 43;
inline constexpr int16_t Button = 44;
inline constexpr int16_t OnExtra = 45;
inline constexpr int16_t OffExtra = 46;
inline constexpr int16_t FmExtra = 47;
inline constexpr int16_t CdExtra = 48;
inline constexpr int16_t TapeExtra = 49;
inline constexpr int16_t Source6 = 71;
inline constexpr int16_t Source7 = 72;
inline constexpr int16_t Source8 = 73;
inline constexpr int16_t Source6Extra = 74;
inline constexpr int16_t Source7Extra = 75;
inline constexpr int16_t Source8Extra = 76;
inline constexpr int16_t Mute = 77;
inline constexpr int16_t Preset0 = 78;
inline constexpr int16_t Preset1 = 79;
inline constexpr int16_t Preset2 = 80;
inline constexpr int16_t Preset3 = 81;
inline constexpr int16_t Preset4 = 82;
inline constexpr int16_t Preset5 = 83;
inline constexpr int16_t Preset6 = 84;
inline constexpr int16_t Preset7 = 85;
inline constexpr int16_t Preset8 = 86;
inline constexpr int16_t Preset9 = 87;
}  // namespace audioopt

// Sensor types: bits 0-2 of a sensor zone's first settings byte.
namespace sensortype {
inline constexpr int None = 0;
inline constexpr int Temperature = 1;
inline constexpr int Humidity = 2;
inline constexpr int LightDark = 3;  // light sensors for dark, normal and sunny places
inline constexpr int LightNormal = 4;
inline constexpr int LightSun = 5;
inline constexpr int Airzone = 6;  // the AIRZONE interface's sensor: a temperature
}  // namespace sensortype

// How a sensor zone's channel (heating or cooling) regulates: its mode byte in the sensor
// settings. The relay, local-mood and flag modes are the function codes of what they drive.
namespace regmode {
inline constexpr uint8_t None = 0;
inline constexpr uint8_t Relay = 1;   // one relay
inline constexpr uint8_t Analog = 2;  // a relay and a dimmer as analog output
inline constexpr uint8_t LocalMood = 8;
inline constexpr uint8_t Flag = 15;
inline constexpr uint8_t FourStepsAnd = 56;  // three relays, "4 steps (AND)"
inline constexpr uint8_t FourStepsOr = 57;   // three relays, "4 steps (OR)"
inline constexpr uint8_t Airzone = 58;       // regulated by the AIRZONE interface
}  // namespace regmode

// Icon types of outputs, flags and moods.
namespace icon {
inline constexpr uint8_t NotVisible = 0;
inline constexpr uint8_t Device = 1;
inline constexpr uint8_t Light = 2;
inline constexpr uint8_t HeatingCooling = 3;
inline constexpr uint8_t MotorPower = 4;
inline constexpr uint8_t MotorDirection = 5;
inline constexpr uint8_t Motor = 6;
inline constexpr uint8_t Mood = 7;
inline constexpr uint8_t Control = 8;
}  // namespace icon

// Bits of KeyRecord.KeyFlags.
namespace keyflag {
inline constexpr uint8_t Bistable = 16;
inline constexpr uint8_t Invert = 32;
inline constexpr uint8_t FunctionButton = 64;
inline constexpr uint8_t RemoteControl = 128;
}  // namespace keyflag

// A general mood's level for an output that the mood leaves unchanged.
inline constexpr uint8_t UncoupledLevel = 3;

}  // namespace model
