// Rebuilding the project from received tables: what each table carries back, what it loses,
// and what a received table that does not fit does to the project.
#include <gtest/gtest.h>

#include "TableFixtures.h"
#include "centraltables/TableSet.h"
#include "model/Codes.h"
#include "model/Messages.h"
#include "model/Models.h"
#include "platform/Codepage.h"

using namespace tablestest;
using namespace model;
using centraltables::ApplyReceivedTables;
using centraltables::Diagnostic;
using centraltables::ReceiveReport;
using centraltables::Severity;
using centraltables::TableBlocks;

namespace {

// Index of the first record where two tables differ, for a readable failure.
template <class Table>
std::string FirstDifference(const Table& got, const Table& want) {
  for (size_t i = 0; i < got.size(); ++i)
    if (!(got[i] == want[i])) return "record " + std::to_string(i);
  return "";
}

#define EXPECT_TABLE(name) EXPECT_EQ(FirstDifference(got.name, want.name), "") << #name

void ExpectSameProject(const Project& got, const Project& want) {
  EXPECT_TABLE(Modules);
  EXPECT_TABLE(OutputModules);
  EXPECT_TABLE(Transparents);
  EXPECT_TABLE(TimedFncs);
  EXPECT_TABLE(Fans);
  EXPECT_TABLE(IfThenElses);
  EXPECT_TABLE(Motors);
  EXPECT_TABLE(LocalMoods);
  EXPECT_TABLE(TimedLocalMoods);
  EXPECT_TABLE(GeneralMoods);
  EXPECT_TABLE(Processes);
  EXPECT_TABLE(Sensors);
  EXPECT_TABLE(AudioZones);
  EXPECT_TABLE(Conditions);
  EXPECT_TABLE(DisplayMessages);
  EXPECT_TABLE(Flags);
  EXPECT_TABLE(Rooms);
  EXPECT_TRUE(got.Options == want.Options);
  EXPECT_TRUE(got.AlarmSetting == want.AlarmSetting);
  EXPECT_TRUE(got == want) << "another part of the project differs";
}

// The project that the dense fixture's tables give back: a new project with exactly what each
// parser restores set by hand.
void ExpectedAfterReceive(Env& env) {
  Project& p = env.prj;
  const ModelLimits& l = p.Limits;
  const int lastSlot = l.MaxOutputModules - 1;

  auto outputModule = [&](int slot, uint8_t type, uint8_t address) -> OutputModuleRecord& {
    OutputModuleRecord& m = p.OutputModules[slot];
    m.Type = type;
    m.Address = address;
    m.Name = "Interface " + std::to_string(slot);
    for (int k = 0; k < 8; ++k) m.Channel[k].Name = std::to_string(slot) + " " + std::to_string(k + 1);
    return m;
  };
  OutputModuleRecord& motorsA = outputModule(0, 201, 0);
  for (int k = 0; k < 4; ++k) motorsA.Channel[k].Pulse = uint8_t(11 + k);
  outputModule(1, 111, 0);
  OutputModuleRecord& motorsB = outputModule(lastSlot, 202, 5);
  motorsB.Channel[0].Pulse = 21;  // outputs 23 and 24 are not in the table
  motorsB.Channel[1].Pulse = 22;

  ModuleRecord& m0 = p.Modules[0];
  m0.Name = "Touch panel Vantorix design 8 buttons";
  m0.Type = 8;
  m0.AudioZone = 3;
  m0.TempZone = 7;
  m0.OptionBits = 2;
  m0.Key[0].KeyFlags = 32;
  m0.Key[0].ShortFnc = {.Fnc = 1, .Opt = 0, .Load = 17};
  m0.Key[2].KeyFlags = 128 | 16;
  m0.Key[7].KeyFlags = 64;
  m0.Key[7].ShortFnc = {.Fnc = 2, .Opt = 0x31, .Load = 9};
  m0.Key[7].LongFnc = {.Fnc = 8, .Load = 4};
  ModuleRecord& mLast = p.Modules[l.MaxModuleAddr];
  mLast.Name = "TV-Interface";
  mLast.Type = 33;
  mLast.TempZone = 36;
  mLast.OptionBits = 1;
  mLast.Key[3].KeyFlags = 240;
  mLast.Key[3].ShortFnc = {.Fnc = 54, .Opt = 1, .Load = 49};

  p.Transparents[0] = {"Transparent 0", {.Fnc = 1, .Load = 12}};
  p.Transparents[24] = {"Transparent 24", {.Fnc = 10, .Load = 19}};

  const int timed = l.MaxTimedFncs - 1;
  p.TimedFncs[0] = {{.Fnc = 1, .Opt = 2, .Load = 3, .Lvl = 4, .Delay = 300}, "Timed function 0"};
  p.TimedFncs[timed] = {{.Fnc = 2, .Opt = 0x31, .Load = 120, .Lvl = 255, .Delay = 32767},
                        "Timed function " + std::to_string(timed)};

  p.Fans[0] = {{.Fnc = 1, .Load = 5}, {.Load = 6, .Delay = 600}, "Fan function 0", 1};
  p.Fans[9] = {{.Fnc = 2, .Opt = 0x13, .Load = 24, .Lvl = 128}, {.Load = 96, .Delay = 1}, "Fan function 9", 0};

  const int ite = l.MaxIfThenElses - 1;
  p.IfThenElses[0] = {"If-Then-Else functions 0",
                      {.Fnc = 60, .Opt = 1, .Load = 2},
                      {.Fnc = 1, .Load = 3, .Lvl = 255},
                      {.Fnc = 1, .Load = 4}};
  p.IfThenElses[1].IfFnc = {.Fnc = 60, .Load = 5};
  p.IfThenElses[ite] = {
      "If-Then-Else functions " + std::to_string(ite), {.Fnc = 60, .Load = 1}, {}, {.Fnc = 8, .Load = 99}};

  const int motor = l.MaxMotors - 1;
  for (int i = 0; i <= motor; ++i) p.Motors[i].PowerFnc.Fnc = p.Motors[i].DirectionFnc.Fnc = 1;
  p.Motors[0] = {{.Fnc = 1, .Load = 11}, {.Fnc = 1, .Load = 10, .Delay = 30}, "Motor 0"};
  p.Motors[1] = {{.Fnc = 1, .Load = 13}, {.Fnc = 1, .Load = 12}, ""};
  p.Motors[motor] = {
      {.Fnc = 103, .Load = 22}, {.Fnc = 103, .Load = 22, .Delay = 200}, "Motor " + std::to_string(motor)};

  const int local = l.MaxLocalMoods - 1;
  p.LocalMoods[0].Name = "Local mood 0";
  p.LocalMoods[0].Toggle = 1;
  p.LocalMoods[0].MemberFnc[0] = {.Fnc = 1, .Load = 1, .Lvl = 255};
  p.LocalMoods[0].MemberFnc[9] = {.Fnc = 2, .Opt = 0x31, .Load = 24, .Lvl = 100};
  p.LocalMoods[1].MemberFnc[1] = {.Fnc = 1, .Load = 2};
  p.LocalMoods[local].Name = "Local mood " + std::to_string(local);
  p.LocalMoods[local].MemberFnc[0] = {.Fnc = 10, .Load = 19};

  p.TimedLocalMoods[0].Name = "Timed local mood 0";
  p.TimedLocalMoods[0].Toggle = 1;
  p.TimedLocalMoods[0].MemberFnc[0] = {.Fnc = 1, .Load = 2, .Lvl = 255, .Delay = 7200};
  p.TimedLocalMoods[0].MemberFnc[9] = {.Fnc = 2, .Opt = 0x11, .Load = 3, .Lvl = 50, .Delay = 1};
  p.TimedLocalMoods[9].Name = "Timed local mood 9";
  p.TimedLocalMoods[9].MemberFnc[0] = {.Fnc = 15, .Opt = 1, .Load = 49};

  // Every general mood comes back, the free ones with their levels off.
  for (int i = 0; i < 20; ++i) {
    GeneralMoodRecord& g = p.GeneralMoods[i];
    g.Name = "General mood " + std::to_string(i);
    const uint8_t level = i == 19 ? 3 : 0;
    std::fill_n(g.RelayLevel.begin() + 1, l.MaxRelays, level);
    std::fill_n(g.DimmerLevel.begin() + 1, l.MaxDimmers, level);
  }
  GeneralMoodRecord& g0 = p.GeneralMoods[0];
  g0.RelayLevel[1] = 3;
  g0.RelayLevel[8] = 255;
  g0.RelayLevel[9] = 255;
  g0.DimmerLevel[1] = 200;
  g0.DimmerLevel[l.MaxDimmers] = 3;
  g0.MemberFnc[0] = {.Fnc = 1, .Load = 5, .Lvl = 255};
  g0.MemberFnc[4] = {.Fnc = 8, .Load = 7};
  p.GeneralMoods[19].MemberFnc[0] = {.Fnc = 10, .Load = 1};

  const int process = l.MaxProcesses - 1;
  p.Processes[0] = {
      "Process functions 0", {.Fnc = 20, .Opt = 1, .Load = 3, .Lvl = 22}, {.Fnc = 1, .Load = 7, .Lvl = 255}, 17};
  p.Processes[process] = {
      "Process functions " + std::to_string(process), {.Fnc = 15, .Load = 2}, {.Fnc = 15, .Opt = 1, .Load = 2}, 0};

  p.Sensors[0].Name = "  Kitchen";
  for (int k = 0; k < 12; ++k) p.Sensors[0].SensorSettings[k] = uint8_t(k + 1);
  p.Sensors[l.MaxSensors - 1].Name = "Living room temp";
  p.Sensors[l.MaxSensors - 1].SensorSettings[0] = 3;
  p.Sensors[l.MaxSensors - 1].SensorSettings[11] = 200;

  // Heating and cooling types and the default fades stay the new project's.
  OptionsRecord& o = p.Options;
  o.Workday = {1, 1, 1, 1, 0, 0, 1};
  o.AnalogScale = 16;
  o.DeltaWarmCool = 6;
  o.AntiFreeze = 90;
  o.HumHysteresis = 5;
  o.LightHysteresis = 7;
  o.IdCode = {'1', '2', '3', 0, 0, 0, 0};
  o.IdCodeDigits = {3, 2, 1, 0, 0, 0, 0};
  o.RelayDelay = 25;
  o.LongPressDelay = 2;
  o.StartFnc = {.Fnc = 10, .Load = 3};
  o.SummerAuto = 255;
  p.AlarmSetting = {{.Fnc = 8, .Opt = 2, .Load = 4}, 41};

  p.AudioZones[0] = {{5, 200}, "Audio zone 0"};
  p.AudioZones[l.MaxAudioZones - 1].ZoneSettings = {0, 7};

  ConditionRecord& c0 = p.Conditions[0];
  c0.Name = "Condition 0";
  c0.TermFnc[0] = {.Fnc = 20, .Opt = 1, .Load = 3, .Lvl = 22};
  c0.TermFnc[4] = {.Fnc = 15, .Load = 2, .Lvl = 1};
  c0.OpWord[0] = 0x13;
  c0.OpWord[4] = 2;
  p.Conditions[l.MaxConditions - 1].TermFnc[1] = {.Fnc = 1, .Load = 5};
  p.Conditions[l.MaxConditions - 1].OpWord[1] = 3;

  p.DisplayMessages[0] = {"Alarm            Garage door", "Alarm", "Garage door", 0, 3};
  p.DisplayMessages[l.MaxMessages - 1] = {"Hello", "Hello", "", 7, 0};

  for (int i = 0; i < l.MaxFlags; ++i) p.Flags[i].Name = "Flags " + std::to_string(i);
  for (int i = 0; i < 50; ++i) p.Rooms[i].Name = "Room " + std::to_string(i);
}

// The blocks as a send of env's project puts them on the line and a receive takes them in.
std::unique_ptr<TableBlocks> SentAndReceived(const Env& env) {
  auto blocks = BuildAll(env);
  centraltables::CompactAllTables(*blocks, 0, centraltables::kLastTable);
  Loopback(*blocks);
  return blocks;
}

std::unique_ptr<TableBlocks> NothingReceived() {
  auto blocks = std::make_unique<TableBlocks>();
  centraltables::ClearTableBlocks(*blocks, centraltables::kLastTable);
  return blocks;
}

class Receive : public testing::TestWithParam<uint8_t> {};

TEST_P(Receive, GivesBackWhatEachTableCarries) {
  auto env = NewEnv(GetParam());
  FillDense(env->prj);
  env->prj.ProjectFile = "/home/installer/villa.vuv";
  env->prj.FileVersion = 70;
  auto blocks = SentAndReceived(*env);

  ReceiveReport report = ApplyReceivedTables(*env, *blocks);
  EXPECT_TRUE(report.Applied);
  EXPECT_TRUE(report.Diags.empty()) << centraltables::DiagnosticsText(report.Diags);

  auto want = NewEnv(GetParam());
  want->prj.ProjectFile = "/home/installer/villa.vuv";
  want->prj.FileVersion = 70;
  ExpectedAfterReceive(*want);
  ExpectSameProject(env->prj, want->prj);
}

INSTANTIATE_TEST_SUITE_P(Models, Receive,
                         testing::Values(model::sysmodel::Vortane, model::sysmodel::Miralex, model::sysmodel::Nuvelo),
                         [](const testing::TestParamInfo<uint8_t>& info) { return ModelName(info.param); });

TEST(ApplyReceivedTables, ATableThatDoesNotFitLeavesTheProjectAsItWas) {
  auto env = NewEnv(sysmodel::Nuvelo);
  FillDense(env->prj);
  auto blocks = SentAndReceived(*env);
  blocks->Blocks[8].RecvBuf[5] = 200;  // the delay's high byte of row 0 of timed local mood 0
  auto before = std::make_unique<Project>(env->prj);

  ReceiveReport report = ApplyReceivedTables(*env, *blocks);
  EXPECT_FALSE(report.Applied);
  EXPECT_TRUE(env->prj == *before);
  ASSERT_EQ(report.Diags.size(), 2u);
  const Diagnostic& bad = report.Diags[0];
  EXPECT_EQ(bad, (Diagnostic{8, 0, "MemberFnc[0].Delay", 200 * 256 + 32, Severity::Error, bad.Text}));
  EXPECT_EQ(report.Diags[1].Table, 8);
  EXPECT_EQ(report.Diags[1].Text, "Table 8: the table received does not fit: the project was left as it was.");
}

// The received project takes the program's language and that language's page, in which its
// rooms are named; a receive that does not fit leaves the page with the project as they were (a
// Russian file open while the program runs in French).
TEST(ApplyReceivedTables, TheReceivedProjectIsInThePageOfItsLanguage) {
  auto env = NewEnv(sysmodel::Nuvelo);
  const auto openRussianFile = [&] {
    env->IniLanguage = lang::French;
    env->prj.Options.LanguageBase = lang::Russian;
    env->codePage = platform::CodePage::Cp1251;
  };
  openRussianFile();
  ASSERT_TRUE(ApplyReceivedTables(*env, *NothingReceived()).Applied);
  EXPECT_EQ(env->prj.Options.LanguageBase, lang::French);
  ASSERT_EQ(env->codePage, platform::CodePage::Cp1252);
  EXPECT_EQ(platform::DecodeToUtf8(env->codePage, env->prj.Rooms[1].Name.RightTrimmed()), "Pièce 1");

  openRussianFile();
  auto blocks = NothingReceived();
  blocks->Blocks[8].RecvBuf[5] = 200;  // a delay that does not fit
  EXPECT_FALSE(ApplyReceivedTables(*env, *blocks).Applied);
  EXPECT_EQ(env->prj.Options.LanguageBase, lang::Russian);
  EXPECT_EQ(env->codePage, platform::CodePage::Cp1251);
}

TEST(ApplyReceivedTables, ModuleTypesWithoutANameComeBackUnnamed) {
  auto env = NewEnv(sysmodel::Nuvelo);
  auto blocks = NothingReceived();
  auto& table0 = blocks->Blocks[0].RecvBuf;
  table0[56 * 1] = 255;
  table0[56 * 2] = 3;  // a type the name table leaves empty
  table0[56 * 3] = 29;
  ASSERT_TRUE(ApplyReceivedTables(*env, *blocks).Applied);
  const auto& modules = env->prj.Modules;
  EXPECT_EQ(modules[0].Name, NotUsedName);
  EXPECT_EQ(modules[1].Type, 255);
  EXPECT_EQ(modules[1].Name, NotUsedName);
  EXPECT_EQ(modules[2].Type, 3);
  EXPECT_EQ(modules[2].Name, NotUsedName);
  EXPECT_EQ(modules[3].Name.Trimmed(), "PALVEN Touchscreen");
}

TEST(ApplyReceivedTables, MoreDataThanThisModelHoldsIsReadWithAWarning) {
  struct Case {
    int table;
    uint16_t recvLen;
    bool warns;
  } const cases[] = {
      {9, 20 * 68, false},  // the records of a NUVELO, though its image length is 2800
      {9, 20 * 68 + 1, true},
      {0, 36 * 56, false},
      {0, 100 * 56, true},  // a VORTANE's module table
  };
  for (const Case& c : cases) {
    auto env = NewEnv(sysmodel::Nuvelo);
    auto blocks = NothingReceived();
    blocks->Blocks[c.table].RecvLen = c.recvLen;
    blocks->Blocks[c.table].RecvBuf[56 * 40] = 5;  // beyond this model's records in either table
    ReceiveReport report = ApplyReceivedTables(*env, *blocks);
    EXPECT_TRUE(report.Applied);
    ASSERT_EQ(report.Diags.size(), c.warns ? 1u : 0u) << c.table << " " << c.recvLen;
    if (c.warns) {
      EXPECT_EQ(report.Diags[0],
                (Diagnostic{c.table, -1, "RecvLen", c.recvLen, Severity::Warning, report.Diags[0].Text}));
      EXPECT_NE(report.Diags[0].Text.find("another model"), std::string::npos);
    }
    EXPECT_EQ(env->prj.Modules[40].Type, 0);
  }
}

}  // namespace
