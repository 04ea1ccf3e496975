/*
 * Checks the item clearing and lookup functions on projects whose records were first filled by
 * Scramble, so any field a function leaves alone keeps its pattern value. The clearing functions
 * and RemoveItem are checked field by field. ClearInputInterface is checked against the screen
 * records that PalvenCount, Palvens and PalvenMap share between them. GetListCategory, the
 * Find…Module functions and the reserved-output checks are run on hand-built tables with worked
 * output numbers.
 */
#include "model/Items.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "Fixtures.h"
#include "TestTexts.h"
#include "support/ScriptedUi.h"

using namespace model;
using modeltest::MakeEnv;
using modeltest::Scramble;

TEST(Clearing, ResetsOnlyTheFieldsItNames) {
  Project prj;
  ModuleRecord& m = prj.Modules[4];
  Scramble(m);
  ModuleRecord before = m;
  // Clearing an input interface resets name, type and temperature zone, and on each key zeroes
  // function, parameter and load while level and delay stay; option bits also stay.
  ClearInputInterface(prj, 4);
  EXPECT_EQ(m.Name, NotUsedName);
  EXPECT_EQ(m.Type, 0);
  EXPECT_EQ(m.TempZone, 0);
  EXPECT_EQ(m.OptionBits, before.OptionBits);
  for (int k = 0; k < 8; ++k) {
    const KeyRecord& key = m.Key[k];
    EXPECT_EQ(key.ShortFnc, (FncRef{0, 0, 0, before.Key[k].ShortFnc.Lvl, before.Key[k].ShortFnc.Delay}));
    EXPECT_EQ(key.LongFnc.Delay, before.Key[k].LongFnc.Delay);
    EXPECT_TRUE(key.EngraveBottom.IsBlank());
    EXPECT_EQ(key.KeyFlags, 0);
    EXPECT_EQ(key.SpareByte, 0);
  }

  GeneralMoodRecord& g = prj.GeneralMoods[2];
  Scramble(g);
  GeneralMoodRecord gBefore = g;
  ClearGeneralMood(prj, 2);
  EXPECT_EQ(g.RelayLevel[0], gBefore.RelayLevel[0]);  // used by no output
  // Relay and dimmer levels become UncoupledLevel, while index 0 keeps its scrambled value.
  EXPECT_EQ(g.RelayLevel[240], UncoupledLevel);
  EXPECT_EQ(g.DimmerLevel[0], gBefore.DimmerLevel[0]);
  EXPECT_EQ(g.DimmerLevel[1], UncoupledLevel);
  // Member function 4 is reset and member function 5 keeps its value, as does the room.
  EXPECT_EQ(g.MemberFnc[4], FncRef{});
  EXPECT_EQ(g.MemberFnc[5], gBefore.MemberFnc[5]);
  EXPECT_EQ(g.Room, gBefore.Room);

  ConditionRecord& c = prj.Conditions[0];
  Scramble(c);
  ConditionRecord cBefore = c;
  ClearCondition(prj, 0);
  // Conditions follow the same rule: term 4 and its operator word are reset, and term 5 and its
  // word are kept.
  EXPECT_EQ(c.TermFnc[4], FncRef{});
  EXPECT_EQ(c.OpWord[4], 0);
  EXPECT_EQ(c.TermFnc[5], cBefore.TermFnc[5]);
  EXPECT_EQ(c.OpWord[5], cBefore.OpWord[5]);

  OutputModuleRecord& o = prj.OutputModules[66];
  Scramble(o);
  OutputModuleRecord oBefore = o;
  // Clearing an output module zeroes its address and channel 7's power, and sets the channel name
  // to the not-used name; ChannelSpare stays.
  ClearOutputModule(prj, 66);
  EXPECT_EQ(o.Address, 0);
  EXPECT_EQ(o.Channel[7].Power, 0);
  EXPECT_EQ(o.Channel[7].Name, NotUsedName);
  EXPECT_EQ(o.Channel[7].ChannelSpare, oBefore.Channel[7].ChannelSpare);

  DisplayMessageRecord& d = prj.DisplayMessages[49];
  Scramble(d);
  uint8_t beeps = d.Beeps;
  ClearMessage(prj, 49);
  EXPECT_TRUE(d.Line2.IsBlank());
  EXPECT_EQ(d.Panel, 0);
  EXPECT_EQ(d.Beeps, beeps);

  Scramble(prj.BusNames[251]);
  // ClearOutput leaves SpareChar as one NUL byte and SpareWord 0.
  ClearOutput(prj, 251);
  EXPECT_EQ(prj.BusNames[251].SpareChar.View(), std::string_view("\0", 1));
  EXPECT_EQ(prj.BusNames[251].SpareWord, 0);

  EXPECT_THROW(ClearOutputModule(prj, 67), std::out_of_range);
}

TEST(RemoveItem, ResetsTheItemOfEachKind) {
  Env env = MakeEnv();
  Project& prj = env.prj;
  Scramble(prj.Processes[3]);
  Scramble(prj.Flags[1]);
  Scramble(prj.Rooms[7]);
  Scramble(prj.Sensors[5]);
  Scramble(prj.AudioZones[31]);
  Scramble(prj.Motors[2]);
  Scramble(prj.TimedFncs[9]);
  const FlagRecord flag = prj.Flags[1];
  const uint8_t sensor5 = prj.Rooms[7].Sensor[5];

  // RemoveItem picks the table from the function kind: MotorUpDown clears a motor and
  // MotionDetector clears a timed function.
  RemoveItem(env, fnc::Process, 3);
  RemoveItem(env, fnc::Flag, 1);
  RemoveItem(env, fnc::Room, 7);
  RemoveItem(env, fnc::Sensor, 5);
  RemoveItem(env, fnc::AudioZone, 31);
  RemoveItem(env, fnc::MotorUpDown, 2);
  RemoveItem(env, fnc::MotionDetector, 9);

  EXPECT_EQ(prj.Processes[3].Name, NotUsedName);
  EXPECT_EQ(prj.Processes[3].Setting, 0);
  EXPECT_EQ(prj.Processes[3].ExecutedFnc, FncRef{});
  EXPECT_EQ(prj.Flags[1].Name, NotUsedName);
  // A removed flag keeps its room and icon while its name is reset.
  EXPECT_EQ(prj.Flags[1].Room, flag.Room);
  EXPECT_EQ(prj.Flags[1].Icon, flag.Icon);
  EXPECT_TRUE(prj.Rooms[7].Name.IsBlank());
  EXPECT_EQ(prj.Rooms[7].AudioZone, 0);
  // A removed room has its name blanked, its audio zone and sensor 4 zeroed, and sensor 5 keeps
  // its value.
  EXPECT_EQ(prj.Rooms[7].Sensor[4], 0);
  EXPECT_EQ(prj.Rooms[7].Sensor[5], sensor5);
  // Sensors, audio zones, motors and timed functions go back to their default-constructed records.
  EXPECT_EQ(prj.Sensors[5], (SensorRecord{}));
  EXPECT_EQ(prj.AudioZones[31], (AudioZoneRecord{}));
  EXPECT_EQ(prj.Motors[2], (MotorRecord{}));
  EXPECT_EQ(prj.TimedFncs[9], (TimedFncRecord{}));
}

TEST(RemoveItem, OutputsAreNotRemovedAndAnUnknownKindIsReported) {
  Env env = MakeEnv();
  testsupport::ScriptedUi ui;
  env.ui = &ui;
  Scramble(env.prj.OutputModules[0]);
  const Project before = env.prj;
  // Switch and Dimming name outputs, which RemoveItem leaves in place without a box; only the
  // unknown kind shows one.
  RemoveItem(env, fnc::Switch, 0);
  RemoveItem(env, fnc::Dimming, 0);
  ui.Expect("ERROR: Can not remove item!");
  RemoveItem(env, fnc::ClockFunction, 0);
  ui.VerifyDone();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].icon, platform::Icon::None);
  EXPECT_FALSE(ui.boxes[0].title.has_value());  // the application title
  // None of the three calls changed the project.
  EXPECT_TRUE(env.prj == before);
}

namespace {

// Three screen interfaces at addresses 10, 20 and 30 with records 1, 2 and 3, each record
// marked by its first byte.
Project WithThreeScreens() {
  // A map entry of 0 marks a module with no record, so record 0 goes unused and three records need
  // a vector of four.
  Project prj;
  const int16_t types[] = {itype::Palven, itype::Orvex, itype::TvInterface};
  prj.PalvenCount = 3;
  prj.Palvens.resize(4);
  for (int i = 0; i < 3; ++i) {
    ModuleRecord& m = prj.Modules[10 * (i + 1)];
    m.Name = "screen";
    m.Type = types[i];
    prj.PalvenMap[10 * (i + 1)] = uint8_t(i + 1);
    // Each record's first room-list entry marks its screen, so any shift shows in the values.
    prj.Palvens[i + 1].RoomList.EntryFnc[0] = uint8_t(0xA1 + i);
  }
  return prj;
}

}  // namespace

TEST(ClearInputInterface, DropsTheTouchScreenRecordAndRenumbers) {
  Project prj = WithThreeScreens();
  // Dropping record 2 moves record 3 down to index 2, shrinks count and size, and renumbers module
  // 30's map entry from 3 to 2.
  ClearInputInterface(prj, 20);
  EXPECT_EQ(prj.PalvenCount, 2);
  ASSERT_EQ(prj.Palvens.size(), 3u);
  EXPECT_EQ(prj.Palvens[1].RoomList.EntryFnc[0], 0xA1);
  EXPECT_EQ(prj.Palvens[2].RoomList.EntryFnc[0], 0xA3);
  EXPECT_EQ(prj.PalvenMap[10], 1);
  EXPECT_EQ(prj.PalvenMap[20], 0);
  EXPECT_EQ(prj.PalvenMap[30], 2);

  ClearInputInterface(prj, 30);
  ClearInputInterface(prj, 10);
  // With all three cleared only record 0 remains and every map entry is 0.
  EXPECT_EQ(prj.PalvenCount, 0);
  EXPECT_EQ(prj.Palvens.size(), 1u);
  for (uint8_t m : prj.PalvenMap) EXPECT_EQ(m, 0);
}

TEST(ClearInputInterface, LeavesRecordsThatAreNotSolelyItsOwn) {
  // A screen without a record.
  Project prj = WithThreeScreens();
  prj.Modules[40].Name = "screen";
  prj.Modules[40].Type = itype::Palven;
  ClearInputInterface(prj, 40);
  EXPECT_EQ(prj.PalvenCount, 3);
  EXPECT_EQ(prj.Palvens.size(), 4u);

  // Two modules sharing record 2: the other keeps it, and no record shifts.
  prj.Modules[40].Name = "screen";
  prj.Modules[40].Type = itype::Palven;
  prj.PalvenMap[40] = 2;
  // Module 40 still maps record 2, so the record stays and no entry is renumbered.
  ClearInputInterface(prj, 20);
  EXPECT_EQ(prj.PalvenCount, 3);
  EXPECT_EQ(prj.PalvenMap[40], 2);
  EXPECT_EQ(prj.PalvenMap[30], 3);
  EXPECT_EQ(prj.Palvens[2].RoomList.EntryFnc[0], 0xA2);

  // A map entry beyond the records (a damaged file) is dropped without touching them.
  prj.PalvenMap[30] = 9;
  // Entry 9 is above PalvenCount 3, so only the map entry is zeroed and no record is removed or
  // shifted.
  ClearInputInterface(prj, 30);
  EXPECT_EQ(prj.PalvenMap[30], 0);
  EXPECT_EQ(prj.PalvenCount, 3);
  EXPECT_EQ(prj.PalvenMap[10], 1);
}

TEST(ListCategories, ByModuleType) {
  Env env = MakeEnv();
  env.prj.OutputModules[0].Type = 0;
  env.prj.OutputModules[1].Type = otype::SolidStateDriver;
  env.prj.OutputModules[2].Type = otype::CoraviaDimmer;
  env.prj.OutputModules[3].Type = otype::DcMotor;
  env.prj.Modules[0].Type = 3;
  env.prj.Modules[1].Type = itype::TvInterface;
  env.prj.Modules[2].Type = itype::DigitalInputFeedback;
  env.prj.Modules[3].Type = itype::Airzone;
  env.prj.Modules[4].Type = itype::BoseX8High;
  env.prj.Modules[5].Type = itype::ProximityReader;
  env.prj.Modules[6].Type = 7;
  const InterfaceCategory outputs[] = {cat::NoCategory, cat::RelayModules, cat::DimmerModules, cat::MotorInterfaces};
  // List 1 maps output module types: type 0 gives NoCategory, then the relay, dimmer and motor
  // categories follow.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(GetListCategory(env, i, 1), outputs[i]) << i;
  const InterfaceCategory inputs[] = {cat::NoCategory, cat::TouchPanels, cat::Inputs,    cat::SensorZones,
                                      cat::AudioZones, cat::Other,       cat::NoCategory};
  // List 2 maps input module types, and types 3 and 7 give NoCategory.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(GetListCategory(env, i, 2), inputs[i]) << i;
  EXPECT_EQ(GetListCategory(env, 0, 3), cat::UnknownKind);

  env.program = Program::Clock;
  // In the Clock program the sensor-zone type at index 3 has no list category.
  EXPECT_EQ(GetListCategory(env, 3, 2), cat::NoCategory);
}

// The interface categories and the list categories number alike, but 1 is a bus interface in
// one and every output module in the other: neither passes for the other, nor a number for one.
static_assert(!std::is_convertible_v<ListCategory, decltype(cat::Inputs)>);
static_assert(!std::is_convertible_v<decltype(cat::Inputs), ListCategory>);
static_assert(!std::is_convertible_v<int16_t, decltype(cat::Inputs)>);

TEST(FindOutputModule, ByOutputNumber) {
  Project prj;  // model 3: 96 relays, 24 dimmers, 32 motor outputs
  auto add = [&](int slot, uint8_t type, uint8_t address) {
    prj.OutputModules[slot].Name = "m";
    prj.OutputModules[slot].Type = type;
    prj.OutputModules[slot].Address = address;
  };
  add(0, otype::Dimmer, 1);  // another category at the same address
  add(1, otype::Relay, 1);
  add(2, otype::Relay, 0);
  add(3, otype::CoraviaMotor, 1);
  add(30, otype::Relay, 2);  // beyond the model's output-module slots
  // Output 9 lies in (9 - 1) / 8 = address 1, which is slot 1. Output 17 needs address 2, held
  // only by slot 30, which the model does not search.
  EXPECT_EQ(FindRelayModule(prj, 9), 1);
  EXPECT_EQ(FindRelayModule(prj, 16), 1);
  EXPECT_EQ(FindRelayModule(prj, 8), 2);
  EXPECT_EQ(FindRelayModule(prj, 17), -1);
  // Dimmer 12 is at dimmer address 1, found in slot 0 even though relay modules also use address
  // 1.
  EXPECT_EQ(FindDimmerModule(prj, 12), 0);
  // Motor output 5 is at address 1, which is slot 3. Output 4 is at address 0, which no motor
  // module has.
  EXPECT_EQ(FindMotorModule(prj, 5), 3);
  EXPECT_EQ(FindMotorModule(prj, 4), -1);
  // Output numbers below 1 and above the model's count name no output.
  for (int n : {0, -5, -7, 97, 300}) EXPECT_EQ(FindRelayModule(prj, n), -1) << n;
  EXPECT_EQ(FindDimmerModule(prj, 0), -1);
  EXPECT_EQ(FindMotorModule(prj, 33), -1);
}

TEST(ReservedOutputs, MotorsAndTemperatureChannels) {
  Project prj;
  // A motor's Switch power function reserves its relay, a MotorOutput one does not, and motor 40
  // lies beyond the model's motors.
  prj.Motors[3].PowerFnc = {fnc::Switch, 0, 12, 0, 0};
  prj.Motors[4].PowerFnc = {fnc::MotorOutput, 0, 13, 0, 0};
  prj.Motors[40].PowerFnc = {fnc::Switch, 0, 14, 0, 0};  // beyond the model's motors
  auto& s = prj.Sensors[35].SensorSettings;
  s[4] = 1;  // channel 1: on/off relay 20
  s[6] = 20;
  s[5] = 2;  // channel 2: analog output 7
  s[9] = 7;
  // Sensor 0's channel 2 is an on/off relay, so its relay number sits at index 7, one past channel
  // 1's index 6.
  prj.Sensors[0].SensorSettings[5] = 1;
  prj.Sensors[0].SensorSettings[7] = 21;
  EXPECT_TRUE(RelayReserved(prj, 12));
  EXPECT_FALSE(RelayReserved(prj, 13));
  EXPECT_FALSE(RelayReserved(prj, 14));
  EXPECT_TRUE(RelayReserved(prj, 20));
  EXPECT_TRUE(RelayReserved(prj, 21));
  EXPECT_FALSE(RelayReserved(prj, 7));
  // Analog output 7 reserves dimmer 7 but not relay 7, and relay 20 reserves no dimmer.
  EXPECT_TRUE(DimmerReserved(prj, 7));
  EXPECT_FALSE(DimmerReserved(prj, 20));
}
