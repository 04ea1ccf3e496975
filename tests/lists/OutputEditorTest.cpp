#include "lists/OutputEditor.h"

#include <gtest/gtest.h>

#include "model/Codes.h"
#include "model/Models.h"
#include "model/TextTables.h"
#include "support/MemoryControls.h"
#include "support/ScriptedUi.h"

using namespace lists;
using namespace model;

namespace {

struct Editor : ::testing::Test {
  platform::FixedLocale dot{'.'};
  testsupport::ScriptedUi ui;
  Env env;
  OutputEditorState st;

  void SetUp() override {
    env.locale = &dot;
    env.ui = &ui;
    FillTextTables(env);
  }
  OutputModuleRecord& Put(int slot, uint8_t type, uint8_t address, const char* name = "Module") {
    OutputModuleRecord& m = env.prj.OutputModules[size_t(slot)];
    m.Name = name;
    m.Type = type;
    m.Address = address;
    return m;
  }
  void Open(int slot) {
    ASSERT_TRUE(ResolveOutputModule(env.prj, 5, 5, slot, st));
    LoadOutputModule(env.prj, st);
  }
  // The type codes the editor of the module in `slot` offers, in their order.
  std::vector<int> Types(int slot) {
    std::vector<int> t;
    for (const TypeChoice& c : ModuleTypeChoices(env, slot).entries) t.push_back(c.type);
    return t;
  }
  // What OK reads from the rows when the user changed nothing.
  OutputEditorRows Rows() const {
    OutputEditorRows r;
    r.name = std::string(st.EditModule.Name.View());
    r.type = st.EditModule.Type;
    for (size_t i = 0; i < 8; ++i) {
      r.rows[i].name = std::string(st.EditModule.Channel[i].Name.View());
      r.rows[i].icon = st.EditModule.Channel[i].Icon;
      r.rows[i].roomData = 101 * 256 + st.EditModule.Channel[i].Room;
    }
    return r;
  }
};

TEST_F(Editor, OpeningFromAnOutputListFindsTheModuleAndChannel) {
  Put(0, otype::NuveloOutputs1, 0);
  Put(3, otype::Relay, 1);
  Put(5, otype::CoraviaMotor, 1);
  ASSERT_TRUE(ResolveOutputModule(env.prj, 2, 1, 13, st));
  EXPECT_EQ(st.NewLd, 3);
  EXPECT_EQ(st.CurChannel, 4);
  ASSERT_TRUE(ResolveOutputModule(env.prj, 4, 103, 6, st));
  EXPECT_EQ(st.NewLd, 5);
  EXPECT_EQ(st.CurChannel, 1);
  EXPECT_EQ(st.TargetLd, 5);
  // A module row keeps the channel for group 1..4, an interface row starts at channel 0.
  ASSERT_TRUE(ResolveOutputModule(env.prj, 2, 5, 3, st));
  EXPECT_EQ(st.CurChannel, 1);
  ASSERT_TRUE(ResolveOutputModule(env.prj, 5, 5, 3, st));
  EXPECT_EQ(st.CurChannel, 0);
  // An output no module holds opens nothing.
  EXPECT_FALSE(ResolveOutputModule(env.prj, 2, 1, 90, st));
  EXPECT_FALSE(ResolveOutputModule(env.prj, 5, 5, 40, st));
  EXPECT_EQ(st.NewLd, 3);
}

TEST_F(Editor, TypeListsByCategoryAndAddress) {
  Put(0, otype::NuveloOutputs1, 0);
  Put(1, otype::Relay, 3);
  Put(2, otype::CoraviaRelay, 5);  // 5 * 8 reaches the model's relay limit of 40
  Put(3, otype::Dimmer, 1);
  Put(4, otype::CoraviaDimmer, 2);  // 2 * 8 reaches the dimmer limit of 16
  Put(5, otype::CoraviaMotor, 0);
  EXPECT_EQ(Types(0), (std::vector<int>{101, 102, 103}));
  EXPECT_TRUE(ModuleTypeChoices(env, 0).locked);
  EXPECT_EQ(Types(1), (std::vector<int>{111, 112, 113, 114, 151, 201, 202}));
  EXPECT_FALSE(ModuleTypeChoices(env, 1).locked);
  EXPECT_EQ(Types(2), (std::vector<int>{151, 201, 202}));
  EXPECT_EQ(Types(3), (std::vector<int>{131, 140, 251}));
  EXPECT_EQ(Types(4), (std::vector<int>{251}));
  EXPECT_EQ(Types(5), (std::vector<int>{151, 201, 202}));
  EXPECT_TRUE(Types(9).empty());
  EXPECT_EQ(ModuleTypeChoices(env, 1).entries[0].text, "VX111: " + env.tt.IfcName[111]);
  // On another model the same address is no central-unit output.
  env.prj.SystemType = sysmodel::Vortane;
  env.prj.Limits = kVortaneLimits;
  EXPECT_EQ(Types(0).front(), 111);
}

// A module whose stored type this model offers only below its address (a project made for a
// model with more addresses) keeps that type among the ones offered, so that it shows.
TEST_F(Editor, AModuleBeyondTheAddressLimitKeepsItsStoredTypeOffered) {
  Put(1, otype::Relay, 5);  // 5 * 8 reaches the model's relay limit of 40
  Put(2, otype::SolidStateDriver, 9);
  Put(3, otype::Dimmer, 2);  // 2 * 8 reaches the dimmer limit of 16
  Put(4, otype::DimmerToRelay, 3);
  EXPECT_EQ(Types(1), (std::vector<int>{111, 151, 201, 202}));
  EXPECT_EQ(Types(2), (std::vector<int>{114, 151, 201, 202}));
  EXPECT_EQ(Types(3), (std::vector<int>{131, 251}));
  EXPECT_EQ(Types(4), (std::vector<int>{140, 251}));
  EXPECT_EQ(ModuleTypeChoices(env, 1).entries[0].text, "VX111: " + env.tt.IfcName[111]);
}

TEST_F(Editor, CategoryChangeAsksMovesAndRenames) {
  Put(0, otype::CoraviaMotor, 0);
  OutputModuleRecord& m = Put(1, otype::Relay, 2, "Hall");
  m.Channel[0].Name = "Lamp";
  m.Channel[2].Icon = icon::MotorDirection;
  m.Channel[3].Pulse = 7;
  Open(1);

  ui.Expect("Data will be lost", platform::Answer::No);
  EXPECT_EQ(ChangeModuleType(env, st, otype::CoraviaMotor), TypeChange::Refused);
  EXPECT_EQ(st.EditModule.Type, otype::Relay);
  EXPECT_EQ(st.EditModule.Address, 2);
  EXPECT_EQ(st.EditModule.Name.Trimmed(), "Hall");

  ui.Expect("Data will be lost", platform::Answer::Yes);
  EXPECT_EQ(ChangeModuleType(env, st, otype::CoraviaMotor), TypeChange::Moved);
  EXPECT_EQ(st.EditModule.Address, 1);  // 0 is taken by the other motor module
  EXPECT_EQ(st.EditModule.Name.Trimmed(), "MOTOR interfaces (5 - 8)");
  EXPECT_EQ(st.EditModule.Channel[0].Name.Trimmed(), "Lamp");
  EXPECT_EQ(st.EditModule.Channel[2].Icon, icon::NotVisible);
  EXPECT_EQ(st.EditModule.Channel[3].Pulse, 7);
  EXPECT_EQ(ChannelNumbers(st.EditModule), (std::vector<int>{5, 6, 7, 8}));

  // Back to relay: the first relay address (the stored module still holds 2 but is motor in
  // the working copy only, so the table still counts it), pulses gone.
  ui.Expect("Data will be lost", platform::Answer::Yes);
  EXPECT_EQ(ChangeModuleType(env, st, otype::SolidStateRelay), TypeChange::Moved);
  EXPECT_EQ(st.EditModule.Address, 0);
  EXPECT_EQ(st.EditModule.Name.Trimmed(), "Relay modules (1 - 8)");
  EXPECT_EQ(st.EditModule.Channel[3].Pulse, 0);
  ui.VerifyDone();
}

TEST_F(Editor, ChangeWithinACategoryKeepsAddressNameAndIcons) {
  OutputModuleRecord& m = Put(1, otype::Relay, 2, "Hall");
  m.Channel[0].Name = "Lamp";
  m.Channel[1].Icon = icon::MotorPower;
  Open(1);
  EXPECT_EQ(ChangeModuleType(env, st, otype::SolidStateDriver), TypeChange::Kept);  // no box asked
  EXPECT_EQ(st.EditModule.Address, 2);
  EXPECT_EQ(st.EditModule.Name.Trimmed(), "Hall");
  EXPECT_EQ(st.EditModule.Channel[1].Icon, icon::MotorPower);
  // A dimmer keeps its pulses; an unnamed module changes category without a question.
  OutputModuleRecord& d = Put(2, otype::Dimmer, 0);
  d.Channel[5].Pulse = 9;
  Open(2);
  ChangeModuleType(env, st, otype::CoraviaDimmer);
  EXPECT_EQ(st.EditModule.Channel[5].Pulse, 9);
  EXPECT_FALSE(ShowsPulse(otype::CoraviaDimmer));
  EXPECT_TRUE(ShowsPulse(otype::DcMotor));
}

TEST(OutputIcons, OfferedKindsAndFitting) {
  EXPECT_EQ(IconKindsOf(otype::CoraviaRelay), (std::vector<uint8_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(IconKindsOf(otype::CoraviaDimmer), (std::vector<uint8_t>{0, 1, 2, 3}));
  EXPECT_EQ(IconKindsOf(otype::DimmerToRelay), (std::vector<uint8_t>{0, 1, 2}));
  EXPECT_EQ(IconKindsOf(otype::DcMotor), (std::vector<uint8_t>{0, 6}));
  EXPECT_TRUE(IconKindsOf(0).empty());
  EXPECT_EQ(FitIcon(otype::Relay, icon::Motor), icon::NotVisible);
  EXPECT_EQ(FitIcon(otype::CoraviaMotor, icon::Motor), icon::Motor);
  EXPECT_EQ(FitIcon(otype::DimmerToRelay, icon::HeatingCooling), icon::NotVisible);
}

TEST(ModulePicture, CentredInTheFrame) {
  EXPECT_EQ(CenterModulePicture(otype::Relay, sysmodel::Nuvelo), (PixelRect{0, 73, 320, 174}));
  EXPECT_EQ(CenterModulePicture(otype::CoraviaDimmer, sysmodel::Nuvelo), (PixelRect{33, 0, 253, 320}));
  EXPECT_EQ(CenterModulePicture(otype::Dimmer, sysmodel::Miralex), (PixelRect{21, 109, 278, 101}));
  EXPECT_EQ(CenterModulePicture(otype::Dimmer, sysmodel::Nuvelo), (PixelRect{47, 23, 225, 273}));
  EXPECT_FALSE(CenterModulePicture(0, sysmodel::Nuvelo));
}

TEST(ChannelButtonLayout, PlacesSizesAndNumbers) {
  struct Case {
    uint8_t type, address, model;
    int rows;
    PixelRect first;
    std::vector<int> lefts, tops;
    int firstCaption, lastCaption;
  };
  const int L = 100, T = 50;
  const Case cases[] = {
      {101, 0, 3, 8, {108, 240, 30, 30}, {108, 148, 188, 228, 268, 308, 348, 388}, {}, 1, 8},
      {103, 2, 3, 8, {108, 240, 30, 30}, {}, {}, 17, 24},
      {111, 0, 3, 8, {118, 230, 25, 25}, {118, 155, 192, 229, 266, 303, 340, 377}, {}, 1, 8},
      {131, 0, 1, 8, {102, 10, 25, 25}, {102, 137, 172, 207, 242, 277, 312, 347}, {}, 1, 8},
      {131, 1, 3, 8, {60, 60, 25, 25}, {}, {60, 95, 130, 165, 200, 235, 270, 305}, 9, 16},
      {140, 0, 3, 8, {118, 290, 25, 25}, {}, {}, 1, 8},
      {201, 0, 3, 4, {118, 235, 25, 25}, {118, 203, 288, 373}, {}, 1, 4},
      {202, 0, 3, 4, {118, 235, 25, 25}, {118, 168, 318, 368}, {}, 1, 4},
      {251, 3, 3, 8, {124, 325, 17, 25}, {124, 141, 158, 175, 243, 260, 277, 294}, {}, 25, 32},
      {151, 0, 3, 8, {118, 235, 25, 25}, {}, {}, 1, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.type));
    const ChannelButtons b = LayoutChannelButtons(c.type, c.address, c.model, L, T);
    ASSERT_EQ(b.rows, c.rows);
    ASSERT_EQ(b.buttons.size(), size_t(c.rows));
    EXPECT_EQ(b.buttons[0], c.first);
    for (size_t i = 0; i < c.lefts.size(); ++i) EXPECT_EQ(b.buttons[i].left, c.lefts[i]);
    for (size_t i = 0; i < c.tops.size(); ++i) EXPECT_EQ(b.buttons[i].top, c.tops[i]);
    for (const PixelRect& r : b.buttons) EXPECT_EQ(r.width, c.first.width);
    EXPECT_EQ(b.captions.front(), c.firstCaption);
    EXPECT_EQ(b.captions.back(), c.lastCaption);
  }
}

TEST_F(Editor, PowerCheckClampsAndRemembersTheLastAcceptedValue) {
  Put(1, otype::Relay, 0);
  Open(1);
  st.CurChannel = 2;
  EXPECT_EQ(CheckPower(st, "1500", false), "1500");
  EXPECT_FALSE(st.OkBlocked);
  EXPECT_EQ(st.EditModule.Channel[2].Power, 1500);
  EXPECT_EQ(CheckPower(st, "40000", true), "32767");
  EXPECT_TRUE(st.OkBlocked);
  EXPECT_EQ(st.EditModule.Channel[2].Power, 32767);
  EXPECT_EQ(CheckPower(st, "-5", false), "0");
  EXPECT_FALSE(st.OkBlocked);
  CheckPower(st, "250", false);
  st.CurChannel = 3;  // one accepted value for the window, not per channel
  EXPECT_EQ(CheckPower(st, "abc", false), "250");
  EXPECT_EQ(CheckPower(st, "", false), "250");
  EXPECT_EQ(CheckPower(st, "nan", false), "250");
  EXPECT_EQ(CheckPower(st, "12abc", false), "250");
  EXPECT_EQ(st.EditModule.Channel[3].Power, 250);
  EXPECT_EQ(CheckPower(st, " 99.6 ", false), "100");
  EXPECT_EQ(st.LastField, OutputEditorState::Field::Power);
}

TEST_F(Editor, PulseFieldInMillisecondsWithinBounds) {
  Put(1, otype::CoraviaMotor, 0);
  Open(1);
  st.CurChannel = 1;
  testsupport::MemoryField f;
  f.SetText("200");
  CheckPulse(env, st, f, true);
  EXPECT_EQ(st.EditModule.Channel[1].Pulse, 5);
  EXPECT_FALSE(st.OkBlocked);
  f.SetText("5000");
  CheckPulse(env, st, f, true);
  EXPECT_EQ(st.EditModule.Channel[1].Pulse, 15);
  EXPECT_TRUE(st.OkBlocked);
  f.SetText("5000");
  CheckPulse(env, st, f, false);
  EXPECT_FALSE(st.OkBlocked);
  f.SetText("");  // an emptied field shows the stored pulse again and blocks nothing
  CheckPulse(env, st, f, true);
  EXPECT_FALSE(st.OkBlocked);
  EXPECT_EQ(f.Text(), "600 mSec");
  StepPulse(env, st, f, false);
  EXPECT_EQ(st.EditModule.Channel[1].Pulse, 14);
  ShowPulse(env, st, f);
  EXPECT_EQ(f.Text(), "560 mSec");
}

TEST_F(Editor, ModuleNumberCheck) {
  Put(1, otype::Relay, 0);
  Put(4, otype::Relay, 1);
  Open(1);
  struct Case {
    const char* text;
    FocusTarget focus;
    std::string shown;
    bool beep, blocked;
  };
  const Case cases[] = {
      {"4", FocusTarget::Other, "1", true, false},     // slot in use
      {"4", FocusTarget::OkButton, "1", false, true},  // OK clicked: that click is blocked
      {"4", FocusTarget::OtherButton, "1", false, false},
      {"30", FocusTarget::Other, "1", true, false},   // beyond this model's 23 slots
      {"67", FocusTarget::Other, "1", false, false},  // beyond every table: restored silently
      {"-3", FocusTarget::Other, "1", false, false},
      {"nan", FocusTarget::Other, "0", false, false},  // no number reads as 0, a free slot here
      {"1", FocusTarget::Other, "0", true, false},     // the stored module still holds its slot
      {"7x", FocusTarget::Other, "7", false, false},   // the leading number counts
      {"9", FocusTarget::Other, "9", false, false},    // free: OK will move it there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const NumberCheck r = CheckModuleNumber(env.prj, st, c.text, c.focus);
    EXPECT_EQ(r.text, c.shown);
    EXPECT_EQ(r.beep, c.beep);
    EXPECT_EQ(st.OkBlocked, c.blocked);
  }
  EXPECT_EQ(st.TargetLd, 9);
}

TEST_F(Editor, OkStoresTheModuleAndMovesIt) {
  Put(1, otype::Relay, 0, "Hall");
  Open(1);
  CheckModuleNumber(env.prj, st, "6", FocusTarget::OkButton);
  OutputEditorRows rows = Rows();
  rows.rows[0].name = "Lamp";
  rows.rows[0].icon = icon::Light;
  rows.rows[0].roomData = 101 * 256 + 3;
  rows.rows[1].roomData.reset();  // no entry selected: the channel keeps its room
  env.prj.OutputModules[1].Channel[1].Room = 4;
  st.EditModule.Channel[1].Room = 4;
  ASSERT_TRUE(ApplyOutputModuleOk(env, st, rows));
  EXPECT_TRUE(env.prj.OutputModules[1].Name.IsBlank());
  const OutputModuleRecord& m = env.prj.OutputModules[6];
  EXPECT_EQ(m.Name.Trimmed(), "Hall");
  EXPECT_EQ(m.Type, otype::Relay);
  EXPECT_EQ(m.Channel[0].Name.Trimmed(), "Lamp");
  EXPECT_EQ(m.Channel[0].Icon, icon::Light);
  EXPECT_EQ(m.Channel[0].Room, 3);
  EXPECT_EQ(m.Channel[1].Room, 4);
  EXPECT_EQ(st.NewLd, 6);
  for (const MotorRecord& motor : env.prj.Motors) EXPECT_TRUE(motor.Name.IsBlank());
}

TEST_F(Editor, BlockedOkSavesNothingOnce) {
  Put(1, otype::Relay, 0);
  Open(1);
  CheckPower(st, "40000", true);
  EXPECT_FALSE(ApplyOutputModuleOk(env, st, Rows()));
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_EQ(env.prj.OutputModules[1].Channel[0].Power, 0);
  ASSERT_TRUE(ApplyOutputModuleOk(env, st, Rows()));
  EXPECT_EQ(env.prj.OutputModules[1].Channel[0].Power, 32767);
}

TEST_F(Editor, MotorFunctionsFollowTheChannelNames) {
  Put(1, otype::CoraviaMotor, 2, "Blinds");
  Open(1);
  OutputEditorRows rows = Rows();
  rows.rows[0].name = "Up";
  rows.rows[1].name = "Down";
  ASSERT_TRUE(ApplyOutputModuleOk(env, st, rows));
  auto named = [&](std::string_view name) {
    std::vector<int> found;
    for (size_t i = 0; i < env.prj.Motors.size(); ++i)
      if (env.prj.Motors[i].Name.Trimmed() == name) found.push_back(int(i));
    return found;
  };
  ASSERT_EQ(named("Up").size(), 1u);
  ASSERT_EQ(named("Down").size(), 1u);
  const MotorRecord& up = env.prj.Motors[size_t(named("Up")[0])];
  EXPECT_EQ(up.DirectionFnc.Fnc, 103);
  EXPECT_EQ(up.DirectionFnc.Load, 9);
  EXPECT_EQ(up.PowerFnc.Fnc, 103);
  EXPECT_EQ(up.PowerFnc.Load, 9);
  EXPECT_EQ(up.PowerFnc.Delay, 60);
  EXPECT_EQ(env.prj.Motors[size_t(named("Down")[0])].PowerFnc.Load, 10);

  // A second OK creates nothing; a renamed channel renames its function.
  Open(1);
  rows = Rows();
  rows.rows[0].name = "Open";
  ASSERT_TRUE(ApplyOutputModuleOk(env, st, rows));
  EXPECT_TRUE(named("Up").empty());
  EXPECT_EQ(named("Open").size(), 1u);
  EXPECT_EQ(named("Down").size(), 1u);

  // A function renamed elsewhere no longer matches: the channel gets a second one. A name left
  // in rows 4..7, which a motor module hides, makes no function: those outputs are another
  // module's.
  env.prj.Motors[size_t(named("Open")[0])].Name = "Shade";
  Open(1);
  rows = Rows();
  rows.rows[5].name = "Extra";
  ASSERT_TRUE(ApplyOutputModuleOk(env, st, rows));
  EXPECT_EQ(named("Open").size(), 1u);
  EXPECT_EQ(named("Shade").size(), 1u);
  EXPECT_TRUE(named("Extra").empty());
}

// A relay module with eight named channels that becomes a motor module gets a motor function for
// each of the four rows it shows.
TEST_F(Editor, ARelayModuleTurnedMotorMakesFunctionsOfItsFourRows) {
  OutputModuleRecord& m = Put(1, otype::Relay, 2, "Blinds");
  for (size_t i = 0; i < 8; ++i) m.Channel[i].Name = "Out " + std::to_string(i);
  Open(1);
  OutputEditorRows rows = Rows();
  rows.type = otype::CoraviaMotor;
  ASSERT_TRUE(ApplyOutputModuleOk(env, st, rows));
  std::vector<int> loads;
  for (const MotorRecord& motor : env.prj.Motors)
    if (!motor.Name.IsBlank()) loads.push_back(motor.PowerFnc.Load);
  EXPECT_EQ(loads, (std::vector<int>{9, 10, 11, 12}));
}

// The module's name is what marks its slot as used: an empty one is refused, nothing stored.
TEST_F(Editor, OkRefusesAnEmptyModuleName) {
  Put(1, otype::Relay, 0, "Hall");
  Open(1);
  OutputEditorRows rows = Rows();
  rows.name = "   ";
  rows.rows[0].name = "Lamp";
  ui.Expect("Enter a name!");
  EXPECT_FALSE(ApplyOutputModuleOk(env, st, rows));
  EXPECT_EQ(st.LastField, OutputEditorState::Field::Name);
  EXPECT_EQ(env.prj.OutputModules[1].Name.Trimmed(), "Hall");
  EXPECT_TRUE(env.prj.OutputModules[1].Channel[0].Name.IsBlank());
  ui.VerifyDone();
}

TEST_F(Editor, FullMotorTableStillSavesTheModule) {
  for (MotorRecord& m : env.prj.Motors) m.Name = "Taken";
  Put(1, otype::CoraviaMotor, 0, "Blinds");
  Open(1);
  OutputEditorRows rows = Rows();
  rows.rows[0].name = "Up";
  ASSERT_TRUE(ApplyOutputModuleOk(env, st, rows));  // no box: the table being full is silent
  EXPECT_EQ(env.prj.OutputModules[1].Channel[0].Name.Trimmed(), "Up");
}

}  // namespace
