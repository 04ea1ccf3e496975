/*
 * Checks how interfaces are stored, given type defaults and given free slots, mostly on the
 * model-3 environment from MakeEnv or MakeShippedEnv. StoreInterface is traced on two paths. On
 * its output-module path, a new module takes the lowest free address in its category and its name
 * gains the outputs it covers. On its bus and input paths, it fills blank names and default types.
 * ApplyInterfaceTypeDefaults is checked key by key on scrambled records, and NewInterfaceSlot on
 * filled tables, where it returns -1.
 */
#include "model/Interfaces.h"

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "TestTexts.h"
#include "model/Items.h"
#include "support/ScriptedUi.h"

using namespace model;
using modeltest::MakeEnv;

namespace {

// Stores a new output module of a category in a slot; returns the stored name.
std::string NewOutputModule(Env& env, InterfaceCategory category, int slot, std::string name = "", int16_t type = 0) {
  // StoreInterface takes the name and type by reference and may rewrite them, so these copies let
  // callers pass literals; the name as stored is returned.
  StoreInterface(env, category, slot, name, type, true);
  return std::string(env.prj.OutputModules[slot].Name.Trimmed());
}

}  // namespace

TEST(StoreInterface, NewOutputModulesTakeTheLowestFreeAddress) {
  Env env = MakeEnv();  // model 3
  Project& prj = env.prj;
  // Relay modules cover eight outputs each: address 0 gives 1 - 8 and address 1 gives 9 - 16, that
  // is address × 8 + 1 up to address × 8 + 8.
  EXPECT_EQ(NewOutputModule(env, cat::RelayModules, 0), "Relay modules (1 - 8)");
  EXPECT_EQ(NewOutputModule(env, cat::RelayModules, 1), "Relay modules (9 - 16)");
  EXPECT_EQ(NewOutputModule(env, cat::RelayModules, 2, "Garage"), "Garage (17 - 24)");
  // Each category counts addresses on its own, so the first dimmer module is at address 0 again.
  EXPECT_EQ(NewOutputModule(env, cat::DimmerModules, 3), "Dimmer modules (1 - 8)");
  // Motor interfaces cover four outputs each, so address 0 gives 1 - 4 and address 1 gives 5 - 8.
  EXPECT_EQ(NewOutputModule(env, cat::MotorInterfaces, 4), "MOTOR interfaces (1 - 4)");
  EXPECT_EQ(prj.OutputModules[2].Address, 2);
  EXPECT_EQ(prj.OutputModules[3].Address, 0);
  EXPECT_EQ(prj.OutputModules[0].Type, otype::Relay);
  EXPECT_EQ(prj.OutputModules[3].Type, otype::Dimmer);
  EXPECT_EQ(prj.OutputModules[4].Type, otype::CoraviaMotor);

  // A deleted module's address is taken again.
  ClearOutputModule(prj, 1);
  // Clearing slot 1 frees address 1, the lowest free relay address again, so the next relay module
  // reuses 9 - 16.
  EXPECT_EQ(FreeOutputModuleAddress(prj, cat::RelayModules), 1);
  EXPECT_EQ(NewOutputModule(env, cat::RelayModules, 5), "Relay modules (9 - 16)");
  EXPECT_EQ(NewOutputModule(env, cat::MotorInterfaces, 6), "MOTOR interfaces (5 - 8)");
  // Capacity counts modules: 96 relays / 8 = 12, 24 dimmers / 8 = 3, 32 motor outputs / 4 = 8.
  EXPECT_EQ(OutputCategoryCapacity(prj, cat::RelayModules), 12);
  EXPECT_EQ(OutputCategoryCapacity(prj, cat::DimmerModules), 3);
  EXPECT_EQ(OutputCategoryCapacity(prj, cat::MotorInterfaces), 8);
}

TEST(StoreInterface, ModulesAtHighAddressesAreCoraviaModules) {
  Env env = MakeEnv();  // model 3: relay addresses from 5 on, dimmer addresses from 2 on
  // Slots 0 to 5 take relay addresses 0 to 5, so slot 5 is the first at address 5 and gets the
  // high-address type.
  for (int slot = 0; slot < 6; ++slot) NewOutputModule(env, cat::RelayModules, slot);
  EXPECT_EQ(env.prj.OutputModules[4].Type, otype::Relay);
  EXPECT_EQ(env.prj.OutputModules[5].Type, otype::CoraviaRelay);
  // Dimmer slots 6 to 8 take dimmer addresses 0 to 2, and address 2 is the first high one.
  for (int slot = 6; slot < 9; ++slot) NewOutputModule(env, cat::DimmerModules, slot);
  EXPECT_EQ(env.prj.OutputModules[7].Type, otype::Dimmer);
  EXPECT_EQ(env.prj.OutputModules[8].Type, otype::CoraviaDimmer);
  // A type given is kept.
  NewOutputModule(env, cat::RelayModules, 9, "", otype::SolidStateRelay);
  EXPECT_EQ(env.prj.OutputModules[9].Type, otype::SolidStateRelay);
}

TEST(StoreInterface, ANewOutputModuleNameIsCutTo40Characters) {
  Env env = MakeEnv();
  std::string name(45, 'x');
  int16_t type = 0;
  // Both variables come back rewritten: the name is cut to 40 characters and type 0 becomes the
  // category default, and then the range is appended to the stored name.
  StoreInterface(env, cat::RelayModules, 0, name, type, true);
  EXPECT_EQ(name, std::string(40, 'x'));
  EXPECT_EQ(type, otype::Relay);
  EXPECT_EQ(env.prj.OutputModules[0].Name.Trimmed(), std::string(40, 'x') + " (1 - 8)");
}

TEST(StoreInterface, RenamingKeepsTheAddress) {
  Env env = MakeEnv();
  Project& prj = env.prj;
  prj.OutputModules[0].Address = 7;
  std::string name = "Cellar";
  int16_t type = otype::SolidStateRelay;
  // With the last argument false the record is renamed in place: the address stays, the given type
  // is stored, and no range is appended.
  StoreInterface(env, cat::RelayModules, 0, name, type, false);
  EXPECT_EQ(prj.OutputModules[0].Name.Trimmed(), "Cellar");
  EXPECT_EQ(prj.OutputModules[0].Address, 7);
  EXPECT_EQ(prj.OutputModules[0].Type, otype::SolidStateRelay);
}

TEST(StoreInterface, BusInterfacesAndInputModules) {
  Env env = MakeEnv();
  Project& prj = env.prj;
  std::string name = "  ";
  int16_t type = 0;
  StoreInterface(env, cat::BusInterface, 17, name, type, true);
  EXPECT_EQ(prj.BusNames[17].Name.Trimmed(), "Not connected 17");

  struct Case {
    InterfaceCategory category;
    int16_t defaultType;
  } cases[] = {
      {cat::AllInputs, 8}, {cat::TouchPanels, 8}, {cat::Inputs, 9}, {cat::SensorZones, 11}, {cat::AudioZones, 36}};
  int address = 1;
  for (const Case& c : cases) {
    std::string n;
    int16_t t = 0;
    // For each input category an empty name becomes "Interface", and the default type is written
    // both to the record and back into t.
    StoreInterface(env, c.category, address, n, t, true);
    EXPECT_EQ(t, c.defaultType) << int(c.category);
    EXPECT_EQ(prj.Modules[address].Type, c.defaultType) << int(c.category);
    EXPECT_EQ(prj.Modules[address].Name.Trimmed(), "Interface") << int(c.category);
    ++address;
  }

  std::string other = "Other";
  int16_t otherType = itype::Telephone;
  StoreInterface(env, cat::Other, 9, other, otherType, true);
  EXPECT_EQ(prj.Modules[9].Name, NotUsedName);  // category 11 stores nothing

  // Slots past a table's end throw std::out_of_range instead of writing.
  EXPECT_THROW(StoreInterface(env, cat::TouchPanels, 100, other, otherType, true), std::out_of_range);
  EXPECT_THROW(StoreInterface(env, cat::RelayModules, 67, other, otherType, true), std::out_of_range);
}

TEST(ApplyInterfaceTypeDefaults, ADisplayPanelWithoutReset) {
  ModuleRecord m;
  modeltest::Scramble(m);
  m.OptionBits = 2;  // buzzer, no IR receiver
  for (KeyRecord& k : m.Key) k.ShortFnc = {fnc::Switch, 0, 1, 100, 5};
  m.Key[7].LongFnc = {fnc::Display, 0, 4, 9, 9};
  // Without reset, this display panel puts display functions on keys 3 to 5 with loads 2, 1 and 3,
  // and each key keeps its level and delay (100, 5).
  ApplyInterfaceTypeDefaults(Program::Configuration, cat::TouchPanels, m, itype::Panel5Lcd, false);
  const int16_t displayLoads[] = {2, 1, 3};
  for (int k = 0; k < 8; ++k) {
    const KeyRecord& key = m.Key[k];
    if (k >= 3 && k <= 5) {
      EXPECT_EQ(key.ShortFnc, (FncRef{fnc::Display, 0, displayLoads[k - 3], 100, 5})) << k;
      EXPECT_EQ(key.LongFnc.Fnc, fnc::Display) << k;
    } else {
      EXPECT_EQ(key.ShortFnc, (FncRef{fnc::Switch, 0, 1, 100, 5})) << k;
    }
    // 128 on keys 1 to 3 and 192 on 4 to 8, less the remote bit without an IR receiver.
    EXPECT_EQ(key.KeyFlags, k < 3 ? 0 : 64) << k;
    EXPECT_EQ(key.SpareByte, 0) << k;
  }
  EXPECT_EQ(m.Key[7].LongFnc.Fnc, fnc::Display);  // a display panel leaves its other keys alone
  EXPECT_EQ(m.OptionBits, 2);

  // Any other type has no display functions.
  ApplyInterfaceTypeDefaults(Program::Configuration, cat::TouchPanels, m, itype::Panel8, false);
  // Clearing a display function zeroes function, parameter and load but keeps level and delay; key
  // 0's switch function is not touched.
  EXPECT_EQ(m.Key[7].LongFnc, (FncRef{0, 0, 0, 9, 9}));
  EXPECT_EQ(m.Key[3].ShortFnc, (FncRef{0, 0, 0, 100, 5}));
  EXPECT_EQ(m.Key[0].ShortFnc, (FncRef{fnc::Switch, 0, 1, 100, 5}));
}

TEST(ApplyInterfaceTypeDefaults, AResetPanelGetsIrAndBuzzer) {
  ModuleRecord m;
  modeltest::Scramble(m);
  // With reset the record is rebuilt: OptionBits 3 for IR receiver and buzzer, no audio zone, and
  // functions and comments cleared.
  ApplyInterfaceTypeDefaults(Program::Configuration, cat::TouchPanels, m, itype::Panel2, true);
  EXPECT_EQ(m.OptionBits, 3);
  EXPECT_EQ(m.AudioZone, 0);
  // With an IR receiver the 128 bit stays, so keys 3 and 5 carry 192 and the rest carry 128.
  const uint8_t flags[] = {128, 128, 128, 192, 128, 192, 128, 128};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(m.Key[k].KeyFlags, flags[k]) << k;
    EXPECT_EQ(m.Key[k].ShortFnc.Fnc, 0) << k;
    EXPECT_TRUE(m.Key[k].Comment.IsBlank()) << k;
  }
}

TEST(ApplyInterfaceTypeDefaults, CardReadersAndTheClockProgramsAirzone) {
  ModuleRecord reader;
  ApplyInterfaceTypeDefaults(Program::Configuration, cat::Other, reader, itype::ChipcardReader, true);
  EXPECT_EQ(reader.Key[0].ShortFnc, (FncRef{fnc::Display, 0, 3, 0, 0}));
  EXPECT_EQ(reader.OptionBits, 0);
  EXPECT_EQ(reader.Key[0].KeyFlags, 64);  // 192 for the type, no IR receiver

  ModuleRecord airzone;
  for (KeyRecord& k : airzone.Key) k.KeyFlags = 16;
  ModuleRecord clockAirzone = airzone;
  // The same sensor-zone type in two programs: Configuration clears the key flags, while Clock
  // leaves the 16 set before.
  ApplyInterfaceTypeDefaults(Program::Configuration, cat::SensorZones, airzone, itype::Airzone, false);
  ApplyInterfaceTypeDefaults(Program::Clock, cat::SensorZones, clockAirzone, itype::Airzone, false);
  EXPECT_EQ(airzone.Key[0].KeyFlags, 0);
  EXPECT_EQ(clockAirzone.Key[0].KeyFlags, 16);
}

TEST(NewInterfaceSlot, BusInterfacesAndInputModulesTakeAddressesFromOne) {
  Env env = modeltest::MakeShippedEnv();  // model 3: input modules up to address 35
  Project& prj = env.prj;
  EXPECT_EQ(NewInterfaceSlot(env, cat::BusInterface), 1);
  EXPECT_EQ(NewInterfaceSlot(env, cat::BusInterfaceAlt), 1);
  for (int a = 1; a <= 250; ++a) prj.BusNames[size_t(a)].Name = "Bus";
  testsupport::ScriptedUi ui;
  env.ui = &ui;
  ui.Expect("No More Interfaces Available!");
  // Once addresses 1 to 250 are named, the search shows one critical box and returns -1.
  EXPECT_EQ(NewInterfaceSlot(env, cat::BusInterface), -1);  // 0 and 251 are never offered
  EXPECT_EQ(ui.boxes.back().icon, platform::Icon::Critical);
  EXPECT_EQ(ui.boxes.back().title, "VANTORIX Domotic systems");

  EXPECT_EQ(NewInterfaceSlot(env, cat::TouchPanels), 1);
  prj.Modules[1].Name = "Panel";
  // All input categories share the Modules table, so Other skips address 1, which the panel holds.
  EXPECT_EQ(NewInterfaceSlot(env, cat::Other), 2);
  for (int a = 2; a <= 35; ++a) prj.Modules[size_t(a)].Name = "M";
  EXPECT_EQ(NewInterfaceSlot(env, cat::Inputs, true), -1);
  EXPECT_EQ(NewInterfaceSlot(env, InterfaceCategory(5), true), -1);  // a number no category has
}

TEST(NewInterfaceSlot, ATarsenTakesNoInputModules) {
  Env env = modeltest::MakeShippedEnv();
  env.prj.SystemType = sysmodel::Tarsen;
  for (int c = int(cat::AllInputs); c <= int(cat::Other); ++c)
    EXPECT_EQ(NewInterfaceSlot(env, InterfaceCategory(c), true), -1) << c;
  EXPECT_EQ(NewInterfaceSlot(env, cat::RelayModules, true), 0);
}

TEST(NewInterfaceSlot, OutputModulesNeedAFreeRecordAndAFreeAddress) {
  Env env = modeltest::MakeShippedEnv();  // model 3: 96 relays, relay addresses 0..11
  EXPECT_EQ(NewInterfaceSlot(env, cat::RelayModules), 0);
  // Twelve relay modules fill relay addresses 0 to 11, so both forms of the relay search return
  // -1.
  for (int slot = 0; slot < 12; ++slot) NewOutputModule(env, cat::RelayModules, slot);
  EXPECT_EQ(NewInterfaceSlot(env, cat::RelayModules, true), -1);
  EXPECT_EQ(NewInterfaceSlot(env, cat::RelayModules, true, true), -1);
  // Dimmers still have free addresses: with the third argument true the result is record slot 12,
  // and with the fourth also true it is 0.
  EXPECT_EQ(NewInterfaceSlot(env, cat::DimmerModules, true), 12);
  EXPECT_EQ(NewInterfaceSlot(env, cat::DimmerModules, true, true), 0);
  ClearOutputModule(env.prj, 1);
  EXPECT_EQ(NewInterfaceSlot(env, cat::RelayModules), 1);
  EXPECT_EQ(NewOutputModule(env, cat::RelayModules, 1), "Relay modules (9 - 16)");

  // Every record taken: nothing, whatever the addresses.
  for (int slot = 12; slot < env.prj.Limits.MaxOutputModules; ++slot) NewOutputModule(env, cat::MotorInterfaces, slot);
  // With every record taken, the record search returns -1 even though dimmer addresses are still
  // free.
  EXPECT_EQ(NewInterfaceSlot(env, cat::DimmerModules, true), -1);
  EXPECT_EQ(NewInterfaceSlot(env, cat::DimmerModules, true, true), 0);
}
