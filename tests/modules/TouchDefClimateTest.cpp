// The heating and cooling regulation of a temperature sensor: modes, outputs, their labels and
// the presets the regulation switches on.
#include <gtest/gtest.h>

#include "TouchDefRig.h"
#include "model/Fixtures.h"
#include "platform/Codepage.h"

using namespace touchdeftest;
namespace it = model::itype;

namespace {

std::string Cp(const char* utf8) { return platform::EncodeFromUtf8(platform::CodePage::Cp1252, utf8); }

// Relay outputs 3 and 12, dimmer output 2, flag 12 (when `flag12`) and flag 4; a temperature
// sensor 1 on key 0 of an analog module at 20 with the given regulation bytes.
model::SensorRecord& Climate(Rig& rig, std::array<uint8_t, 8> regulation, bool flag12 = true) {
  model::Project& prj = rig.env.prj;
  auto& relays = modeltest::PutOutputModule(prj, 0, model::otype::Relay, 0, "Relays");
  modeltest::PutChannel(relays, 2, "Heater");
  auto& more = modeltest::PutOutputModule(prj, 1, model::otype::Relay, 1, "More relays");
  modeltest::PutChannel(more, 3, "Cooler");  // output 12
  auto& dimmers = modeltest::PutOutputModule(prj, 2, model::otype::Dimmer, 0, "Dimmers");
  modeltest::PutChannel(dimmers, 1, "Valve");
  prj.Flags[4].Name = "Frost";
  if (flag12) prj.Flags[12].Name = "Away";
  rig.Module(20, it::AnalogInput).Key[0].ShortFnc = {20, 0, 1, 0, 0};
  model::SensorRecord& s = prj.Sensors[0];
  s.Name = "Living";
  s.SensorSettings = {161, 120, 108, 5};
  std::copy(regulation.begin(), regulation.end(), s.SensorSettings.begin() + 4);
  return s;
}

}  // namespace

TEST(TouchDefClimate, TheLabelsTellWhatTheAnalogScaleMakesOfHalfADegree) {
  struct Case {
    int scale;
    std::string analog, medium, high, coolMedium;
  };
  const std::vector<Case> cases = {
      {8, "Analog output (0.5°C=12%)", "Medium speed (at -2°C)", "High speed (at -4°C)", "Medium speed (at +2°C)"},
      {5, "Analog output (0.5°C=20%)", "Medium speed (at -1.5°C)", "High speed (at -2.5°C)",
       "Medium speed (at +1.5°C)"},
      // No scale: no percentage for half a degree, and the analog label keeps what it showed.
      {0, "", "Medium speed (at -0°C)", "High speed (at -0°C)", "Medium speed (at +0°C)"},
  };
  for (const Case& c : cases) {
    Rig rig;
    // Heating analog, cooling in four steps.
    Climate(rig, {2, 57, 3, 3, 2, 12, 0, 0});
    rig.env.prj.Options.AnalogScale = uint8_t(c.scale);
    rig.Open(20);
    EXPECT_EQ(rig.view.captions[LblRegelB[0]], Cp(c.analog.c_str())) << c.scale;
    EXPECT_EQ(rig.view.captions[LblRegelB[1]], Cp(c.coolMedium.c_str())) << c.scale;
    rig.Choose(CmbRegel[0], 56);
    EXPECT_EQ(rig.env.prj.Sensors[0].SensorSettings[4], 56);
    EXPECT_EQ(rig.view.captions[LblRegelA[0]], Cp("Low speed (at -0.5°C)"));
    EXPECT_EQ(rig.view.captions[LblRegelB[0]], Cp(c.medium.c_str())) << c.scale;
    EXPECT_EQ(rig.view.captions[LblRegelC[0]], Cp(c.high.c_str())) << c.scale;
    for (C::List l : {CmbRegelA[0], CmbRegelB[0], CmbRegelC[0]}) EXPECT_TRUE(rig.view.Shown(l)) << l.ObjectName();
    rig.Choose(CmbRegel[0], 2);
    EXPECT_EQ(rig.view.captions[LblRegelB[0]], Cp((c.scale == 0 ? c.medium : c.analog).c_str())) << c.scale;
  }
}

TEST(TouchDefClimate, ModesShowTheirOutputsAndThePresetsFollowTheModes) {
  Rig rig;
  model::SensorRecord& s = Climate(rig, {1, 0, 3, 0, 0, 0, 0, 0});
  rig.Open(20);
  EXPECT_TRUE(rig.view.Shown(FrmPresets));
  EXPECT_EQ(rig.view.Selected(CmbRegelA[0]), 256 + 3);
  EXPECT_TRUE(rig.view.Shown(CmbRegelA[0]));
  EXPECT_FALSE(rig.view.Shown(CmbRegelB[0]));
  EXPECT_EQ(rig.view.captions[LblRegelA[0]], "On/Off");
  EXPECT_FALSE(rig.view.Shown(CmbRegelA[1]));

  // From relay 12 to flags: flag 12 when there is one, else the first flag.
  rig.Choose(CmbRegelA[0], 256 + 12);
  EXPECT_EQ(s.SensorSettings[6], 12);
  rig.Choose(CmbRegel[0], 15);
  EXPECT_EQ(rig.view.Selected(CmbRegelA[0]), 15 * 256 + 12);
  Rig noFlag;
  model::SensorRecord& t = Climate(noFlag, {1, 0, 12, 0, 0, 0, 0, 0}, false);
  noFlag.Open(20);
  noFlag.Choose(CmbRegel[0], 15);
  EXPECT_EQ(t.SensorSettings[6], 4);

  // Heating off as well: no presets.
  rig.Choose(CmbRegel[0], 0);
  EXPECT_EQ(s.SensorSettings[4], 0);
  EXPECT_FALSE(rig.view.Shown(FrmPresets));
  EXPECT_FALSE(rig.view.Shown(CmbRegelA[0]));
  // An analog control on an output 0: "None" in both of its lists, the presets still off.
  rig.Choose(CmbRegel[1], 2);
  EXPECT_TRUE(rig.view.Shown(FrmPresets));
  EXPECT_EQ(rig.view.Selected(CmbRegelA[1]), 0);
  EXPECT_EQ(rig.view.Selected(CmbRegelB[1]), 0);
  // A standard relay there takes the first switch output, which switches the presets on.
  rig.Choose(CmbRegel[1], 1);
  EXPECT_EQ(rig.view.Selected(CmbRegelA[1]), 256 + 3);
  EXPECT_EQ(s.SensorSettings[7], 3);
  EXPECT_TRUE(rig.view.Enabled(TxtPreset[0]));
}

TEST(TouchDefClimate, WithoutRegulationThePresetsAreDisabledAndKeepTheirValues) {
  Rig rig;
  model::SensorRecord& s = Climate(rig, {0, 0, 0, 0, 0, 0, 0, 0});
  s.SensorSettings[1] = 130;
  s.SensorSettings[2] = 60;
  s.SensorSettings[3] = 0;
  const model::SensorRecord before = s;
  rig.Open(20);
  EXPECT_FALSE(rig.view.Shown(FrmPresets));
  EXPECT_FALSE(rig.view.Enabled(TxtPreset[0]));
  EXPECT_FALSE(rig.view.Enabled(SpnPreset[2]));
  EXPECT_EQ(rig.view.fields[TxtPreset[0]].Text(), Cp("25.0 °C"));
  EXPECT_EQ(rig.view.fields[TxtPreset[1]].Text(), Cp("-10.0 °C"));
  EXPECT_EQ(s, before);
  // An output switches them on as they are.
  rig.Choose(CmbRegel[0], 1);
  EXPECT_TRUE(rig.view.Enabled(TxtPreset[0]));
  EXPECT_EQ(s.SensorSettings[4], 1);
  EXPECT_EQ(s.SensorSettings[6], 3);
  EXPECT_EQ(s.SensorSettings[1], 130);
  EXPECT_EQ(s.SensorSettings[2], 60);
  EXPECT_EQ(s.SensorSettings[3], 0);
}

TEST(TouchDefClimate, ShowingASensorKeepsAnOutputTheListDoesNotOffer) {
  Rig rig;
  // Heating by relay 40 (no such output) and cooling through flag 30 (none).
  model::SensorRecord& s = Climate(rig, {1, 15, 40, 30, 0, 0, 0, 0});
  rig.Open(20);
  EXPECT_EQ(rig.view.Selected(CmbRegelA[0]), -1);
  EXPECT_EQ(rig.view.Selected(CmbRegelA[1]), -1);
  EXPECT_EQ(s.SensorSettings[6], 40);
  EXPECT_EQ(s.SensorSettings[7], 30);
  rig.Key(1);
  rig.Key(0);
  EXPECT_EQ(s.SensorSettings[6], 40);
}

TEST(TouchDefClimate, AnAirzoneInterfaceRegulatesByItsOwnMode) {
  Rig rig;
  rig.Module(20, it::Airzone);
  rig.Open(20);
  const auto data = [&](C::List list) {
    std::vector<int> d;
    for (const auto& e : rig.view.L(list).entries) d.push_back(e.data);
    return d;
  };
  EXPECT_EQ(data(CboSens), (std::vector<int>{0, 6}));
  EXPECT_EQ(data(CmbRegel[0]), (std::vector<int>{0, 58}));
  EXPECT_EQ(rig.view.L(CmbRegelC[0]).ListCount(), 0);
  rig.Choose(CboSens, 6);
  const model::SensorRecord& s = rig.env.prj.Sensors[0];
  EXPECT_EQ(s.SensorSettings[0], 6);
  EXPECT_EQ(s.SensorSettings[1], 120);
  EXPECT_FALSE(rig.view.Shown(TxtCompensatie));
  rig.Choose(CmbRegel[1], 58);
  EXPECT_EQ(s.SensorSettings[5], 58);
  EXPECT_TRUE(rig.view.Shown(FrmPresets));
  EXPECT_FALSE(rig.view.Shown(CmbRegelA[1]));
}
