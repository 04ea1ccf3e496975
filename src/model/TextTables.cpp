#include "model/TextTables.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "messages/MessageIds.h"
#include "model/Env.h"
#include "model/Codes.h"
#include "model/Messages.h"

namespace model {
namespace {

struct Entry {
  int index;
  msg::Id msg;
};

// Function names by message; 78..87 are filled from "Preset 0".."Preset 9" and 110 is built apart.
constexpr Entry kFncNames[] = {
    {0, msg::None},
    {1, msg::Switch},
    {2, msg::Dimming},
    {3, msg::ProcessFunctions},
    {4, msg::IfThenElseFunctions},
    {5, msg::TimedFunction},
    {6, msg::MotorStartStop},
    {7, msg::FanFunction},
    {8, msg::LocalMood},
    {9, msg::TimedLocalMood},
    {10, msg::GeneralMood},
    {11, msg::Transparent},
    {12, msg::MotionDetector},
    {14, msg::ClockFunctions},
    {15, msg::Flags},
    {16, msg::ContinuousDimming},
    {18, msg::DimUp},
    {19, msg::DimDown},
    {20, msg::Sensor},
    {21, msg::Up},
    {22, msg::Down},
    {23, msg::ToggleDayNight},
    {24, msg::Frost_1247},
    {25, msg::Night_1249},
    {26, msg::Day_1248},
    {28, msg::SensorLevels},
    {30, msg::LcdVfdDisplayFunctions},
    {31, msg::AudioZone},
    {32, msg::VolumeUp},
    {33, msg::VolumeDown},
    {34, msg::PowerOnOff},
    {35, msg::AuxExtra},
    {36, msg::On},
    {37, msg::Off},
    {38, msg::Fm},
    {39, msg::Cd},
    {40, msg::Tape},
    {41, msg::Video},
    {42, msg::Aux},
    {43, msg::VideoExtra_177},
    {44, msg::Button_144},
    {45, msg::OnExtra},
    {46, msg::OffExtra},
    {47, msg::FmExtra},
    {48, msg::CdExtra},
    {49, msg::TapeExtra},
    {51, msg::TpBuzzer},
    {52, msg::ButtonSimulation},
    {53, msg::Service},
    {54, msg::MessagesAndAlarms},
    {55, msg::MotorUpDown},
    {60, msg::Condition_160},
    {61, msg::SecurityZone},
    {65, msg::SensorFunctions},
    {66, msg::Audio},
    {67, msg::Option},
    {71, msg::Source6},
    {72, msg::Source7},
    {73, msg::Source8},
    {74, msg::Source6Extra},
    {75, msg::Source7Extra},
    {76, msg::Source8Extra},
    {77, msg::Mute},
    {89, msg::SetSpeedToAutoDefault},
    {90, msg::ToggleDayStandby},
    {91, msg::ToggleStandbyNight},
    {92, msg::WindowOpenPresetFrost},
    {93, msg::Standby},
    {94, msg::SetCoolHeatToAutoDefault},
    {95, msg::SetToHeatingOnly},
    {96, msg::SetToCoolingOnly},
    {97, msg::SetSpeedToSlow},
    {98, msg::SetSpeedToMedium},
    {99, msg::SetSpeedToHigh},
    {101, msg::Room},
    {102, msg::Icon},
    {103, msg::MotorOutput},
    {189, msg::SecurityZone},
};

// Module-type names; 42 (AIRZONE) is left to the configuration program.
constexpr Entry kIfcNames[] = {
    {1, msg::RemoteControlMasterFunctions},
    {2, msg::TouchPanelVantorixDesign2},
    {4, msg::TouchPanelVantorixDesign4},
    {5, msg::TouchPanelVantorixDesign5},
    {6, msg::TouchPanelItalyDesign6Buttons},
    {8, msg::TouchPanelVantorixDesign8},
    {9, msg::DigitalInputInterface},
    {10, msg::DigitalInputInterfaceBuiltIn},
    {11, msg::AnalogInputInterface},
    {12, msg::AnalogInputInterfaceBuilt},
    {13, msg::FonivarTelephoneInterface},
    {14, msg::AudioAccesInterface},
    {15, msg::Rc5EsiInterface},
    {16, msg::TouchPanelItalyDesign5Buttons},
    {17, msg::Input1To8},
    {18, msg::Input9To16},
    {19, msg::Input17To24},
    {20, msg::Input25To32},
    {21, msg::AnalogInput1And2},
    {22, msg::BeoInterface},
    {23, msg::BoExtensionInterface},
    {24, msg::GalaxyInterface},
    {25, msg::ChipcardReader},
    {26, msg::TouchPanelItalyDesign5ButtonsAnd},
    {27, msg::BoseInterfaceForLifestyle40},
    {28, msg::BoseExtensionInterface},
    {29, msg::PalvenTouchscreen},
    {30, msg::DigitalInterface16Inputs1},
    {31, msg::DigitalInterface16Inputs9},
    {32, msg::OrvexTouchscreen},
    {33, msg::TvInterface},
    {34, msg::DigitalInputInterfaceBuiltInFeedback},
    {35, msg::ProximityReader},
    {36, msg::IrLearnableAudioInterface},
    {37, msg::XantechAudioInterface},
    {38, msg::QuinoTouchWindowKey18},
    {39, msg::QuinoTouchWindowKey916},
    {40, msg::BoseInterfaceForLifestyleX8ZoneA},
    {41, msg::BoseInterfaceForLifestyleX8ZoneI},
    {101, msg::NuveloOutputs},
    {102, msg::NuveloOutputs_68},
    {103, msg::NuveloOutputs_69},
    {111, msg::RelayModule},
    {112, msg::ChangeOverRelayModule},
    {113, msg::SolidStateRelayModule},
    {114, msg::DriverModuleForPowerSolid},
    {131, msg::DimmerOutputs8},
    {140, msg::DToRModule},
    {151, msg::CoraviaRelayInterface},
    {201, msg::MotorInterfaceOnCoravia},
    {202, msg::MotorinterfaceForDcMotors},
    {251, msg::DimmerinterfaceOnCoravia},
};

constexpr Entry kRegimeNames[] = {
    {0, msg::RegimeAutomaticWorkdayWeekend}, {1, msg::RegimeWorkday}, {2, msg::RegimeWeekendday},
    {3, msg::RegimePresenceSimulation},      {4, msg::RegimeNone},    {5, msg::CustomClockTableOnOff}};
// Sensor types; 6 (AIRZONE) is left to the configuration program.
constexpr Entry kSensorTypeNames[] = {{0, msg::NoSensor},        {1, msg::TempertureSens},    {2, msg::HumititySens},
                                      {3, msg::LightSensorDark}, {4, msg::LightSensorNormal}, {5, msg::LightSensorSun}};
constexpr Entry kNoActionNames[] = {{0, msg::NoActionResetTimer}, {1, msg::NoActionControlOnOff}};
constexpr Entry kIconTypeNames[] = {{0, msg::NotVisible},     {1, msg::Device},     {2, msg::Light_787},
                                    {3, msg::HeatingCooling}, {4, msg::MotorPower}, {5, msg::MotorDirection},
                                    {6, msg::Motor_791},      {7, msg::Mood},       {8, msg::Control}};
constexpr Entry kRepeatUnitNames[] = {{0, msg::Once},  {1, msg::MinutS}, {2, msg::HourS},    {3, msg::DayS},
                                      {4, msg::WeekS}, {5, msg::MonthS}, {6, msg::WorkdayS}, {7, msg::WeekenddayS}};
constexpr Entry kListTypeNames[] = {{1, msg::All},
                                    {2, msg::RelayModules},
                                    {3, msg::DimmerModules},
                                    {4, msg::MotorInterfaces},
                                    {5, msg::OInterfaces},
                                    {6, msg::IInterfaces},
                                    {7, msg::TouchPanels},
                                    {8, msg::InputList},
                                    {9, msg::SensorZoneList},
                                    {10, msg::AudioZoneList}};

// Fixed texts over a range of indices.
struct Fixed {
  int first;
  int last;
  const char* text;
};

constexpr Fixed kFncCodes[] = {
    {0, 0, "NO"},      {1, 1, "REL"},     {2, 2, "DIM"},     {3, 3, "PRS"},   {4, 4, "IFE"},     {5, 5, "TMD"},
    {6, 6, "MTR"},     {7, 7, "FAN"},     {8, 8, "LMD"},     {9, 9, "TLM"},   {10, 10, "GMD"},   {11, 11, "TRA"},
    {12, 12, "MOD"},   {14, 14, "REG"},   {15, 15, "FLG"},   {16, 16, "DUD"}, {18, 18, "DUP"},   {19, 19, "DDO"},
    {20, 20, "SEN"},   {21, 26, "TMP"},   {30, 30, "LCD"},   {31, 31, "AZN"}, {32, 49, "AUD"},   {51, 51, "BZR"},
    {52, 52, "KEY"},   {53, 53, "SER"},   {54, 54, "MSG"},   {55, 55, "U/D"}, {60, 60, "CON"},   {61, 61, "SEC"},
    {65, 65, "TMP"},   {66, 66, "AUD"},   {71, 87, "AUD"},   {90, 93, "TMP"}, {101, 101, "RM "}, {102, 102, "LD "},
    {103, 103, "MOT"}, {110, 117, "INP"}, {189, 189, "SEC"},
};

// Module-type codes; 42 ("AIR") is left to the configuration program.
constexpr Fixed kIfcCodes[] = {
    {1, 1, "REM"},     {2, 2, "VX2"},     {4, 4, "VX4"},     {5, 5, "LCD"},     {6, 6, "ITA"},     {8, 8, "VX8"},
    {9, 10, "DIG"},    {11, 12, "ANA"},   {13, 13, "TEL"},   {14, 14, "PX6"},   {15, 15, "RC5"},   {16, 16, "INT"},
    {17, 21, "SIN"},   {22, 22, "BEO"},   {23, 23, "B&O"},   {24, 24, "GAL"},   {25, 25, "CHR"},   {26, 26, "VFD"},
    {27, 28, "BOS"},   {29, 29, "SCR"},   {30, 31, "D16"},   {32, 32, "SCR"},   {33, 33, "TVI"},   {35, 35, "CHR"},
    {36, 36, "AUD"},   {37, 37, "XAN"},   {38, 39, "QTO"},   {40, 41, "BOS"},   {101, 103, "SOU"}, {111, 111, "RNO"},
    {112, 112, "RCO"}, {113, 113, "SSR"}, {114, 114, "SSD"}, {131, 131, "DIM"}, {140, 140, "DTR"}, {151, 151, "ROB"},
    {201, 201, "MOB"}, {202, 202, "MDC"}, {251, 251, "DOB"},
};

constexpr const char* kSystemNames[] = {"VORTANE", "MIRALEX", "MIRALEX Educational", "NUVELO", "TARSEN"};

template <class Table, size_t N>
void FillMessages(const Env& env, Table& table, const Entry (&entries)[N]) {
  for (const Entry& e : entries) table[e.index] = GetMsg(env, e.msg);
}

template <size_t M, size_t N>
void FillFixed(std::array<std::string, M>& table, const Fixed (&entries)[N]) {
  for (const Fixed& e : entries)
    for (int i = e.first; i <= e.last; ++i) table[i] = e.text;
}

}  // namespace

void FillTextTables(Env& env) {
  TextTables& tt = env.tt;
  const bool airzone = env.program == Program::Configuration;

  for (size_t i = 0; i < std::size(kSystemNames); ++i) tt.SystemName[i] = kSystemNames[i];
  FillMessages(env, tt.RegimeName, kRegimeNames);
  FillMessages(env, tt.IfcName, kIfcNames);
  if (airzone) tt.IfcName[itype::Airzone] = GetMsg(env, msg::AirzoneInterface);
  FillMessages(env, tt.FncName, kFncNames);
  for (int i = 0; i <= 9; ++i) tt.FncName[78 + i] = GetMsg(env, msg::Nth(msg::Preset0, msg::Preset9, i));
  tt.FncName[110] = GetMsg(env, msg::Inputs_925) + " " + GetMsg(env, msg::Name);
  FillMessages(env, tt.SensorTypeName, kSensorTypeNames);
  if (airzone) tt.SensorTypeName[6] = GetMsg(env, msg::AirzoneSensor);
  FillFixed(tt.IfcCode, kIfcCodes);
  if (airzone) tt.IfcCode[itype::Airzone] = "AIR";
  FillFixed(tt.FncCode, kFncCodes);
  FillMessages(env, tt.NoActionName, kNoActionNames);
  FillMessages(env, tt.IconTypeName, kIconTypeNames);
  FillMessages(env, tt.RepeatUnitName, kRepeatUnitNames);
  FillMessages(env, tt.ListTypeName, kListTypeNames);
  tt.ListTypeName[11] = "?";
}

}  // namespace model
