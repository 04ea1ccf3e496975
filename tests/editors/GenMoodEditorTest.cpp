// The general mood editor's working levels, output lists, level field, Uncoupled box, pending
// entry guard and OK on in-memory controls.
#include "editors/GenMoodEditor.h"

#include <gtest/gtest.h>

#include "MoodFixture.h"
#include "support/ScriptedUi.h"

using editorstest::Ref;
using model::FncRef;
using P = editors::RowPart;

namespace {

// Keeps in memory two sets of output lines, selected by a set number, with their level fields,
// labels and flags, and relays the clicks and tab changes of a real window to the editor's
// handlers.
class MemoryGeneralMood : public editors::GeneralMoodView {
 public:
  // The text holds the level, a tab, then the output's description; the low byte of the data is
  // the output number, as in 257 for relay 1 or 513 for dimmer 1.
  struct Line {
    std::string text;
    int32_t data = 0;
    bool selected = false;
  };
  MemoryGeneralMood(model::Env& env, editors::GeneralMoodEdit& edit) : env_(env), edit_(edit), rows(env, 5) {}

  void ClearLines(int set) override { lines[size_t(set)].clear(); }
  void AddLine(int set, const std::string& text, int32_t data) override { lines[size_t(set)].push_back({text, data}); }
  int LineCount(int set) const override { return int(lines[size_t(set)].size()); }
  int32_t LineData(int set, int line) const override { return lines[size_t(set)].at(size_t(line)).data; }
  bool LineSelected(int set, int line) const override { return lines[size_t(set)].at(size_t(line)).selected; }
  // Rewriting a line leaves it selected, so a change applied to a selection keeps that selection.
  void SetLineText(int set, int line, const std::string& text) override {
    Line& l = lines[size_t(set)].at(size_t(line));
    l.text = text;
    l.selected = true;
  }
  platform::ValueField& LevelField(int set) override { return fields[size_t(set)]; }
  void SetUncoupled(int set, bool on) override { uncoupled[size_t(set)] = on; }
  void SetOutputLabel(int set, const std::string& text) override { labels[size_t(set)] = text; }
  void SetLevelControlsEnabled(int set, bool on) override { enabled[size_t(set)] = on; }
  void FocusLevelField(int set) override { focused = set; }
  // The tab control raises its change as the window's does.
  void ShowTab(int t) override {
    // Showing the current tab raises no change, as with the real control.
    if (t == tab) return;
    const int previous = tab;
    tab = t;
    editors::OutputTabChanged(env_, *this, edit_, previous, t);
  }
  std::string Name() const override { return name; }
  void SetName(const std::string& n) override { name = n; }
  platform::ListControl& Rooms() override { return rooms; }
  platform::ListControl& Icons() override { return icons; }
  void SetRoomEditEnabled(bool) override {}
  editors::FncSelector& Row(int i) override { return rows[i]; }

  // The user selects the lines of these outputs and only them.
  void Select(int set, std::initializer_list<int> outputs) {
    for (Line& l : lines[size_t(set)])
      l.selected = std::find(outputs.begin(), outputs.end(), l.data & 255) != outputs.end();
    editors::OutputListClick(env_, *this, edit_, set);
  }
  std::string TextOf(int set, int output) const {
    // Returns only the level part, the text before the tab, or "(not listed)" when no line holds
    // that output.
    for (const Line& l : lines[size_t(set)])
      if ((l.data & 255) == output) return l.text.substr(0, l.text.find('\t'));
    return "(not listed)";
  }
  std::vector<int32_t> Data(int set) const {
    std::vector<int32_t> d;
    for (const Line& l : lines[size_t(set)]) d.push_back(l.data);
    return d;
  }

  model::Env& env_;
  editors::GeneralMoodEdit& edit_;
  std::array<std::vector<Line>, 2> lines;
  std::array<testsupport::MemoryField, 2> fields;
  std::array<bool, 2> uncoupled{}, enabled{};
  std::array<std::string, 2> labels;
  int focused = -1;
  int tab = 0;
  std::string name;
  editorstest::EventList rooms, icons;
  editorstest::MemoryRows rows;
};

class GeneralMood : public ::testing::Test {
 protected:
  GeneralMood() {
    env.ui = &ui;
    mood.Name = "Leaving";
    // Every output starts as uncoupled, so only the levels a test sets are coupled.
    mood.RelayLevel.fill(model::UncoupledLevel);
    mood.DimmerLevel.fill(model::UncoupledLevel);
  }
  void Load(bool existing = true) {
    edit.index = 0;
    edit.existing = existing;
    editors::LoadGeneralMood(env, view, edit);
  }
  std::string Field(int set) { return view.fields[size_t(set)].Text(); }
  // toButton says whether the focus left the field for a button; only a correction made that way
  // holds the next tab change or OK.
  void Type(int set, const std::string& text, bool toButton) {
    view.fields[size_t(set)].SetText(text);
    editors::LevelFieldLeft(env, view, edit, set, toButton);
  }

  testsupport::ScriptedUi ui;
  model::Env env = editorstest::MoodEnv();
  // The reference needs env to be built first, so env must stay declared above it.
  model::GeneralMoodRecord& mood = env.prj.GeneralMoods[0];
  editors::GeneralMoodEdit edit;
  // view is declared last because it keeps references to env and edit.
  MemoryGeneralMood view{env, edit};
};

TEST_F(GeneralMood, ListsTheNamedOutputsAndUncouplesTheOthersInItsWorkingCopyOnly) {
  mood.RelayLevel[1] = 255;
  mood.RelayLevel[2] = 0;
  mood.RelayLevel[3] = 255;  // the motor's power relay
  // Relay 4 has no name, so it gets no line.
  mood.RelayLevel[4] = 0;    // no name: not listed
  mood.DimmerLevel[1] = 127;
  mood.DimmerLevel[2] = 255;
  mood.DimmerLevel[7] = 12;
  const model::GeneralMoodRecord before = mood;
  Load();
  // The data lists the named relays 1 to 3 as 256 + n; dimmer 7 with level 12 is missing from the
  // dimmer list.
  EXPECT_EQ(view.Data(0), (std::vector<int32_t>{257, 258, 259}));
  EXPECT_EQ(view.Data(1), (std::vector<int32_t>{513, 514}));
  EXPECT_EQ(view.TextOf(0, 1), "On");
  EXPECT_EQ(view.TextOf(0, 2), "Off");
  EXPECT_EQ(view.TextOf(0, 3), "Uncoupled");
  // Level 127 shows as 50 % and 255 as 100 %.
  EXPECT_EQ(view.TextOf(1, 1), "50 %");
  EXPECT_EQ(view.TextOf(1, 2), "100 %");
  EXPECT_EQ(view.lines[0][0].text, "On\t 01  Hall - Light - Porch");
  EXPECT_FALSE(view.enabled[0] || view.enabled[1]);
  EXPECT_EQ(view.tab, 0);
  // Loading works on a copy, so the record is untouched until it is stored.
  EXPECT_EQ(mood, before);  // Cancel then leaves the record as it was

  editors::StoreGeneralMood(env, view, edit);
  model::GeneralMoodRecord expected = before;
  expected.RelayLevel.fill(model::UncoupledLevel);
  expected.DimmerLevel.fill(model::UncoupledLevel);
  // Storing uncouples every output without a line and sets entry 0 of both tables to 0.
  expected.RelayLevel[0] = expected.DimmerLevel[0] = 0;
  expected.RelayLevel[1] = 255;
  expected.RelayLevel[2] = 0;
  expected.DimmerLevel[1] = 127;
  expected.DimmerLevel[2] = 255;
  EXPECT_EQ(mood, expected);
}

TEST_F(GeneralMood, ASelectionShowsItsCommonLevelOrMarksDifferentOnes) {
  mood.RelayLevel[1] = 255;
  mood.RelayLevel[2] = 255;
  mood.DimmerLevel[1] = 127;
  mood.DimmerLevel[2] = 127;
  Load();
  view.Select(0, {1});
  EXPECT_TRUE(view.enabled[0]);
  EXPECT_EQ(view.labels[0], "Porch");
  EXPECT_EQ(Field(0), "On");
  // The tag holds 256 + 255 = 511 for the relay level On.
  EXPECT_EQ(view.fields[0].Tag(), 256 + 255);
  view.Select(0, {1, 2, 3});  // On, On and Uncoupled
  EXPECT_EQ(view.labels[0], "****");
  EXPECT_EQ(Field(0), "????");
  EXPECT_FALSE(view.uncoupled[0]);  // kept as it was
  view.Select(1, {1, 2});
  EXPECT_EQ(view.labels[1], "****");
  // Dimmers 1 and 2 both hold 127, so their common level shows.
  EXPECT_EQ(Field(1), "50 %");
  view.Select(1, {});
  EXPECT_EQ(view.labels[1], "****");  // nothing selected: the label stays
}

TEST_F(GeneralMood, UncoupledAndTheSpinnerActOnTheWholeSelection) {
  mood.RelayLevel[1] = 255;
  mood.RelayLevel[2] = 0;
  mood.DimmerLevel[1] = 127;
  Load();
  view.Select(0, {1, 2});
  editors::UncoupledClick(env, view, edit, 0, true);
  EXPECT_EQ(view.TextOf(0, 1), "Uncoupled");
  EXPECT_EQ(view.TextOf(0, 2), "Uncoupled");
  // Uncoupling rewrites every selected line and keeps each selected.
  EXPECT_TRUE(view.lines[0][0].selected && view.lines[0][1].selected);
  editors::UncoupledClick(env, view, edit, 0, false);
  EXPECT_EQ(view.TextOf(0, 1), "On");
  // Taking the selection out of uncoupled state makes each relay On.
  EXPECT_EQ(view.TextOf(0, 2), "On");

  // Relays step between Off and On, dimmers by 5 percent.
  view.Select(0, {2});
  editors::LevelFieldSpin(env, view, edit, 0, false, false);
  EXPECT_EQ(view.TextOf(0, 2), "Off");
  editors::LevelFieldSpin(env, view, edit, 0, true, false);
  EXPECT_EQ(view.TextOf(0, 2), "On");
  view.Select(1, {1});
  editors::LevelFieldSpin(env, view, edit, 1, true, false);
  // One step up from 50 % gives 55 %.
  EXPECT_EQ(view.TextOf(1, 1), "55 %");
  editors::UncoupledClick(env, view, edit, 1, false);
  // A dimmer taken out of uncoupled state goes to 100 %, stored as 255.
  EXPECT_EQ(view.TextOf(1, 1), "100 %");
  editors::StoreGeneralMood(env, view, edit);
  EXPECT_EQ(mood.RelayLevel[1], 255);
  EXPECT_EQ(mood.RelayLevel[2], 255);
  EXPECT_EQ(mood.DimmerLevel[1], 255);
}

TEST_F(GeneralMood, LeavingTheFieldAtQuestionMarksAppliesNothingButATypedLevelAppliesToAll) {
  mood.RelayLevel[1] = 255;
  mood.RelayLevel[2] = 0;
  Load();
  view.Select(0, {1, 2});
  // Leaving the marks unchanged applies nothing, so On and Off stay as they were.
  Type(0, "????", false);
  EXPECT_EQ(view.TextOf(0, 1), "On");
  EXPECT_EQ(view.TextOf(0, 2), "Off");
  EXPECT_EQ(Field(0), "????");
  // The typed text is read without regard to case and shown in its normal form.
  Type(0, "off", false);
  EXPECT_EQ(Field(0), "Off");
  EXPECT_EQ(view.TextOf(0, 1), "Off");
  EXPECT_EQ(view.TextOf(0, 2), "Off");
  // The spinner steps from the marks too.
  mood.RelayLevel[2] = 255;
  Load();
  view.Select(0, {1, 2, 3});
  editors::LevelFieldSpin(env, view, edit, 0, true, false);
  for (int n : {1, 2, 3}) EXPECT_EQ(view.TextOf(0, n), "On") << n;
}

TEST_F(GeneralMood, ACorrectedEntryHoldsTheNextTabChangeOrOkOnce) {
  Load();
  view.Select(1, {1, 2});
  // A level below 0 percent is corrected to Off and applied at once.
  Type(1, "-20", true);  // below 0 percent: corrected, and the focus went to a button
  EXPECT_EQ(Field(1), "Off");
  EXPECT_FALSE(view.uncoupled[1]);
  EXPECT_EQ(view.TextOf(1, 2), "Off");  // the corrected level is applied at once
  view.tab = 1;
  view.ShowTab(2);
  // The held tab change beeps, stays on tab 1 and returns the focus to the field.
  EXPECT_EQ(ui.beeps, 1);
  EXPECT_EQ(view.tab, 1);
  EXPECT_EQ(view.focused, 1);
  view.ShowTab(2);  // asked once only
  EXPECT_EQ(view.tab, 2);

  view.ShowTab(1);
  Type(1, "-4", true);
  // A pending correction also makes the first OK fail with a beep; the second one passes.
  EXPECT_FALSE(editors::LevelEntryDone(env, view, edit));
  EXPECT_EQ(ui.beeps, 2);
  EXPECT_EQ(view.tab, 1);
  EXPECT_TRUE(editors::LevelEntryDone(env, view, edit));

  // A correction with the focus going elsewhere than a button holds nothing.
  Type(1, "-300", false);
  EXPECT_TRUE(editors::LevelEntryDone(env, view, edit));
  view.ShowTab(0);
  EXPECT_EQ(view.tab, 0);
}

TEST_F(GeneralMood, OkPacksTheRowsAndKeepsRoomIconAndName) {
  mood.Room = 3;
  mood.Icon = model::icon::Mood;
  // The rows are packed toward the start: each empty row is dropped and the ones after it move up.
  mood.MemberFnc[1] = Ref(8, 0, 6, 255);
  mood.MemberFnc[3] = Ref(15, 0, 2, 0);
  mood.MemberFnc[4] = Ref(1, 0, 1, 255, 9);  // a switch is no row of a general mood: kept as stored
  mood.MemberFnc[5] = Ref(3, 0, 1, 255);
  mood.RelayLevel[0] = 77;
  Load();
  // The switch cannot be chosen in the row's function list but is stored back unchanged.
  EXPECT_EQ(view.rows.row(4).list(P::CboFnc).ListIndex(), -1);
  view.name = "Leaving home";
  editors::StoreGeneralMood(env, view, edit);
  EXPECT_EQ(mood.Name.RightTrimmed(), "Leaving home");
  EXPECT_EQ(mood.Room, 3);
  EXPECT_EQ(mood.Icon, model::icon::Mood);
  EXPECT_EQ(mood.MemberFnc[0], Ref(8, 0, 6, 255));
  EXPECT_EQ(mood.MemberFnc[1], Ref(15, 0, 2, 0));
  EXPECT_EQ(mood.MemberFnc[2], Ref(1, 0, 1, 255, 9));
  for (size_t i = 3; i < 6; ++i) EXPECT_EQ(mood.MemberFnc[i], FncRef()) << i;
  // Entry 0 belongs to no output, so it is cleared whatever it held.
  EXPECT_EQ(mood.RelayLevel[0], 0);
  EXPECT_EQ(mood.DimmerLevel[0], 0);
}

TEST_F(GeneralMood, OkKeepsEveryFieldButWhatItUncouplesAndClears) {
  mood.Name = "Away with a name of exactly fifty characters, full";
  mood.Room = 2;
  mood.Icon = model::icon::Light;
  mood.RelayLevel[1] = 255;
  mood.RelayLevel[2] = 0;
  mood.DimmerLevel[1] = 12;
  mood.DimmerLevel[2] = 0;
  // Every row is set, so packing moves nothing and only entry 0 of the level tables changes.
  mood.MemberFnc = {Ref(5, 0, 1, 255), Ref(8, 0, 6, 255), Ref(9, 0, 2, 255),
                    Ref(15, 0, 2, 0),  Ref(54, 0, 0, 0),  Ref(0, 0, 0, 0)};
  model::GeneralMoodRecord expected = mood;
  expected.RelayLevel[0] = expected.DimmerLevel[0] = 0;  // entry 0 belongs to no output
  Load();
  // Level 12 shows as 5 %.
  EXPECT_EQ(view.TextOf(1, 1), "5 %");
  editors::StoreGeneralMood(env, view, edit);
  EXPECT_EQ(mood, expected);
}

TEST_F(GeneralMood, ANewMoodTakesTheFirstRoomAndIconWhenItsOwnAreNotListed) {
  mood.Room = 9;
  mood.Icon = model::icon::HeatingCooling;
  Load(false);
  // An unlisted room of a new mood falls to the first entry; on store that gives room 0 and the
  // NotVisible icon.
  EXPECT_EQ(view.rooms.ListIndex(), 0);
  editors::StoreGeneralMood(env, view, edit);
  EXPECT_EQ(mood.Room, 0);
  EXPECT_EQ(mood.Icon, model::icon::NotVisible);
}

}  // namespace
