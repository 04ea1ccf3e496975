/*
 * Tests how display texts for functions, items and interfaces are built on the shipped
 * environment. FunctionNameText takes a kind, an index and flags; the cases below show what each
 * flag bit adds. NumberedLabel builds an interface list's label with its name padded to 50
 * characters, and InterfaceExists follows from whether that label names something. Indexes or
 * bytes outside their tables end the text or give no value.
 */
#include "model/DisplayTexts.h"

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "TestTexts.h"
#include "model/Slots.h"

using namespace model;
using modeltest::MakeShippedEnv;
using modeltest::PutChannel;
using modeltest::PutOutputModule;

namespace {

const std::string kUnplaced = "\xBB ";  // "» " in the project's code page

// Relay output 5 (module address 0, channel 4), Ceiling, in room 1 Kitchen, icon Light.
Env KitchenEnv() {
  Env env = MakeShippedEnv();
  env.prj.Rooms[1].Name = "Kitchen";
  // Channel 4 of the module at address 0 is relay output 5: outputs count from 1.
  PutChannel(PutOutputModule(env.prj, 0, otype::Relay, 0, "Garage"), 4, "Ceiling", 1, icon::Light);
  return env;
}

}  // namespace

TEST(FunctionNameText, TheFormsOfARelayOutput) {
  const Env env = KitchenEnv();
  struct Case {
    int flags;
    std::string text;
  };
  // Worked from these cases: 0 gives the name alone, 16 adds the type code, 8 adds the number with
  // room and icon, 32 separates the parts with tabs, and 2 puts the icon before the room (26 = 24
  // + 2).
  const Case cases[] = {
      {24, "REL  05  Kitchen - Light - Ceiling"},
      {56, "REL  05 \tKitchen\tLight\tCeiling"},
      {26, "REL  05  Light - Kitchen - Ceiling"},  // sorted by icon: the icon first
      {8, " 05  Kitchen - Light - Ceiling"},
      {16, "REL Ceiling"},
      {0, "Ceiling"},
  };
  for (const Case& c : cases) EXPECT_EQ(FunctionNameText(env, fnc::Switch, 5, c.flags), c.text) << c.flags;
}

TEST(FunctionNameText, NoneUnheldOutputsAndItemsWithoutRoom) {
  Env env = KitchenEnv();
  Project& prj = env.prj;
  // None ignores its index and every flag.
  for (int flags : {0, 24, 56}) EXPECT_EQ(FunctionNameText(env, fnc::None, 7, flags), "None");
  // Output 13 lies on module address 1, which no module has: blank name, no room, no icon.
  EXPECT_EQ(RelayOutputName(prj, 13), NotUsedName);
  EXPECT_EQ(FunctionNameText(env, fnc::Switch, 13, 24), "REL  13  " + kUnplaced + "\xBB");
  // A timed function has no room: only the number part and the name.
  prj.TimedFncs[3].Name = "Stairs";
  EXPECT_EQ(FunctionNameText(env, fnc::Timed, 3, 56), "TMD  03 \tStairs");
  // Sensors and audio zones are numbered from 1.
  prj.Sensors[5].Name = "Hall";
  // Sensors[5] shows as number 06.
  EXPECT_EQ(FunctionNameText(env, fnc::Sensor, 5, 24), "SEN  06  Hall");
  // A kind with no entry gets a generic text of kind and index.
  EXPECT_EQ(FunctionNameText(env, 99, 2, 0), "Function: 99 2");
  EXPECT_EQ(FunctionNameText(env, fnc::ClockFunction, 1, 0), "Regime: Workday");
}

TEST(FunctionNameText, DigitalInputsOfAnInputModule) {
  Env env = MakeShippedEnv();
  env.prj.Modules[3].Name = "Inputs";
  // Kind Inputs + k names key k of the module given by the index; with no comment on the key a
  // generic text is shown.
  EXPECT_EQ(FunctionNameText(env, fnc::Inputs, 3, 0), "Digital input number 17");
  env.prj.Modules[3].Key[2].Comment = "Front door";
  EXPECT_EQ(FunctionNameText(env, fnc::Inputs + 2, 3, 0), "Front door");
  env.prj.Modules[5].Key[0].Comment = "Bell";
  env.prj.Modules[12].Key[3].Comment = "Gate";
  // With flag 8 the number is module/key, the key counted from 1: key 0 of module 5 is 5/1.
  EXPECT_EQ(FunctionNameText(env, fnc::Inputs, 5, 8), " 5/1 Bell");
  EXPECT_EQ(FunctionNameText(env, fnc::Inputs + 3, 12, 24), "INP 12/4 Gate");
}

TEST(FunctionNameText, FlagsHaveARoomOnlyWithATouchScreen) {
  Env env = KitchenEnv();
  Project& prj = env.prj;
  prj.Flags[2] = {"Night", 1, icon::Control};
  // With no touch screen in the project a flag has no room (-1), so only its name follows the
  // number.
  EXPECT_EQ(FunctionRoomOf(prj, fnc::Flag, 2), -1);
  EXPECT_EQ(FunctionNameText(env, fnc::Flag, 2, 24), "FLG  02  Night");
  prj.Modules[4].Name = "Screen";
  prj.Modules[4].Type = itype::Palven;
  // A named Palven module makes the flag's own room and icon appear.
  EXPECT_EQ(FunctionNameText(env, fnc::Flag, 2, 24), "FLG  02  Kitchen - Control - Night");
}

TEST(FunctionNameText, AMotorShowsTheRoomAndIconOfItsPowerOutput) {
  Env env = KitchenEnv();
  Project& prj = env.prj;
  prj.OutputModules[0].Channel[5] = {"Blind power", 1, 0, 0, 1, {}};  // output 6: Kitchen
  prj.OutputModules[0].Channel[5].Icon = icon::MotorPower;
  prj.Motors[1].Name = "Blind";
  // The power function refers to output 6, whose room 1 the motor takes, with the Motor icon.
  prj.Motors[1].PowerFnc = {fnc::Switch, 0, 6, 255, 20};
  EXPECT_EQ(FunctionRoomOf(prj, fnc::Motor, 1), 1);
  EXPECT_EQ(FunctionAttrOf(prj, fnc::Motor, 1), icon::Motor);
  EXPECT_EQ(FunctionNameText(env, fnc::MotorUpDown, 1, 24), "U/D  01  Kitchen - Motor - Blind");
  // The relay output itself keeps its icon unless the caller asks for the motor merge.
  EXPECT_EQ(FunctionAttrOf(prj, fnc::Switch, 6), icon::MotorPower);
  // The third argument true asks for the motor merge.
  EXPECT_EQ(FunctionAttrOf(prj, fnc::Switch, 6, true), icon::Motor);

  // On a motor interface the motor output (direction) counts.
  PutChannel(PutOutputModule(prj, 1, otype::CoraviaMotor, 0), 2, "Motor 3", 1, icon::Device);
  prj.Motors[1].PowerFnc.Fnc = fnc::MotorOutput;
  prj.Motors[1].DirectionFnc.Load = 3;
  // The direction's load 3 is channel 2 of module address 1, so its room and Device icon replace
  // the power output's.
  EXPECT_EQ(FunctionNameText(env, fnc::Motor, 1, 24), "MTR  01  Kitchen - Device - Blind");
  EXPECT_EQ(FunctionNameText(env, fnc::MotorOutput, 3, 0), "Motor 3");
}

TEST(FunctionNameText, IndexesOutsideTheirTablesEndTheText) {
  Env env = KitchenEnv();
  Project& prj = env.prj;
  EXPECT_EQ(FunctionItemName(env, fnc::Process, 40), std::nullopt);
  // An index past the table still gets the code and number, but no name.
  EXPECT_EQ(FunctionNameText(env, fnc::Process, 40, 24), "PRS  40  ");
  // A negative index gives an empty text.
  EXPECT_EQ(FunctionNameText(env, fnc::Process, -5, 0), "");
  EXPECT_EQ(FunctionNameText(env, 300, 1, 24), "");  // beyond the code table
  EXPECT_EQ(FunctionItemName(env, fnc::ClockFunction, 7), std::nullopt);
  EXPECT_EQ(FunctionItemName(env, fnc::TvPreset, 50), std::nullopt);
  EXPECT_EQ(FunctionItemName(env, fnc::Inputs, 100), std::nullopt);
  // A room byte past the room table (a damaged file) leaves the room and the rest out.
  prj.OutputModules[0].Channel[4].Room = 60;
  // Room byte 60 makes FunctionRoomText empty.
  EXPECT_EQ(FunctionRoomText(env, fnc::Switch, 5, 24), std::nullopt);
  EXPECT_EQ(FunctionNameText(env, fnc::Switch, 5, 24), "REL  05  ");
  // So does an icon byte past the icon table.
  prj.OutputModules[0].Channel[4].Room = 1;
  prj.OutputModules[0].Channel[4].Icon = 255;
  // Icon 255 cuts the text right after the room.
  EXPECT_EQ(FunctionNameText(env, fnc::Switch, 5, 24), "REL  05  Kitchen - ");
  EXPECT_FALSE(ItemExists(env, fnc::Process, 40));
  EXPECT_FALSE(ItemExists(env, fnc::Process, -1));
  EXPECT_TRUE(ItemExists(env, fnc::Switch, 5));
}

TEST(NumberedLabel, TheFormsOfAnInterfaceLabel) {
  Env env = MakeShippedEnv();
  Project& prj = env.prj;
  PutOutputModule(prj, 3, otype::Relay, 0, "Garage");
  // Interface names are padded with blanks to 50 characters.
  const std::string garage = "Garage" + std::string(44, ' ');
  // Flag 56 puts the kind letter, number and type code before a tab; flag 0 keeps only a leading
  // blank.
  EXPECT_EQ(NumberedLabel(env, ListCategory::RelayModules, 3, 56), "O 03  RNO\t" + garage);
  EXPECT_EQ(NumberedLabel(env, ListCategory::RelayModules, 3, 0), " " + garage);
  EXPECT_EQ(NumberedLabel(env, ListCategory::OutputModules, 3, 24), "03  NO " + garage);
  prj.Modules[12] = {};
  prj.Modules[12].Name = "Hall";
  prj.Modules[12].Type = itype::Panel8;
  EXPECT_EQ(NumberedLabel(env, ListCategory::TouchPanels, 12, 24), "I 12  VX8 Hall" + std::string(46, ' '));
  prj.BusNames[123].Name = "Bus";
  EXPECT_EQ(NumberedLabel(env, ListCategory::BusInterfaces, 123, 16), "123 Bus" + std::string(47, ' '));

  // Indexes past each category's table give no label: 100, 67 and 252 here.
  EXPECT_EQ(NumberedLabel(env, ListCategory::InputInterfaces, 100, 0), std::nullopt);
  EXPECT_EQ(NumberedLabel(env, ListCategory::RelayModules, 67, 0), std::nullopt);
  EXPECT_EQ(NumberedLabel(env, ListCategory::BusInterfaces, 252, 0), std::nullopt);
}

TEST(InterfaceExists, NamedInterfacesInsideTheirTables) {
  Env env = MakeShippedEnv();
  Project& prj = env.prj;
  PutOutputModule(prj, 3, otype::Relay, 0, "Garage");
  EXPECT_TRUE(InterfaceExists(env, ListCategory::RelayModules, 3));
  EXPECT_FALSE(InterfaceExists(env, ListCategory::RelayModules, 4));
  EXPECT_FALSE(InterfaceExists(env, ListCategory::RelayModules, -1));
  EXPECT_FALSE(InterfaceExists(env, ListCategory::RelayModules, 67));
  EXPECT_FALSE(InterfaceExists(env, ListCategory::InputInterfaces, 100));
  // The label's leading blank leaves the 50th character of the name unseen.
  prj.Modules[7].Name[49] = 'x';
  EXPECT_FALSE(InterfaceExists(env, ListCategory::InputInterfaces, 7));
  prj.Modules[7].Name[48] = 'x';
  // Index 48 is the 49th character, the last one the label shows.
  EXPECT_TRUE(InterfaceExists(env, ListCategory::InputInterfaces, 7));
  // A module type past the code table (a damaged file) makes no label.
  prj.Modules[7].Type = 999;
  EXPECT_FALSE(InterfaceExists(env, ListCategory::InputInterfaces, 7));
}

TEST(KeysInUseByType, KeysThatCarryFunctions) {
  struct Case {
    int type;
    int lastKey;
  };
  // Each case pairs a module type with the last key that carries functions.
  const Case cases[] = {{12, 3}, {14, 5}, {15, 0}, {21, 1}, {29, 0}, {32, 0}, {33, 0}, {8, 7}, {5, 7}};
  for (const Case& c : cases) {
    // Keys -1 and 8 are checked too; they are out of range for every type.
    for (int key = -1; key <= 8; ++key)
      EXPECT_EQ(KeysInUseByType(key, c.type), key >= 0 && key <= c.lastKey) << c.type << " key " << key;
  }
}
