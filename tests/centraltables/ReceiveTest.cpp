// Rebuilding the project from received tables: what each table carries back, what it loses,
// and what a received table that does not fit does to the project.
#include <gtest/gtest.h>

#include "TableFixtures.h"
#include "centraltables/TableSet.h"
#include "model/Codes.h"
#include "model/Messages.h"
#include "model/Models.h"
#include "model/TextTables.h"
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

// The project that the dense fixture's tables give back: a new project holding the fixture's
// records less what the tables lose. Their names are the program's own ("Interface 0"), or none
// where a record comes back without what would name it; rooms and icons, comments, engravings
// and some levels and delays stay the new project's.
void ExpectedAfterReceive(Env& env) {
  Project& p = env.prj;
  const ModelLimits& l = p.Limits;
  const auto densePrj = std::make_unique<Project>(p);
  const Project& dense = *densePrj;
  FillDense(*densePrj);
  const auto named = [](auto& record, const std::string& kind, int i) { record.Name = kind + " " + std::to_string(i); };

  // Type, address and the motor outputs' pulses, in the slots they stand in.
  const int lastSlot = l.MaxOutputModules - 1;
  for (int slot : {0, 1, lastSlot}) {
    OutputModuleRecord& m = p.OutputModules[slot] = dense.OutputModules[slot];
    named(m, "Interface", slot);
    for (int k = 0; k < 8; ++k) m.Channel[k].Name = std::to_string(slot) + " " + std::to_string(k + 1);
  }
  p.OutputModules[0].Channel[0].Icon = p.OutputModules[0].Channel[0].Room = 0;
  p.OutputModules[1].Channel[0].Pulse = 0;                                                      // a relay's
  p.OutputModules[lastSlot].Channel[2].Pulse = p.OutputModules[lastSlot].Channel[3].Pulse = 0;  // outputs 23, 24

  ModuleRecord& m0 = p.Modules[0] = dense.Modules[0];
  m0.Name = "Touch panel Vantorix design 8 buttons";  // the type's name
  m0.Key[0].Comment = "";
  m0.Key[7].KeyFlags = keyflag::FunctionButton;  // bit 0 is no mask bit
  m0.Key[7].ShortFnc.Lvl = 0;
  m0.Key[7].ShortFnc.Delay = 0;
  m0.Key[7].EngraveTop = "";
  p.Modules[l.MaxModuleAddr] = dense.Modules[l.MaxModuleAddr];
  p.Modules[l.MaxModuleAddr].Name = "TV-Interface";

  for (int i : {0, 24}) named(p.Transparents[i] = dense.Transparents[i], "Transparent", i);
  p.Transparents[0].TargetFnc.Opt = 0;

  for (int i : {0, l.MaxTimedFncs - 1}) named(p.TimedFncs[i] = dense.TimedFncs[i], "Timed function", i);

  for (int i : {0, 9}) {
    FanRecord& f = p.Fans[i] = dense.Fans[i];
    named(f, "Fan function", i);
    f.FanFnc = {.Load = f.FanFnc.Load, .Delay = f.FanFnc.Delay};  // the ventilator output and its delay
  }

  const int ite = l.MaxIfThenElses - 1;
  for (int i : {0, 1, ite}) named(p.IfThenElses[i] = dense.IfThenElses[i], "If-Then-Else functions", i);
  p.IfThenElses[0].IfFnc.Lvl = 0;
  p.IfThenElses[0].IfFnc.Delay = 0;
  p.IfThenElses[1].Name = "";  // neither then nor else

  const int motor = l.MaxMotors - 1;
  for (int i = 0; i <= motor; ++i) p.Motors[i].PowerFnc.Fnc = p.Motors[i].DirectionFnc.Fnc = 1;
  for (int i : {0, 1, motor}) named(p.Motors[i] = dense.Motors[i], "Motor", i);
  p.Motors[1].Name = "";                                              // no run time
  p.Motors[motor].PowerFnc.Load = p.Motors[motor].DirectionFnc.Load;  // the motor output, in both

  const int local = l.MaxLocalMoods - 1;
  for (int i : {0, 1, local}) named(p.LocalMoods[i] = dense.LocalMoods[i], "Local mood", i);
  p.LocalMoods[0].MemberFnc[0].Delay = 0;
  p.LocalMoods[0].Room = 0;
  p.LocalMoods[1].Name = "";  // row 0 empty

  for (int i : {0, 9}) named(p.TimedLocalMoods[i] = dense.TimedLocalMoods[i], "Timed local mood", i);

  // Every general mood comes back, with the levels of the model's outputs (a free one's off)
  // and its first five members without their delays.
  for (int i = 0; i < 20; ++i) {
    GeneralMoodRecord& g = p.GeneralMoods[i];
    const GeneralMoodRecord& d = dense.GeneralMoods[i];
    named(g, "General mood", i);
    const bool used = i == 0 || i == 19;  // the fixture's named moods
    for (int k = 1; k <= l.MaxRelays; ++k) g.RelayLevel[k] = used ? d.RelayLevel[k] : 0;
    for (int k = 1; k <= l.MaxDimmers; ++k) g.DimmerLevel[k] = used ? d.DimmerLevel[k] : 0;
    if (!used) continue;
    std::copy_n(d.MemberFnc.begin(), 5, g.MemberFnc.begin());
    for (FncRef& member : g.MemberFnc) member.Delay = 0;
  }
  p.GeneralMoods[0].RelayLevel[8] = 255;  // a relay is on or off

  const int process = l.MaxProcesses - 1;
  for (int i : {0, process}) named(p.Processes[i] = dense.Processes[i], "Process functions", i);
  p.Processes[0].MonitoredFnc.Delay = 0;

  for (int i : {0, l.MaxSensors - 1}) p.Sensors[i] = dense.Sensors[i];
  p.Sensors[l.MaxSensors - 1].Name = "Living room temp";  // 16 characters travel

  // Heating and cooling types, the default fades and the principal stay the new project's.
  const OptionsRecord kept = p.Options;
  p.Options = dense.Options;
  p.Options.HeatingType = kept.HeatingType;
  p.Options.CoolingType = kept.CoolingType;
  p.Options.DefaultFadeIn = kept.DefaultFadeIn;
  p.Options.DefaultFadeOut = kept.DefaultFadeOut;
  p.Options.PrincipalName = kept.PrincipalName;
  p.Options.StartFnc.Lvl = 0;
  p.AlarmSetting = dense.AlarmSetting;
  p.AlarmSetting.AlarmFnc.Lvl = 0;
  p.AlarmSetting.AlarmFnc.Delay = 0;

  p.AudioZones[0] = dense.AudioZones[0];
  named(p.AudioZones[0], "Audio zone", 0);
  p.AudioZones[l.MaxAudioZones - 1].ZoneSettings = dense.AudioZones[l.MaxAudioZones - 1].ZoneSettings;

  const int cond = l.MaxConditions - 1;
  for (int i : {0, cond}) named(p.Conditions[i] = dense.Conditions[i], "Condition", i);
  p.Conditions[0].TermFnc[0].Delay = 0;
  p.Conditions[0].TermFnc[5] = {};  // row 5 does not travel
  p.Conditions[0].OpWord[5] = 0;
  p.Conditions[cond].Name = "";  // row 0 empty

  const int msg = l.MaxMessages - 1;
  for (int i : {0, msg}) p.DisplayMessages[i] = dense.DisplayMessages[i];
  p.DisplayMessages[0].Name = "Alarm            Garage door";  // named by its lines
  p.DisplayMessages[msg].Name = "Hello";

  for (int i = 0; i < l.MaxFlags; ++i) named(p.Flags[i], "Flags", i);
  for (int i = 0; i < 50; ++i) named(p.Rooms[i], "Room", i);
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

  // The same where the project waits in a room of the caller's that held another project.
  auto room = std::make_unique<Project>(NewEnv(sysmodel::Vortane)->prj);
  EXPECT_FALSE(ApplyReceivedTables(*env, *blocks, room.get()).Applied);
  EXPECT_TRUE(env->prj == *before);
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
    model::FillTextTables(*env);  // the program shows the open project's texts
  };
  openRussianFile();
  auto modules = NothingReceived();
  modules->Blocks[0].RecvBuf[0] = 1;  // the remote control
  ASSERT_TRUE(ApplyReceivedTables(*env, *modules).Applied);
  EXPECT_EQ(env->prj.Options.LanguageBase, lang::French);
  ASSERT_EQ(env->codePage, platform::CodePage::Cp1252);
  EXPECT_EQ(platform::DecodeToUtf8(env->codePage, env->prj.Rooms[1].Name.RightTrimmed()), "Pièce 1");
  EXPECT_EQ(platform::DecodeToUtf8(env->codePage, env->prj.Modules[0].Name.RightTrimmed()),
            model::MessageCatalog::Builtin(model::Program::Configuration).Text(lang::French, msg::FromNumber(251)));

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
