// The security, audio and general data: alarm-panel codes and their names, audio zones and
// their interface settings, the module's zones and the controls each type shows.
#include <gtest/gtest.h>

#include "TouchDefRig.h"
#include "model/Fixtures.h"

using namespace touchdeftest;
namespace it = model::itype;

namespace {

// Returns the index of the first entry whose text equals `text`, or -1 when none does, so the
// tests can find entries by their text instead of by counted positions.
int IndexOfText(MemoryView& v, C::List list, const std::string& text) {
  const auto& e = v.L(list).entries;
  for (size_t i = 0; i < e.size(); ++i)
    if (e[i].text == text) return int(i);
  return -1;
}

}  // namespace

TEST(TouchDefSecurity, TheCodeListHoldsTheEventsAndTheZonesOfFourGroups) {
  Rig rig;
  rig.Module(20, it::AlarmPanel);
  rig.Open(20);
  const auto& e = rig.view.L(CboGalaxy).entries;
  // 502 entries: "None" first, then the events (the first with data 250), then the zone codes of
  // four groups.
  ASSERT_EQ(e.size(), 502u);
  EXPECT_EQ(e[0].text, "None");
  EXPECT_EQ(e[1].text, "Event: Burglary Alarm");
  EXPECT_EQ(e[1].data, 250);
  // For a code's text, yields that entry's data and the text of the entry after it, so the end of
  // one group can be checked against the start of the next; the text must be present in the list.
  const auto after = [&](const std::string& text) {
    const int i = IndexOfText(rig.view, CboGalaxy, text);
    return std::pair<int, std::string>{e[size_t(i)].data, e[size_t(i) + 1].text};
  };
  // "1158" ends the first group with data 128 and "2001" follows it; "2148" ends the second group
  // with data 248 and "3001" follows; the list ends with "4148" carrying 504.
  EXPECT_EQ(after("1158"), (std::pair<int, std::string>{128, "2001"}));
  EXPECT_EQ(after("2148"), (std::pair<int, std::string>{248, "3001"}));
  EXPECT_EQ(e.back().text, "4148");
  EXPECT_EQ(e.back().data, 504);
}

TEST(TouchDefSecurity, AKeyLinksToACodeAndShowsItsName) {
  Rig rig;
  rig.Module(20, it::AlarmPanel);
  // The names are stored before opening, so choosing a code must read its name from the project.
  rig.env.prj.SecurityZones[1] = "Front door";
  rig.env.prj.SecurityZones[257] = "Garage";
  rig.Open(20);
  // With no code linked on key 0, the name box and the first function frame stay hidden.
  EXPECT_FALSE(rig.view.Shown(TxtSec));
  EXPECT_FALSE(rig.view.Shown(FrmFnc[0]));
  rig.view.L(CboGalaxy).SetListIndex(IndexOfText(rig.view, CboGalaxy, "3001"));
  // Choosing "3001" links function 189 with load 1, and its name comes from SecurityZones[257].
  EXPECT_EQ(rig.ed->WorkModule().Key[0].LongFnc.Fnc, 189);
  EXPECT_EQ(rig.ed->WorkModule().Key[0].LongFnc.Load, 1);
  EXPECT_EQ(rig.view.texts[TxtSec], "Garage");
  EXPECT_TRUE(rig.view.Shown(TxtSec) && rig.view.Shown(FrmFnc[0]));
  rig.view.L(CboGalaxy).SetListIndex(IndexOfText(rig.view, CboGalaxy, "1001"));
  // Choosing "1001" links function 61 with load 1 and shows the name at 1; moving off "3001"
  // leaves the name at 257 untouched.
  EXPECT_EQ(rig.ed->WorkModule().Key[0].LongFnc.Fnc, 61);
  EXPECT_EQ(rig.ed->WorkModule().Key[0].LongFnc.Load, 1);
  EXPECT_EQ(rig.view.texts[TxtSec], "Front door");
  EXPECT_EQ(rig.env.prj.SecurityZones[257].RightTrimmed(), "Garage");

  const int before = rig.changed;
  // Typing in the name box renames the code that is linked now and counts as a change in the
  // editor.
  rig.Type(TxtSec, "Hall door");
  EXPECT_EQ(rig.env.prj.SecurityZones[1].RightTrimmed(), "Hall door");
  EXPECT_GT(rig.changed, before);
}

TEST(TouchDefSecurity, AGivenUpCodeLosesItsNameAtOkWhenNoKeyLinksItAnyMore) {
  Rig rig;
  model::ModuleRecord& m = rig.Module(20, it::AlarmPanel);
  // Key 0 links code 300 as function 189 with load 44; key 1 links code 5, and module 21 links
  // code 5 as well.
  m.Key[0].LongFnc = {189, 0, 44, 0, 0};  // code 300
  m.Key[0].ShortFnc = {1, 0, 3, 255, 0};
  m.Key[1].LongFnc = {61, 0, 5, 0, 0};
  rig.Module(21, it::AlarmPanel).Key[0].LongFnc = {61, 0, 5, 0, 0};  // code 5 is linked here too
  rig.env.prj.SecurityZones[300] = "Window";
  rig.env.prj.SecurityZones[5] = "Shed";
  rig.env.prj.SecurityZones[6] = "Other";
  rig.Open(20);
  EXPECT_EQ(rig.view.texts[TxtSec], "Window");
  // Unlinking key 0 clears its function in the working copy, but the project keeps the name at 300
  // until OK.
  rig.Choose(CboGalaxy, 0);
  EXPECT_EQ(rig.ed->WorkModule().Key[0].LongFnc.Fnc, 0);
  EXPECT_EQ(rig.env.prj.SecurityZones[300].RightTrimmed(), "Window") << "not before OK";
  rig.Key(1);
  // Emptying the name box and leaving it gives up key 1's link too.
  rig.Type(TxtSec, "");
  rig.Leave(TxtSec);
  EXPECT_EQ(rig.ed->WorkModule().Key[1].LongFnc.Fnc, 0);
  // Cancel drops the working copy, so no name is cleared.
  rig.ed->Cancel();
  EXPECT_EQ(rig.env.prj.SecurityZones[300].RightTrimmed(), "Window");

  rig.Open(20);
  rig.Choose(CboGalaxy, 0);
  rig.Key(1);
  rig.Type(TxtSec, "");
  rig.Leave(TxtSec);
  EXPECT_EQ(rig.ed->WorkModule().Key[1].ShortFnc.Fnc, 0);
  // At OK the name at 300 is cleared because no key links it now. Code 5 keeps "Shed" because
  // module 21 still links it. Code 6 keeps "Other" although no key links it.
  ASSERT_TRUE(rig.Ok());
  EXPECT_TRUE(rig.env.prj.SecurityZones[300].IsBlank());
  EXPECT_EQ(rig.env.prj.SecurityZones[5].RightTrimmed(), "Shed");
  EXPECT_EQ(rig.env.prj.SecurityZones[6].RightTrimmed(), "Other");
}

TEST(TouchDefSecurity, ALinkToNoCodeOfTheListShowsAsNoneAndStays) {
  Rig rig;
  // Function 61 with load 249 matches no entry of the list, so nothing can be selected for it.
  rig.Module(20, it::AlarmPanel).Key[0].LongFnc = {61, 0, 249, 0, 0};
  rig.Open(20);
  EXPECT_EQ(rig.view.Selected(CboGalaxy), -1);
  EXPECT_FALSE(rig.view.Shown(TxtSec));
  // Showing key 1 and then key 0 again must not overwrite the unmatched link with the empty
  // selection.
  rig.Key(1);
  rig.Key(0);
  EXPECT_EQ(rig.ed->WorkModule().Key[0].LongFnc.Load, 249);
}

TEST(TouchDefAudio, TypingANameTakesTheLowestFreeZone) {
  Rig rig;
  rig.Module(20, it::IrAudio);
  rig.Open(20, 33);  // button 2
  // Until a zone is linked, the tab shows "?" in place of the zone number.
  EXPECT_EQ((rig.view.tabCaption[{TabProp, 2}]), "Audio zone ?");
  EXPECT_TRUE(rig.view.Enabled(TxtAudName));
  // The first letter typed takes the lowest unnamed zone, AudioZones[0], shown as zone 1. It links
  // that zone as function 31 with load 1 and gives it the settings {3, 3} for an IrAudio module's
  // button 2.
  rig.Type(TxtAudName, "K");
  const model::AudioZoneRecord& z = rig.env.prj.AudioZones[0];
  EXPECT_EQ(rig.ed->WorkModule().Key[2].ShortFnc.Fnc, 31);
  EXPECT_EQ(rig.ed->WorkModule().Key[2].ShortFnc.Load, 1);
  EXPECT_EQ((rig.view.tabCaption[{TabProp, 2}]), "Audio zone 1");
  EXPECT_EQ(z.ZoneSettings, (std::array<uint8_t, 2>{3, 3}));
  // Further typing renames the same zone and takes no second one.
  rig.Type(TxtAudName, "Kitchen");
  EXPECT_EQ(z.Name.RightTrimmed(), "Kitchen");
  EXPECT_TRUE(rig.env.prj.AudioZones[1].Name.IsBlank());

  // Emptied and left: given up in the working copy only, freed by OK.
  rig.Enter(TxtAudName, "");
  EXPECT_EQ(rig.ed->WorkModule().Key[2].ShortFnc.Fnc, 0);
  EXPECT_EQ(z.Name.RightTrimmed(), "Kitchen");
  ASSERT_TRUE(rig.Ok());
  // At OK the freed zone's name is blanked and both of its settings bytes are zeroed.
  EXPECT_TRUE(z.Name.IsBlank());
  EXPECT_EQ(z.ZoneSettings, (std::array<uint8_t, 2>{}));
}

TEST(TouchDefAudio, ZoneSettingsFollowTheModuleTypeAndTheButton) {
  struct Case {
    int type, button;
    std::array<uint8_t, 2> settings;
    bool extra;
  };
  const std::vector<Case> cases = {
      {it::BoseX8High, 0, {6, 9}, true},  {it::BoseX8Low, 7, {6, 8}, true}, {it::Rc5, 0, {2, 0}, false},
      {it::AudioAccess, 4, {1, 5}, true}, {it::Beo, 3, {4, 4}, false},      {it::Bose, 1, {5, 2}, false},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.Module(20, c.type).Key[size_t(c.button)].ShortFnc = {31, 0, 1, 0, 0};
    rig.env.prj.AudioZones[0].Name = "Zone";
    // The second settings byte holds the system number in its 0x40 bit, as the trailing comment
    // says.
    rig.env.prj.AudioZones[0].ZoneSettings = {0, 0x40};  // system number 2
    // Opening on the linked button rewrites the zone's settings from the module type and the
    // button.
    rig.Open(20, 31 + c.button);
    // Zones of Rc5, Beo and Bose modules lose the system bits, while the other types keep 0x40.
    // For example, BoseX8High on button 0 expects {6, 9 + 0x40}.
    const uint8_t system = c.type == it::Rc5 || c.type == it::Beo || c.type == it::Bose ? 0 : 0x40;
    EXPECT_EQ(rig.env.prj.AudioZones[0].ZoneSettings[0], c.settings[0]) << c.type;
    EXPECT_EQ(rig.env.prj.AudioZones[0].ZoneSettings[1], c.settings[1] + system) << c.type;
    EXPECT_EQ(rig.view.Shown(FrmAudExtra), c.extra) << c.type;
  }
}

TEST(TouchDefAudio, TheSystemNumberOfAnAudioAccessInterfaceGoesToAllItsZones) {
  Rig rig;
  model::ModuleRecord& m = rig.Module(20, it::AudioAccess);
  // Zones 1 to 3 are linked from keys 0 to 2 of module 20, each with system 0 and its own number
  // in the low bits.
  for (int k = 0; k < 3; ++k) {
    m.Key[size_t(k)].ShortFnc = {31, 0, int16_t(k + 1), 0, 0};
    rig.env.prj.AudioZones[size_t(k)].Name = "Zone";
    rig.env.prj.AudioZones[size_t(k)].ZoneSettings = {1, uint8_t(k + 1)};
  }
  m.Key[3].ShortFnc = {20, 0, 4, 0, 0};  // no audio link: its number is no zone of this module
  rig.env.prj.AudioZones[3].Name = "Other";
  rig.env.prj.AudioZones[3].ZoneSettings = {1, 4};
  // Zone 4 is linked only from module 21, so the system chosen on module 20 must leave it alone.
  rig.Module(21, it::AudioAccess).Key[0].ShortFnc = {31, 0, 4, 0, 0};
  rig.Open(20);
  EXPECT_EQ(rig.view.L(CboAudSystem).ListCount(), 7);
  // Choosing system 5 writes 5 * 32 plus the zone's low bits into each zone module 20 links; zone
  // 2 becomes 160 + 2 = 162.
  rig.Choose(CboAudSystem, 5);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(rig.env.prj.AudioZones[size_t(k)].ZoneSettings[1], 5 * 32 + k + 1) << k;
  EXPECT_EQ(rig.env.prj.AudioZones[3].ZoneSettings[1], 4);
  // Showing another key shows its number and writes nothing.
  rig.env.prj.AudioZones[1].ZoneSettings[1] = 3 * 32 + 2;
  rig.Key(1);
  EXPECT_EQ(rig.view.Selected(CboAudSystem), 3);
  EXPECT_EQ(rig.env.prj.AudioZones[0].ZoneSettings[1], 5 * 32 + 1);
}

TEST(TouchDefGeneral, EachTypeShowsItsGeneralControls) {
  struct Case {
    int type;
    // Whether each of six general controls is expected to show for the type.
    bool zones, tempLabel, central, tempList, ir, id;
  };
  const std::vector<Case> cases = {
      {it::Remote, false, false, true, true, false, false},
      {it::Telephone, false, false, false, false, false, true},
      {it::ProximityReader, false, false, false, false, false, true},
      {it::AnalogInput, false, false, false, false, false, false},
      {it::Input9To16, false, false, false, false, false, false},
      {it::Panel8, true, true, false, true, true, false},
      {it::Palven, true, true, false, true, true, false},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.Module(20, c.type);
    rig.Open(20);
    EXPECT_EQ(rig.view.Shown(CboAudioZone), c.zones) << c.type;
    EXPECT_EQ(rig.view.Shown(LblTempZone), c.tempLabel) << c.type;
    EXPECT_EQ(rig.view.Shown(LblCentral), c.central) << c.type;
    EXPECT_EQ(rig.view.Shown(CboTempZone), c.tempList) << c.type;
    EXPECT_EQ(rig.view.Shown(ChkIR), c.ir) << c.type;
    EXPECT_EQ(rig.view.Shown(TxtFonva), c.id) << c.type;
  }
}

TEST(TouchDefGeneral, TheZoneListsOfferNamedZonesAndKeepOneTheyDoNotOffer) {
  Rig rig;
  model::ModuleRecord& m = rig.Module(20, it::Panel8);
  // Zone 3 has no name, so the audio zone list does not offer it.
  m.AudioZone = 3;  // a zone without name
  m.TempZone = 2;
  // Zone 1, "Lounge", is linked from module 40. The sensor at index 1, "Hall", is linked from
  // module 41 as function 20 with load 2, and its first settings byte is set.
  rig.Module(40, it::IrAudio).Key[0].ShortFnc = {31, 0, 1, 0, 0};
  rig.env.prj.AudioZones[0].Name = "Lounge";
  rig.Module(41, it::AnalogInput).Key[0].ShortFnc = {20, 0, 2, 0, 0};
  rig.env.prj.Sensors[1].Name = "Hall";
  rig.env.prj.Sensors[1].SensorSettings[0] = 1;
  rig.Open(20);
  // After "None" only named zones are offered, and the unoffered zone 3 shows as no selection.
  EXPECT_EQ(rig.view.L(CboAudioZone).Texts(), (std::vector<std::string>{"None", "Lounge"}));
  EXPECT_EQ(rig.view.Selected(CboAudioZone), -1);
  EXPECT_EQ(rig.view.Selected(CboTempZone), 2);
  rig.Key(4);
  // Showing another key leaves the unoffered zone 3 in the working copy.
  EXPECT_EQ(rig.ed->WorkModule().AudioZone, 3);
  rig.Choose(CboAudioZone, 1);
  rig.Choose(CboTempZone, 0);
  // OK writes the chosen audio zone 1 and temperature zone 0 into the project's module.
  ASSERT_TRUE(rig.Ok());
  EXPECT_EQ(rig.env.prj.Modules[20].AudioZone, 1);
  EXPECT_EQ(rig.env.prj.Modules[20].TempZone, 0);
}
