// The tree of outputs and their users, built from small projects without a window.
#include "app/UsageTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "../model/Fixtures.h"
#include "bench/BenchProject.h"
#include "model/Codes.h"
#include "model/Models.h"
#include "model/TextTables.h"
#include "support/ScriptedUi.h"

using namespace app;
using namespace model;
using modeltest::PutChannel;
using modeltest::PutOutputModule;

namespace {

class UsageTreeTest : public ::testing::Test {
 protected:
  UsageTreeTest() {
    env.ui = &ui;
    FillTextTables(env);
    env.prj.Rooms[1].Name = "Kitchen";
    // Relay 5: module address 0, channel 4.
    PutChannel(PutOutputModule(env.prj, 0, otype::Relay, 0, "Relays"), 4, "Ceiling", 1, icon::Light);
  }

  static FncRef Ref(int fnc, int load) { return FncRef{int16_t(fnc), 7, int16_t(load), 9, 11}; }

  ModuleRecord& Module(int address, const char* name) {
    ModuleRecord& m = env.prj.Modules[size_t(address)];
    m.Name = name;
    m.Type = itype::Panel8;
    return m;
  }

  // The texts of the children of node `parent`, in order.
  std::vector<std::string> Children(const UsageTree& t, int parent) const {
    std::vector<std::string> texts;
    for (const UsageNode& n : t.nodes)
      if (n.parent == parent) texts.push_back(n.text);
    return texts;
  }
  int Find(const UsageTree& t, const std::string& text) const {
    for (size_t i = 0; i < t.nodes.size(); ++i)
      if (t.nodes[i].text == text) return int(i);
    ADD_FAILURE() << "no node " << text;
    return -1;
  }
  std::vector<int> Roots(const UsageTree& t) const {
    std::vector<int> roots;
    for (size_t i = 0; i < t.nodes.size(); ++i)
      if (t.nodes[i].parent < 0) roots.push_back(int(i));
    return roots;
  }

  testsupport::ScriptedUi ui;
  Env env;
};

}  // namespace

TEST_F(UsageTreeTest, AnEmptyProjectGivesTheSixRootsExpanded) {
  env.prj.OutputModules[0] = {};
  const UsageTree t = BuildOutputsTree(env);
  ASSERT_EQ(t.nodes.size(), 6u);
  const char* texts[] = {"Relays", "Dimmers", "Motor", "Sensor", "Audio zone", "Flags"};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(t.nodes[i].text, texts[i]);
    EXPECT_EQ(t.nodes[i].parent, -1);
    EXPECT_TRUE(t.nodes[i].expanded);
    EXPECT_TRUE(t.nodes[i].key.empty());
  }
  EXPECT_FALSE(t.cancelled);
}

TEST_F(UsageTreeTest, EveryUserOfARelayInTableOrderWithItsOwnUsersBelowIt) {
  Project& p = env.prj;
  // Relay 13 lies on a module address no module has: not listed.
  ModuleRecord& panel = Module(10, "Hall panel");
  panel.Key[2].ShortFnc = Ref(fnc::Switch, 5);
  panel.Key[2].Comment = "Door";
  panel.Key[6].LongFnc = Ref(fnc::Switch, 5);
  panel.Key[7].ShortFnc = Ref(fnc::Switch, 13);
  p.LocalMoods[0].Name = "Dinner";
  p.LocalMoods[0].MemberFnc[1] = Ref(fnc::Switch, 5);
  p.LocalMoods[0].MemberFnc[4] = Ref(fnc::Switch, 5);
  p.LocalMoods[1].MemberFnc[0] = Ref(fnc::Switch, 5);  // no name: not looked at
  p.GeneralMoods[0].Name = "Away";
  p.GeneralMoods[0].RelayLevel.fill(3);  // uncoupled: no user
  p.GeneralMoods[1].Name = "Night";
  p.GeneralMoods[1].RelayLevel.fill(3);
  p.GeneralMoods[1].RelayLevel[5] = 0;                                     // off is a use
  p.Sensors[0].SensorSettings[4] = 1, p.Sensors[0].SensorSettings[6] = 5;  // unnamed, still listed, twice
  p.Sensors[0].SensorSettings[5] = 1, p.Sensors[0].SensorSettings[7] = 5;
  p.IfThenElses[0].Name = "Dark";
  p.IfThenElses[0].ThenFnc = Ref(fnc::Switch, 5);
  p.TimedFncs[2].Name = "Stairs";
  p.TimedFncs[2].OutputFnc = Ref(fnc::IfThenElse, 0);
  p.Modules[4] = panel;
  p.Modules[4].Name = "";  // a free slot keeps whatever it held: not looked at

  const UsageTree t = BuildOutputsTree(env);
  const int relays = Roots(t)[0];
  ASSERT_EQ(Children(t, relays), std::vector<std::string>{"REL  05  Kitchen - Light - Ceiling"});
  const int relay = relays + 1;
  EXPECT_EQ(t.nodes[size_t(relay)].key, "Key0000261");
  EXPECT_EQ(t.nodes[size_t(relay)].picture, usagepic::Output);
  EXPECT_FALSE(t.nodes[size_t(relay)].expanded);
  const std::vector<std::string> users = {
      "SEN  01",
      "SEN  01",
      "GMD  01  \xBB \xBB Night",
      "LMD  00  \xBB \xBB Dinner",
      "IFE  00  Dark",
      "10  Hall panel : Button 3 " + Text<50>("Door").Str(),
      "10  Hall panel : Button 7 " + Text<50>().Str(),
  };
  EXPECT_EQ(Children(t, relay), users);
  const int ite = Find(t, "IFE  00  Dark");
  EXPECT_EQ(Children(t, ite), std::vector<std::string>{"TMD  02  Stairs"});
  EXPECT_EQ(t.nodes[size_t(ite)].picture, usagepic::User);
  const UsageNode* last = nullptr;
  for (const UsageNode& n : t.nodes)
    if (n.kind == kModuleKind) last = &n;
  ASSERT_TRUE(last);
  const UsageNode& module = *last;
  EXPECT_EQ(module.kind, kModuleKind);
  EXPECT_EQ(module.number, 10);
  EXPECT_EQ(module.picture, usagepic::Module);
  // The counter runs over every node added; the value is kind × 256 + number.
  EXPECT_EQ(module.key, "Key0008" + std::to_string(100 * 256 + 10));
}

// Under each model, a table's records count as users up to the limit the model sets that table,
// the motors' whatever it keeps; the input modules' keys up to its highest address.
TEST_F(UsageTreeTest, EachTablesRecordsAreUsersUpToItsOwnLimitOfTheModel) {
  for (uint8_t m : {sysmodel::Vortane, sysmodel::Miralex, sysmodel::Nuvelo}) {
    SCOPED_TRACE("model " + std::to_string(m));
    Project& p = env.prj;
    p = *std::make_unique<Project>();
    p.SystemType = m;
    p.Limits = *LimitsOfModel(m);
    const ModelLimits& l = p.Limits;
    const FncRef relay5 = Ref(fnc::Switch, 5);
    // The last record the model keeps and the first it does not, each referring to relay 5.
    struct Row {
      int kind, kept, size;
      std::function<void(int)> refer;
    };
    const Row rows[] = {
        {fnc::Timed, l.MaxTimedFncs, 70, [&](int i) { p.TimedFncs[size_t(i)].OutputFnc = relay5; }},
        {fnc::IfThenElse, l.MaxIfThenElses, 50, [&](int i) { p.IfThenElses[size_t(i)].IfFnc = relay5; }},
        {fnc::LocalMood, l.MaxLocalMoods, 160, [&](int i) { p.LocalMoods[size_t(i)].MemberFnc[0] = relay5; }},
        {fnc::Condition, l.MaxConditions, 40, [&](int i) { p.Conditions[size_t(i)].TermFnc[0] = relay5; }},
        {fnc::Process, l.MaxProcesses, 40, [&](int i) { p.Processes[size_t(i)].ExecutedFnc = relay5; }},
        {fnc::Motor, l.MaxMotors, 88, [&](int i) { p.Motors[size_t(i)].PowerFnc = relay5; }},
        {kModuleKind, l.MaxModuleAddr + 1, 100, [&](int i) { Module(i, "Panel").Key[0].ShortFnc = relay5; }},
    };
    const auto name = [&](int kind, int i) {
      if (kind == fnc::Timed) p.TimedFncs[size_t(i)].Name = "T";
      if (kind == fnc::IfThenElse) p.IfThenElses[size_t(i)].Name = "I";
      if (kind == fnc::LocalMood) p.LocalMoods[size_t(i)].Name = "L";
      if (kind == fnc::Condition) p.Conditions[size_t(i)].Name = "C";
      if (kind == fnc::Process) p.Processes[size_t(i)].Name = "P";
      if (kind == fnc::Motor) p.Motors[size_t(i)].Name = "M";
    };
    std::vector<std::pair<int, int>> want;
    for (const Row& r : rows)
      for (int i : {r.kept - 1, r.kept}) {
        if (i >= r.size) continue;  // the model keeps the whole table
        r.refer(i);
        name(r.kind, i);
        if (i < r.kept || r.kind == fnc::Motor) want.emplace_back(r.kind, i);
      }
    const UsageIndex index(p);
    std::vector<std::pair<int, int>> users;
    for (const ItemUser& u : index.UsersOf(fnc::Switch, 5)) users.emplace_back(u.kind, u.number);
    std::sort(users.begin(), users.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(users, want);
  }
}

// The roots of the sensors, the audio zones and the flags hold the records the model keeps: of
// the last it keeps and the first it does not, both named, the first only.
TEST_F(UsageTreeTest, EachRecordRootStopsAtItsOwnLimitOfTheModel) {
  Project& p = env.prj;
  p.SystemType = sysmodel::Nuvelo;
  p.Limits = *LimitsOfModel(sysmodel::Nuvelo);
  const ModelLimits& l = p.Limits;
  const auto both = [](auto& table, int kept) { table[size_t(kept - 1)].Name = table[size_t(kept)].Name = "Named"; };
  both(p.Sensors, l.MaxSensors);
  both(p.AudioZones, l.MaxAudioZones);
  both(p.Flags, l.MaxFlags);
  const UsageTree t = BuildOutputsTree(env);
  for (const auto& [root, kept] :
       {std::pair{"Sensor", l.MaxSensors}, {"Audio zone", l.MaxAudioZones}, {"Flags", l.MaxFlags}}) {
    SCOPED_TRACE(root);
    std::vector<int> numbers;
    for (const UsageNode& n : t.nodes)
      if (n.parent == Find(t, root)) numbers.push_back(n.number);
    EXPECT_EQ(numbers, std::vector<int>{kept - 1});
  }
}

TEST_F(UsageTreeTest, ARecordOrKeyThatNamesAnItemInSeveralWaysStandsOnceUnderIt) {
  Project& p = env.prj;
  p.GeneralMoods[0].Name = "Away";
  p.GeneralMoods[0].RelayLevel.fill(3);
  p.GeneralMoods[0].RelayLevel[5] = 100;                 // by its level
  p.GeneralMoods[0].MemberFnc[2] = Ref(fnc::Switch, 5);  // and as a member
  p.Motors[3].Name = "Blind";
  p.Motors[3].DirectionFnc = p.Motors[3].PowerFnc = Ref(fnc::Switch, 5);
  ModuleRecord& m = Module(12, "Door panel");
  m.Key[1].ShortFnc = m.Key[1].LongFnc = Ref(fnc::Switch, 5);
  m.Key[4].LongFnc = Ref(fnc::Switch, 5);
  m.Key[5].ShortFnc = Ref(fnc::Switch, 6);  // another relay, the same long press
  m.Key[5].LongFnc = Ref(fnc::Switch, 5);

  const UsageTree t = BuildOutputsTree(env);
  EXPECT_EQ(Children(t, Find(t, "REL  05  Kitchen - Light - Ceiling")),
            (std::vector<std::string>{"GMD  00  \xBB \xBB Away", "MTR  03  Kitchen - Light - Blind",
                                      "12  Door panel : Button 2 " + Text<50>().Str(),
                                      "12  Door panel : Button 5 " + Text<50>().Str(),
                                      "12  Door panel : Button 6 " + Text<50>().Str()}));
}

TEST_F(UsageTreeTest, SensorsAndAudioZonesShowTheModulesThatHoldTheirZone) {
  Project& p = env.prj;
  p.Sensors[2].Name = "Bath";
  p.AudioZones[0].Name = "Lounge";
  ModuleRecord& m = Module(7, "Thermostat");
  m.TempZone = 3;  // sensor number = index + 1
  m.Key[1].ShortFnc = Ref(fnc::Sensor, 3);
  m.Key[3].LongFnc = Ref(21, 3);  // the sensor's temperature channel
  m.AudioZone = 1;
  p.Motors[0].Name = "Blind";
  p.Motors[0].DirectionFnc = Ref(21, 3);
  p.Processes[0].Name = "Lift";
  p.Processes[0].ExecutedFnc = Ref(fnc::MotorUpDown, 0);  // a motor is searched as 6 and as 55

  const UsageTree t = BuildOutputsTree(env);
  const int sensor = Find(t, "SEN  03  Bath");
  EXPECT_EQ(t.nodes[size_t(sensor)].number, 2);
  EXPECT_EQ(Children(t, sensor),
            (std::vector<std::string>{"MTR  00  \xBB \xBB Blind", "07  Thermostat : Button 4 " + Text<50>().Str(),
                                      "07  Thermostat : Interface", "07  Thermostat : Sensor zone"}));
  EXPECT_EQ(Children(t, Find(t, "MTR  00  \xBB \xBB Blind")), std::vector<std::string>{"PRS  00  Lift"});
  EXPECT_EQ(Children(t, Find(t, "AZN  01  Lounge")), std::vector<std::string>{"07  Thermostat : Audio Zone"});
}

TEST_F(UsageTreeTest, TheCentralUnitsOwnModulesOfANuveloCountTheirKeysOnward) {
  struct Case {
    uint8_t model;
    int address;
    std::string button;
  };
  const Case cases[] = {{sysmodel::Nuvelo, 2, "Button 9"},
                        {sysmodel::Nuvelo, 4, "Button 25"},
                        {sysmodel::Nuvelo, 5, "Button 1"},
                        {sysmodel::Vortane, 2, "Button 1"}};
  for (const Case& c : cases) {
    env.prj.Modules = {};
    env.prj.SystemType = c.model;
    Module(c.address, "Panel").Key[0].ShortFnc = Ref(fnc::Switch, 5);
    const UsageTree t = BuildOutputsTree(env);
    const std::string text = t.nodes[2].text;
    EXPECT_NE(text.find(" : " + c.button + " "), std::string::npos) << text;
  }
}

TEST_F(UsageTreeTest, OutputsListedOnlyWhereAModuleHoldsANamedChannel) {
  Project& p = env.prj;
  PutChannel(PutOutputModule(p, 1, otype::Dimmer, 0, "Dimmers"), 1, "Sofa");
  PutChannel(PutOutputModule(p, 2, otype::CoraviaMotor, 1, "Motors"), 2, "Shutter");  // output 4 + 3
  p.Flags[4].Name = "Holiday";
  const UsageTree t = BuildOutputsTree(env);
  std::vector<std::pair<int, int>> items;
  for (const UsageNode& n : t.nodes)
    if (n.parent >= 0) items.push_back({n.kind, n.number});
  EXPECT_EQ(items, (std::vector<std::pair<int, int>>{{1, 5}, {2, 2}, {103, 7}, {15, 4}}));
}

TEST_F(UsageTreeTest, FunctionsReferringToEachOtherEndTheDrawingOnceAtTheDepthLimit) {
  Project& p = env.prj;
  p.IfThenElses[0].Name = "Ping";
  p.IfThenElses[0].IfFnc = Ref(fnc::Switch, 5);
  p.IfThenElses[0].ElseFnc = Ref(fnc::IfThenElse, 1);
  p.IfThenElses[1].Name = "Pong";
  p.IfThenElses[1].ThenFnc = Ref(fnc::IfThenElse, 0);
  PutChannel(p.OutputModules[0], 5, "Wall");  // relay 6, a later item of the same root
  PutChannel(PutOutputModule(p, 1, otype::Dimmer, 0, "Dimmers"), 0, "Sofa");
  PutChannel(p.OutputModules[1], 1, "Desk");
  p.Flags[0].Name = "Holiday";

  // The window says it once its progress box is gone.
  const UsageTree t = BuildOutputsTree(env);
  EXPECT_TRUE(t.cancelled);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(t.problem, "IFE  01  Pong\rProblem: no end!");
  // The chain relay → Ping → Pong → Ping ... holds 20 nested nodes below the relay.
  const int relay = Find(t, "REL  05  Kitchen - Light - Ceiling");
  int deepest = 0;
  for (size_t i = 0; i < t.nodes.size(); ++i) {
    int depth = 0, n = int(i);
    while (n >= 0 && n != relay) n = t.nodes[size_t(n)].parent, ++depth;
    if (n == relay) deepest = std::max(deepest, depth);
  }
  EXPECT_EQ(deepest, kMaxSearchDepth);
  // Relay 6 is not reached; later roots keep their first item only (dimmer 1, not 2; flag 0).
  const std::vector<int> roots = Roots(t);
  EXPECT_EQ(Children(t, roots[0]).size(), 1u);
  EXPECT_EQ(Children(t, roots[1]), std::vector<std::string>{"DIM  01  \xBB \xBB Sofa"});
  EXPECT_EQ(Children(t, roots[5]), std::vector<std::string>{"FLG  00  Holiday"});
}

TEST_F(UsageTreeTest, CancelShowsWhatWasBuiltAndTheProgressNamesEachItem) {
  PutChannel(env.prj.OutputModules[0], 5, "Wall");
  std::vector<std::string> labels;
  int polls = 0;
  const UsageTree t = BuildOutputsTree(
      env, {[&](const std::string& s) { labels.push_back(s); }, [&] { return ++polls == 1; }});
  EXPECT_TRUE(t.cancelled);
  EXPECT_TRUE(t.problem.empty());  // the user knows why
  // The first shown item (relay 5) gives the window its turn; relays 1 to 4 do not.
  ASSERT_GE(labels.size(), 5u);
  EXPECT_EQ(labels[0], "Please wait ...\r\nRelays 1");
  EXPECT_EQ(labels[4], "Please wait ...\r\nRelays 5");
  // Then one item index per root: Dimmers 1, Motor 1, Sensor 0, Audio zone 0, Flags 0.
  EXPECT_EQ(labels.size(), 10u);
  EXPECT_EQ(labels[7], "Please wait ...\r\nSensor 0");
  EXPECT_EQ(Children(t, Roots(t)[0]).size(), 1u);
}

TEST_F(UsageTreeTest, ADoubleClickOpensTheItemOfTheNodeButNotTheFirstRoot) {
  Module(10, "Hall panel").Key[0].ShortFnc = Ref(fnc::Switch, 5);
  const UsageTree t = BuildOutputsTree(env);
  EXPECT_FALSE(UsageNodeTarget(t, -1));
  EXPECT_FALSE(UsageNodeTarget(t, 0));
  EXPECT_FALSE(UsageNodeTarget(t, int(t.nodes.size())));
  EXPECT_EQ(UsageNodeTarget(t, 1), (std::pair{1, 5}));
  EXPECT_EQ(UsageNodeTarget(t, 2), (std::pair{100, 10}));
  EXPECT_EQ(UsageNodeTarget(t, 3), (std::pair{0, 0}));  // the "Dimmers" root: only a beep
}

TEST_F(UsageTreeTest, UsersNestedInLayersStopAtTheNodeLimitWithAMessageAndThePartialTree) {
  // 17 layers of two moods: the complete tree would hold 2^17 paths to the top layer alone,
  // each with its 800 keys.
  bench::MakeLayeredProject(env, 17);
  PutChannel(PutOutputModule(env.prj, 1, otype::Dimmer, 0, "Dimmers"), 0, "Sofa");
  env.prj.Flags[0].Name = "Holiday";
  const UsageTree t = BuildOutputsTree(env);
  EXPECT_TRUE(t.cancelled);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(t.problem, "The hierarchic list is too long to be shown whole: it stops after " +
                           std::to_string(kMaxUsageNodes) + " entries.");
  // The tree stops at its limit, the later roots and their first items within it.
  EXPECT_LE(t.nodes.size(), size_t(kMaxUsageNodes));
  EXPECT_GE(t.nodes.size(), size_t(kMaxUsageNodes) - 2 * 6);
  // The later roots end as after a cancel: their first item, without users.
  const std::vector<int> roots = Roots(t);
  ASSERT_EQ(roots.size(), 6u);
  EXPECT_EQ(Children(t, roots[1]), std::vector<std::string>{"DIM  01  \xBB \xBB Sofa"});
  EXPECT_EQ(Children(t, roots[5]), std::vector<std::string>{"FLG  00  Holiday"});
  EXPECT_TRUE(Children(t, Find(t, "FLG  00  Holiday")).empty());
}
