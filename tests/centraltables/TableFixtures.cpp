/*
 * Builds the projects, built tables and expected byte images that the table tests compare. NewEnv
 * makes a project for one system model with that model's limits. FillDense writes distinctive
 * values into the first record and the last record each limit allows, and LargestEnv then fills
 * every function slot on top of that. BuildAll clears the blocks and runs the whole build, and
 * Loopback copies what a send would carry into the receive buffers. Image and ImageDifferences
 * describe an expected image and report where a block departs from it.
 */
#include "TableFixtures.h"

#include <algorithm>

#include "centraltables/TableSet.h"
#include "model/Messages.h"
#include "model/Models.h"
#include "model/ProjectSetup.h"
#include "model/TextTables.h"

namespace tablestest {

using namespace model;

// FillDense runs first, and every key, timed function, mood member and condition term is then
// overwritten with the same reference, so the values FillDense put into those slots are replaced.
std::unique_ptr<Env> LargestEnv() {
  auto env = NewEnv(sysmodel::Vortane);
  Project& p = env->prj;
  FillDense(p);
  const FncRef row{.Fnc = 1, .Opt = 3, .Load = 200, .Lvl = 255, .Delay = 1000};
  // Walks every module slot the vector holds, including those past MaxModuleAddr.
  for (auto& m : p.Modules)
    for (auto& k : m.Key) k.ShortFnc = k.LongFnc = row;
  for (auto& r : p.TimedFncs) r.OutputFnc = row;
  for (auto& r : p.LocalMoods) r.MemberFnc.fill(row);
  // Every general mood gets a name; in FillDense the unnamed record 5 is expected as zeros in
  // table 9, so here no record is left unnamed.
  for (auto& r : p.GeneralMoods) {
    r.Name = "Mood";
    r.MemberFnc.fill(row);
  }
  for (auto& r : p.Conditions) r.TermFnc.fill(row);
  return env;
}

// Gives the names used as test suffixes; a model missing from the switch gets its number, so 9
// gives "Model9".
std::string ModelName(uint8_t model) {
  switch (model) {
    case sysmodel::Vortane: return "Vortane";
    case sysmodel::Miralex: return "Miralex";
    case sysmodel::MiralexEducational: return "MiralexEducational";
    case sysmodel::Nuvelo: return "Nuvelo";
    case sysmodel::Tarsen: return "Tarsen";
  }
  return "Model" + std::to_string(model);
}

// FillTextTables runs before NewProject, and SystemType and Limits are set only after it, so the
// returned project carries the model's limits that FillDense and the tests read.
std::unique_ptr<Env> NewEnv(uint8_t model) {
  auto env = std::make_unique<Env>();
  FillTextTables(*env);
  NewProject(*env, 19200, 0);
  env->prj.SystemType = model;
  // The result of LimitsOfModel is dereferenced, so model must be one it has limits for.
  env->prj.Limits = *LimitsOfModel(model);
  return env;
}

// Reads its bounds from p.Limits, so the project must already carry the model's limits, as NewEnv
// gives it. Each table gets values in record 0 and in the last record the limits allow, so a wrong
// record size or count shows up as bytes at the wrong offset.
void FillDense(Project& p) {
  const ModelLimits& l = p.Limits;

  ModuleRecord& m0 = p.Modules[0];
  m0.Name = "Hall panel";
  m0.Type = itype::Panel8;
  m0.AudioZone = 3;
  m0.TempZone = 7;
  m0.OptionBits = 2;
  m0.Key[0].KeyFlags = keyflag::Invert;
  m0.Key[0].ShortFnc = {.Fnc = 1, .Opt = 0, .Load = 17};
  m0.Key[0].Comment = "front door";
  m0.Key[2].KeyFlags = keyflag::RemoteControl | keyflag::Bistable;
  m0.Key[7].KeyFlags = keyflag::FunctionButton | 1;  // bit 0 is no mask bit
  m0.Key[7].ShortFnc = {.Fnc = 2, .Opt = 0x31, .Load = 9, .Lvl = 200, .Delay = 5};
  m0.Key[7].LongFnc = {.Fnc = 8, .Opt = 0, .Load = 4};
  m0.Key[7].EngraveTop = "UP";
  // The last module the model allows, at index MaxModuleAddr, lands at byte 56 * MaxModuleAddr of
  // table 0.
  ModuleRecord& mLast = p.Modules[l.MaxModuleAddr];
  mLast.Name = "TV";
  mLast.Type = itype::TvInterface;
  mLast.TempZone = 36;
  mLast.OptionBits = 1;
  mLast.Key[3].KeyFlags = 16 | 32 | 64 | 128;
  mLast.Key[3].ShortFnc = {.Fnc = 54, .Opt = 1, .Load = 49};
  // A module just past the model's range is set only when the vector holds one. The module table
  // covers addresses 0 to MaxModuleAddr only, so this record must not appear in it.
  if (l.MaxModuleAddr + 1 < int(p.Modules.size())) {
    p.Modules[l.MaxModuleAddr + 1].Name = "Beyond the model";
    p.Modules[l.MaxModuleAddr + 1].Type = itype::Panel2;
  }

  p.Transparents[0] = {"Transparent first", {.Fnc = 1, .Opt = 7, .Load = 12}};
  // Index 24 is the last of the 25 three-byte records of table 2, starting at byte 72.
  p.Transparents[24] = {"Transparent last", {.Fnc = 10, .Load = 19}};

  p.TimedFncs[0] = {{.Fnc = 1, .Opt = 2, .Load = 3, .Lvl = 4, .Delay = 300}, "Stairs"};
  // Delay 32767 is the largest int16_t value; it goes out as the bytes 127 and 255.
  p.TimedFncs[l.MaxTimedFncs - 1] = {{.Fnc = 2, .Opt = 0x31, .Load = 120, .Lvl = 255, .Delay = 32767}, "Porch"};

  // A delay of 600 goes out as the bytes 2 and 88, since 2 * 256 + 88 = 600.
  p.Fans[0] = {{.Fnc = 1, .Load = 5}, {.Fnc = 1, .Load = 6, .Delay = 600}, "Bathroom", 1};
  p.Fans[9] = {{.Fnc = 2, .Opt = 0x13, .Load = 24, .Lvl = 128},
               {.Fnc = 1, .Opt = 4, .Load = 96, .Lvl = 7, .Delay = 1},
               "Toilet",
               0};

  p.IfThenElses[0] = {"If dark",
                      {.Fnc = 60, .Opt = 1, .Load = 2, .Lvl = 9, .Delay = 7},
                      {.Fnc = 1, .Load = 3, .Lvl = 255},
                      {.Fnc = 1, .Load = 4}};
  // A record with no then part and no else part, so only its condition bytes are nonzero in table
  // 5.
  p.IfThenElses[1] = {"If only", {.Fnc = 60, .Load = 5}, {}, {}};
  p.IfThenElses[l.MaxIfThenElses - 1] = {"Else only", {.Fnc = 60, .Load = 1}, {}, {.Fnc = 8, .Load = 99}};

  p.Motors[0] = {{.Fnc = 1, .Load = 11}, {.Fnc = 1, .Load = 10, .Delay = 30}, "Blind"};
  // Delay 0 checks that a motor without a run time leaves its delay byte at zero.
  p.Motors[1] = {{.Fnc = 1, .Load = 13}, {.Fnc = 1, .Load = 12, .Delay = 0}, "No run time"};
  p.Motors[l.MaxMotors - 1] = {{.Fnc = 103, .Load = 22}, {.Fnc = 103, .Load = 5, .Delay = 200}, "Awning"};

  p.LocalMoods[0].Name = "Dinner";
  p.LocalMoods[0].Toggle = 1;
  p.LocalMoods[0].MemberFnc[0] = {.Fnc = 1, .Load = 1, .Lvl = 255, .Delay = 9};
  p.LocalMoods[0].MemberFnc[9] = {.Fnc = 2, .Opt = 0x31, .Load = 24, .Lvl = 100};
  p.LocalMoods[0].Room = 2;
  // Member 0 stays empty while member 1 is set, so that member's bytes must land at its own
  // offset, 1 + 4 * 1 = 5 in the record.
  p.LocalMoods[1].Name = "Row 0 empty";
  p.LocalMoods[1].MemberFnc[1] = {.Fnc = 1, .Load = 2};
  p.LocalMoods[l.MaxLocalMoods - 1].Name = "Last mood";
  p.LocalMoods[l.MaxLocalMoods - 1].MemberFnc[0] = {.Fnc = 10, .Load = 19};

  p.TimedLocalMoods[0].Name = "Wake up";
  p.TimedLocalMoods[0].Toggle = 1;
  p.TimedLocalMoods[0].MemberFnc[0] = {.Fnc = 1, .Load = 2, .Lvl = 255, .Delay = 7200};
  p.TimedLocalMoods[0].MemberFnc[9] = {.Fnc = 2, .Opt = 0x11, .Load = 3, .Lvl = 50, .Delay = 1};
  p.TimedLocalMoods[9].Name = "Sleep";
  p.TimedLocalMoods[9].MemberFnc[0] = {.Fnc = 15, .Opt = 1, .Load = 49};

  GeneralMoodRecord& g0 = p.GeneralMoods[0];
  g0.Name = "Evening";
  g0.RelayLevel.fill(0);
  g0.RelayLevel[1] = 3;
  g0.RelayLevel[8] = 128;
  g0.RelayLevel[9] = 255;
  g0.DimmerLevel.fill(0);
  g0.DimmerLevel[1] = 200;
  // Index MaxDimmers is written, so DimmerLevel has at least MaxDimmers + 1 entries; table 9
  // expects this value in the last dimmer byte of record 0.
  g0.DimmerLevel[l.MaxDimmers] = 3;
  g0.MemberFnc[0] = {.Fnc = 1, .Load = 5, .Lvl = 255, .Delay = 4};
  g0.MemberFnc[4] = {.Fnc = 8, .Load = 7};
  g0.MemberFnc[5] = {.Fnc = 1, .Load = 9};
  p.GeneralMoods[5].MemberFnc[0] = {.Fnc = 1, .Load = 1};  // a free mood: its record goes as zeros
  p.GeneralMoods[19].Name = "All";
  p.GeneralMoods[19].MemberFnc[0] = {.Fnc = 10, .Load = 1};

  p.Processes[0] = {
      "Frost", {.Fnc = 20, .Opt = 1, .Load = 3, .Lvl = 22, .Delay = 5}, {.Fnc = 1, .Load = 7, .Lvl = 255}, 17};
  p.Processes[l.MaxProcesses - 1] = {"Follow", {.Fnc = 15, .Load = 2}, {.Fnc = 15, .Opt = 1, .Load = 2}, 0};

  OutputModuleRecord& motors = p.OutputModules[0];
  motors.Name = "Motors A";
  motors.Type = otype::CoraviaMotor;
  motors.Address = 0;
  // Pulses 11 to 14 on the four channels of the motor module at address 0 become bytes 0 to 3 of
  // table 11.
  for (int k = 0; k < 4; ++k) motors.Channel[k].Pulse = uint8_t(11 + k);
  motors.Channel[0].Icon = 6;
  motors.Channel[0].Room = 2;
  OutputModuleRecord& relays = p.OutputModules[1];
  relays.Name = "Relays";
  relays.Type = otype::Relay;
  relays.Channel[0].Pulse = 99;
  OutputModuleRecord& motorsLast = p.OutputModules[l.MaxOutputModules - 1];
  motorsLast.Name = "Motors B";
  motorsLast.Type = otype::DcMotor;
  motorsLast.Address = 5;  // motor outputs 21..24
  for (int k = 0; k < 4; ++k) motorsLast.Channel[k].Pulse = uint8_t(21 + k);

  // The leading blanks are kept in the sensor table's name field.
  p.Sensors[0].Name = "  Kitchen";
  for (int k = 0; k < 12; ++k) p.Sensors[0].SensorSettings[k] = uint8_t(k + 1);
  // Longer than the 16 characters the sensor name field takes, so the table holds only the first
  // 16.
  p.Sensors[l.MaxSensors - 1].Name = "Living room temperature";
  p.Sensors[l.MaxSensors - 1].SensorSettings[0] = 3;
  p.Sensors[l.MaxSensors - 1].SensorSettings[11] = 200;

  OptionsRecord& o = p.Options;
  o.Workday = {1, 1, 1, 1, 0, 0, 1};
  o.HeatingType = 2;
  o.CoolingType = 1;
  o.AnalogScale = 16;
  o.DeltaWarmCool = 6;
  o.AntiFreeze = 90;
  o.HumHysteresis = 5;
  o.LightHysteresis = 7;
  // The digit characters go out as their character codes 49, 50 and 51.
  o.IdCode = {'1', '2', '3', 0, 0, 0, 0};
  o.IdCodeDigits = {3, 2, 1, 0, 0, 0, 0};
  o.RelayDelay = 25;
  o.LongPressDelay = 2;
  o.StartFnc = {.Fnc = 10, .Load = 3, .Lvl = 5};
  o.SummerAuto = 255;
  o.DefaultFadeIn = 2;
  o.DefaultFadeOut = 5;
  o.PrincipalName = "Smith";
  p.AlarmSetting = {{.Fnc = 8, .Opt = 2, .Load = 4, .Lvl = 9, .Delay = 9}, 41};

  p.AudioZones[0] = {{5, 200}, "Zone A"};
  p.AudioZones[l.MaxAudioZones - 1] = {{0, 7}, "Zone B"};

  ConditionRecord& c0 = p.Conditions[0];
  c0.Name = "Warm and dark";
  c0.TermFnc[0] = {.Fnc = 20, .Opt = 1, .Load = 3, .Lvl = 22, .Delay = 8};
  c0.TermFnc[4] = {.Fnc = 15, .Load = 2, .Lvl = 1};
  c0.TermFnc[5] = {.Fnc = 1, .Load = 4};
  c0.OpWord[0] = 0x13;
  c0.OpWord[4] = 2;
  c0.OpWord[5] = 1;
  ConditionRecord& cLast = p.Conditions[l.MaxConditions - 1];
  cLast.Name = "Row 0 empty";
  cLast.TermFnc[1] = {.Fnc = 1, .Load = 5};
  cLast.OpWord[1] = 3;

  p.DisplayMessages[0] = {"Garage alarm", "Alarm", "Garage door", 0, 3};
  p.DisplayMessages[l.MaxMessages - 1] = {"Greeting", "Hello", "", 7, 0};

  // Data that no table carries.
  p.Flags[0].Name = "Night";
  p.Flags[0].Room = 3;
  p.Rooms[7].Name = "Attic";
  p.Modem.PhoneNumber = "0123456789";
  p.TvPresets.FreqCode[0] = 5;
  p.BusNames[4].Name = "Bus 4";
}

// The blocks are cleared before the build, so any block the build does not write stays zero. The
// diagnostics are moved out only when diags is given and are otherwise dropped.
std::unique_ptr<centraltables::TableBlocks> BuildAll(const Env& env, centraltables::Diagnostics* diags) {
  auto blocks = std::make_unique<centraltables::TableBlocks>();
  centraltables::ClearTableBlocks(*blocks, centraltables::kLastTable);
  centraltables::Diagnostics found = centraltables::BuildAllTables(env, *blocks);
  if (diags) *diags = std::move(found);
  return blocks;
}

void Loopback(centraltables::TableBlocks& blocks) {
  // Copies SendLen bytes of every block in the array, so the blocks must have been compacted for
  // SendLen to be current; receive bytes past SendLen keep what they held.
  for (centraltables::TableBlock& b : blocks.Blocks) std::copy_n(b.SendBuf.begin(), b.SendLen, b.RecvBuf.begin());
}

// Writes the bytes in order from pos. at() throws std::out_of_range for a position past Length, so
// an expected image cannot grow unnoticed. At(50, {2, 9}) writes bytes 50 and 51.
Image& Image::At(int pos, std::initializer_list<int> bytes) {
  for (int b : bytes) bytes_.at(size_t(pos++)) = uint8_t(b);
  return *this;
}

// Sets count bytes from pos to value, each truncated to uint8_t; bounds are checked as in At.
Image& Image::Fill(int pos, int count, int value) {
  for (int i = 0; i < count; ++i) bytes_.at(size_t(pos + i)) = uint8_t(value);
  return *this;
}

// Copies the characters as raw bytes, with no padding and no code conversion.
Image& Image::Text(int pos, std::string_view text) {
  for (char c : text) bytes_.at(size_t(pos++)) = uint8_t(c);
  return *this;
}

// Reports an ImageLen mismatch first, then compares every byte up to kBlockSize, taking bytes past
// the expected length as zero, so stray bytes beyond the image also count. At most 12 byte lines
// are listed, and the length line is not counted among them.
std::string ImageDifferences(const centraltables::TableBlock& block, const Image& expected) {
  std::string out;
  if (block.ImageLen != expected.Length())
    out += "ImageLen " + std::to_string(block.ImageLen) + ", expected " + std::to_string(expected.Length()) + "\n";
  int shown = 0;
  for (int pos = 0; pos < int(centraltables::kBlockSize) && shown < 12; ++pos) {
    int want = pos < expected.Length() ? expected.Bytes()[size_t(pos)] : 0;
    if (block.Image[size_t(pos)] != want) {
      out += "byte " + std::to_string(pos) + ": " + std::to_string(block.Image[size_t(pos)]) + ", expected " +
             std::to_string(want) + "\n";
      ++shown;
    }
  }
  return out;
}

}  // namespace tablestest
