#include "model/ProjectSetup.h"

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "TestTexts.h"
#include "model/Items.h"

using namespace model;
using modeltest::MakeEnv;

namespace {

Env NewSystem(int16_t model) {
  Env env = MakeEnv();
  NewProject(env, 19200, 0);
  SetSystemModel(env, model);
  return env;
}

struct Module {
  int address;
  int16_t type;
  const char* name;
};

void ExpectModules(const Project& prj, std::initializer_list<Module> expected) {
  std::array<bool, 100> listed{};
  for (const Module& m : expected) {
    listed[m.address] = true;
    EXPECT_EQ(prj.Modules[m.address].Type, m.type) << "address " << m.address;
    EXPECT_EQ(prj.Modules[m.address].Name.Trimmed(), m.name) << "address " << m.address;
  }
  for (int a = 0; a < 100; ++a)
    if (!listed[a]) {
      EXPECT_EQ(prj.Modules[a].Name, NotUsedName) << "address " << a;
    }
}

void ExpectNuveloOutputs(const Project& prj) {
  const char* names[] = {"NUVELO OUTPUTS (1 - 8)", "NUVELO OUTPUTS (9 - 16)", "NUVELO OUTPUTS (17 - 24)"};
  for (int slot = 0; slot < 3; ++slot) {
    const OutputModuleRecord& m = prj.OutputModules[slot];
    EXPECT_EQ(m.Type, 101 + slot);
    EXPECT_EQ(m.Address, slot);
    EXPECT_EQ(m.Name.Trimmed(), names[slot]);
  }
  for (int slot = 3; slot < 67; ++slot) EXPECT_EQ(prj.OutputModules[slot].Name, NotUsedName) << slot;
}

}  // namespace

TEST(SetSystemModel, ModelsWithLimitsSetTypeAndLimits) {
  for (int16_t model : {0, 1, 3}) {
    Env env = MakeEnv();
    env.prj.SystemType = 4;
    SetSystemModel(env, model);
    EXPECT_EQ(env.prj.SystemType, model);
    EXPECT_EQ(env.prj.Limits, *LimitsOfModel(model));
  }
}

TEST(SetSystemModel, Models2And4KeepTheLimitsInForce) {
  for (int16_t model : {2, 4}) {
    Env env = MakeEnv();
    SetSystemModel(env, 1);
    SetSystemModel(env, model);
    EXPECT_EQ(env.prj.SystemType, 1);
    EXPECT_EQ(env.prj.Limits, kMiralexLimits);

    // A project starts with the limits of model 3, as the program applies model 3 at start.
    Env fresh = MakeEnv();
    fresh.prj.SystemType = uint8_t(model);  // as a file opener stores the file's model byte
    SetSystemModel(fresh, model);
    EXPECT_EQ(fresh.prj.SystemType, model);
    EXPECT_EQ(fresh.prj.Limits, kNuveloLimits);
  }
}

TEST(SetSystemModel, AModelAbove4GivesNuveloWithTheLimitsInForce) {
  Env env = MakeEnv();
  SetSystemModel(env, 1);
  SetSystemModel(env, 7);
  EXPECT_EQ(env.prj.SystemType, 3);
  EXPECT_EQ(env.prj.Limits, kMiralexLimits);
}

TEST(SetSystemModel, ASmallerModelClearsInterfacesAndZonesAboveItsLimits) {
  Env env = NewSystem(0);
  Project& prj = env.prj;
  prj.Modules[60].Name = "far panel";
  prj.Modules[60].Type = 8;
  prj.Modules[10].Name = "near panel";
  prj.Modules[10].Type = 8;
  prj.Modules[10].Key[0].ShortFnc = {fnc::Sensor, 0, 30, 0, 0};  // keeps sensor 30 referenced
  prj.Modules[10].Key[1].ShortFnc = {fnc::Sensor, 0, 2, 0, 0};
  prj.Sensors[29].Name = "sensor 30";
  prj.Sensors[1].Name = "sensor 2";
  prj.OutputModules[40].Name = "far relays";
  prj.OutputModules[40].Type = otype::Relay;
  prj.TimedFncs[50].Name = "timed 51";
  SetSystemModel(env, 3);
  EXPECT_EQ(prj.Modules[60].Name, NotUsedName);
  EXPECT_EQ(prj.Modules[10].Name.Trimmed(), "near panel");
  EXPECT_EQ(prj.Sensors[29].Name, NotUsedName);
  EXPECT_EQ(prj.Sensors[1].Name.Trimmed(), "sensor 2");
  EXPECT_EQ(prj.OutputModules[40].Name, NotUsedName);
  EXPECT_EQ(prj.TimedFncs[50].Name.Trimmed(), "timed 51");  // functions above the limits stay
}

TEST(NewSystem, Nuvelo) {
  Env env = NewSystem(3);
  const Project& prj = env.prj;
  ExpectModules(prj, {{0, 1, "Remote control MASTER functions"},
                      {1, 17, "Input 1 to 8"},
                      {2, 18, "Input 9 to 16"},
                      {3, 19, "Input 17 to 24"},
                      {4, 20, "Input 25 to 32"},
                      {5, 21, "Analog input 1 and 2"}});
  ExpectNuveloOutputs(prj);
  // Stored as touch panels: the remote gets IR and buzzer and both key flags, the inputs
  // neither; the analog input keeps the touch panel's option bits, and its keys no flags, as
  // every later set-up leaves them.
  EXPECT_EQ(prj.Modules[0].OptionBits, 3);
  EXPECT_EQ(prj.Modules[0].Key[7].KeyFlags, 192);
  EXPECT_EQ(prj.Modules[1].OptionBits, 0);
  EXPECT_EQ(prj.Modules[1].Key[0].KeyFlags, 64);
  EXPECT_EQ(prj.Modules[5].OptionBits, 3);
  EXPECT_EQ(prj.Modules[5].Key[3].KeyFlags, 0);
}

TEST(NewSystem, Vortane) {
  Env env = NewSystem(0);
  ExpectModules(env.prj, {{0, 1, "Remote control MASTER functions"}});
  for (const auto& m : env.prj.OutputModules) EXPECT_EQ(m.Name, NotUsedName);
}

TEST(NewSystem, Tarsen) {
  Env env = MakeEnv();
  NewProject(env, 19200, 0);
  env.prj.SystemType = 4;
  SetSystemModel(env, 4);
  ExpectModules(env.prj, {{1, 17, "Input 1 to 8"}, {2, 18, "Input 9 to 16"}, {5, 21, "Analog input 1 and 2"}});
  ExpectNuveloOutputs(env.prj);
}

TEST(NewSystem, ReapplyingNuveloKeepsAddressesAndKeysOfModulesInUse) {
  Env env = MakeEnv();
  NewProject(env, 19200, 0);
  Project& prj = env.prj;
  prj.Modules[2].Name = "My panel";
  prj.Modules[2].Type = 8;
  prj.Modules[2].Key[0].ShortFnc = {fnc::Switch, 0, 12, 255, 0};
  prj.Modules[2].Key[0].KeyFlags = 16;
  prj.OutputModules[1].Name = "My relays";
  prj.OutputModules[1].Type = otype::Relay;
  prj.OutputModules[1].Address = 5;
  SetSystemModel(env, 3);
  EXPECT_EQ(prj.Modules[2].Name.Trimmed(), "Input 9 to 16");
  EXPECT_EQ(prj.Modules[2].Type, 18);
  EXPECT_EQ(prj.Modules[2].Key[0].ShortFnc, (FncRef{fnc::Switch, 0, 12, 255, 0}));
  EXPECT_EQ(prj.Modules[2].Key[0].KeyFlags, 16);  // 17..20 set their flags only on a reset
  // The slot in use keeps address 5; the free slots take the first free relay addresses. Every
  // slot is named by its own range, whatever its address.
  EXPECT_EQ(prj.OutputModules[1].Address, 5);
  EXPECT_EQ(prj.OutputModules[1].Name.Trimmed(), "NUVELO OUTPUTS (9 - 16)");
  EXPECT_EQ(prj.OutputModules[0].Address, 0);
  EXPECT_EQ(prj.OutputModules[2].Address, 1);
  EXPECT_EQ(prj.OutputModules[2].Name.Trimmed(), "NUVELO OUTPUTS (17 - 24)");
}

// The set-up applied to a project that already has it changes nothing, also where it has just
// created the built-in modules: a free output slot whose address is taken by another module, and
// the free analog input a file may hold with its option bits.
TEST(SetSystemModel, ApplyingTheSetUpOnceMoreChangesNothing) {
  for (int16_t model : {0, 1, 2, 3, 4})
    for (int state = 0; state < 3; ++state) {
      SCOPED_TRACE("model " + std::to_string(model) + " state " + std::to_string(state));
      Env env = MakeEnv();
      NewProject(env, 19200, 0);
      Project& prj = env.prj;
      prj.SystemType = uint8_t(model);
      if (state == 1) {
        prj.OutputModules[5].Name = "Hall relays (1 - 8)";
        prj.OutputModules[5].Type = otype::Relay;
        prj.OutputModules[5].Address = 0;
      } else if (state == 2) {
        prj.Modules[5].Type = itype::AnalogInput1And2;
        prj.Modules[5].OptionBits = 3;
      }
      SetSystemModel(env, model);
      const Project once = prj;
      SetSystemModel(env, model);
      EXPECT_TRUE(prj == once);
    }
}

TEST(NewSystem, NuveloToVortaneTurnsTheBuiltinInputsIntoOrdinaryModules) {
  Env env = NewSystem(3);
  Project& prj = env.prj;
  prj.Modules[3].Name = "Garage inputs";
  SetSystemModel(env, 0);
  ExpectModules(prj, {{0, 1, "Remote control MASTER functions"},
                      {1, 8, "Touch panels 1"},
                      {2, 8, "Touch panels 2"},
                      {3, 19, "Garage inputs"},  // renamed by the user: kept as it is
                      {4, 8, "Touch panels 4"},
                      {5, 11, "Analog input interface"}});
  EXPECT_EQ(prj.Modules[1].Key[0].KeyFlags, 64);  // 192, less the remote bit without IR receiver
  EXPECT_EQ(prj.OutputModules[0].Type, 101);      // outputs are left as they are
}

TEST(NewSystem, TheBuiltinNamesAreComparedInTheCurrentLanguage) {
  Env env = NewSystem(3);
  env.prj.Options.LanguageBase = 20000;
  SetSystemModel(env, 0);
  EXPECT_EQ(env.prj.Modules[1].Type, 17);
  EXPECT_EQ(env.prj.Modules[1].Name.Trimmed(), "Input 1 to 8");
}

TEST(NewProject, LeavesNothingOfThePreviousProject) {
  Env fresh = MakeEnv();
  NewProject(fresh, 9600, 20000);

  Env used = MakeEnv();
  modeltest::ScrambleProject(used.prj);
  used.prj.SystemType = 0;
  used.prj.Limits = kVortaneLimits;
  used.prj.FileVersion = 60;
  used.prj.ProjectFile = "/home/x/house.vuv";
  NewProject(used, 9600, 20000);
  // The model and the file state are the callers'.
  EXPECT_EQ(used.prj.SystemType, 0);
  EXPECT_EQ(used.prj.Limits, kVortaneLimits);
  EXPECT_EQ(used.prj.FileVersion, 60);
  EXPECT_EQ(used.prj.ProjectFile, "/home/x/house.vuv");
  used.prj.SystemType = fresh.prj.SystemType;
  used.prj.Limits = fresh.prj.Limits;
  used.prj.FileVersion = fresh.prj.FileVersion;
  used.prj.ProjectFile = fresh.prj.ProjectFile;
  EXPECT_TRUE(used.prj == fresh.prj);
  for (const auto& m : used.prj.DisplayMessages) EXPECT_EQ(m.Name, NotUsedName);  // above the limit too
}

TEST(NewProject, Defaults) {
  Env env = MakeEnv();
  NewProject(env, 9600, 20000);
  const Project& prj = env.prj;
  EXPECT_EQ(prj.Options.LinkBaudrate, 9600);
  EXPECT_EQ(prj.Options.LanguageBase, 20000);
  EXPECT_EQ(prj.Options.Workday, (std::array<uint8_t, 7>{1, 1, 1, 1, 1, 0, 0}));
  EXPECT_EQ(prj.Options.RelayDelay, 25);
  EXPECT_EQ(prj.Options.SummerAuto, 255);
  EXPECT_EQ(prj.Options.DefaultFadeOut, 3);
  EXPECT_EQ(prj.Modem.InitString.Trimmed(), "ATZ0");
  EXPECT_EQ(prj.AlarmSetting.NoActionDelay, 40);
  EXPECT_EQ(prj.Rooms[0].Name.Trimmed(), "None");
  EXPECT_EQ(prj.Rooms[1].Name.Trimmed(), "Cuisine");  // in the language just set
  EXPECT_EQ(prj.Rooms[4].Name.Trimmed(), "Garden");
  EXPECT_TRUE(prj.Rooms[5].Name.IsBlank());
  EXPECT_EQ(prj.TvPresets.Name[0].Trimmed(), "TV preset 1");
  EXPECT_EQ(prj.RadioPresets.Name[49].Trimmed(), "Radio preset 50");
  EXPECT_EQ(prj.DoorPresets.Name[9].Trimmed(), "Door 10");
  EXPECT_EQ(prj.GeneralMoods[0].RelayLevel[1], UncoupledLevel);
  EXPECT_EQ(prj.GeneralMoods[0].DimmerLevel[120], UncoupledLevel);
  EXPECT_EQ(prj.BusNames[1].SpareChar[0], '\0');
  EXPECT_EQ(prj.PalvenCount, 0);
  EXPECT_EQ(prj.Palvens.size(), 1u);
  for (const auto& m : prj.Modules) EXPECT_EQ(m.Name, NotUsedName);
}

TEST(DefaultProjectFileName, EveryModel) {
  Env env = MakeEnv();
  const char* expected[] = {"VORTANE.VUV", "MIRALEX.VUV", "MIRALEXE.VUV", "NUVELO.VUV", "TARSEN.VUV", ".VUV"};
  for (uint8_t model = 0; model < 6; ++model) EXPECT_EQ(DefaultProjectFileName(env, model), expected[model]);
  EXPECT_EQ(DefaultProjectFileName(env, 200), ".VUV");
  env.tt.SystemName[6] =
      "Ab 1_\xE9"
      "Cdefghij";  // digits, blanks and accented letters drop out
  EXPECT_EQ(DefaultProjectFileName(env, 6), "Ab_Cdefg.VUV");
}

// What the set-up gives at every open is what the editors show as fixed: any other name or key
// flag a user sets stays, these would vanish at the next open.
TEST(SetUpBuiltinInterfaces, WhatItDecidesIsWhatIsCalledFixed) {
  for (int16_t model : {0, 1, 2, 3, 4}) {
    SCOPED_TRACE("model " + std::to_string(model));
    // The modules as the user left them, every key's flags as given, through the next open.
    const auto reopened = [model](uint8_t flags, std::array<uint8_t, 8>* decided) {
      Env env = MakeEnv();
      NewProject(env, 19200, 0);
      Project& prj = env.prj;
      prj.SystemType = uint8_t(model);
      SetUpBuiltinInterfaces(env);
      for (int a = 0; a < 8; ++a) {
        ModuleRecord& m = prj.Modules[a];
        if (m.Name == NotUsedName) m.Type = itype::Panel8;
        m.Name = "Mine";
        for (KeyRecord& k : m.Key) k.KeyFlags = flags;
        if (decided) (*decided)[size_t(a)] = SetUpKeyFlags(env, a, m);
      }
      for (int slot = 0; slot < 5; ++slot) {
        if (prj.OutputModules[slot].Name == NotUsedName) {
          prj.OutputModules[slot].Type = otype::Relay;
          prj.OutputModules[slot].Address = int16_t(10 + slot);
        }
        prj.OutputModules[slot].Name = "Mine";
      }
      SetUpBuiltinInterfaces(env);
      return env;
    };
    std::array<uint8_t, 8> decided{};
    const Env low = reopened(0, &decided);
    const Env high = reopened(0xF0, nullptr);  // the bits the editor offers
    const Project& prj = low.prj;
    for (int a = 0; a < 8; ++a) {
      const Text<50>& name = prj.Modules[a].Name;
      const SetUpInput what = SetUpInputAt(prj, a);
      if (name == NotUsedName) {
        EXPECT_EQ(what, SetUpInput::Cleared) << "address " << a;
        EXPECT_EQ(decided[size_t(a)], 0xFF) << "address " << a;
        continue;
      }
      EXPECT_EQ(name.Trimmed() != "Mine", what == SetUpInput::Kept) << "address " << a;
      for (int k = 0; k < 8; ++k)
        EXPECT_EQ(prj.Modules[a].Key[k].KeyFlags ^ high.prj.Modules[a].Key[k].KeyFlags, 0xF0 & ~decided[size_t(a)])
            << "address " << a << " key " << k;
    }
    for (int slot = 0; slot < 5; ++slot)
      EXPECT_EQ(prj.OutputModules[slot].Name.Trimmed() != "Mine", SetUpNamesOutputModule(prj, slot)) << "slot " << slot;
  }
  // The remote control's flags are all the set-up's; of the unit's own inputs only the remote bit.
  Env env = NewSystem(sysmodel::Nuvelo);
  EXPECT_EQ(SetUpKeyFlags(env, 0, env.prj.Modules[0]), 0xFF);
  EXPECT_EQ(SetUpKeyFlags(env, 1, env.prj.Modules[1]), keyflag::RemoteControl);
  EXPECT_EQ(SetUpKeyFlags(env, 6, env.prj.Modules[6]), 0);
}
