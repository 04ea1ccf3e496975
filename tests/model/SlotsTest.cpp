/*
 * Checks how a project's function tables are searched and edited slot by slot: the highest used
 * record, the lowest free one, a record reset to its kind's defaults, a record copied under a new
 * name, and whether an item exists. Each test builds an Env with MakeShippedEnv and edits its
 * Project directly. The clear and copy tests start from ScrambleProject and compare against a copy
 * taken before the call, so a field the call must keep is checked against its earlier value. Calls
 * that show a message box run with a ScriptedUi that is told the box text before the call.
 */
#include "model/Slots.h"

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "TestTexts.h"
#include "support/ScriptedUi.h"

using namespace model;
using modeltest::MakeShippedEnv;
using modeltest::PutChannel;
using modeltest::PutOutputModule;
using modeltest::Scramble;

TEST(LastUsedIndex, HighestUsedRecord) {
  Env env = MakeShippedEnv();
  Project& prj = env.prj;
  // With no record used, the answer is 0, the same as when only record 0 is used.
  EXPECT_EQ(LastUsedIndex(prj, fnc::Process), 0);
  prj.Processes[0].Name = "Only";
  EXPECT_EQ(LastUsedIndex(prj, fnc::Process), 0);
  prj.Processes[7].Name = "Seventh";
  // A named record past the process limit is not counted, so the answer stays 7.
  prj.Processes[30].Name = "Beyond the model's 20";
  EXPECT_EQ(LastUsedIndex(prj, fnc::Process), 7);
  prj.Rooms[12].Name = "Attic";
  EXPECT_EQ(LastUsedIndex(prj, fnc::Room), 12);
  prj.TimedFncs[4].Name = "Stairs";
  // The motion detector kind reads the TimedFncs table.
  EXPECT_EQ(LastUsedIndex(prj, fnc::MotionDetector), 4);

  // Outputs count by name, and only where a module holds them.
  EXPECT_EQ(LastUsedIndex(prj, fnc::Switch), 0);
  PutChannel(PutOutputModule(prj, 0, otype::Relay, 1), 6, "Lamp");
  // The named channel on the module placed by PutOutputModule raises the last switch index from 0
  // to 15.
  EXPECT_EQ(LastUsedIndex(prj, fnc::Switch), 15);

  // A preset counts by a positive code; ItemExists takes any code.
  prj.TvPresets.FreqCode[3] = 12;
  // A negative code is not counted, so the last used preset stays 3, while ItemExists still
  // reports index 9; untouched index 10 and index 50 report no item.
  prj.TvPresets.FreqCode[9] = -1;
  EXPECT_EQ(LastUsedIndex(prj, fnc::TvPreset), 3);
  EXPECT_TRUE(ItemExists(env, fnc::TvPreset, 9));
  EXPECT_FALSE(ItemExists(env, fnc::TvPreset, 10));
  EXPECT_FALSE(ItemExists(env, fnc::TvPreset, 50));
  EXPECT_EQ(LastUsedIndex(prj, fnc::Service), 0);
}

TEST(FindFreeSlot, LowestFreeRecordOrTheFullTableBox) {
  Env env = MakeShippedEnv();
  Project& prj = env.prj;
  prj.TimedFncs[0].Name = "Used";
  // The timed and motion detector kinds share TimedFncs, so both find record 1 free.
  EXPECT_EQ(FindFreeSlot(env, fnc::Timed), 1);
  EXPECT_EQ(FindFreeSlot(env, fnc::MotionDetector), 1);
  prj.Motors[0].Name = "Used";
  EXPECT_EQ(FindFreeSlot(env, fnc::MotorUpDown), 1);
  prj.Rooms[0].Name = "Hall";
  // A name of only blanks leaves the record free, so 1 is found although its name was set.
  prj.Rooms[1].Name = "   ";  // only blanks: free
  EXPECT_EQ(FindFreeSlot(env, fnc::Room), 1);

  // Every process up to Limits.MaxProcesses is named, leaving no free slot.
  for (int i = 0; i < prj.Limits.MaxProcesses; ++i) prj.Processes[size_t(i)].Name = "P";
  testsupport::ScriptedUi ui;
  env.ui = &ui;
  // The box text is registered before the call that shows it.
  ui.Expect("No More Process functions Available!");
  EXPECT_EQ(FindFreeSlot(env, fnc::Process), -1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "No More Process functions Available!");
  // A full table gives a critical box with the product title.
  EXPECT_EQ(ui.boxes[0].icon, platform::Icon::Critical);
  EXPECT_EQ(ui.boxes[0].title, "VANTORIX Domotic systems");
  // With the third argument true the answer is still -1; no box text is prepared for this call.
  EXPECT_EQ(FindFreeSlot(env, fnc::Process, true), -1);
  ui.Expect("No More Switch Available!");
  // Outputs are not handed out here, so even a project with no output modules gets -1 and its own
  // box.
  EXPECT_EQ(FindFreeSlot(env, fnc::Switch), -1);  // outputs are not created here
  EXPECT_EQ(FindFreeSlot(env, 300, true), -1);
}

TEST(ClearFunction, WritesTheDefaultsOfEachKindAndKeepsTheRest) {
  Env env = MakeShippedEnv();
  Project& prj = env.prj;
  modeltest::ScrambleProject(prj);
  prj.Options.LanguageBase = 0;
  const Project before = prj;
  // An ASSERT inside this void lambda returns only from the lambda, so a failed clear is recorded
  // and the test goes on.
  const auto clear = [&](int16_t kind, int index) { ASSERT_TRUE(ClearFunction(env, kind, index, "New")); };

  clear(fnc::Process, 2);
  EXPECT_EQ(prj.Processes[2].MonitoredFnc, (FncRef{0, 0, 0, 255, 0}));
  EXPECT_EQ(prj.Processes[2].Setting, 1);
  clear(fnc::MotionDetector, 3);
  EXPECT_EQ(prj.TimedFncs[3].OutputFnc, (FncRef{0, 0, 0, 255, 60}));
  EXPECT_EQ(prj.TimedFncs[3].Name.Trimmed(), "New");
  clear(fnc::Motor, 4);
  EXPECT_EQ(prj.Motors[4].DirectionFnc, (FncRef{1, 0, 0, 255, 0}));
  EXPECT_EQ(prj.Motors[4].PowerFnc, (FncRef{1, 0, 0, 255, 20}));
  clear(fnc::Fan, 5);
  EXPECT_EQ(prj.Fans[5].LightFnc, (FncRef{0, 0, 0, 255, 0}));
  EXPECT_EQ(prj.Fans[5].FanFnc, (FncRef{1, 0, 255, 0, 120}));
  // Clearing a fan keeps its Setting.
  EXPECT_EQ(prj.Fans[5].Setting, before.Fans[5].Setting);
  clear(fnc::LocalMood, 6);
  EXPECT_EQ(prj.LocalMoods[6].Toggle, 1);
  EXPECT_EQ(prj.LocalMoods[6].MemberFnc[9], FncRef{});
  // The last member row is emptied, while the room keeps its scrambled value.
  EXPECT_EQ(prj.LocalMoods[6].Room, before.LocalMoods[6].Room);
  clear(fnc::GeneralMood, 7);
  const GeneralMoodRecord& mood = prj.GeneralMoods[7];
  // Level entry 0 keeps its scrambled value while relay entry 240 and dimmer entry 1 become 3.
  EXPECT_EQ(mood.RelayLevel[0], before.GeneralMoods[7].RelayLevel[0]);
  EXPECT_EQ(mood.RelayLevel[240], 3);
  EXPECT_EQ(mood.DimmerLevel[1], 3);
  EXPECT_EQ(mood.MemberFnc[5], FncRef{});
  clear(fnc::Message, 8);
  EXPECT_TRUE(prj.DisplayMessages[8].Line2.IsBlank());
  EXPECT_EQ(prj.DisplayMessages[8].Panel, 0);
  EXPECT_EQ(prj.DisplayMessages[8].Beeps, before.DisplayMessages[8].Beeps);
  clear(fnc::Condition, 9);
  EXPECT_EQ(prj.Conditions[9].TermFnc[4], FncRef{});
  EXPECT_EQ(prj.Conditions[9].OpWord[4], 0);
  // Only the first five terms and operators are cleared; term 5 is kept.
  EXPECT_EQ(prj.Conditions[9].TermFnc[5], before.Conditions[9].TermFnc[5]);
  clear(fnc::Sensor, 1);
  EXPECT_EQ(prj.Sensors[1].SensorSettings, (std::array<uint8_t, 12>{}));
  clear(fnc::Flag, 1);
  EXPECT_EQ(prj.Flags[1].Icon, before.Flags[1].Icon);
  clear(fnc::Room, 2);
  // The new name is padded with blanks to the 25 characters of a room name.
  EXPECT_EQ(prj.Rooms[2].Name.View(), "New" + std::string(22, ' '));
  EXPECT_EQ(prj.Rooms[2].Sensor, before.Rooms[2].Sensor);

  // Motor UP/DOWN and the outputs have no new items of their own.
  const Project cleared = prj;
  // These kinds report success but change nothing, and an index outside the table fails; the
  // project is then compared with the snapshot.
  EXPECT_TRUE(ClearFunction(env, fnc::MotorUpDown, 1, "X"));
  EXPECT_TRUE(ClearFunction(env, fnc::Switch, 1, "X"));
  EXPECT_FALSE(ClearFunction(env, fnc::Process, 40, "X"));
  EXPECT_FALSE(ClearFunction(env, fnc::Room, -1, "X"));
  EXPECT_EQ(prj, cleared);
}

TEST(CopyFunction, CopiesTheWholeItemUnderANewName) {
  Env env = MakeShippedEnv();
  Project& prj = env.prj;
  modeltest::ScrambleProject(prj);
  prj.Options.LanguageBase = 0;
  prj.LocalMoods[1].Name = "Kitchen";
  ASSERT_TRUE(CopyFunction(env, fnc::LocalMood, 5, 1));
  // The destination comes first and the source second; the new name is "Copie Of " and the source
  // name.
  EXPECT_EQ(prj.LocalMoods[5].Name.RightTrimmed(), "Copie Of Kitchen");
  LocalMoodRecord expected = prj.LocalMoods[1];
  expected.Name = "Copie Of Kitchen";
  // Every field other than the name equals the source.
  EXPECT_EQ(prj.LocalMoods[5], expected);

  // The name is cut to the field: 50 characters, 25 for a room.
  prj.Processes[0].Name = std::string(50, 'p');
  ASSERT_TRUE(CopyFunction(env, fnc::Process, 1, 0));
  // The 9-character prefix leaves room for 41 of the 50 'p's.
  EXPECT_EQ(prj.Processes[1].Name.View(), "Copie Of " + std::string(41, 'p'));
  prj.Rooms[3].Name = "Living room upstairs";
  ASSERT_TRUE(CopyFunction(env, fnc::Room, 4, 3));
  // The 9-character prefix and "Living room upst" fill the 25 characters of a room name.
  EXPECT_EQ(prj.Rooms[4].Name.View(), "Copie Of Living room upst");

  // A flag keeps the source's room and icon, a transparent function its target.
  prj.Flags[0] = {"Night", 4, icon::Control};
  ASSERT_TRUE(CopyFunction(env, fnc::Flag, 2, 0));
  EXPECT_EQ(prj.Flags[2].Room, 4);
  EXPECT_EQ(prj.Flags[2].Icon, icon::Control);
  prj.Transparents[0].Name = "Pass";
  ASSERT_TRUE(CopyFunction(env, fnc::Transparent, 1, 0));
  EXPECT_EQ(prj.Transparents[1].TargetFnc, prj.Transparents[0].TargetFnc);
  EXPECT_EQ(prj.Transparents[1].Name.RightTrimmed(), "Copie Of Pass");

  // A bad source or destination writes nothing at all.
  const Project before = prj;
  // A source of 40 and a destination of 40 both fail; the motor up/down kind reports success yet
  // writes nothing.
  EXPECT_FALSE(CopyFunction(env, fnc::Process, 1, 40));
  EXPECT_FALSE(CopyFunction(env, fnc::Process, 40, 1));
  EXPECT_TRUE(CopyFunction(env, fnc::MotorUpDown, 2, 1));
  EXPECT_EQ(prj, before);
}

TEST(ItemExists, ByKind) {
  Env env = MakeShippedEnv();
  Project& prj = env.prj;
  EXPECT_FALSE(ItemExists(env, fnc::Switch, 5));  // no output module
  PutChannel(PutOutputModule(prj, 0, otype::Relay, 0), 4, "Lamp");
  EXPECT_TRUE(ItemExists(env, fnc::Switch, 5));
  // The module holds this next channel, but without a name it is no item.
  EXPECT_FALSE(ItemExists(env, fnc::Switch, 6));  // held, but unnamed
  prj.Motors[2].Name = "Blind";
  EXPECT_TRUE(ItemExists(env, fnc::Motor, 2));
  // The motor up/down kind reads the Motors table.
  EXPECT_TRUE(ItemExists(env, fnc::MotorUpDown, 2));
  EXPECT_FALSE(ItemExists(env, fnc::Motor, 3));
  // An index beyond the table reports no item, here as for rooms.
  EXPECT_FALSE(ItemExists(env, fnc::Motor, 88));
  prj.Rooms[5].Name = "Hall";
  EXPECT_TRUE(ItemExists(env, fnc::Room, 5));
  EXPECT_FALSE(ItemExists(env, fnc::Room, 50));
}
