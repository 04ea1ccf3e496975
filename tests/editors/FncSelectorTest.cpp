// The function selector over a row in memory whose lists forward their events to it.
#include <gtest/gtest.h>

#include "SelectorRig.h"
#include "editors/FncSelector.h"
#include "model/Codes.h"
#include "model/Fixtures.h"
#include "model/TestTexts.h"

using editors::RowPart;
using model::FncRef;
using P = editors::RowPart;

namespace {

// Builds a reference in the field order Fnc, Opt, Load, Lvl, Delay, narrowing each value to
// int16_t, so the tests can compare whole references with one expectation; the delay is 0 unless
// given.
FncRef Ref(int fnc, int opt, int load, int lvl, int delay = 0) {
  return {int16_t(fnc), int16_t(opt), int16_t(load), int16_t(lvl), int16_t(delay)};
}

class Selector : public ::testing::Test {
 protected:
  // The rectangles are set after Bind so the tests can check the delay controls against fixed
  // places: the total label spans 12000 to 12900, and the delay text and spinner start at 11220
  // and 11700.
  Selector() {
    // Dimmer outputs 1 and 2, relay outputs 1 and 3, a general mood in slot 0.
    auto& dimmers = modeltest::PutOutputModule(env.prj, 0, model::otype::Dimmer, 0, "Dimmers");
    modeltest::PutChannel(dimmers, 0, "Hall");
    modeltest::PutChannel(dimmers, 1, "Kitchen");
    auto& relays = modeltest::PutOutputModule(env.prj, 1, model::otype::Relay, 0, "Relays");
    modeltest::PutChannel(relays, 0, "Porch");
    modeltest::PutChannel(relays, 2, "Garden");
    env.prj.GeneralMoods[0].Name = "Leaving";
    env.prj.Options.DefaultFadeIn = 4;
    env.prj.Options.DefaultFadeOut = 6;
    row.Bind(sel);
    row.rects[size_t(P::LblTotal)] = {12000, 360, 900, 315};
    row.rects[size_t(P::TxtDelay)] = {11220, 360, 480, 315};
    row.rects[size_t(P::SpnDelay)] = {11700, 360, 255, 315};
  }

  // Members are built in declaration order, so env and row exist before sel takes references to
  // both; moving sel above them would hand it unbuilt objects.
  model::Env env = modeltest::MakeShippedEnv();
  editorstest::MemoryRow row;
  editors::FncSelector sel{env, row};
};

TEST_F(Selector, ShowsAndReadsBackADimmerWithFadesAndDelay) {
  sel.SetTarget(5, 0, 1);
  // Opt packs both fades: 5 * 16 + 3 = 83 reads back as fade-out 5 from the high nibble and
  // fade-in 3 from the low nibble, as the two fade lists show.
  sel.MemberSet(Ref(2, 5 * 16 + 3, 2, 127, 90));
  EXPECT_EQ(sel.MemberGet(), Ref(2, 5 * 16 + 3, 2, 127, 90));
  EXPECT_EQ(row.SelectedData(P::CboFnc), 2);
  // The item list's data puts the function in the high byte and the output in the low byte: dimmer
  // output 2 is 2 * 256 + 2 = 514.
  EXPECT_EQ(row.SelectedData(P::CboLoad), 2 * 256 + 2);
  EXPECT_EQ(row.SelectedData(P::CboFadeIn), 3);
  EXPECT_EQ(row.SelectedData(P::CboFadeOut), 5);
  EXPECT_EQ(row.SelectedData(P::CboLvl), 127);
  EXPECT_TRUE(row.isVisible(P::CboFadeIn) && row.isEnabled(P::CboFadeOut));
  EXPECT_FALSE(row.isVisible(P::CboOpt));
  EXPECT_EQ(row.delay.Text(), "90 Sec");
  // The delay takes the total label's place.
  EXPECT_FALSE(row.isVisible(P::LblTotal));
  EXPECT_TRUE(row.isVisible(P::TxtDelay));
  // The spinner is moved so its right edge meets the hidden label's right edge: 12000 + 900 - 255
  // = 12645.
  EXPECT_EQ(row.rects[size_t(P::SpnDelay)].left, 12000 + 900 - 255);
  // The text then fills from its own left edge up to the spinner: 12900 - 11220 - 255 = 1425.
  EXPECT_EQ(row.rects[size_t(P::TxtDelay)].width, 12000 + 900 - 11220 - 255);
}

TEST_F(Selector, AnUnfinishedRowReadsAsEmpty) {
  sel.SetTarget(8, 0, 1);
  // An empty function with a delay of 7 must read back unchanged, delay included.
  sel.MemberSet(Ref(0, 0, 0, 0, 7));
  EXPECT_FALSE(row.isEnabled(P::CboLoad));
  EXPECT_EQ(row.list(P::CboLoad).ListCount(), 0);
  EXPECT_EQ(sel.MemberGet(), Ref(0, 0, 0, 0, 7));

  row.Choose(P::CboFnc, 1);  // a function, no item yet
  EXPECT_TRUE(row.isEnabled(P::CboLoad));
  // Relay outputs 1 and 3 are the named ones, giving 1 * 256 + 1 = 257 and 1 * 256 + 3 = 259.
  EXPECT_EQ(row.list(P::CboLoad).Data(), (std::vector<int32_t>{257, 259}));
  EXPECT_EQ(row.list(P::CboLvl).ListCount(), 0);
  EXPECT_FALSE(row.isEnabled(P::CboLvl));
  // Until an item is picked, the row still reads as the empty reference it was given.
  EXPECT_EQ(sel.MemberGet(), Ref(0, 0, 0, 0, 7));

  row.Choose(P::CboLoad, 259);
  // Picking the item fills the level with 255, and the delay of 7 carries over.
  EXPECT_EQ(sel.MemberGet(), Ref(1, 0, 3, 255, 7));
  row.Choose(P::CboLvl, 0);
  EXPECT_EQ(sel.MemberGet().Lvl, 0);
}

TEST_F(Selector, ChoosingDimmingStartsWithTheDefaultFadesAndKeepsTheOtherNibble) {
  sel.SetTarget(8, 0, 1);
  row.Choose(P::CboFnc, 2);
  row.Choose(P::CboLoad, 2 * 256 + 1);
  // The project's defaults give fade-out 6 in the high nibble and fade-in 4 in the low one: 6 * 16
  // + 4 = 100.
  EXPECT_EQ(sel.MemberGet().Opt, 6 * 16 + 4);
  row.Choose(P::CboFadeOut, 15);
  // Changing only the fade-out rewrites the high nibble and leaves the fade-in 4: 15 * 16 + 4 =
  // 244.
  EXPECT_EQ(sel.MemberGet().Opt, 15 * 16 + 4);
  row.Choose(P::CboFadeIn, 0);
  EXPECT_EQ(sel.MemberGet().Opt, 15 * 16 + 0);
  EXPECT_EQ(row.list(P::CboOpt).ListCount(), 0);
}

TEST_F(Selector, DimmingInATestRowKeepsTheOptionListShownAndDisabled) {
  for (auto [kind, sub] : {std::pair{60, 0}, std::pair{3, 0}, std::pair{4, 2}}) {
    sel.SetTarget(int16_t(kind), int16_t(sub), 1);
    sel.MemberSet(Ref(2, 0, 1, 255));
    EXPECT_TRUE(row.isVisible(P::CboOpt)) << kind;
    EXPECT_FALSE(row.isEnabled(P::CboOpt)) << kind;
    EXPECT_FALSE(row.isVisible(P::CboFadeIn)) << kind;
  }
}

TEST_F(Selector, ValuesTheListsDoNotHoldTakeTheFirstEntry) {
  sel.SetTarget(10, 0, 1);
  // With target kind 10 no dimmer can be chosen, so the function itself falls back to the first
  // entry and reads as 0.
  sel.MemberSet(Ref(2, 0, 7, 255));  // no dimmer 7, and a general mood offers no dimmer at all
  EXPECT_EQ(sel.MemberGet().Fnc, 0);
  sel.SetTarget(8, 0, 1);
  sel.MemberSet(Ref(2, 0, 7, 200));
  // Dimmer 7 is not listed, so the item becomes output 1; level 200 is not listed either and
  // becomes 255.
  EXPECT_EQ(sel.MemberGet(), Ref(2, 0, 1, 255, 0));
}

// A row that keeps what it cannot show keeps a stored option and level as well: the list shows
// no selection and the value reads back as stored, through a change of item too, until the user
// picks in that list or picks another function.
TEST_F(Selector, AKeptRowHoldsLevelsAndOptionsItsListsDoNotOffer) {
  sel.KeepUnlistedReference(true);
  sel.SetTarget(8, 0, 0);
  // Opt 9 and level 77 are values the lists do not offer; 255 is offered, so only references with
  // another level leave the level list unselected.
  for (const FncRef& stored : {Ref(2, 0x35, 1, 100), Ref(1, 0, 1, 77), Ref(1, 9, 3, 255), Ref(1, 9, 3, 77)}) {
    sel.MemberSet(stored);
    EXPECT_EQ(sel.MemberGet(), stored);
    EXPECT_EQ(row.list(P::CboLvl).ListIndex() == -1, stored.Lvl != 255);
  }
  row.Choose(P::CboLoad, 256 + 1);
  // After the last stored reference, Ref(1, 9, 3, 77), picking output 1 keeps the unlisted option
  // 9 and level 77.
  EXPECT_EQ(sel.MemberGet(), Ref(1, 9, 1, 77));
  row.Choose(P::CboLvl, 0);
  EXPECT_EQ(sel.MemberGet(), Ref(1, 9, 1, 0));
  row.Choose(P::CboFnc, 2);
  row.Choose(P::CboLoad, 2 * 256 + 2);
  // Picking another function drops the kept option and level: the dimmer takes the default fades,
  // 6 * 16 + 4, and level 255.
  EXPECT_EQ(sel.MemberGet(), Ref(2, 6 * 16 + 4, 2, 255));

  sel.MemberSet(Ref(2, 0x35, 1, 100));
  row.Choose(P::CboLvl, 102);
  EXPECT_EQ(sel.MemberGet(), Ref(2, 0x35, 1, 102));
}

TEST_F(Selector, DelaysAreBoundedAndSteppedByOwner) {
  sel.SetTarget(5, 0, 1);
  sel.MemberSet(Ref(1, 0, 1, 255, 60));
  row.delay.SetText("9000");
  sel.DelayLostFocus();
  // A typed 9000 is clamped to 7200 when the field loses focus.
  EXPECT_EQ(sel.MemberGet().Delay, 7200);
  sel.DelayUpDown(false);
  // For this owner one step down takes 15 seconds: 7200 - 15 = 7185.
  EXPECT_EQ(sel.MemberGet().Delay, 7185);
  EXPECT_EQ(row.delay.Text(), "7185 Sec");

  sel.SetTarget(6, 1, 1);
  sel.MemberSet(Ref(1, 0, 1, 255, 300));
  // For this owner the delay is clamped on load, 300 to 250, and a step takes 5 seconds.
  EXPECT_EQ(sel.MemberGet().Delay, 250);
  sel.DelayUpDown(false);
  EXPECT_EQ(sel.MemberGet().Delay, 245);

  // An owner without a delay keeps what it was given.
  sel.SetTarget(8, 0, 1);
  sel.MemberSet(Ref(1, 0, 1, 255, 9999));
  EXPECT_EQ(sel.MemberGet().Delay, 9999);
  EXPECT_FALSE(row.isVisible(P::TxtDelay));
}

TEST_F(Selector, NewAndEditAreOfferedOnlyForItemsMadeHere) {
  sel.SetTarget(8, 0, 1);
  row.Choose(P::CboFnc, 1);
  EXPECT_FALSE(row.isEnabled(P::CmdNew));
  row.Choose(P::CboFnc, 10);
  EXPECT_TRUE(row.isEnabled(P::CmdNew));
  EXPECT_FALSE(row.isEnabled(P::CmdEdit));
  // Item 0 of function 10 is 10 * 256 + 0; Edit becomes available once an item is picked.
  row.Choose(P::CboLoad, 10 * 256 + 0);
  EXPECT_TRUE(row.isEnabled(P::CmdEdit));
  for (auto& m : env.prj.GeneralMoods) m.Name = "Full";
  // Choosing another function and then 10 again makes the selector check the now-full table.
  row.Choose(P::CboFnc, 8);
  row.Choose(P::CboFnc, 10);
  EXPECT_FALSE(row.isEnabled(P::CmdNew)) << "the table is full";
}

// Stands in for the item editors: NewItem counts every call and returns -1 when not confirmed,
// otherwise names slot 5 and returns it; EditItem renames the given slot.
class FakeEditors : public editors::ItemEditors {
 public:
  explicit FakeEditors(model::Env& env) : env_(env) {}
  int NewItem(int16_t kind) override {
    ++opened;
    if (!confirm) return -1;
    env_.prj.GeneralMoods[5].Name = "Arriving";
    EXPECT_EQ(kind, 10);
    return 5;
  }
  void EditItem(int16_t, int16_t index) override { env_.prj.GeneralMoods[size_t(index)].Name = "Renamed"; }
  bool confirm = true;
  int opened = 0;

 private:
  model::Env& env_;
};

TEST_F(Selector, NewShowsTheCreatedItemAndEditShowsItsNewName) {
  FakeEditors editors(env);
  editors::FncSelector s(env, row, &editors);
  // The row's events now reach s instead of the fixture's selector.
  row.Bind(s);
  s.SetTarget(8, 0, 1);
  s.MemberSet(Ref(10, 0, 0, 255));
  editors.confirm = false;
  s.NewClick();
  // A cancelled New returns -1 and leaves the reference unchanged.
  EXPECT_EQ(s.MemberGet(), Ref(10, 0, 0, 255));
  editors.confirm = true;
  s.NewClick();
  EXPECT_EQ(s.MemberGet(), Ref(10, 0, 5, 255));
  // Slot 0's "Leaving" and the newly created slot 5 are the two listed items.
  EXPECT_EQ(row.list(P::CboLoad).ListCount(), 2);
  s.EditClick();
  const auto texts = row.list(P::CboLoad).Texts();
  EXPECT_NE(texts[1].find("Renamed"), std::string::npos) << texts[1];
  EXPECT_EQ(s.MemberGet(), Ref(10, 0, 5, 255));

  // The clock program's selector has no editors to open.
  s.SetTarget(69, 0, 1);
  sel.NewClick();
  // Only the two earlier clicks reached NewItem, the cancelled one included.
  EXPECT_EQ(editors.opened, 2);
}

TEST_F(Selector, ChangingTheRepeatOfALocalMoodRefillsTheLevels) {
  env.prj.LocalMoods[2].Name = "Reading";
  env.prj.LocalMoods[2].Toggle = 1;
  sel.SetTarget(8, 0, 0);
  sel.MemberSet(Ref(8, 0, 2, 0));
  EXPECT_EQ(row.list(P::CboLvl).Texts(), (std::vector<std::string>{"On", "Off"}));
  EXPECT_EQ(sel.MemberGet().Lvl, 0);
  // The levels are refilled in the alternating form, and the chosen level 0 stays selected.
  sel.SetTargetOpt(1);
  EXPECT_EQ(row.list(P::CboLvl).Texts(), (std::vector<std::string>{"On/Off", "Off/Off"}));
  EXPECT_EQ(sel.MemberGet().Lvl, 0);
}

}  // namespace
