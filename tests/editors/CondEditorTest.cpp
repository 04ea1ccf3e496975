// The condition editor's operator words, load, row refresh and OK on in-memory controls.
#include "editors/CondEditor.h"

#include <gtest/gtest.h>

#include <map>

#include "MoodFixture.h"
#include "model/Messages.h"

using editorstest::Ref;
using model::FncRef;
using P = editors::RowPart;

namespace {

// An in-memory ConditionView: rows come from MemoryRows, and each SetOperator call is recorded in
// a map keyed by (row, logic flag), so a test reads back the last enabled state and caption that
// the editor gave each button.
class MemoryCondition : public editors::ConditionView {
 public:
  explicit MemoryCondition(model::Env& env) : rows(env, editors::kConditionRows) {}
  std::string Name() const override { return name; }
  void SetName(const std::string& n) override { name = n; }
  editors::FncSelector& Row(int i) override { return rows[i]; }
  // Each call overwrites the earlier entry for the same row and button, so only the latest refresh
  // is visible to the assertions.
  void SetOperator(int row, bool logic, bool enabled, const std::string& caption) override {
    buttons[{row, logic}] = {enabled, caption};
  }
  struct Button {
    bool enabled = false;
    std::string caption;
    bool operator==(const Button&) const = default;
  };
  // operator[] default-constructs a missing entry, so a button the editor never set reads back as
  // {false, ""} instead of failing.
  Button Cond(int row) { return buttons[{row, false}]; }
  Button Log(int row) { return buttons[{row, true}]; }

  std::string name;
  editorstest::MemoryRows rows;
  std::map<std::pair<int, bool>, Button> buttons;
};

// Shares one env, view and edit state across a test; Load stores the index in edit before
// LoadCondition runs, so later refreshes, clicks and StoreCondition act on that same record.
class Condition : public ::testing::Test {
 protected:
  void Load(int index) {
    edit.index = index;
    editors::LoadCondition(env, view, edit);
  }
  // A row refresh as the window runs it after the user's choice.
  void Choose(int row, P part, int data) {
    // The choice is made before the refresh so ConditionRowRefresh reads the row's new selection;
    // swapping the two lines would refresh the row's previous state.
    view.rows.row(row).Choose(part, data);
    editors::ConditionRowRefresh(env, view, edit, row);
  }

  model::Env env = editorstest::MoodEnv();
  MemoryCondition view{env};
  editors::ConditionEdit edit;
};

TEST(ConditionWords, ClicksCycleTheComparisonAndTheLogic) {
  const model::Env env = editorstest::MoodEnv();
  std::vector<std::string> shown;
  int16_t code = 0;
  // Each step feeds the previous code back in, so five clicks from 0 walk the whole comparison
  // cycle and end on "=".
  for (int click = 0; click < 5; ++click) shown.push_back(editors::CondCaption(code = editors::UpdateCond(code, true)));
  EXPECT_EQ(shown, (std::vector<std::string>{">", "<", ">=", "<=", "="}));
  // Two logic steps from 0 return to 0, so the logic word toggles between two codes.
  EXPECT_EQ(editors::UpdateLog(editors::UpdateLog(0, true), true), 0);
  EXPECT_EQ(editors::LogCaption(env, 1, true), "AND");
  EXPECT_EQ(editors::LogCaption(env, 0, true), "OR");
  // A disabled logic button gets an empty caption whatever its code.
  EXPECT_EQ(editors::LogCaption(env, 1, false), "");
  model::Env german = editorstest::MoodEnv();
  // Only this copy switches language; env stays on the default words checked above.
  german.prj.Options.LanguageBase = model::lang::German;
  EXPECT_EQ(editors::LogCaption(german, 1, true), "UND");
  EXPECT_EQ(editors::LogCaption(german, 0, true), "ODER");
  // Codes that no button shows become 0 whether stepped or not.
  EXPECT_EQ(editors::UpdateCond(9, false), 0);
  EXPECT_EQ(editors::UpdateLog(7, false), 0);
}

TEST_F(Condition, ANewConditionShowsFiveEmptyRowsWithDisabledWords) {
  env.prj.Conditions[4].Name = "CON 4";
  Load(4);
  EXPECT_EQ(view.name, "CON 4");
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(view.Cond(i), (MemoryCondition::Button{false, "="})) << i;
    EXPECT_EQ(view.Log(i), (MemoryCondition::Button{false, ""})) << i;
  }
  // Choosing only a function leaves the comparison disabled; the row enables both words once the
  // load box is also chosen.
  Choose(2, P::CboFnc, 1);
  EXPECT_FALSE(view.Cond(2).enabled);  // a function without an item is no reference yet
  Choose(2, P::CboLoad, 256 + 1);
  EXPECT_EQ(view.Cond(2), (MemoryCondition::Button{true, "="}));
  EXPECT_EQ(view.Log(2), (MemoryCondition::Button{true, "OR"}));
}

TEST_F(Condition, OkKeepsEveryRowWithItsWords) {
  auto& cond = env.prj.Conditions[3];
  cond.TermFnc = {Ref(1, 0, 1, 255), Ref(15, 0, 2, 0),   Ref(10, 0, 0, 255),
                  Ref(8, 0, 6, 0),   Ref(60, 0, 3, 255), Ref(0, 0, 0, 0)};
  cond.OpWord = {0x10, 0x01, 0x12, 0x03, 0x14, 0};
  // The copy is taken before Load so the final comparison catches any field that load or store
  // alters.
  const model::ConditionRecord before = cond;
  Load(3);
  EXPECT_EQ(view.Cond(4), (MemoryCondition::Button{true, "<="}));
  EXPECT_EQ(view.Log(4), (MemoryCondition::Button{true, "AND"}));
  editors::StoreCondition(env, view, edit);
  EXPECT_EQ(cond, before);
}

// Rows without a function are dropped and the remaining rows move up with their words; row 1 lands
// in position 0, row 3 in position 1, and position 2 takes row 4's word 0x12 though its term is
// empty.
TEST_F(Condition, RowsArePackedWithTheirWordsAndTheNextPositionKeepsTheLastDroppedWord) {
  auto& cond = env.prj.Conditions[3];
  cond.TermFnc[5] = Ref(3, 1, 1, 1, 1);  // position 5 is emptied on every OK
  cond.OpWord[5] = 0x11;
  cond.OpWord[4] = 0x12;  // row 4 has no function but holds a word
  Load(3);
  Choose(1, P::CboFnc, 1);
  Choose(1, P::CboLoad, 256 + 2);
  // One click from the loaded code gives ">", the first entry of the cycle checked in
  // ConditionWords.
  editors::CondClick(env, view, edit, 1);  // ">"
  editors::LogClick(env, view, edit, 1);   // "AND"
  Choose(3, P::CboFnc, 15);
  Choose(3, P::CboLoad, 15 * 256 + 2);
  // From code 0 the four clicks show ">", "<", ">=" and then "<=", following the cycle order.
  for (int click = 0; click < 4; ++click) editors::CondClick(env, view, edit, 3);  // "<="
  EXPECT_EQ(view.Cond(3).caption, "<=");
  editors::StoreCondition(env, view, edit);
  EXPECT_EQ(cond.TermFnc[0], Ref(1, 0, 2, 255));
  EXPECT_EQ(cond.OpWord[0], 17);
  EXPECT_EQ(cond.TermFnc[1], Ref(15, 0, 2, 255));
  EXPECT_EQ(cond.OpWord[1], 4);
  // Only two rows hold a function, so positions 2 to 5 are left with empty references.
  for (size_t i = 2; i < 6; ++i) EXPECT_EQ(cond.TermFnc[i], FncRef()) << i;
  EXPECT_EQ(cond.OpWord[2], 0x12);
  EXPECT_EQ(cond.OpWord[3], 0);
  EXPECT_EQ(cond.OpWord[5], 0);
}

TEST_F(Condition, ARowSetBackToNoneKeepsItsCodesButShowsNoLogicWord) {
  auto& cond = env.prj.Conditions[3];
  cond.TermFnc[0] = Ref(1, 0, 1, 255);
  cond.OpWord[0] = 0x13;
  cond.OpWord[1] = 0x29;  // codes beyond the words: "=" and "OR", stored as 0
  cond.TermFnc[1] = Ref(15, 0, 2, 255);
  Load(3);
  EXPECT_EQ(view.Cond(1).caption, "=");
  EXPECT_EQ(view.Log(1).caption, "OR");
  // Setting the function back to none disables both buttons; the comparison keeps the ">=" its
  // loaded word shows, and the logic caption is empty.
  Choose(0, P::CboFnc, 0);
  EXPECT_EQ(view.Cond(0), (MemoryCondition::Button{false, ">="}));
  EXPECT_EQ(view.Log(0), (MemoryCondition::Button{false, ""}));
  Choose(0, P::CboFnc, 2);
  Choose(0, P::CboLoad, 2 * 256 + 1);
  // The logic word loaded at the start was kept while the row was none, so "AND" returns as soon
  // as the row holds a reference again.
  EXPECT_EQ(view.Log(0), (MemoryCondition::Button{true, "AND"}));
  Choose(0, P::CboFnc, 0);
  // Row 0 ends with no function, so it is dropped and row 1 moves to position 0, its out-of-range
  // word stored as 0.
  editors::StoreCondition(env, view, edit);
  EXPECT_EQ(cond.TermFnc[0], Ref(15, 0, 2, 255));
  EXPECT_EQ(cond.OpWord[0], 0);
}

}  // namespace
