// The options dialog's load, store and handlers on in-memory controls.
#include "app/OptionsDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "../model/Fixtures.h"
#include "app/ModelChange.h"
#include "model/Codes.h"
#include "model/Items.h"
#include "model/Messages.h"
#include "model/ProjectSetup.h"
#include "model/StoragePage.h"
#include "model/TextTables.h"
#include "platform/Codepage.h"
#include "platform/Locale.h"
#include "support/MemoryFormControls.h"
#include "support/ScriptedUi.h"

using namespace app;
using namespace ui;
using platform::Answer;

namespace {

using namespace app::options;

// The dialog's controls in memory, with the value fields' texts and raw values at hand.
class MemoryView : public testsupport::MemoryFormControls<OptionsView> {
 public:
  std::string FieldText(C::Field field) { return fields[field].Text(); }
  int Raw(C::Field field) { return fields[field].Tag(); }
};

class OptionsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.env.ui = &ui;
    ctx.env.locale = &locale;
    model::FillTextTables(ctx.env);
    NewOf(0);
    view.lists[CmbHeat].onChange = [this] { HeatClick(ctx.env, view); };
    view.lists[CmbCool].onChange = [this] { CoolClick(ctx.env, view); };
    view.lists[CboModem].onChange = [this] { ModemTypeClick(ctx.env, view); };
    view.lists[CboStartFnc].onChange = [this] { FunctionKindClick(ctx.env, view, state, FunctionPicker::Start); };
    view.lists[CboService].onChange = [this] { FunctionKindClick(ctx.env, view, state, FunctionPicker::Service); };
    hooks.drawScreenInfo = [this] { ++redraws; };
    hooks.layout = [this] { ++layouts; };
  }
  void NewOf(int model) {
    model::NewProject(ctx.env, 19200, 0);
    model::SetSystemModel(ctx.env, int16_t(model));
    ctx.env.prj.ProjectFile = ctx.dialogFileName = model::DefaultProjectFileName(ctx.env, uint8_t(model));
  }
  void Load() { LoadOptions(ctx, view, state); }
  bool Store() { return StoreOptions(ctx, view, state, hooks); }
  // The user types into a box and leaves it.
  void Type(C::Field field, const std::string& text) {
    view.fields[field].SetText(text);
    if (field == TxtLongPress[0]) return LongPressChange(ctx.env, view, 0);
    if (field == TxtLongPress[1]) return LongPressChange(ctx.env, view, 1);
    ValueFieldLostFocus(ctx.env, view, field);
  }
  void PickLanguage(int32_t base) {
    platform::ListControl& taal = view.lists[CboTaal];
    for (int i = 0; i < taal.ListCount(); ++i)
      if (taal.ItemData(i) == base) taal.SetListIndex(i);
  }
  void Pick(int model) {
    for (int k : {0, 1, 3, 4}) view.SetChecked(OptSystem[k], false);
    view.SetChecked(OptSystem[model], true);
    state.selectedModel = model;
  }

  testsupport::ScriptedUi ui;
  platform::FixedLocale locale{'.'};
  AppContext ctx;
  MemoryView view;
  OptionsState state;
  OptionsHooks hooks;
  int redraws = 0, layouts = 0;
};

TEST_F(OptionsDialogTest, UntouchedNewProjectShowsItsValuesAndOkStoresThemMarkingTheProjectChanged) {
  model::OptionsRecord before = ctx.env.prj.Options;
  Load();
  EXPECT_EQ(view.FieldText(txtDelay), "50 mSec");
  EXPECT_EQ(view.FieldText(TxtLongPress[0]), "1.5 s");
  EXPECT_EQ(view.FieldText(TxtActieDelay), "10u 00m");
  EXPECT_EQ(view.FieldText(TxtDeltaWarmCool),
            "3.0 \xB0"
            "C");
  EXPECT_EQ(view.FieldText(TxtFreeze),
            "5.0 \xB0"
            "C");
  EXPECT_EQ(view.FieldText(TxtAnalog),
            "5.0 \xB0"
            "C");
  EXPECT_EQ(view.FieldText(TxtHum), "5 %");
  EXPECT_EQ(view.FieldText(TxtLight), "5");
  EXPECT_FALSE(view.visible.at(TxtLongPress[1])) << "VORTANE has no direct inputs";
  EXPECT_TRUE(view.Checked(OptSystem[0]));
  EXPECT_FALSE(view.enabled.at(OptSystem[4]));
  EXPECT_TRUE(view.Checked(ChkSummerAuto));
  EXPECT_TRUE(view.Checked(OptNone));
  EXPECT_EQ(view.lists[CboTaal].ListIndex(), 1) << "English";
  EXPECT_EQ(view.lists[cboPort].ListIndex(), 1) << "COM2";
  EXPECT_EQ(view.lists[cboBaudrate].ListIndex(), 3);
  EXPECT_EQ(view.selectedTab.at(TabOption), 0);

  ASSERT_TRUE(Store());
  const model::OptionsRecord& o = ctx.env.prj.Options;
  EXPECT_EQ(o.LongPressDelay, 3) << "the bus long press snaps to 1.5 s";
  EXPECT_EQ(o.SummerAuto, 1);
  model::OptionsRecord expected = before;
  expected.LongPressDelay = 3;
  expected.SummerAuto = 1;
  EXPECT_EQ(o, expected);
  EXPECT_EQ(ctx.env.prj.AlarmSetting.NoActionDelay, 40);
  EXPECT_EQ(ctx.env.IniComPort, 2);
  EXPECT_TRUE(ctx.Changed());
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(layouts, 1);
}

TEST_F(OptionsDialogTest, AddressBoxesSplitAtTheFirstBreakAndCutAtFifty) {
  model::OptionsRecord& o = ctx.env.prj.Options;
  o.PrincipalName = "  Villa Rosa ";
  o.PrincipalAddr1 = " Street 1";
  o.InstallerAddr1 = "Only line";
  Load();
  EXPECT_EQ(view.Text(TxtName[1]), "Villa Rosa");
  EXPECT_EQ(view.Text(TxtAddress[1]), "Street 1");
  EXPECT_EQ(view.Text(TxtAddress[2]), "Only line");

  view.SetText(TxtAddress[2], "a\r\nb\r\nc");
  view.SetText(TxtName[2], std::string(60, 'x'));
  ASSERT_TRUE(Store());
  EXPECT_EQ(o.PrincipalName.RightTrimmed(), "Villa Rosa") << "stored as the box shows it";
  EXPECT_EQ(o.PrincipalAddr1.RightTrimmed(), "Street 1");
  EXPECT_TRUE(o.PrincipalAddr2.IsBlank());
  EXPECT_EQ(o.InstallerAddr1.RightTrimmed(), "a");
  EXPECT_EQ(o.InstallerAddr2.RightTrimmed(), "b\r\nc");
  EXPECT_EQ(o.InstallerName.Str(), std::string(50, 'x'));

  view.SetText(TxtAddress[2], "one line");
  ASSERT_TRUE(Store());
  EXPECT_EQ(o.InstallerAddr1.RightTrimmed(), "one line");
  EXPECT_TRUE(o.InstallerAddr2.IsBlank());
}

// An empty address is an empty box, with no hidden break that would push typed lines down;
// a second line loads behind the break, so both come back as they were typed.
TEST_F(OptionsDialogTest, AddressBoxesHoldOnlyTheLinesThereAre) {
  model::OptionsRecord& o = ctx.env.prj.Options;
  o.InstallerAddr1 = "Dorpsstraat 1";
  o.InstallerAddr2 = "1234 AB Dorp";
  Load();
  EXPECT_EQ(view.Text(TxtAddress[1]), "");
  EXPECT_EQ(view.Text(TxtAddress[2]), "Dorpsstraat 1\r\n1234 AB Dorp");

  view.SetText(TxtAddress[1], "Kerkpad 2\r\n5678 CD Stad");
  ASSERT_TRUE(Store());
  EXPECT_EQ(o.PrincipalAddr1.RightTrimmed(), "Kerkpad 2");
  EXPECT_EQ(o.PrincipalAddr2.RightTrimmed(), "5678 CD Stad");
  EXPECT_EQ(o.InstallerAddr1.RightTrimmed(), "Dorpsstraat 1");
  EXPECT_EQ(o.InstallerAddr2.RightTrimmed(), "1234 AB Dorp");
}

// The boxes show the stored texts trimmed, and the modem types their init strings; the project
// takes them only at OK, so opening the dialog and cancelling it changes nothing.
TEST_F(OptionsDialogTest, OpeningAndCancellingLeavesTheProjectAsItWas) {
  model::Project& prj = ctx.env.prj;
  prj.Options.PrincipalName = "  Villa Rosa";
  prj.Options.InstallerAddr1 = " Street 1";
  prj.Modem.PhoneNumber = " 0123";
  prj.Modem.CallBack = "  0456";
  prj.Modem.InitString = " ATZ";
  prj.Modem.ModemType = 2;
  const auto before = std::make_unique<model::Project>(prj);
  Load();
  EXPECT_EQ(view.Text(TxtName[1]), "Villa Rosa");
  EXPECT_EQ(view.Text(TxttelNr), "0123");
  EXPECT_EQ(view.Text(TxtCallBack), "0456");
  EXPECT_EQ(view.Text(TxtInitString), "ATZ");
  for (int type : {0, 2}) view.lists[CboModem].SetListIndex(type);  // another modem type, and back
  EXPECT_TRUE(prj == *before) << "Cancel: the dialog is closed without OK";

  ASSERT_TRUE(Store());
  EXPECT_EQ(prj.Options.PrincipalName.RightTrimmed(), "Villa Rosa");
  EXPECT_EQ(prj.Options.InstallerAddr1.RightTrimmed(), "Street 1");
  EXPECT_EQ(prj.Modem.PhoneNumber.RightTrimmed(), "0123");
  EXPECT_EQ(prj.Modem.CallBack.RightTrimmed(), "0456");
  EXPECT_EQ(prj.Modem.InitString.RightTrimmed(), "ATZ");
}

// A change of model asks only when it takes something, and says what: the modules in use that
// become the unit's own inputs and outputs (how many of each type), the records it clears or a
// save no longer keeps, and how many items refer to what goes.
TEST_F(OptionsDialogTest, ModelChangeAsksOnlyWhenItTakesSomethingAndSaysWhat) {
  const model::TextTables& tt = ctx.env.tt;
  const auto count = [](const std::string& name, int n) { return name + ": " + std::to_string(n); };
  struct Case {
    std::string what;
    int from, to;
    std::function<void(model::Project&)> holds;
    std::vector<std::string> says;  // none: no question
  };
  const auto nothing = [](model::Project&) {};
  std::vector<Case> cases;
  for (auto [from, to] : {std::pair{0, 1}, {0, 3}, {1, 0}, {3, 1}, {1, 3}, {3, 0}})
    cases.push_back({"a new project", from, to, nothing, {}});
  // MIRALEX modules where NUVELO has its own, and a mood of one of the dimmers.
  cases.push_back(
      {"modules where NUVELO has its own",
       1,
       3,
       [](model::Project& prj) {
         modeltest::PutOutputModule(prj, 0, model::otype::Relay, 0, "Relays");
         modeltest::PutChannel(modeltest::PutOutputModule(prj, 1, model::otype::Dimmer, 0, "Dimmers"), 0, "Spot");
         modeltest::PutOutputModule(prj, 2, model::otype::CoraviaMotor, 0, "Blinds");
         prj.Modules[1].Name = "Hall";
         prj.Modules[1].Type = model::itype::Panel8;
         prj.Modules[2].Name = "Screen";
         prj.Modules[2].Type = model::itype::Palven;
         prj.LocalMoods[0].Name = "Evening";
         prj.LocalMoods[0].MemberFnc[0] = {model::fnc::Dimming, 0, 1, 128, 0};
       },
       {"These modules become the central unit's own inputs and outputs:", count(tt.IfcName[model::otype::Relay], 1),
        count(tt.IfcName[model::otype::Dimmer], 1), count(tt.IfcName[model::otype::CoraviaMotor], 1),
        count(tt.IfcName[model::itype::Panel8], 1), count(tt.IfcName[model::itype::Palven], 1),
        "These refer to what goes", count(tt.FncName[model::fnc::LocalMood], 1), "Data will be lost!"}});
  // A damaged file's module types that no table names, where NUVELO has its own: named by their number.
  cases.push_back({"modules of types no table names",
                   1,
                   3,
                   [](model::Project& prj) {
                     modeltest::PutChannel(modeltest::PutOutputModule(prj, 0, 255, 0, "Odd outputs"), 0, "Odd lamp");
                     prj.Modules[1].Name = "Odd panel";
                     prj.Modules[1].Type = 300;
                     prj.Modules[2].Name = "Odder panel";
                     prj.Modules[2].Type = -2;
                   },
                   {"These modules become the central unit's own inputs and outputs:", count("-2", 1), count("255", 1),
                    count("300", 1), "Data will be lost!"}});
  // VORTANE records beyond MIRALEX's limits, and a mood that refers to one of them.
  cases.push_back({"records beyond the limits",
                   0,
                   1,
                   [](model::Project& prj) {
                     prj.Modules[60].Name = "Far panel";
                     prj.Modules[60].Type = model::itype::Panel8;
                     prj.LocalMoods[140].Name = "Late";
                     prj.LocalMoods[3].Name = "Night";
                     prj.LocalMoods[3].MemberFnc[0] = {model::fnc::LocalMood, 0, 140, 0, 0};
                   },
                   {"The new model clears these records", "\n\r" + tt.ListTypeName[6] + " 60",
                    "\n\r" + tt.FncName[model::fnc::LocalMood] + " 141", count(tt.FncName[model::fnc::LocalMood], 1),
                    "Continue?"}});
  // A 4th dimmer module, outputs 25 to 32, beyond what NUVELO drives: its named output goes, beside
  // its module, and the mood that dims it refers to nothing then.
  cases.push_back(
      {"outputs beyond the limits",
       1,
       3,
       [](model::Project& prj) {
         modeltest::PutChannel(modeltest::PutOutputModule(prj, 5, model::otype::Dimmer, 3, "Attic dimmers"), 0,
                               "Dim bureau");
         prj.LocalMoods[0].Name = "Work";
         prj.LocalMoods[0].MemberFnc[0] = {model::fnc::Dimming, 0, 25, 128, 0};
       },
       {"These outputs go, with the modules that hold them:\n\r" + tt.FncCode[model::fnc::Dimming] + "  25  ",
        " Dim bureau (O 05  " + tt.IfcCode[model::otype::Dimmer] + " Attic dimmers)\n\r",
        count(tt.FncName[model::fnc::LocalMood], 1), "Data will be lost!"}});
  // A digital input module where NUVELO has its own inputs 1 to 8: the unit's inputs take over its
  // keys, and the one that dims an output that goes refers to it still.
  cases.push_back({"an input module whose key refers to what goes, replaced",
                   1,
                   3,
                   [](model::Project& prj) {
                     modeltest::PutChannel(modeltest::PutOutputModule(prj, 5, model::otype::Dimmer, 3, "Attic dimmers"),
                                           0, "Dim bureau");
                     prj.Modules[1].Name = "Hall inputs";
                     prj.Modules[1].Type = model::itype::DigitalInput;
                     prj.Modules[1].Key[1].ShortFnc = {model::fnc::Dimming, 0, 25, 128, 0};
                   },
                   {"These modules become the central unit's own inputs and outputs:",
                    count(tt.IfcName[model::itype::DigitalInput], 1), "These outputs go",
                    "refer to nothing:\n\r" + count(tt.ListTypeName[size_t(model::ListCategory::InputInterfaces)], 1),
                    "Data will be lost!"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what + ": " + std::to_string(c.from) + " to " + std::to_string(c.to));
    NewOf(c.from);
    c.holds(ctx.env.prj);
    const auto outputModulesBefore = ctx.env.prj.OutputModules;
    Load();
    Pick(c.to);
    if (!c.says.empty()) ui.Expect("", Answer::Yes);
    const size_t boxes = ui.boxes.size();
    ASSERT_TRUE(Store());
    ui.VerifyDone();
    if (!c.says.empty()) {
      ASSERT_EQ(ui.boxes.size(), boxes + 1);
      for (const std::string& part : c.says)
        EXPECT_NE(ui.boxes.back().text.find(part), std::string::npos) << part << " in\n" << ui.boxes.back().text;
    }
    EXPECT_EQ(ctx.env.prj.SystemType, c.to);
    EXPECT_EQ(ctx.env.prj.Limits, *model::LimitsOfModel(c.to));
    // The unit's own outputs take no name of the dimmers and motors whose slots they take; those of
    // relays, and of a module of a type no table names, they keep.
    for (int slot = 0; slot < 3 && c.to == 3; ++slot) {
      const model::InterfaceCategory was = model::OutputModuleCategory(outputModulesBefore[size_t(slot)].Type);
      const bool dimmersOrMotors = was == model::cat::DimmerModules || was == model::cat::MotorInterfaces;
      for (size_t ch = 0; ch < outputModulesBefore[size_t(slot)].Channel.size(); ++ch)
        EXPECT_EQ(ctx.env.prj.OutputModules[size_t(slot)].Channel[ch].Name.RightTrimmed(),
                  dimmersOrMotors ? "" : outputModulesBefore[size_t(slot)].Channel[ch].Name.RightTrimmed())
            << "slot " << slot << ", channel " << ch;
    }
    EXPECT_EQ(ctx.env.prj.ProjectFile, model::DefaultProjectFileName(ctx.env, uint8_t(c.to)))
        << "a project without a name of its own takes the new model's name";
    EXPECT_EQ(ctx.dialogFileName, ctx.env.prj.ProjectFile);
  }
}

// A project whose every record is named loses to a smaller model, table by table in the order of
// the tables, the records beyond the model's limit of that table (their first and last numbers),
// then those the set-up clears.
TEST_F(OptionsDialogTest, AModelChangeNamesWhatEachTableLosesInTheOrderOfTheTables) {
  const model::TextTables& tt = ctx.env.tt;
  namespace fnc = model::fnc;
  // The tables in the order of the box: those the model limits, then the zones the set-up clears
  // within the limits, which no module refers to.
  const std::string tables[] = {tt.ListTypeName[size_t(model::ListCategory::InputInterfaces)],
                                tt.ListTypeName[size_t(model::ListCategory::OutputInterfaces)],
                                tt.FncName[fnc::Sensor],
                                tt.FncName[fnc::AudioZone],
                                tt.FncName[fnc::Timed],
                                tt.FncName[fnc::IfThenElse],
                                tt.FncName[fnc::MotorUpDown],
                                tt.FncName[fnc::LocalMood],
                                tt.FncName[fnc::Condition],
                                tt.FncName[fnc::Process],
                                tt.FncName[fnc::Flag],
                                tt.FncName[fnc::Sensor],
                                tt.FncName[fnc::AudioZone]};
  struct Case {
    int from, to;
    std::vector<std::string> numbers;  // table by table
  };
  const Case cases[] = {
      {0,
       3,
       {"36 - 99", "24 - 67", "19 - 36", "11 - 32", "31 - 70", "31 - 50", "33 - 88", "101 - 160", "31 - 40", "21 - 40",
        "41 - 50", "1 - 18", "1 - 10"}},
      {0,
       1,
       {"51 - 99", "37 - 67", "25 - 36", "17 - 32", "41 - 70", "41 - 50", "57 - 88", "131 - 160", "36 - 40", "31 - 40",
        "46 - 50", "1 - 24", "1 - 16"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    NewOf(c.from);
    model::Project& p = ctx.env.prj;
    const auto name = [](auto& table) {
      for (auto& record : table) record.Name = "R";
    };
    name(p.Modules), name(p.OutputModules), name(p.Sensors), name(p.AudioZones), name(p.TimedFncs);
    name(p.IfThenElses), name(p.Motors), name(p.LocalMoods), name(p.Conditions), name(p.DisplayMessages);
    name(p.Processes), name(p.Flags), name(p.Fans), name(p.TimedLocalMoods), name(p.GeneralMoods);
    name(p.Transparents), name(p.Rooms);
    std::string lines;
    for (size_t t = 0; t < c.numbers.size(); ++t) lines += "\n\r" + tables[t] + " " + c.numbers[t];
    EXPECT_EQ(LossOfModelChange(ctx.env, int16_t(c.to)).notKept, lines);
  }
}

// A record that a smaller model does not keep, of whichever table, leaves the key that refers to
// it behind: the box counts the input module that holds the key among the users.
TEST_F(OptionsDialogTest, AModelChangeCountsTheUsersOfTheRecordsOfEachTableItDoesNotKeep) {
  namespace fnc = model::fnc;
  using model::ModelLimits;
  using model::Project;
  const ModelLimits& to = *model::LimitsOfModel(1);
  const std::vector<std::pair<std::string, int>> aModule = {
      {ctx.env.tt.ListTypeName[size_t(model::ListCategory::InputInterfaces)], 1}};
  // The table, the first record the new model does not keep, and what a key that refers to it holds.
  const auto lost = [&](int16_t kind, auto table, int first, int16_t load) {
    SCOPED_TRACE(kind);
    NewOf(0);
    Project& p = ctx.env.prj;
    ASSERT_LT(size_t(first), (p.*table).size());
    (p.*table)[size_t(first)].Name = "Gone";
    p.Modules[10].Name = "Hall";
    p.Modules[10].Type = model::itype::Panel8;
    p.Modules[10].Key[0].ShortFnc = model::FncRef{kind, 0, load, 0, 0};
    EXPECT_EQ(LossOfModelChange(ctx.env, 1).users, aModule);
  };
  lost(fnc::Sensor, &Project::Sensors, to.MaxSensors, int16_t(to.MaxSensors + 1));
  lost(fnc::AudioZone, &Project::AudioZones, to.MaxAudioZones, int16_t(to.MaxAudioZones + 1));
  lost(fnc::Timed, &Project::TimedFncs, to.MaxTimedFncs, to.MaxTimedFncs);
  lost(fnc::IfThenElse, &Project::IfThenElses, to.MaxIfThenElses, to.MaxIfThenElses);
  lost(fnc::MotorUpDown, &Project::Motors, to.MaxMotors, to.MaxMotors);
  lost(fnc::LocalMood, &Project::LocalMoods, to.MaxLocalMoods, to.MaxLocalMoods);
  lost(fnc::Condition, &Project::Conditions, to.MaxConditions, to.MaxConditions);
  lost(fnc::Process, &Project::Processes, to.MaxProcesses, to.MaxProcesses);
  lost(fnc::Flag, &Project::Flags, to.MaxFlags, to.MaxFlags);
}

TEST_F(OptionsDialogTest, DecliningTheModelQuestionKeepsTheDialogOpenWithOnlyTheNamesStored) {
  ctx.env.prj.ProjectFile = ctx.dialogFileName = "/p/Villa.vuv";
  ctx.env.prj.Modules[60].Name = "Far panel";  // beyond what MIRALEX and NUVELO keep
  Load();
  view.SetText(TxtName[1], "New name");
  view.SetChecked(ChkSummerAuto, false);
  Pick(1);
  view.SelectTab(TabOption, 3);
  ui.Expect("Continue?", Answer::No);
  EXPECT_FALSE(Store());
  EXPECT_EQ(ctx.env.prj.SystemType, 0);
  EXPECT_EQ(state.selectedModel, 0);
  EXPECT_TRUE(view.Checked(OptSystem[0]));
  EXPECT_FALSE(view.Checked(OptSystem[1]));
  EXPECT_EQ(view.selectedTab.at(TabOption), 0);
  EXPECT_EQ(view.focused, C::Any(OptSystem[0]));
  EXPECT_EQ(ctx.env.prj.Options.PrincipalName.RightTrimmed(), "New name");
  EXPECT_EQ(ctx.env.prj.Options.SummerAuto, 255) << "nothing after the names";
  EXPECT_FALSE(ctx.Changed());

  Pick(3);
  ui.Expect("Continue?", Answer::Yes);
  ASSERT_TRUE(Store());
  EXPECT_EQ(ctx.env.prj.ProjectFile, "/p/Villa.vuv") << "a named project keeps its name";
}

TEST_F(OptionsDialogTest, BusLongPressTakesOnlyItsTwoValues) {
  NewOf(1);
  Load();
  Type(TxtLongPress[0], "2");
  EXPECT_EQ(view.FieldText(TxtLongPress[0]), "1.5 s");
  EXPECT_EQ(view.Raw(TxtLongPress[0]), 3);
  Type(TxtLongPress[0], "2.5");
  EXPECT_EQ(view.FieldText(TxtLongPress[0]), "3.0 s");
  EXPECT_EQ(view.Raw(TxtLongPress[0]), 6);
  ValueFieldSpin(ctx.env, view, TxtLongPress[0], false);
  EXPECT_EQ(view.Raw(TxtLongPress[0]), 3);
  ValueFieldSpin(ctx.env, view, TxtLongPress[0], false);
  EXPECT_EQ(view.Raw(TxtLongPress[0]), 3);
  ValueFieldSpin(ctx.env, view, TxtLongPress[0], true);
  EXPECT_EQ(view.Raw(TxtLongPress[0]), 6);
  ASSERT_TRUE(Store());
  EXPECT_EQ(ctx.env.prj.Options.LongPressDelay, 6);
}

TEST_F(OptionsDialogTest, DirectInputLongPressIsWhatNuveloStores) {
  NewOf(3);
  Load();
  EXPECT_FALSE(view.enabled.at(TxtLongPress[0]));
  EXPECT_FALSE(view.enabled.at(SpnLongPress[0]));
  Type(TxtLongPress[1], "5");
  EXPECT_EQ(view.FieldText(TxtLongPress[0]), "3.0 s");
  ASSERT_TRUE(Store());
  EXPECT_EQ(ctx.env.prj.Options.LongPressDelay, 10);

  Type(TxtLongPress[1], "2");
  EXPECT_EQ(view.FieldText(TxtLongPress[0]), "1.5 s");
  ASSERT_TRUE(Store());
  EXPECT_EQ(ctx.env.prj.Options.LongPressDelay, 4);

  Type(TxtLongPress[1], "10");
  EXPECT_EQ(view.Raw(TxtLongPress[1]), 20) << "typed, 10 s is accepted";
  ValueFieldSpin(ctx.env, view, TxtLongPress[1], true);
  EXPECT_EQ(view.Raw(TxtLongPress[1]), 10) << "the spinner stops at 5 s";
  EXPECT_EQ(view.Raw(TxtLongPress[0]), 10);
}

TEST_F(OptionsDialogTest, NumberFieldsClampIntoTheirRanges) {
  ctx.env.prj.Options.AntiFreeze = 150;
  ctx.env.prj.Options.AnalogScale = 0;
  ctx.env.prj.AlarmSetting.NoActionDelay = 250;
  Load();
  EXPECT_EQ(view.FieldText(TxtFreeze),
            "35.0 \xB0"
            "C")
      << "loading accepts up to 50 °C";
  EXPECT_EQ(view.FieldText(TxtAnalog),
            "1.0 \xB0"
            "C");
  EXPECT_EQ(view.FieldText(TxtActieDelay), "62u 30m");
  Type(TxtFreeze, "");
  EXPECT_EQ(view.Raw(TxtFreeze), 120);

  struct Case {
    C::Field field;
    const char* typed;
    int raw;
    const char* shown;
  };
  for (Case c :
       {Case{txtDelay, "7", 12, "24 mSec"}, Case{txtDelay, "510", 250, "500 mSec"}, Case{txtDelay, "51", 26, "52 mSec"},
        Case{TxtActieDelay, "3", 12, "03u 00m"}, Case{TxtHum, "40", 25, "25 %"}, Case{TxtLight, "abc", 1, "1"},
        Case{TxtDeltaWarmCool, "12", 100,
             "10.0 \xB0"
             "C"}}) {
    SCOPED_TRACE(c.field.ObjectName() + " " + c.typed);
    Type(c.field, c.typed);
    EXPECT_EQ(view.Raw(c.field), c.raw);
    EXPECT_EQ(view.FieldText(c.field), c.shown);
  }
  view.fields[txtDelay].SetText("30");
  EXPECT_FALSE(DelayValidate(ctx.env, view));
  view.fields[txtDelay].SetText("3");
  EXPECT_TRUE(DelayValidate(ctx.env, view)) << "a corrected delay keeps the focus";

  view.fields[TxtActieDelay].SetTag(248);
  view.fields[TxtActieDelay].SetText("");
  ValueFieldSpin(ctx.env, view, TxtActieDelay, true);
  EXPECT_EQ(view.Raw(TxtActieDelay), 250);
  ASSERT_TRUE(Store());
  EXPECT_EQ(ctx.env.prj.AlarmSetting.NoActionDelay, 250);
  EXPECT_EQ(ctx.env.prj.Options.AntiFreeze, 120);
  EXPECT_EQ(ctx.env.prj.Options.DeltaWarmCool, 20);
  EXPECT_EQ(ctx.env.prj.Options.AnalogScale, 2);
}

TEST_F(OptionsDialogTest, CycleTextsFollowTheClimateTypeAndTheAnalogueScale) {
  struct Case {
    int analog;
    bool cooling;
    int type;
    std::string text;
  };
  for (const Case& c : {Case{10, false, 1, "Min. on time = 1min.   Max. off time = 9min."},
                        Case{10, false, 4, "Min. on time = 3min.   Max. off time = 27min."},
                        Case{10, true, 2, "Min. on time = 1.5min.    Max. off time = 13.5min."},
                        Case{16, false, 1, "Min. on time = 0.5min.   Max. off time = 7.5min."}}) {
    SCOPED_TRACE(c.text);
    ctx.env.prj.Options.AnalogScale = uint8_t(c.analog);
    (c.cooling ? ctx.env.prj.Options.CoolingType : ctx.env.prj.Options.HeatingType) = uint8_t(c.type);
    Load();
    const C::Label label = c.cooling ? LblCoolTime : LblHeatTime;
    EXPECT_TRUE(view.visible.at(label));
    EXPECT_EQ(view.captions.at(label), c.text);
    ctx.env.prj.Options.CoolingType = ctx.env.prj.Options.HeatingType = 0;
  }
  locale.SetDecimalSeparator(',');
  view.lists[CmbHeat].SetListIndex(0);
  EXPECT_FALSE(view.visible.at(LblHeatTime));
  view.lists[CmbHeat].SetListIndex(1);
  Type(TxtAnalog, "8");
  EXPECT_EQ(view.captions.at(LblHeatTime), "Min. on time = 0,5min.   Max. off time = 7,5min.");
}

TEST_F(OptionsDialogTest, ModemControlsFollowTheModemTypeAndCallBack) {
  model::ModemRecord& m = ctx.env.prj.Modem;
  m.ModemType = 2;
  m.PhoneNumber = " 0123 ";
  m.CallBack = " 0456";
  Load();
  EXPECT_EQ(view.Text(TxtInitString), "ATZ0");
  EXPECT_TRUE(view.enabled.at(TxtInitString)) << "a custom modem without the modem checked";
  EXPECT_FALSE(view.enabled.at(CboModem));
  EXPECT_EQ(view.Text(TxttelNr), "0123");
  EXPECT_TRUE(view.Checked(ChkCallBack));
  EXPECT_EQ(view.Text(TxtCallBack), "0456");

  view.SetChecked(ChkModem, true);
  ModemCheckClick(ctx.env, view);
  view.lists[CboModem].SetListIndex(1);
  EXPECT_EQ(view.Text(TxtInitString), "AT&F%C0");
  EXPECT_FALSE(view.enabled.at(TxtInitString));
  view.SetChecked(ChkCallBack, false);
  CallBackClick(view);
  EXPECT_EQ(view.Text(TxtCallBack), "");
  EXPECT_FALSE(view.enabled.at(TxtCallBack));

  ASSERT_TRUE(Store());
  EXPECT_EQ(m.ModemUsed, 1);
  EXPECT_EQ(m.ModemType, 1);
  EXPECT_EQ(m.InitString.RightTrimmed(), "AT&F%C0");
  EXPECT_EQ(m.PhoneNumber.RightTrimmed(), "0123");
  EXPECT_TRUE(m.CallBack.IsBlank());

  ctx.env.ModemPassword = "secret";
  ASSERT_TRUE(Store());
  EXPECT_EQ(ctx.env.ModemPassword, "secret") << "an empty password box keeps the password";
  view.SetText(TxtPassword, "other");
  ASSERT_TRUE(Store());
  EXPECT_EQ(ctx.env.ModemPassword, "other");
  Load();
  EXPECT_EQ(view.Text(TxtPassword), "") << "the password is never shown";
}

TEST_F(OptionsDialogTest, SettingsAndListsKeepWhatTheyDoNotOffer) {
  ctx.env.prj.Options.LanguageBase = 12345;
  ctx.env.prj.Options.HeatingType = 7;
  ctx.env.prj.Options.LinkBaudrate = 1200;
  ctx.env.prj.Modem.ModemType = 9;
  ctx.env.IniComPort = 20;
  Load();
  EXPECT_EQ(view.lists[CboTaal].ListIndex(), -1);
  EXPECT_EQ(view.lists[CmbHeat].ListIndex(), -1);
  EXPECT_TRUE(view.enabled.at(TxtInitString)) << "an unknown modem type is edited as a custom one";
  ASSERT_TRUE(Store());
  const model::OptionsRecord& o = ctx.env.prj.Options;
  EXPECT_EQ(o.LanguageBase, 12345);
  EXPECT_EQ(o.HeatingType, 7);
  EXPECT_EQ(o.LinkBaudrate, 1200);
  EXPECT_EQ(ctx.env.prj.Modem.ModemType, 9);
  EXPECT_EQ(ctx.env.IniComPort, 20);

  view.lists[CboTaal].SetListIndex(3);
  view.lists[cboPort].SetListIndex(4);
  view.lists[cboBaudrate].SetListIndex(2);
  view.SetChecked(OptNone, false);
  view.SetChecked(OptIcon, true);
  ASSERT_TRUE(Store());
  EXPECT_EQ(o.LanguageBase, 30000);
  EXPECT_EQ(ctx.env.IniLanguage, 30000);
  EXPECT_EQ(ctx.env.IniComPort, 5);
  EXPECT_EQ(o.LinkBaudrate, 9600);
  EXPECT_EQ(ctx.env.SortMode, 2);
}

// While no port was chosen, the dialog shows the port in use, the first with a device; OK with it
// as shown keeps following the devices, another port picked is the user's choice.
TEST_F(OptionsDialogTest, APortPickedIsTheUsersChoiceThePortShownIsNot) {
  ctx.env.ComPortFollowsDevices = true;
  ctx.env.IniComPort = 1;  // an adapter's
  Load();
  EXPECT_EQ(view.lists[cboPort].ListIndex(), 0);
  ASSERT_TRUE(Store());
  EXPECT_TRUE(ctx.env.ComPortFollowsDevices);
  view.lists[cboPort].SetListIndex(2);
  ASSERT_TRUE(Store());
  EXPECT_EQ(ctx.env.IniComPort, 3);
  EXPECT_FALSE(ctx.env.ComPortFollowsDevices);
}

// The bus long press, shown beside the direct one on a model with direct inputs, is written as
// every value field is: the user's decimal sign and the language's mark of seconds.
TEST_F(OptionsDialogTest, TheBusLongPressShowsTheLanguagesMarkOfSeconds) {
  namespace lang = model::lang;
  struct Case {
    int32_t language;
    int16_t stored;
    const char* bus;
    const char* direct;  // in the language's page
  } const cases[] = {
      {lang::English, 2, "1.5 s", "1.0 s"},
      {lang::English, 8, "3.0 s", "4.0 s"},
      {lang::Russian, 2, "1.5 \xF1", "1.0 \xF1"},
      {lang::Hungarian, 5, "3.0 mp", "2.5 mp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.language) + " " + std::to_string(c.stored));
    model::Env& env = ctx.env;
    env.codePage = model::StoragePageOf(env, c.language);
    model::NewProject(env, 19200, c.language);
    model::SetSystemModel(env, model::sysmodel::Nuvelo);
    env.prj.Options.LongPressDelay = c.stored;
    Load();
    EXPECT_EQ(view.FieldText(TxtLongPress[0]), c.bus);
    EXPECT_EQ(view.FieldText(TxtLongPress[1]), c.direct);
  }
}

// A language stored in another code page takes every stored text along to that page, so each
// shows as it was; where a letter has no place there, the user is told how many texts would lose
// one and may keep the language.
TEST_F(OptionsDialogTest, ALanguageOfAnotherPageTakesTheTextsAlongOrIsDeclined) {
  namespace lang = model::lang;
  struct Case {
    int32_t from, to;
    const char* name;      // typed into the principal's name box (room 1 named by the user)
    const char* question;  // how the question counts the texts, in the project's language; nullptr: none
    Answer answer;
    int32_t language;       // the project's language afterwards
    const char* nameAfter;  // as shown afterwards
    const char* roomAfter;
  } const cases[] = {
      {lang::German, lang::Russian, "Müller Straße", "2 Texte des Projekts enthalten", Answer::No, lang::German,
       "Müller Straße", "Küche 2"},
      {lang::German, lang::Russian, "Müller Straße", "2 Texte des Projekts enthalten", Answer::Yes, lang::Russian,
       "M?ller Stra?e", "K?che 2"},
      // One text is one "text".
      {lang::German, lang::Russian, "Muller Strasse", "Ein Text des Projekts enthält", Answer::No, lang::German,
       "Muller Strasse", "Küche 2"},
      {lang::English, lang::Russian, "Müller", "One text of the project holds letters", Answer::No, lang::English,
       "Müller", "Kitchen 2"},
      {lang::Russian, lang::German, "Иванов", "Число текстов проекта", Answer::Yes, lang::German, "??????", "????? 2"},
      {lang::English, lang::Russian, "Price 5 €", nullptr, Answer::OK, lang::Russian, "Price 5 €", "Kitchen 2"},
      {lang::German, lang::French, "Müller Straße", nullptr, Answer::OK, lang::French, "Müller Straße", "Küche 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to) + " " + c.name);
    model::Env& env = ctx.env;
    env.codePage = model::StoragePageOf(env, c.from);
    model::NewProject(env, 19200, c.from);
    for (int room : {0, 2, 3, 4}) env.prj.Rooms[size_t(room)].Name = "Room";
    env.prj.Rooms[1].Name = std::string(env.prj.Rooms[1].Name.RightTrimmed()) + " 2";
    Load();
    view.SetText(TxtName[1], platform::EncodeFromUtf8(env.codePage, c.name));
    PickLanguage(c.to);
    if (c.question) ui.Expect(platform::EncodeFromUtf8(env.codePage, c.question), c.answer);
    ASSERT_TRUE(Store());
    ui.VerifyDone();
    EXPECT_EQ(env.prj.Options.LanguageBase, c.language);
    EXPECT_EQ(env.IniLanguage, c.language);
    EXPECT_EQ(env.codePage, model::StoragePageOf(env, c.language));
    EXPECT_EQ(platform::DecodeToUtf8(env.codePage, env.prj.Options.PrincipalName.RightTrimmed()), c.nameAfter);
    EXPECT_EQ(platform::DecodeToUtf8(env.codePage, env.prj.Rooms[1].Name.RightTrimmed()), c.roomAfter);
  }
}

// The names the program gives by itself (the built-in modules, the unit's outputs, the rooms of a
// new project, the modules a smaller model makes of built-in inputs) are named again in the new
// language, as a project made in that language names them: no question counts them, and none of
// them keeps the old language or a "?" for a letter the new page lacks.
TEST_F(OptionsDialogTest, TheProgramsOwnNamesTakeTheNewLanguage) {
  namespace lang = model::lang;
  struct Case {
    int32_t from, to;
    int model, newModel;
  } const cases[] = {
      {lang::Russian, lang::Hungarian, 3, 3}, {lang::French, lang::Russian, 1, 1},
      {lang::Hungarian, lang::Dutch, 3, 3},   {lang::Russian, lang::Hungarian, 4, 4},
      {lang::Russian, lang::Hungarian, 3, 0},
  };
  // A project made in a language, as the main window makes it: the text tables in its language.
  const auto made = [](model::Env& env, int32_t language, int model) {
    env.codePage = model::StoragePageOf(env, language);
    model::NewProject(env, 19200, language);
    model::FillTextTables(env);
    env.prj.SystemType = uint8_t(model);  // a TARSEN's model comes from its file
    model::SetSystemModel(env, int16_t(model));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to) + ", model " + std::to_string(c.model) +
                 " to " + std::to_string(c.newModel));
    model::Env& env = ctx.env;
    made(env, c.from, c.model);
    Load();
    if (c.newModel != c.model) Pick(c.newModel);
    PickLanguage(c.to);
    ASSERT_TRUE(Store());
    ui.VerifyDone();
    ASSERT_EQ(env.prj.Options.LanguageBase, c.to);

    model::Env fresh;
    made(fresh, c.to, c.model);
    if (c.newModel != c.model) model::SetSystemModel(fresh, int16_t(c.newModel));
    const auto shown = [](const model::Env& e, std::string_view name) {
      return platform::DecodeToUtf8(e.codePage, name);
    };
    for (int a = 0; a <= 5; ++a)
      EXPECT_EQ(shown(env, env.prj.Modules[size_t(a)].Name.RightTrimmed()),
                shown(fresh, fresh.prj.Modules[size_t(a)].Name.RightTrimmed()))
          << "module " << a;
    for (int slot = 0; slot < 3; ++slot)
      EXPECT_EQ(shown(env, env.prj.OutputModules[size_t(slot)].Name.RightTrimmed()),
                shown(fresh, fresh.prj.OutputModules[size_t(slot)].Name.RightTrimmed()))
          << "output module " << slot;
    for (int r = 0; r < 5; ++r)
      EXPECT_EQ(shown(env, env.prj.Rooms[size_t(r)].Name.RightTrimmed()),
                shown(fresh, fresh.prj.Rooms[size_t(r)].Name.RightTrimmed()))
          << "room " << r;
  }

  // The user's own texts are still counted, a room renamed and a module of the user's among them.
  model::Env& env = ctx.env;
  made(env, lang::Russian, 3);
  env.prj.Rooms[2].Name = platform::EncodeFromUtf8(env.codePage, "Зал");
  env.prj.Modules[7].Name = platform::EncodeFromUtf8(env.codePage, "Прихожая");
  env.prj.Modules[7].Type = model::itype::Panel8;
  Load();
  PickLanguage(lang::Hungarian);
  ui.Expect(": 2. ", Answer::No);  // in Russian, the count after its noun
  ASSERT_TRUE(Store());
  ui.VerifyDone();
  EXPECT_EQ(env.prj.Options.LanguageBase, lang::Russian);
  EXPECT_EQ(platform::DecodeToUtf8(env.codePage, env.prj.Rooms[1].Name.RightTrimmed()), "Кухня");
}

// The presets are saved only beside touch-screen records: where a save keeps none, their
// button is off and a label says why.
TEST_F(OptionsDialogTest, ThePresetsButtonIsOfferedOnlyWhereASaveKeepsThePresets) {
  model::Project& prj = ctx.env.prj;
  Load();
  EXPECT_FALSE(view.enabled.at(CmdScreens));
  EXPECT_TRUE(view.visible.at(LblScreens));
  prj.Modules[4].Type = model::itype::TvInterface;  // gets a record only when its screen is edited
  Load();
  EXPECT_FALSE(view.enabled.at(CmdScreens));
  prj.Modules[5].Type = model::itype::Orvex;  // a save makes its record
  Load();
  EXPECT_TRUE(view.enabled.at(CmdScreens));
  EXPECT_FALSE(view.visible.at(LblScreens));
  prj.Modules[5].Type = 0;
  prj.PalvenCount = 1;
  prj.Palvens.resize(2);
  Load();
  EXPECT_TRUE(view.enabled.at(CmdScreens));
}

}  // namespace

// The start and alarm pickers: a kind list and the items of that kind, item data code * 256 + number.
class FunctionPickerTest : public OptionsDialogTest {
 protected:
  void SetUp() override {
    OptionsDialogTest::SetUp();
    Mood(2, "Reading");
    Mood(5, "Dinner");
  }
  void Mood(int index, const std::string& name) { ctx.env.prj.LocalMoods[size_t(index)].Name = name; }
  testsupport::EventList& L(C::List list) { return view.lists[list]; }
  std::vector<int32_t> Data(C::List list) { return L(list).Data(); }
  int32_t Selected(C::List list) { return view.Selected(list); }
};

TEST_F(FunctionPickerTest, LoadSelectsTheStoredItemAndOkStoresOnlyCodeAndNumber) {
  ctx.env.prj.Options.StartFnc = {8, 7, 5, 40, 9};
  ctx.env.prj.AlarmSetting.AlarmFnc = {8, 1, 3, 0, 0};  // mood 3 is gone
  Load();
  EXPECT_EQ(Data(CboStartFnc), (std::vector<int32_t>{0, 1, 8, 9, 10, 3}));
  EXPECT_EQ(L(CboStartFnc).ListIndex(), 2);
  EXPECT_EQ(Data(CboStartLd), (std::vector<int32_t>{8 * 256 + 2, 8 * 256 + 5}));
  EXPECT_EQ(Selected(CboStartLd), 8 * 256 + 5);
  EXPECT_NE(L(CboStartLd).entries[1].text.find("Dinner"), std::string::npos);
  EXPECT_EQ(Selected(CboServiceLd), 8 * 256 + 2) << "an item gone falls back to the first of its kind";

  ASSERT_TRUE(Store());
  EXPECT_EQ(ctx.env.prj.Options.StartFnc, (model::FncRef{8, 7, 5, 40, 9})) << "option, level and delay stay";
  EXPECT_EQ(ctx.env.prj.AlarmSetting.AlarmFnc, (model::FncRef{8, 1, 2, 0, 0}));

  // A dimmer is no kind the lists offer: it loads as None, and OK empties the reference.
  ctx.env.prj.Options.StartFnc = {2, 7, 1, 40, 9};
  Load();
  EXPECT_EQ(L(CboStartFnc).ListIndex(), 0);
  EXPECT_EQ(L(CboStartLd).ListCount(), 0);
  ASSERT_TRUE(Store());
  EXPECT_EQ(ctx.env.prj.Options.StartFnc, (model::FncRef{0, 7, 0, 40, 9}));
}

TEST_F(FunctionPickerTest, ChoosingAKindRefillsTheItemsTheAlarmListOnlyForAnotherKind) {
  Load();
  L(CboStartFnc).SetListIndex(2);
  EXPECT_EQ(L(CboStartLd).ListCount(), 2);
  EXPECT_EQ(L(CboStartLd).ListIndex(), -1);
  L(CboStartFnc).SetListIndex(0);
  EXPECT_EQ(L(CboStartLd).ListCount(), 0) << "None has no items";
  ASSERT_TRUE(Store());
  EXPECT_TRUE(ctx.env.prj.Options.StartFnc.Empty());

  L(CboService).SetListIndex(2);
  L(CboServiceLd).SetListIndex(1);
  Mood(7, "Late");
  FunctionKindClick(ctx.env, view, state, FunctionPicker::Service);
  EXPECT_EQ(L(CboServiceLd).ListCount(), 2) << "the same kind again keeps the list and its choice";
  EXPECT_EQ(Selected(CboServiceLd), 8 * 256 + 5);
  L(CboStartFnc).SetListIndex(2);
  L(CboStartLd).SetListIndex(0);
  Mood(9, "Away");
  FunctionKindClick(ctx.env, view, state, FunctionPicker::Start);
  EXPECT_EQ(L(CboStartLd).ListCount(), 4) << "the start list is refilled on every choice";
  EXPECT_EQ(L(CboStartLd).ListIndex(), -1);
}

TEST_F(FunctionPickerTest, NewAndEditGoThroughTheEditorsAndSelectTheItemAfterwards) {
  std::vector<std::pair<int, int>> edits;
  int created = -1;
  ctx.newFunctionDialog = [&](int kind) {
    EXPECT_EQ(kind, 8);
    if (created >= 0) Mood(created, "Party");
    return created;
  };
  ctx.editFunctionDialog = [&](int kind, int index) {
    edits.push_back({kind, index});
    Mood(index, "Reading lamp");
    return true;
  };
  ctx.env.prj.AlarmSetting.AlarmFnc = {8, 0, 2, 0, 0};
  Load();
  L(CboServiceLd).SetListIndex(1);

  NewFunctionClick(ctx, view, FunctionPicker::Service);  // the editor was cancelled
  EXPECT_EQ(L(CboServiceLd).ListCount(), 2);
  EXPECT_EQ(Selected(CboServiceLd), 8 * 256 + 5) << "the lists stay as they were";

  created = 3;
  NewFunctionClick(ctx, view, FunctionPicker::Service);
  EXPECT_EQ(Data(CboServiceLd), (std::vector<int32_t>{8 * 256 + 2, 8 * 256 + 3, 8 * 256 + 5}));
  EXPECT_EQ(Selected(CboServiceLd), 8 * 256 + 3);
  EXPECT_EQ(state.lastServiceKind, 8);

  L(CboServiceLd).SetListIndex(0);
  EditFunctionClick(ctx, view, FunctionPicker::Service);
  EXPECT_EQ(edits, (std::vector<std::pair<int, int>>{{8, 2}}));
  EXPECT_EQ(Selected(CboServiceLd), 8 * 256 + 2);
  EXPECT_NE(L(CboServiceLd).entries[0].text.find("Reading lamp"), std::string::npos) << "a changed name shows";

  L(CboStartFnc).SetListIndex(0);
  EditFunctionClick(ctx, view, FunctionPicker::Start);
  EXPECT_EQ(edits.size(), 1u) << "Edit with no item chosen does nothing";

  ctx.newFunctionDialog = nullptr;
  NewFunctionClick(ctx, view, FunctionPicker::Start);
  EXPECT_EQ(ui.beeps, 1) << "without editors New only beeps";
}
