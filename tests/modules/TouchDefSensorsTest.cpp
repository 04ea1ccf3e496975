// The sensor tab: taking, retyping and giving up a key's sensor, its name, compensation and
// presets, and the function of a humidity or light sensor.
#include <gtest/gtest.h>

#include "TouchDefRig.h"
#include "model/Fixtures.h"
#include "platform/Codepage.h"

using namespace touchdeftest;
using P = editors::RowPart;
namespace it = model::itype;

namespace {

std::string Cp(const char* utf8) { return platform::EncodeFromUtf8(platform::CodePage::Cp1252, utf8); }

// Sensors 1..n taken by the keys of a module at address 41, so that they stay in the project.
void TakeSensors(Rig& rig, int n) {
  model::Project& prj = rig.env.prj;
  prj.Modules[41].Name = "Sensors";
  prj.Modules[41].Type = it::AnalogInput;
  for (int s = 0; s < n; ++s) {
    prj.Sensors[size_t(s)].Name = "Taken";
    prj.Sensors[size_t(s)].SensorSettings[0] = 2;
    model::Project& p = prj;
    (s < 8 ? p.Modules[41] : p.Modules[42 + (s - 8) / 8]).Key[size_t(s % 8)].ShortFnc = {20, 0, int16_t(s + 1), 0, 0};
    if (s >= 8) {
      p.Modules[42 + (s - 8) / 8].Name = "More sensors";
      p.Modules[42 + (s - 8) / 8].Type = it::AnalogInput;
    }
  }
}

// A relay output 3 for the regulation to switch.
void Relay(model::Project& prj) {
  auto& relays = modeltest::PutOutputModule(prj, 0, model::otype::Relay, 0, "Relays");
  modeltest::PutChannel(relays, 2, "Heater");
}

// A temperature sensor 3 on key 0 of an analog module at 20: 20.0 °C by day, 14.0 °C at night,
// 2.5 °C standby drop, heated by relay 3.
model::SensorRecord& TemperatureSensor(Rig& rig) {
  Relay(rig.env.prj);
  rig.Module(20, it::AnalogInput).Key[0].ShortFnc = {20, 0, 3, 0, 0};
  model::SensorRecord& s = rig.env.prj.Sensors[2];
  s.Name = "Living";
  s.SensorSettings = {161, 120, 108, 5, 1, 0, 3, 0, 0, 0, 0, 0};
  return s;
}

}  // namespace

TEST(TouchDefSensors, ATypeChosenForAFreeInputTakesTheLowestFreeSensor) {
  Rig rig;
  model::SetSystemModel(rig.env, model::sysmodel::Miralex);  // 24 sensors
  TakeSensors(rig, 5);
  rig.Module(20, it::AnalogInput);
  rig.Open(20);
  EXPECT_EQ((rig.view.tabCaption[{TabProp, 1}]), "Sensor ?");
  EXPECT_TRUE((rig.view.tabVisible[{TabPreset, 3}]));
  EXPECT_FALSE((rig.view.tabVisible[{TabPreset, 0}]));
  EXPECT_FALSE(rig.view.Shown(FrmSensProp));

  rig.Choose(CboSens, 1);
  const model::SensorRecord& s = rig.env.prj.Sensors[5];
  EXPECT_EQ(s.Name.RightTrimmed(), "Sensor 6");
  EXPECT_EQ(s.SensorSettings[0], 0xA1);
  EXPECT_EQ(s.SensorSettings[2], 108);
  EXPECT_EQ(rig.ed->WorkModule().Key[0].ShortFnc.Fnc, 20);
  EXPECT_EQ(rig.ed->WorkModule().Key[0].ShortFnc.Load, 6);
  EXPECT_EQ((rig.view.tabCaption[{TabProp, 1}]), "Sensor 6");
  EXPECT_EQ(rig.view.fields[TxtCompensatie].Text(), Cp("-2.0 °C"));
  EXPECT_EQ(rig.view.focused, TxtSensorName);
  // No regulation yet: the presets are hidden and reset to 20.0 °C, 14.0 °C and 2.5 °C.
  EXPECT_FALSE(rig.view.Shown(FrmPresets));
  EXPECT_FALSE(rig.view.Enabled(TxtPreset[0]));
  EXPECT_EQ(s.SensorSettings[1], 120);
  EXPECT_EQ(s.SensorSettings[3], 5);
  EXPECT_GT(rig.changed, 0);
}

TEST(TouchDefSensors, WithEverySensorTakenTheInputStaysFree) {
  Rig rig;
  model::SetSystemModel(rig.env, model::sysmodel::Miralex);
  TakeSensors(rig, 24);
  rig.Module(20, it::AnalogInput);
  rig.Open(20);
  rig.ui.Expect("No More Sensor Available!").Expect("No sensors free!");
  rig.Choose(CboSens, 1);
  rig.ui.VerifyDone();
  EXPECT_EQ(rig.ed->WorkModule().Key[0].ShortFnc.Fnc, 0);
  EXPECT_EQ(rig.view.Selected(CboSens), 0);
}

TEST(TouchDefSensors, NoSensorUnlinksTheInputAndOnlyOkFreesTheSensor) {
  Rig rig;
  model::SensorRecord& s = TemperatureSensor(rig);
  const model::SensorRecord before = s;
  rig.Open(20);
  rig.Choose(CboSens, 0);
  EXPECT_EQ(rig.ed->WorkModule().Key[0].ShortFnc.Fnc, 0);
  EXPECT_EQ((rig.view.tabCaption[{TabProp, 1}]), "Sensor ?");
  EXPECT_EQ(s, before);
  rig.ed->Cancel();
  EXPECT_EQ(s, before);
  EXPECT_EQ(rig.env.prj.Modules[20].Key[0].ShortFnc.Load, 3);

  // A type change keeps what the working copy still links: a sensor taken in this session.
  rig.Open(20);
  rig.Key(1);
  rig.Choose(CboSens, 2);
  const int taken = rig.ed->WorkModule().Key[1].ShortFnc.Load - 1;
  ASSERT_GE(taken, 0);
  rig.ChooseType(it::AnalogInputBuiltin);
  EXPECT_EQ(rig.env.prj.Sensors[size_t(taken)].SensorSettings[0], 2);
  rig.Key(0);
  rig.Choose(CboSens, 0);
  ASSERT_TRUE(rig.Ok());
  EXPECT_EQ(s.Name, model::NotUsedName);
  EXPECT_EQ(s.SensorSettings, (std::array<uint8_t, 12>{}));
  EXPECT_FALSE(rig.env.prj.Sensors[size_t(taken)].Name.IsBlank());
}

TEST(TouchDefSensors, AnotherTypeForALinkedSensorRewritesItsFirstByte) {
  Rig rig;
  Relay(rig.env.prj);
  rig.Module(20, it::AnalogInput).Key[0].ShortFnc = {20, 0, 1, 0, 0};
  model::SensorRecord& s = rig.env.prj.Sensors[0];
  s.Name = "Bath";
  // A humidity sensor of 100 % and 96 % whose function switches relay 3.
  s.SensorSettings = {2, 100, 96, 0, 1, 0, 3, 0, 0, 0, 0, 0};
  rig.Open(20);
  EXPECT_EQ((rig.view.tabCaption[{TabPreset, 2}]), "Humidity sens.");
  EXPECT_EQ(rig.view.fields[TxtPreset[0]].Text(), "100 %");
  rig.Choose(CboSens, 1);
  EXPECT_EQ(s.SensorSettings, (std::array<uint8_t, 12>{161, 100, 96, 0, 1, 0, 3, 0, 0, 0, 0, 0}));
  // The former function now reads as the heating: a standard relay on output 3.
  EXPECT_EQ(rig.view.fields[TxtPreset[0]].Text(), Cp("10.0 °C"));
  EXPECT_EQ(rig.view.Selected(CmbRegel[0]), 1);
  EXPECT_EQ(rig.view.Selected(CmbRegelA[0]), 256 + 3);
  rig.Choose(CboSens, 3);
  EXPECT_EQ(s.SensorSettings[0], 3);
  EXPECT_EQ((rig.view.tabCaption[{TabPreset, 2}]), "Light");
}

TEST(TouchDefSensors, TheCompensationIsStoredInTheFirstByte) {
  struct Case {
    std::string typed;
    int bits;
    std::string shown;
    bool corrected;
  };
  const std::vector<Case> cases = {
      {"-2", 0xA1, "-2.0 °C", false}, {"0.5", 0x09, "0.5 °C", false}, {"0", 0x01, "0.0 °C", false},
      {"7", 0x51, "5.0 °C", true},    {"-6", 0xD1, "-5.0 °C", true},
  };
  for (const Case& c : cases) {
    Rig rig;
    TemperatureSensor(rig);
    rig.Open(20);
    rig.SetField(TxtCompensatie, c.typed, CmdOK);
    EXPECT_EQ(rig.env.prj.Sensors[2].SensorSettings[0], c.bits) << c.typed;
    EXPECT_EQ(rig.view.fields[TxtCompensatie].Text(), Cp(c.shown.c_str()));
    EXPECT_EQ(rig.ed->InputRefused(), c.corrected) << c.typed;
    // Leaving it for another field forgets the correction.
    rig.SetField(TxtCompensatie, c.typed, TxtSensorName);
    EXPECT_FALSE(rig.ed->InputRefused());
  }
  Rig rig;
  TemperatureSensor(rig);
  rig.Open(20);
  rig.ed->SpnCompensatie(true);
  EXPECT_EQ(rig.env.prj.Sensors[2].SensorSettings[0], 0x99);  // -1.5 °C
}

TEST(TouchDefSensors, PresetsAreBoundedAndGiveTheStandbyAndCoolingPoints) {
  Rig rig;
  model::SensorRecord& s = TemperatureSensor(rig);
  rig.env.prj.Options.DeltaWarmCool = 4;
  rig.Open(20);
  EXPECT_EQ(rig.view.fields[TxtPreset[3]].Text(), Cp("17.5 °C"));
  EXPECT_EQ(rig.view.captions[LblCoolPreset[0]], Cp("At Cooling: 22.0°C"));
  EXPECT_EQ(rig.view.captions[LblCoolPreset[1]], "No Cooling: ");
  EXPECT_EQ(rig.view.captions[LblCoolPreset[2]], Cp("At Cooling: 24.5°C"));
  EXPECT_TRUE(rig.view.Enabled(TxtPreset[0]));

  rig.SetField(TxtPreset[0], "21.5", CmdOK);
  EXPECT_EQ(s.SensorSettings[1], 123);
  EXPECT_EQ(rig.view.fields[TxtPreset[3]].Text(), Cp("19.0 °C"));
  EXPECT_TRUE(rig.Ok()) << "a valid preset is no refusal";

  rig.Open(20);
  rig.SetField(TxtPreset[0], "3", CmdOK);
  EXPECT_EQ(s.SensorSettings[1], 90);
  EXPECT_EQ(rig.view.fields[TxtPreset[0]].Text(), Cp("5.0 °C"));
  rig.SetField(TxtPreset[2], "0", TxtName);
  EXPECT_EQ(s.SensorSettings[3], 1);
  EXPECT_FALSE(rig.Ok()) << "the corrected entry refuses the next OK once";
  EXPECT_TRUE(rig.Ok());

  rig.Open(20);
  rig.ed->SpnPreset(1, true);
  EXPECT_EQ(s.SensorSettings[2], 109);
}

TEST(TouchDefSensors, LightAndHumidityPresetsAndTheSensorsFunction) {
  Rig rig;
  Relay(rig.env.prj);
  rig.Module(20, it::AnalogInput).Key[0].ShortFnc = {20, 0, 1, 0, 0};
  model::SensorRecord& s = rig.env.prj.Sensors[0];
  s.Name = "Garden";
  s.SensorSettings = {4, 80, 120, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  rig.Open(20);
  EXPECT_EQ(rig.view.fields[TxtPreset[0]].Text(), "99 Lux");
  EXPECT_EQ(rig.view.fields[TxtPreset[1]].Text(), "999 Lux");
  EXPECT_EQ(rig.view.captions[LblPreset[0]], "Preset 1 (=day):");
  EXPECT_FALSE(rig.view.Shown(FrmPresets));
  EXPECT_FALSE(rig.view.Shown(TxtPreset[2]));
  EXPECT_FALSE(rig.view.Shown(TxtCompensatie));

  rig.ChooseRow(2, P::CboFnc, 1);
  EXPECT_FALSE(rig.view.Shown(FrmPresets));
  rig.ChooseRow(2, P::CboLoad, 256 + 3);
  EXPECT_TRUE(rig.view.Shown(FrmPresets));
  EXPECT_EQ(s.SensorSettings[4], 1);
  EXPECT_EQ(s.SensorSettings[6], 3);
  // Dimming without its output yet: no function.
  rig.ChooseRow(2, P::CboFnc, 2);
  EXPECT_FALSE(rig.view.Shown(FrmPresets));
  EXPECT_EQ(s.SensorSettings[4], 0);
  EXPECT_EQ(s.SensorSettings[6], 0);

  rig.SetField(TxtPreset[0], "2000000", TxtName);
  EXPECT_EQ(s.SensorSettings[1], 239);
  // Light code 239 is close to a million lux.
  EXPECT_EQ(rig.view.fields[TxtPreset[0]].Text(), "944060 Lux");
}

// After a temperature sensor, a humidity or light sensor shows its two presets without the
// cooling texts of the temperature sensor.
TEST(TouchDefSensors, EachSensorKindShowsOnlyItsOwnPresetRows) {
  Rig rig;
  TemperatureSensor(rig);
  model::ModuleRecord& m = rig.env.prj.Modules[20];
  m.Key[1].ShortFnc = {20, 0, 4, 0, 0};
  m.Key[2].ShortFnc = {20, 0, 5, 0, 0};
  rig.env.prj.Sensors[3].Name = "Bath";
  rig.env.prj.Sensors[3].SensorSettings = {2, 50, 60, 0, 1, 0, 3, 0, 0, 0, 0, 0};
  rig.env.prj.Sensors[4].Name = "Garden";
  rig.env.prj.Sensors[4].SensorSettings = {4, 80, 120, 0, 1, 0, 3, 0, 0, 0, 0, 0};
  rig.Open(20);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(rig.view.Shown(LblCoolPreset[i]));
  for (const int key : {1, 2, 0, 2}) {
    rig.Key(key);
    const bool temperature = key == 0;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(rig.view.Shown(LblCoolPreset[i]), temperature) << key << " row " << i;
      EXPECT_EQ(rig.view.Shown(TxtPreset[i]), temperature || i < 2) << key << " row " << i;
      EXPECT_EQ(rig.view.Shown(LblPreset[i]), temperature || i < 2) << key << " row " << i;
    }
    EXPECT_EQ(rig.view.Shown(TxtCompensatie), temperature) << key;
  }
}

TEST(TouchDefSensors, TheNameIsStoredAsItIsTypedAndAnEmptiedBoxShowsItAgain) {
  Rig rig;
  model::SensorRecord& s = TemperatureSensor(rig);
  rig.Open(20);
  const int before = rig.changed;
  rig.Type(TxtSensorName, "Lounge");
  EXPECT_EQ(s.Name.RightTrimmed(), "Lounge");
  EXPECT_GT(rig.changed, before) << "a name written into the project enables Save";
  rig.Enter(TxtSensorName, "");
  EXPECT_EQ(s.Name.RightTrimmed(), "Lounge");
  EXPECT_EQ(rig.view.texts[TxtSensorName], "Lounge");
  rig.ed->Cancel();
  EXPECT_EQ(s.Name.RightTrimmed(), "Lounge");
}

TEST(TouchDefSensors, AnInputWithAnotherFunctionShowsNoSensorUntilATypeIsChosen) {
  Rig rig;
  rig.Module(20, it::AnalogInput).Key[0].ShortFnc = {1, 0, 3, 255, 0};
  rig.Module(21, it::AnalogInput).Key[0].ShortFnc = {20, 0, 40, 0, 0};  // no such sensor
  rig.Open(20);
  EXPECT_EQ(rig.view.Selected(CboSens), 0);
  EXPECT_EQ(rig.ed->WorkModule().Key[0].ShortFnc.Fnc, 1);
  EXPECT_EQ(rig.ui.beeps, 0);
  rig.Choose(CboSens, 1);
  EXPECT_EQ(rig.ui.beeps, 1);
  EXPECT_EQ(rig.ed->WorkModule().Key[0].ShortFnc.Fnc, 0);

  rig.Open(21);
  EXPECT_EQ((rig.view.tabCaption[{TabProp, 1}]), "Sensor ?");
  EXPECT_EQ(rig.ed->WorkModule().Key[0].ShortFnc.Load, 40);
}

// Showing a sensor writes nothing into it: out-of-range presets, a standby drop of 0 and a
// compensation beyond the field's range stay byte for byte, with and without regulation, and
// Cancel leaves the project unchanged.
TEST(TouchDefSensors, ShowingASensorAndCancelLeaveItsRecordAsItWas) {
  const std::vector<std::array<uint8_t, 12>> cases = {
      {161, 200, 108, 5, 0, 0, 0, 0, 0, 0, 0, 0},  // no regulation, day 60.0 °C
      {0xF9, 200, 60, 0, 1, 0, 3, 0, 0, 0, 0, 0},  // heated by relay 3; -7.5 °C, night -10.0 °C, no drop
      {161, 86, 150, 12, 2, 0, 3, 0, 0, 0, 0, 0},  // analog control whose dimmer is 0
      {6, 200, 60, 0, 58, 0, 0, 0, 0, 0, 0, 0},    // an AIRZONE sensor
  };
  for (const auto& bytes : cases) {
    Rig rig;
    model::SensorRecord& s = TemperatureSensor(rig);
    if (bytes[0] == 6) rig.env.prj.Modules[20].Type = it::Airzone;
    s.SensorSettings = bytes;
    rig.Open(20);
    rig.Key(1);
    rig.Key(0);
    // Leaving a field without typing in it is no entry.
    for (C::Any f : {C::Any(TxtPreset[0]), C::Any(TxtPreset[1]), C::Any(TxtPreset[2]), C::Any(TxtCompensatie)})
      if (rig.view.Shown(f)) rig.Leave(f, CmdOK);
    EXPECT_TRUE(rig.ed->CheckOk());
    rig.ed->Cancel();
    EXPECT_EQ(s.SensorSettings, bytes) << int(bytes[1]);
    EXPECT_EQ(rig.changed, 0) << int(bytes[1]);
  }
}

// What the user changes is stored, and only that: an output chosen or a preset typed leaves
// the other presets as they were.
TEST(TouchDefSensors, AnEditStoresOnlyTheValueTheUserChanged) {
  Rig rig;
  model::SensorRecord& s = TemperatureSensor(rig);
  s.SensorSettings = {161, 200, 60, 0, 1, 0, 3, 0, 0, 0, 0, 0};
  rig.Open(20);
  EXPECT_EQ(rig.view.fields[TxtPreset[0]].Text(), Cp("60.0 °C")) << "the stored value is shown";
  rig.SetField(TxtPreset[1], "16", TxtName);
  EXPECT_EQ(s.SensorSettings, (std::array<uint8_t, 12>{161, 200, 112, 0, 1, 0, 3, 0, 0, 0, 0, 0}));
  rig.Choose(CmbRegelA[0], 256 + 3);
  rig.Choose(CmbRegel[1], 1);
  EXPECT_EQ(s.SensorSettings, (std::array<uint8_t, 12>{161, 200, 112, 0, 1, 1, 3, 3, 0, 0, 0, 0}));
  // A typed value keeps to its field's range.
  rig.SetField(TxtPreset[0], "", CmdOK);
  EXPECT_EQ(s.SensorSettings[1], 140);
  EXPECT_FALSE(rig.Ok());
}
