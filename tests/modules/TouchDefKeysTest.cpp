// The key tab: the short and long function rows with the connected long press, the bistable
// box, the key colours by their options, the captions and the key options.
#include <gtest/gtest.h>

#include "TouchDefRig.h"
#include "model/Fixtures.h"

using namespace touchdeftest;
using P = editors::RowPart;
namespace it = model::itype;

namespace {

// Outputs 3 (relay) and 5 and 7 (dimmer), an audio zone, a humidity sensor and a transparent
// function for the rows to offer; keys of other modules link the zones, so that they stay.
void Items(model::Project& prj) {
  // The links are function 31 with load 1 on this key and function 20 with load 2 at address 41;
  // sensor loads count from one, so load 2 names Sensors[1].
  prj.Modules[40].Name = "Audio";
  prj.Modules[40].Type = it::IrAudio;
  prj.Modules[40].Key[0].ShortFnc = {31, 0, 1, 0, 0};
  prj.Modules[41].Name = "Sensors";
  prj.Modules[41].Type = it::AnalogInput;
  prj.Modules[41].Key[0].ShortFnc = {20, 0, 2, 0, 0};
  auto& relays = modeltest::PutOutputModule(prj, 0, model::otype::Relay, 0, "Relays");
  // Channel index 2 is output 3, which the load lists offer as 256 + 3, meaning function 1 with
  // load 3.
  modeltest::PutChannel(relays, 2, "Porch");
  auto& dimmers = modeltest::PutOutputModule(prj, 1, model::otype::Dimmer, 0, "Dimmers");
  // Indexes 4 and 6 become outputs 5 and 7, offered under function 2 as 2 * 256 + 5 and 2 * 256 +
  // 7.
  modeltest::PutChannel(dimmers, 4, "Hall");
  modeltest::PutChannel(dimmers, 6, "Desk");
  prj.AudioZones[0].Name = "Lounge";
  prj.Sensors[1].Name = "Bath";
  prj.Sensors[1].SensorSettings[0] = 2;
  prj.Transparents[0].Name = "Pass";
}

// A choice on a row of key 0, where row 0 is the short press and row 1 the long press; data packs
// the function times 256 plus the load.
struct Step {
  int row;
  P part;
  int32_t data;
  int longFnc, longLoad, longOpt;  // the key's long press afterwards
};

}  // namespace

// In the dimming scenario, function 2 alone leaves the long press empty. Load 2 * 256 + 5 brings
// function 16 on load 5, and load 7 moves it to 7. Going back to function 1 on output 3 empties it
// again.
TEST(TouchDefKeys, TheLongPressFollowsTheShortPressWhereTheyBelongTogether) {
  struct Scenario {
    const char* name;
    model::KeyRecord start;
    std::vector<Step> steps;
  };
  model::KeyRecord audio36;  // a pair from a file: on and on-extra
  audio36.ShortFnc = {66, 36, 0, 3, 0};
  audio36.LongFnc = {66, 45, 0, 3, 0};
  // A long press the user set first stays through later short-row choices. Audio and sensor
  // options set or clear the long press along with them, and the stored pair is dropped once its
  // short press changes.
  const std::vector<Scenario> scenarios = {
      {"dimming",
       {},
       {{0, P::CboFnc, 2, 0, 0, 0},
        {0, P::CboLoad, 2 * 256 + 5, 16, 5, 0},
        {0, P::CboLoad, 2 * 256 + 7, 16, 7, 0},
        {0, P::CboFnc, 1, 0, 0, 0},
        {0, P::CboLoad, 256 + 3, 0, 0, 0}}},
      {"a long press of the user's own",
       {},
       {{1, P::CboFnc, 1, 0, 0, 0},
        {1, P::CboLoad, 256 + 3, 1, 3, 0},
        {0, P::CboFnc, 2, 1, 3, 0},
        {0, P::CboLoad, 2 * 256 + 5, 1, 3, 0},
        {0, P::CboLoad, 2 * 256 + 7, 1, 3, 0},
        {0, P::CboFnc, 66, 1, 3, 0}}},
      {"audio",
       {},
       {{0, P::CboFnc, 66, 0, 0, 0},
        {0, P::CboLoad, 66 * 256, 66, 0, 47},  // the first command, FM, and FM extra
        {0, P::CboOpt, 39, 66, 0, 48},
        {0, P::CboOpt, 34, 0, 0, 0}}},
      {"sensor functions",
       {},
       {{0, P::CboFnc, 65, 0, 0, 0},
        {0, P::CboLoad, 65 * 256 + 1, 0, 0, 0},  // day: no long press of its own
        {0, P::CboOpt, 21, 65, 1, 26},
        {0, P::CboOpt, 22, 65, 1, 25}}},
      {"a stored pair", audio36, {{0, P::CboFnc, 1, 0, 0, 0}}},
  };
  // A fresh rig per scenario keeps one scenario's project and editor out of the next.
  for (const Scenario& s : scenarios) {
    Rig rig;
    Items(rig.env.prj);
    rig.Module(20, it::Panel8).Key[0] = s.start;
    rig.Open(20);
    for (size_t i = 0; i < s.steps.size(); ++i) {
      const Step& st = s.steps[i];
      rig.ChooseRow(st.row, st.part, st.data);
      const model::FncRef& l = rig.ed->WorkModule().Key[0].LongFnc;
      const std::string where = std::string(s.name) + ", step " + std::to_string(i + 1);
      EXPECT_EQ(l.Fnc, st.longFnc) << where;
      EXPECT_EQ(l.Load, st.longLoad) << where;
      EXPECT_EQ(l.Opt, st.longOpt) << where;
      // The underline on key button 0 marks a stored long press, so every row choice must redraw
      // the key buttons, not only a key click.
      EXPECT_EQ(rig.view.keys.Toets[0].FontUnderline, st.longFnc != 0) << where;
      // The long row shows the key's long press.
      EXPECT_EQ(rig.ed->KeyRow(1).MemberGet().Fnc, st.longFnc) << where;
    }
  }
}

// Choosing function 2 clears the stored function to 0 instead of pairing function 2 with the old
// load. Only the load item 2 * 256 + 7 writes function 2 and load 7.
TEST(TouchDefKeys, ChoosingAFunctionEmptiesTheRowUntilItsItemIsChosen) {
  Rig rig;
  Items(rig.env.prj);
  rig.Module(20, it::Panel8).Key[1].ShortFnc = {1, 0, 3, 255, 0};
  rig.Open(20);
  rig.Key(1);
  EXPECT_EQ(rig.view.rows[0].SelectedData(P::CboLoad), 256 + 3);
  rig.ChooseRow(0, P::CboFnc, 2);
  EXPECT_EQ(rig.ed->WorkModule().Key[1].ShortFnc.Fnc, 0);
  rig.ChooseRow(0, P::CboLoad, 2 * 256 + 7);
  const model::FncRef& s = rig.ed->WorkModule().Key[1].ShortFnc;
  EXPECT_EQ(s.Fnc, 2);
  EXPECT_EQ(s.Load, 7);
  // Showing another key and back changes neither.
  const model::KeyRecord before = rig.ed->WorkModule().Key[1];
  rig.Key(0);
  rig.Key(1);
  EXPECT_EQ(rig.ed->WorkModule().Key[1], before);
}

// Clicking through both keys must leave the whole module record equal, so showing a key may not
// write back what its rows display in place of the stored values.
TEST(TouchDefKeys, ShowingAKeyLeavesItsFunctionsAsStored) {
  Rig rig;
  Items(rig.env.prj);
  model::ModuleRecord& m = rig.Module(20, it::Panel8);
  m.Key[0].ShortFnc = {1, 0, 3, 0, 17};   // a level and delay the rows would not give
  m.Key[1].ShortFnc = {1, 0, 6, 255, 0};  // output 6 has no name
  const model::ModuleRecord stored = m;
  rig.Open(20);
  rig.Key(1);
  rig.Key(0);
  EXPECT_EQ(rig.ed->WorkModule(), stored);
}

// The flag on key 0 ticks the box on opening. Function 11 on key 1 forces the flag: showing key 1
// sets the bit, disables the box and renames the frames. Choosing function 1 then undoes all
// three.
TEST(TouchDefKeys, AForcedBistableFunctionTicksTheBoxAndReleasesIt) {
  Rig rig;
  Items(rig.env.prj);
  model::ModuleRecord& m = rig.Module(20, it::DigitalInput);
  m.Key[0].KeyFlags = model::keyflag::Bistable;
  m.Key[1].ShortFnc = {11, 0, 0, 255, 0};  // transparent, its bit still clear
  rig.Open(20);
  EXPECT_TRUE(rig.view.Checked(ChkBiStable));
  rig.Key(1);  // the box is ticked already: the bit is set all the same
  EXPECT_TRUE(rig.ed->WorkModule().Key[1].KeyFlags & model::keyflag::Bistable);
  EXPECT_FALSE(rig.view.Enabled(ChkBiStable));
  EXPECT_EQ(rig.view.captions[FrmFnc[0]], "On closing");
  EXPECT_EQ(rig.view.captions[FrmFnc[1]], "On opening");

  rig.ChooseRow(0, P::CboFnc, 1);
  EXPECT_FALSE(rig.ed->WorkModule().Key[1].KeyFlags & model::keyflag::Bistable);
  EXPECT_FALSE(rig.view.Checked(ChkBiStable));
  EXPECT_TRUE(rig.view.Enabled(ChkBiStable));
  EXPECT_EQ(rig.view.captions[FrmFnc[0]], "Short");
  EXPECT_EQ(rig.view.captions[FrmFnc[1]], "Long");

  // Choosing it: ticked and disabled once its item is chosen.
  rig.Key(2);
  rig.ChooseRow(0, P::CboFnc, 11);
  rig.ChooseRow(0, P::CboLoad, 11 * 256);
  EXPECT_TRUE(rig.ed->WorkModule().Key[2].KeyFlags & model::keyflag::Bistable);
  EXPECT_TRUE(rig.view.Checked(ChkBiStable) && !rig.view.Enabled(ChkBiStable));
}

// With option bits 3, the four flag values give four colours, and flag 32 strikes the caption
// through.
TEST(TouchDefKeys, KeyColoursFollowTheFunctionButtonAndRemoteControlBits) {
  Rig rig;
  model::ModuleRecord& m = rig.Module(20, it::Panel8);
  m.OptionBits = 3;
  m.Key[0].KeyFlags = 192;  // function button and remote control
  m.Key[1].KeyFlags = 128;
  m.Key[2].KeyFlags = 64;
  m.Key[3].KeyFlags = 32;  // inverted
  m.Key[3].SpareByte = 7;
  rig.Open(20);
  const auto colours = [&] {
    std::vector<uint32_t> c;
    for (int k = 0; k < 4; ++k) c.push_back(rig.view.keys.Toets[size_t(k)].BackColor);
    return c;
  };
  EXPECT_EQ(colours(), (std::vector<uint32_t>{0xFFFFFF, 0xFFC0C0, 0xC0FFFF, 0xC0C0C0}));
  EXPECT_TRUE(rig.view.keys.Toets[3].FontStrikethru);
  // Clearing a flag clears the field's high byte too.
  rig.Key(3);
  rig.Tick(ChkInvert, false);
  EXPECT_EQ(rig.ed->WorkModule().Key[3].KeyFlags, 0);
  EXPECT_EQ(rig.ed->WorkModule().Key[3].SpareByte, 0);
  EXPECT_FALSE(rig.view.keys.Toets[3].FontStrikethru);
  // Unticking IR clears option bit 1 and recolours every key; the colours then differ only by flag
  // 64. Ticking it back gives keys 2 and 3 the colours that keys 0 and 1 had first.
  rig.Tick(ChkIR, false);
  EXPECT_EQ(colours(), (std::vector<uint32_t>{0xC0FFFF, 0xC0C0C0, 0xC0FFFF, 0xC0C0C0}));
  EXPECT_EQ(rig.ed->WorkModule().OptionBits, 2);
  rig.Tick(ChkIR, true);
  EXPECT_EQ(colours(), (std::vector<uint32_t>{0xFFFFFF, 0xFFC0C0, 0xFFFFFF, 0xFFC0C0}));

  // Other interfaces keep the white of the layout.
  Rig galaxy;
  galaxy.Module(20, it::AlarmPanel).Key[0].KeyFlags = 0;
  galaxy.Open(20);
  EXPECT_EQ(galaxy.view.keys.Toets[0].BackColor, 0xFFFFFFu);
}

// The buzzer box is shown only while IR is ticked, and ticking both gives option bits 3. Since
// these bits belong to the module, the box stays shown on key 1.
TEST(TouchDefKeys, TheBuzzerBoxOfAQuinoWindowFollowsTheIrBox) {
  Rig rig;
  rig.Module(20, it::QuinoLow).OptionBits = 0;
  rig.Open(20);
  EXPECT_FALSE(rig.view.Shown(ChkBzr));
  rig.Tick(ChkIR, true);
  EXPECT_TRUE(rig.view.Shown(ChkBzr));
  rig.Tick(ChkBzr, true);
  EXPECT_EQ(rig.ed->WorkModule().OptionBits, 3);
  rig.Key(1);
  EXPECT_TRUE(rig.view.Shown(ChkBzr));
  rig.Tick(ChkIR, false);
  EXPECT_FALSE(rig.view.Shown(ChkBzr));
}

TEST(TouchDefKeys, KeysOutsideTheDisplayPanelCannotBeFunctionButtons) {
  for (int type : {it::Panel5Lcd, it::PanelItaly5Vfd}) {
    Rig rig;
    rig.Module(20, type);
    rig.Open(20);
    for (int k = 0; k < 8; ++k) {
      rig.Key(k);
      // Keys 0 to 2 have the box disabled, and keys 3 to 7 have it enabled.
      EXPECT_EQ(rig.view.Enabled(ChkFuncBut), k > 2) << "type " << type << " key " << k;
    }
  }
}

// Input numbers add the button to the type's first input, so button 2 of Input17To24 is input 19
// and button 7 of Digital16High is input 16. Telephone and ChipcardReader caption only one frame.
TEST(TouchDefKeys, TheKeyTabSaysWhichInputOrButtonItShows) {
  struct Case {
    int type, button;
    std::string tab, shortCaption, longCaption;
  };
  const std::vector<Case> cases = {
      {it::Input17To24, 2, "Digital input number 19", "Short", "Long"},
      {it::QuinoHigh, 0, "Button number 9", "Short", "Long"},
      {it::DigitalInput, 0, "Digital input number 1", "Short", "Long"},
      {it::Digital16High, 7, "Digital input number 16", "Short", "Long"},
      {it::Panel8, 3, "Button number 4", "Short", "Long"},
      {it::Telephone, 1, "Button number 2", "Function", ""},
      {it::ChipcardReader, 0, "Button number 1", "", "Function"},
  };
  for (const Case& c : cases) {
    Rig rig;
    rig.Module(20, c.type);
    rig.Open(20);
    rig.Key(c.button);
    EXPECT_EQ((rig.view.tabCaption[{TabProp, 0}]), c.tab) << c.type;
    EXPECT_EQ(rig.view.captions[FrmFnc[0]], c.shortCaption) << c.type;
    EXPECT_EQ(rig.view.captions[FrmFnc[1]], c.longCaption) << c.type;
  }
}

// Button 12 edits key 4 through the long row alone. The comment is stored with its carriage
// return, and the tip of button 12 shows only the text before it.
TEST(TouchDefKeys, TheBeoInterfacesUpperButtonsEditTheLongPressOfTheirKey) {
  Rig rig;
  Items(rig.env.prj);
  rig.Module(20, it::Beo).Key[4].Comment = "Old";
  rig.Open(20);
  rig.Key(12);
  EXPECT_EQ(rig.ed->SelectedKey(), 4);
  EXPECT_FALSE(rig.view.Shown(FrmFnc[0]));
  EXPECT_TRUE(rig.view.Shown(FrmFnc[1]));
  EXPECT_EQ(rig.view.captions[FrmFnc[1]], "Function");
  EXPECT_EQ(rig.view.texts[TxtFuncComment], "Old");
  rig.Type(TxtFuncComment, "Radio\rkitchen");
  EXPECT_EQ(rig.ed->WorkModule().Key[4].Comment.RightTrimmed(), "Radio\rkitchen");
  EXPECT_EQ(rig.view.tips[Toets[12]], "Radio");
  rig.ChooseRow(1, P::CboFnc, 1);
  rig.ChooseRow(1, P::CboLoad, 256 + 3);
  EXPECT_EQ(rig.ed->WorkModule().Key[4].LongFnc.Load, 3);
  EXPECT_TRUE(rig.view.keys.Toets[12].FontUnderline);
}

// Engravings hold seven characters: LIGHTS ON is cut to LIGHTS and a space, and OFF is padded with
// four spaces. Showing the key again puts the trimmed texts back in the boxes.
TEST(TouchDefKeys, EngravingsAndCommentsGoIntoTheKey) {
  Rig rig;
  rig.Module(20, it::Panel8);
  rig.Open(20);
  rig.Key(2);
  rig.Type(TxtFuncEngrTOP, "LIGHTS ON");
  rig.Type(TxtFuncEngrDOWN, "OFF");
  rig.Type(TxtFuncComment, "Hall");
  const model::KeyRecord& k = rig.ed->WorkModule().Key[2];
  EXPECT_EQ(k.EngraveTop.View(), "LIGHTS ");
  EXPECT_EQ(k.EngraveBottom.View(), "OFF    ");
  EXPECT_EQ(k.Comment.RightTrimmed(), "Hall");
  rig.Key(0);
  rig.Key(2);
  EXPECT_EQ(rig.view.texts[TxtFuncEngrTOP], "LIGHTS");
  EXPECT_EQ(rig.view.texts[TxtFuncComment], "Hall");
}
