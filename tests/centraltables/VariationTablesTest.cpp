/*
 * Builds the two cross-reference tables of a project, table 13 for module keys and table 14 for
 * local mood rows, and checks their byte images position by position. Each table has a pool of
 * entries counted down from the top: 791 in table 13 for VORTANE, and 999 in table 14. An entry
 * stores its module or mood number, and table 13 also stores the key number kN13 bytes further on.
 * Each entry has a big-endian next link, and each item has a two-byte head that points at its
 * newest entry, with record 0 ending a chain. The tests cover how references resolve to items, how
 * chains grow, pool overflow, and the warnings written to Diagnostics.
 */
#include "centraltables/VariationTables.h"

#include <gtest/gtest.h>

#include <memory>

using namespace centraltables;
using model::FncRef;

namespace {

// The argument order differs from the field order: the option goes into the second field and the
// load into the third, with the last two fields zero.
FncRef Ref(int fnc, int load, int opt = 0) { return FncRef{int16_t(fnc), int16_t(opt), int16_t(load), 0, 0}; }

// Gives each test a fresh project of one system model and two empty table blocks. Build can run
// more than once on the same fixture, as TwoKeysOnOneRelayChainFromTheFront does after it adds a
// key.
struct Fixture {
  std::unique_ptr<model::Env> env = std::make_unique<model::Env>();
  std::unique_ptr<TableBlock> t13 = std::make_unique<TableBlock>();
  std::unique_ptr<TableBlock> t14 = std::make_unique<TableBlock>();
  Diagnostics diags;

  explicit Fixture(uint8_t systemType = model::sysmodel::Vortane) {
    env->prj.SystemType = systemType;
    // The limits come from the model, so section positions and table lengths follow SystemType,
    // and both must be set before Build.
    env->prj.Limits = *model::LimitsOfModel(systemType);
  }
  model::Project& prj() { return env->prj; }
  // Module 0 is a real index here; BusAddressZeroIsNeverListed uses it to show that keys on bus
  // address 0 are left out.
  model::KeyRecord& Key(int module, int key) { return prj().Modules[size_t(module)].Key[size_t(key)]; }
  void Build() {
    // Both builders append to the same diags, so table 13's warnings come before table 14's.
    BuildSwitchXrefTable(*t13, *env, diags);
    BuildLocalMoodXrefTable(*t14, *env, diags);
  }
};

// Reads a big-endian 16-bit word: bytes 3 and 23 give 3 * 256 + 23 = 791.
int Word(const TableBlock& b, int pos) { return b.Image[size_t(pos)] * 256 + b.Image[size_t(pos) + 1]; }

// Positions of a VORTANE table 13 (N13 801) and table 14.
constexpr int kN13 = 801;
// For VORTANE the pool holds records 791 down to 1. The module number sits at the entry's own
// byte, the key number at kN13 + entry, and the next link at 2 * kN13 + 2 * entry. Every section
// after that has one two-byte head per item.
constexpr int kLocalMoods13 = 4348, kDisplay13 = 4980, kFlags13 = 5024, kMotors13 = 5204, kSwitch13 = 5556;
constexpr int kRegimeDay13 = 3204, kDimming13 = 4728;
constexpr int kFanSpeeds14 = 3507, kLocalMoods14 = 4435, kFlags14 = 5111, kSwitch14 = 5643;

bool AllZero(const TableBlock& b) {
  for (uint8_t x : b.Image)
    if (x) return false;
  return true;
}

}  // namespace

TEST(VariationTables, EmptyProjectGivesZerosOfFullLengthPerModel) {
  struct Case {
    uint8_t model;
    int len13, len14;
  };
  // Lengths differ between models 0, 1 and 3, but every image has its full length and is all zero,
  // even with nothing to list.
  for (Case c : {Case{0, 6036, 6123}, Case{1, 3454, 5013}, Case{3, 2472, 4463}}) {
    Fixture f(c.model);
    f.Build();
    EXPECT_EQ(f.t13->ImageLen, c.len13) << int(c.model);
    EXPECT_EQ(f.t14->ImageLen, c.len14) << int(c.model);
    EXPECT_TRUE(AllZero(*f.t13) && AllZero(*f.t14));
    EXPECT_TRUE(f.diags.empty());
  }
}

TEST(VariationTables, AnchorsOfTheSectionsPerModel) {
  struct Case {
    uint8_t model;
    int first13, keyNo13, next13, heads13, moods13, switch13;
    int fan14, moods14, switch14;
  };
  // For each model, first13 is the top of the pool, keyNo13 = first13 + 10, next13 = 2 * keyNo13
  // and heads13 = 4 * keyNo13; for model 1 that gives 399, 409, 818 and 1636. Table 14's pool
  // starts at 999 for all three models.
  for (Case c : {Case{0, 791, 801, 1602, 3204, 4348, 5556, 3507, 4435, 5643},
                 Case{1, 399, 409, 818, 1636, 2292, 3214, 3339, 3851, 4773},
                 Case{3, 279, 289, 578, 1156, 1608, 2280, 3255, 3599, 4271}}) {
    SCOPED_TRACE(int(c.model));
    Fixture f(c.model);
    f.Key(1, 0).ShortFnc = Ref(65, 0, 26);                // Day regime of sensor item 0: the first head of all
    f.Key(1, 1).ShortFnc = Ref(8, 0);                     // local mood 0
    f.Key(2, 5).ShortFnc = Ref(1, 1);                     // relay 1
    f.prj().LocalMoods[0].MemberFnc[0] = Ref(65, 0, 89);  // fan speed automatic of sensor item 0
    f.prj().LocalMoods[0].MemberFnc[1] = Ref(8, 0);
    f.prj().LocalMoods[0].MemberFnc[2] = Ref(1, 1);
    f.Build();
    const TableBlock& t = *f.t13;
    // The three keys take entries first13, first13 - 1 and first13 - 2 in key order, so module 1
    // sits at first13 and module 2 two records below.
    EXPECT_EQ(t.Image[size_t(c.first13)], 1);
    EXPECT_EQ(t.Image[size_t(c.keyNo13 + c.first13 - 2)], 5);  // the third entry: module 2, key 5
    EXPECT_EQ(t.Image[size_t(c.first13 - 2)], 2);
    // Entry first13 is alone on its item, so its next link is 0, the end of the chain.
    EXPECT_EQ(Word(t, c.next13 + 2 * c.first13), 0);
    EXPECT_EQ(Word(t, c.heads13), c.first13);
    EXPECT_EQ(Word(t, c.moods13), c.first13 - 1);
    EXPECT_EQ(Word(t, c.switch13), c.first13 - 2);
    const TableBlock& m = *f.t14;
    // The three rows of mood 0 take entries 999, 998 and 997 in row order, and each head points at
    // its own entry.
    EXPECT_EQ(m.Image[999], 0);  // mood 0
    EXPECT_EQ(Word(m, c.fan14), 999);
    EXPECT_EQ(Word(m, c.moods14), 998);
    EXPECT_EQ(Word(m, c.switch14), 997);
    EXPECT_TRUE(f.diags.empty());
  }
}

TEST(VariationTables, TwoKeysOnOneRelayChainFromTheFront) {
  Fixture f;
  f.Key(1, 0).ShortFnc = Ref(1, 5);
  f.Build();
  // With one key, the relay 5 head at kSwitch13 + 8 = 5564 holds 791, and entry 791's link at 1602
  // + 2 * 791 = 3184 is 0.
  EXPECT_EQ(f.t13->Image[791], 1);
  EXPECT_EQ(f.t13->Image[kN13 + 791], 0);
  EXPECT_EQ(Word(*f.t13, 3184), 0);
  EXPECT_EQ(f.t13->Image[5564], 3);
  EXPECT_EQ(f.t13->Image[5565], 23);

  // The second key gets entry 790 and goes to the front: the head now holds 790, and 790's link at
  // 3182 holds 791.
  f.Key(1, 1).ShortFnc = Ref(1, 5);
  f.Build();
  EXPECT_EQ(f.t13->Image[5564], 3);
  EXPECT_EQ(f.t13->Image[5565], 22);
  EXPECT_EQ(f.t13->Image[3182], 3);
  EXPECT_EQ(f.t13->Image[3183], 23);
  EXPECT_EQ(f.t13->Image[kN13 + 790], 1);
}

// A key that resolves to an entry: the head it lands in and the entry it takes.
struct KeyCase {
  const char* what;
  FncRef shortFnc, longFnc;
  int head;  // position of the head in table 13, or -1 for no entry
};

TEST(VariationTables, KeysResolveToTheirItems) {
  auto setUp = [](Fixture& f) {
    f.prj().Transparents[2].TargetFnc = Ref(5, 4);  // transparent 2 -> timed 4 -> relay 7
    f.prj().TimedFncs[4].OutputFnc = Ref(1, 7);
    f.prj().Transparents[0].TargetFnc = Ref(11, 1);  // two transparents forwarding to each other
    f.prj().Transparents[1].TargetFnc = Ref(11, 0);
    f.prj().Motors[3].DirectionFnc = Ref(103, 1);  // a motor output
    f.prj().Motors[4].DirectionFnc = Ref(1, 11);   // a relay motor
    f.prj().Motors[4].PowerFnc = Ref(1, 12);
    f.prj().DisplayMessages[4].Panel = 3;
    f.prj().DisplayMessages[5].Panel = 0;
    f.prj().IfThenElses[1].ThenFnc = Ref(15, 6);
    f.prj().Fans[2].LightFnc = Ref(2, 9);
    f.prj().Modules[1].TempZone = 2;  // sensor record 1
    f.prj().Sensors[1].SensorSettings[4] = 2;
    f.prj().Sensors[1].SensorSettings[8] = 12;
    f.prj().Sensors[1].SensorSettings[5] = 57;
    f.prj().Sensors[1].SensorSettings[7] = 9;
  };
  // Heads are two bytes per item: relay n sits at 2 * (n - 1), so relay 5 is +8 and relay 7 is
  // +12, while flags and display messages sit at 2 * n. Whenever a case lists anything, it is
  // module 1, key 3, in record 791.
  const KeyCase cases[] = {
      {"relay 5", Ref(1, 5), {}, kSwitch13 + 8},
      {"relay 0 has no list", Ref(1, 0), {}, -1},
      {"long press when the short is empty", {}, Ref(8, 3), kLocalMoods13 + 6},
      {"the short press wins even without an entry", Ref(20, 1), Ref(8, 3), -1},
      {"transparent to timed to relay 7", Ref(11, 2), {}, kSwitch13 + 12},
      {"transparents forwarding to each other", Ref(11, 0), {}, -1},
      {"start/stop of a motor output", Ref(6, 3), {}, kMotors13 + 6},
      {"start/stop of a relay motor: its power relay", Ref(6, 4), {}, kSwitch13 + 22},
      {"up/down of a relay motor: its direction relay", Ref(55, 4), {}, kSwitch13 + 20},
      {"up/down of a motor output", Ref(55, 3), {}, kMotors13 + 2 * 88 + 6},
      {"a message on one panel", Ref(54, 4), {}, -1},
      {"a message on every panel", Ref(54, 5), {}, kDisplay13 + 10},
      {"if-then-else to its then flag", Ref(4, 1), {}, kFlags13 + 12},
      {"fan to its light dimmer", Ref(7, 2), {}, kDimming13 + 16},
      {"dim up counts as dimming", Ref(18, 3), {}, kDimming13 + 4},
      {"climate toggle day/standby: day", Ref(65, 3, 90), {}, kRegimeDay13 + 6},
      {"climate window preset", Ref(65, 3, 92), {}, -1},
      {"climate fan speed: no list in 13", Ref(65, 3, 97), {}, -1},
      {"frost regime named itself", Ref(24, 3), {}, kRegimeDay13 + 2 * 2 * 36 + 6},
      {"audio power counts as on", Ref(66, 2, 34), {}, 3708 + 4},
      {"display, channel 1, mode 2 without relay: dimmer", Ref(30, 1), {}, kDimming13 + 22},
      {"display, channel 2, mode 57: relay", Ref(30, 2), {}, kSwitch13 + 16},
      {"display, no such channel", Ref(30, 3), {}, -1},
  };
  // Each case gets its own fixture, so the entry is always 791. A case without an entry must leave
  // all of table 13 zero, with no warning, even for the transparents that forward to each other.
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    setUp(f);
    f.Key(1, 3).ShortFnc = c.shortFnc;
    f.Key(1, 3).LongFnc = c.longFnc;
    f.Build();
    EXPECT_TRUE(f.diags.empty());
    if (c.head < 0) {
      EXPECT_TRUE(AllZero(*f.t13));
      continue;
    }
    EXPECT_EQ(Word(*f.t13, c.head), 791);
    EXPECT_EQ(f.t13->Image[791], 1);
    EXPECT_EQ(f.t13->Image[kN13 + 791], 3);
  }
}

// ResolveFunctionRef takes one step per call and rewrites fnc and load in place. Forwarded means
// the new pair must be resolved again, Final means it names the item, and Invalid means the
// reference points nowhere. For example, transparent 1 becomes 2/4 and is not followed further,
// and climate option 91 becomes function 93 on the same load.
TEST(VariationTables, ResolverSaysWhenToFollow) {
  Fixture f;
  f.prj().Transparents[1].TargetFnc = Ref(2, 4);
  f.prj().TimedFncs[0].OutputFnc = Ref(11, 1);
  struct Case {
    int fnc, load, module, opt;
    Resolved result;
    int newFnc, newLoad;
  };
  // Function 31 resolves to 0 on module 0 but stays as it is on module 4, so the module argument
  // decides some cases.
  const Case cases[] = {
      {0, 7, 1, 0, Resolved::Final, 0, 7},       {11, 1, 1, 0, Resolved::Forwarded, 2, 4},
      {12, 0, 1, 0, Resolved::Forwarded, 11, 1}, {65, 3, 0, 91, Resolved::Final, 93, 3},
      {65, 3, 0, 92, Resolved::Final, 0, 0},     {65, 3, 0, 94, Resolved::Final, 94, 3},
      {66, 2, 0, 38, Resolved::Final, 38, 2},    {19, 6, 0, 0, Resolved::Final, 2, 6},
      {31, 6, 0, 0, Resolved::Final, 0, 6},      {31, 6, 4, 0, Resolved::Final, 31, 6},
      {11, 25, 1, 0, Resolved::Invalid, 11, 25}, {54, -1, 1, 0, Resolved::Invalid, 54, -1},
  };
  for (const Case& c : cases) {
    int16_t fnc = int16_t(c.fnc), load = int16_t(c.load);
    EXPECT_EQ(ResolveFunctionRef(f.prj(), fnc, load, c.module, uint8_t(c.opt)), c.result) << c.fnc << "/" << c.load;
    EXPECT_EQ(fnc, c.newFnc) << c.fnc << "/" << c.load;
    EXPECT_EQ(load, c.newLoad) << c.fnc << "/" << c.load;
  }
}

// Five transparents need five forwards to reach relay 3, whose head is kSwitch13 + 4; six would
// need a sixth, and then nothing is listed, so at most five forwards are followed.
TEST(VariationTables, TheFifthStepStandsEvenWhenItForwards) {
  // Transparent i forwards to i + 1; the last one of the chain to relay 3.
  for (int steps : {5, 6}) {
    SCOPED_TRACE(steps);
    Fixture f;
    for (int i = 0; i + 1 < steps; ++i) f.prj().Transparents[size_t(i)].TargetFnc = Ref(11, i + 1);
    f.prj().Transparents[size_t(steps - 1)].TargetFnc = Ref(1, 3);
    f.Key(1, 0).ShortFnc = Ref(11, 0);
    f.Build();
    EXPECT_EQ(Word(*f.t13, kSwitch13 + 4), steps == 5 ? 791 : 0);
  }
}

// Module 1 has no zone, so its display key lists nothing. Module 2's zone selects sensor record 1,
// whose setting 6 holds relay 9, so the key lands on that relay instead of dimmer 12 from setting
// 8. Module 2 takes the single entry 791, and 790 stays empty.
TEST(VariationTables, DisplayKeyOnAModuleWithoutZoneOrOnRelayOutputGivesThatOrNothing) {
  Fixture f;
  f.Key(1, 0).ShortFnc = Ref(30, 1);  // module 1 has no zone
  f.prj().Modules[2].TempZone = 2;
  f.prj().Sensors[1].SensorSettings[4] = 2;
  f.prj().Sensors[1].SensorSettings[6] = 9;
  f.prj().Sensors[1].SensorSettings[8] = 12;
  f.Key(2, 0).ShortFnc = Ref(30, 1);
  f.Build();
  EXPECT_EQ(Word(*f.t13, kSwitch13 + 16), 791);  // relay 9, taken by the only entry
  EXPECT_EQ(f.t13->Image[791], 2);
  EXPECT_EQ(f.t13->Image[790], 0);
}

TEST(VariationTables, BusAddressZeroIsNeverListed) {
  Fixture f;
  f.Key(0, 0).ShortFnc = Ref(1, 5);
  f.Build();
  EXPECT_TRUE(AllZero(*f.t13));
}

// A mood row has no module, so a function that reads one, like the display function, lists nothing
// even though module 1 has a zone. Climate options still resolve: fan speed slow of item 2 lands
// 72 + 4 bytes into the fan speed section.
TEST(VariationTables, LocalMoodRowsResolveWithoutAModule) {
  struct RowCase {
    const char* what;
    FncRef row;
    int head;  // in table 14, -1 for none
  };
  const RowCase cases[] = {
      {"fan speed slow", Ref(65, 2, 97), kFanSpeeds14 + 36 * 2 + 4},
      {"frost regime named itself", Ref(24, 2), -1},
      {"display function", Ref(30, 1), -1},
      {"relay 5", Ref(1, 5), kSwitch14 + 8},
      {"local mood 3", Ref(8, 3), kLocalMoods14 + 6},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    f.prj().Modules[1].TempZone = 1;  // no module is looked at for a mood row
    f.prj().Sensors[0].SensorSettings[4] = 56;
    f.prj().Sensors[0].SensorSettings[6] = 3;
    f.prj().LocalMoods[7].MemberFnc[4] = c.row;
    f.Build();
    if (c.head < 0) {
      EXPECT_TRUE(AllZero(*f.t14));
      continue;
    }
    EXPECT_EQ(Word(*f.t14, c.head), 999);
    EXPECT_EQ(f.t14->Image[999], 7);
  }
}

// Rows 0 and 9 of mood 2 take entries 999 and 998. The head holds 998, and its link at table 14's
// link base 1001 + 2 * 998 points to 999, so the duplicate stays a separate entry.
TEST(VariationTables, AMoodNamingAnItemTwiceIsListedTwice) {
  Fixture f;
  f.prj().LocalMoods[2].MemberFnc[0] = Ref(1, 5);
  f.prj().LocalMoods[2].MemberFnc[9] = Ref(1, 5);
  f.Build();
  EXPECT_EQ(Word(*f.t14, kSwitch14 + 8), 998);
  EXPECT_EQ(Word(*f.t14, 1001 + 2 * 998), 999);
  EXPECT_EQ(f.t14->Image[998], 2);
  EXPECT_EQ(f.t14->Image[999], 2);
}

// Two keys and one mood row fail, and each gives one warning naming the table, the module as the
// record, the field and the failing value. For the display key that value is zone 40, not the
// load. Failing keys use no entry, so relay 5's key still gets 791 with key number 1.
TEST(VariationTables, AnItemThatDoesNotExistIsSkippedWithOneWarning) {
  Fixture f;
  f.Key(1, 0).ShortFnc = Ref(5, 200);  // timed function 200
  f.Key(1, 1).ShortFnc = Ref(1, 5);
  f.Key(3, 2).LongFnc = Ref(30, 1);
  f.prj().Modules[3].TempZone = 40;                    // no such sensor
  f.prj().LocalMoods[0].MemberFnc[0] = Ref(15, 1001);  // beyond the pool
  f.Build();
  ASSERT_EQ(f.diags.size(), 3u);
  EXPECT_EQ(f.diags[0].Table, 13);
  EXPECT_EQ(f.diags[0].Record, 1);
  EXPECT_EQ(f.diags[0].Field, "Key[0].ShortFnc.Load");
  EXPECT_EQ(f.diags[0].Value, 200);
  EXPECT_EQ(f.diags[0].Level, Severity::Warning);
  EXPECT_EQ(f.diags[0].Text.rfind("Table 13, record 1, Key[0].ShortFnc.Load = 200: the reference names", 0), 0u);
  EXPECT_EQ(f.diags[1].Field, "Key[2].LongFnc.Load");
  EXPECT_EQ(f.diags[1].Value, 40);
  EXPECT_EQ(f.diags[2].Table, 14);
  EXPECT_EQ(f.diags[2].Value, 1001);
  // The good key still takes the first entry.
  EXPECT_EQ(Word(*f.t13, kSwitch13 + 8), 791);
  EXPECT_EQ(f.t13->Image[kN13 + 791], 1);
  EXPECT_TRUE(AllZero(*f.t14));
}

// Relay 200 is past this model's 96, yet the key takes entry 279, the top of this model's pool.
// Nothing from the head sections at 1156 onward is written, and no warning is given.
TEST(VariationTables, AnItemBeyondTheModelsLimitStillTakesItsRecord) {
  Fixture f(model::sysmodel::Nuvelo);
  f.Key(1, 0).ShortFnc = Ref(1, 200);  // relay 200 of 96
  f.Build();
  EXPECT_TRUE(f.diags.empty());
  EXPECT_EQ(f.t13->Image[279], 1);  // the entry is written; its head lies outside the sections
  for (int pos = 1156; pos < f.t13->ImageLen; ++pos) EXPECT_EQ(f.t13->Image[size_t(pos)], 0) << pos;
}

// 99 modules x 8 keys make 792 keys on relay 1 against 791 records, so only module 99 key 7 is
// dropped. 100 moods x 10 rows make 1000 rows on flag 2 against 999 records, so mood 99 row 9 is
// dropped. Each table gives a single warning with value 1.
TEST(VariationTables, AFullPoolDropsTheRestAndWarnsOnce) {
  Fixture f;
  for (int m = 1; m <= 99; ++m)
    for (int k = 0; k < 8; ++k) f.Key(m, k).ShortFnc = Ref(1, 1);
  for (int i = 0; i < 100; ++i)
    for (int r = 0; r < 10; ++r) f.prj().LocalMoods[size_t(i)].MemberFnc[size_t(r)] = Ref(15, 2);
  f.Build();
  ASSERT_EQ(f.diags.size(), 2u);
  EXPECT_EQ(f.diags[0].Table, 13);
  EXPECT_EQ(f.diags[0].Value, 1);
  EXPECT_EQ(f.diags[0].Text.rfind("Table 13: To many variations in SW. ", 0), 0u);
  EXPECT_EQ(f.diags[1].Table, 14);
  EXPECT_EQ(f.diags[1].Value, 1);
  EXPECT_EQ(f.diags[1].Text.rfind("Table 14: To many variations in LM. ", 0), 0u);
  // The last entry that fitted is record 1: module 99, key 6 (table 13), mood 99, row 8 (14).
  EXPECT_EQ(Word(*f.t13, kSwitch13), 1);
  EXPECT_EQ(f.t13->Image[1], 99);
  EXPECT_EQ(f.t13->Image[kN13 + 1], 6);
  EXPECT_EQ(Word(*f.t14, kFlags14 + 4), 1);
  EXPECT_EQ(f.t14->Image[1], 99);
}
