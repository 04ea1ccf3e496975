#include "lists/LiveTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "model/TextTables.h"
#include "support/MemoryControls.h"

using namespace lists;

namespace {

struct RecordingCalls : LiveCalls {
  std::vector<std::string> calls;
  void FunctionLog(int16_t fnc, int16_t state) override {
    calls.push_back("log " + std::to_string(fnc) + " " + std::to_string(state));
  }
  void FunctionSet(int16_t fnc, int16_t opt, int16_t item, int16_t state) override {
    calls.push_back("set " + std::to_string(fnc) + " " + std::to_string(opt) + " " + std::to_string(item) + " " +
                    std::to_string(state));
  }
  void FunctionGet(int16_t fnc, int16_t item) override {
    calls.push_back("get " + std::to_string(fnc) + " " + std::to_string(item));
  }
};

using Calls = std::vector<std::string>;

struct LiveTestTest : ::testing::Test {
  LiveTestTest() { model::FillTextTables(env); }
  model::Env env;
  RecordingCalls link;
  testsupport::MemoryField level;
  LiveTest panel{env, &link, level};
};

TEST_F(LiveTestTest, TheUnitIsToldOnlyWhenTheFunctionCodeChanges) {
  panel.SetNewOCXFnc(1, 0, 4);
  panel.SetNewOCXFnc(1, 0, 5);
  EXPECT_EQ(link.calls, (Calls{"log 1 1", "log 1 1", "get 1 4", "get 1 5"}));
  link.calls.clear();
  panel.SetNewOCXFnc(2, 0, 7);
  EXPECT_EQ(link.calls, (Calls{"log 1 0", "log 1 0", "log 2 1", "log 2 1", "get 2 7"}));
  link.calls.clear();
  panel.SetNewOCXFnc(0, 0, 0);  // an input or room row: the panel goes, the reports stop
  EXPECT_EQ(link.calls, (Calls{"log 2 0", "log 2 0"}));
  EXPECT_FALSE(panel.View().frameVisible);
  EXPECT_FALSE(panel.SwitchOn());
}

TEST_F(LiveTestTest, AReportOfTheItemShowsItsStateAndTheLevelControls) {
  panel.SetNewOCXFnc(1, 0, 4);
  EXPECT_TRUE(panel.View().frameVisible && panel.View().waiting);
  panel.Report(1, 5, 255);  // another item
  EXPECT_TRUE(panel.View().waiting);
  panel.Report(1, 4, 255);
  EXPECT_FALSE(panel.View().waiting);
  EXPECT_FALSE(panel.View().state.empty());
  EXPECT_TRUE(panel.View().buttonEnabled && panel.View().levelEnabled);
  level.SetTag(1 * 256 + 0);
  link.calls.clear();
  EXPECT_TRUE(panel.SwitchOn());
  EXPECT_EQ(link.calls, (Calls{"set 1 0 4 0", "get 1 4"}));
}

// A unit that answers at once: its report arrives while the get is still on its way, and each
// send runs the event loop, so the user's next selection can come in under it.
struct PromptUnit : RecordingCalls {
  LiveTest* panel = nullptr;
  std::function<void()> duringNextSend;
  void FunctionLog(int16_t fnc, int16_t state) override {
    RecordingCalls::FunctionLog(fnc, state);
    Events();
  }
  void FunctionSet(int16_t fnc, int16_t opt, int16_t item, int16_t state) override {
    RecordingCalls::FunctionSet(fnc, opt, item, state);
    Events();
  }
  void FunctionGet(int16_t fnc, int16_t item) override {
    RecordingCalls::FunctionGet(fnc, item);
    panel->Report(fnc, item, 255);
    Events();
  }
  void Events() {
    if (auto f = std::exchange(duringNextSend, nullptr)) f();
  }
};

TEST(LiveTestPrompt, TheTargetIsSetBeforeTheSendsAndASelectionDuringOneIsTaken) {
  model::Env env;
  model::FillTextTables(env);
  PromptUnit unit;
  testsupport::MemoryField level;
  LiveTest panel{env, &unit, level};
  unit.panel = &panel;

  panel.SetNewOCXFnc(1, 0, 4);
  EXPECT_FALSE(panel.View().waiting) << "the report that came with the answer is of item 4";

  // Another row is chosen while the first selection's log command is on the line.
  unit.duringNextSend = [&] { panel.SetNewOCXFnc(2, 0, 7); };
  panel.SetNewOCXFnc(1, 0, 5);
  EXPECT_EQ(panel.Fnc(), 2);
  EXPECT_FALSE(panel.View().waiting);
  unit.calls.clear();
  level.SetTag(2 * 256 + 128);
  ASSERT_TRUE(panel.SwitchOn());
  EXPECT_EQ(unit.calls, (Calls{"set 2 0 7 128", "get 2 7"}));

  // A selection made under Switch ON is taken when its sends end.
  unit.calls.clear();
  unit.duringNextSend = [&] { panel.SetNewOCXFnc(1, 0, 9); };
  ASSERT_TRUE(panel.SwitchOn());
  EXPECT_EQ(unit.calls, (Calls{"set 2 0 7 128", "get 2 7", "log 2 0", "log 2 0", "log 1 1", "log 1 1", "get 1 9"}));
  EXPECT_EQ(panel.Fnc(), 1);
  EXPECT_FALSE(panel.View().waiting);
}

TEST_F(LiveTestTest, ConditionsOnlyShowAndGeneralMoodsOfferNoLevel) {
  panel.SetNewOCXFnc(60, 0, 2);
  EXPECT_FALSE(panel.View().buttonEnabled || panel.View().levelEnabled);
  panel.SetNewOCXFnc(10, 0, 2);
  EXPECT_TRUE(panel.View().buttonEnabled);
  EXPECT_FALSE(panel.View().levelEnabled);
}

}  // namespace
