#include "lists/LiveTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "link/PortOpen.h"
#include "link/Vantorix.h"
#include "model/TextTables.h"
#include "model/ValueText.h"
#include "peers/MemoryLine.h"
#include "peers/SimulatedLiveUnit.h"
#include "platform/EventLoop.h"
#include "support/MemoryControls.h"

using namespace lists;

namespace {

// The sends that got through; on a dead port (portUp false) none does until it is opened again,
// and a unit switched off (unitUp false) acknowledges none.
struct RecordingCalls : LiveCalls {
  std::vector<std::string> calls;
  bool portUp = true;
  bool unitUp = true;
  bool opens = true;                         // whether the port opens again
  std::optional<platform::PortError> error;  // and when it does not, what it says
  std::string why;
  int reopens = 0;
  int16_t Sent(std::string call) {
    if (!portUp) return comm::live::PortFailed;
    calls.push_back(std::move(call));
    return unitUp ? comm::live::Ok : comm::live::NoAck;
  }
  int16_t FunctionLog(int16_t fnc, int16_t state) override {
    return Sent("log " + std::to_string(fnc) + " " + std::to_string(state));
  }
  int16_t FunctionSet(int16_t fnc, int16_t opt, int16_t item, int16_t state) override {
    return Sent("set " + std::to_string(fnc) + " " + std::to_string(opt) + " " + std::to_string(item) + " " +
                std::to_string(state));
  }
  int16_t FunctionGet(int16_t fnc, int16_t item) override {
    return Sent("get " + std::to_string(fnc) + " " + std::to_string(item));
  }
  Reopened Reopen() override {
    ++reopens;
    portUp = opens;
    if (opens) return {true, std::nullopt, ""};
    return {false, error, why};
  }
  std::string Place() override { return "COM1 (/dev/ttyUSB0)"; }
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
  int16_t FunctionLog(int16_t fnc, int16_t state) override {
    RecordingCalls::FunctionLog(fnc, state);
    Events();
    return comm::live::Ok;
  }
  int16_t FunctionSet(int16_t fnc, int16_t opt, int16_t item, int16_t state) override {
    RecordingCalls::FunctionSet(fnc, opt, item, state);
    Events();
    return comm::live::Ok;
  }
  int16_t FunctionGet(int16_t fnc, int16_t item) override {
    RecordingCalls::FunctionGet(fnc, item);
    panel->Report(fnc, item, 255);
    Events();
    return comm::live::Ok;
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

// An unplugged adapter leaves the port dead. The next command opens it again and goes once more,
// the unit asked again for its reports; a port that does not open leaves the panel saying it was
// lost, until a later command finds it back.
TEST_F(LiveTestTest, APortThatWentIsOpenedAgainByTheNextCommand) {
  panel.SetNewOCXFnc(1, 0, 4);
  link.calls.clear();
  link.portUp = link.opens = false;
  panel.SetNewOCXFnc(1, 0, 5);
  EXPECT_EQ(link.reopens, 1);
  EXPECT_TRUE(panel.View().waiting && panel.View().portLost);

  link.opens = true;
  panel.SetNewOCXFnc(1, 0, 6);
  EXPECT_EQ(link.reopens, 2);
  EXPECT_EQ(link.calls, (Calls{"log 1 1", "log 1 1", "get 1 6"}));
  EXPECT_FALSE(panel.View().portLost);

  link.calls.clear();
  link.portUp = false;
  level.SetTag(1 * 256 + 0);
  EXPECT_TRUE(panel.SwitchOn());
  EXPECT_EQ(link.reopens, 3);
  EXPECT_EQ(link.calls, (Calls{"log 1 1", "log 1 1", "set 1 0 6 0", "get 1 6"}));

  // The port goes while the unit is told to stop the previous code's reports.
  link.calls.clear();
  link.portUp = false;
  panel.SetNewOCXFnc(2, 0, 7);
  EXPECT_EQ(link.calls, (Calls{"log 1 0", "log 1 0", "log 2 1", "log 2 1", "get 2 7"}));
}

// A port that was not there when the window opened is no lost port: the panel waits for the unit
// as ever, and finds an adapter plugged in later.
TEST_F(LiveTestTest, APortThatNeverOpenedShowsNoConnectionUntilItDoes) {
  link.portUp = link.opens = false;
  panel.SetNewOCXFnc(1, 0, 4);
  EXPECT_EQ(link.reopens, 1);
  EXPECT_TRUE(panel.View().waiting);
  EXPECT_FALSE(panel.View().portLost);
  link.opens = true;
  panel.SetNewOCXFnc(1, 0, 5);
  EXPECT_EQ(link.calls, (Calls{"log 1 1", "log 1 1", "get 1 5"}));
}

// Every command that finds the port gone says so, Switch ON as a selection does, and what the
// panel showed of the unit goes; so it does when the link finds its port failed between commands.
// A port that does not open for another reason than a missing device says why, as the transfer
// dialog does.
TEST_F(LiveTestTest, ACommandThatFindsThePortGoneSaysSoAndTheStateGoes) {
  const auto live = [&] {
    link.portUp = link.opens = true;
    link.error.reset();
    link.why.clear();
    panel.SetNewOCXFnc(1, 0, 4);
    panel.Report(1, 4, 255);
    ASSERT_FALSE(panel.View().waiting);
    ASSERT_FALSE(panel.View().state.empty());
  };
  struct Case {
    const char* what;
    std::function<void()> command;
    std::optional<platform::PortError> error;
    bool lost;
    std::string says;  // the reason shown
  };
  const std::string permission = "No permission to use the port";
  for (const Case& c : {Case{"Switch ON", [&] { panel.SwitchOn(); }, platform::PortError::NoSuchPort, true, ""},
                        Case{"a selection", [&] { panel.SetNewOCXFnc(1, 0, 5); }, std::nullopt, true, ""},
                        Case{"the link between commands", [&] { panel.PortLost(); }, std::nullopt, true, ""},
                        Case{"Switch ON, the port refused", [&] { panel.SwitchOn(); },
                             platform::PortError::NoPermission, false, permission}}) {
    SCOPED_TRACE(c.what);
    live();
    link.portUp = link.opens = false;
    link.error = c.error;
    link.why = c.error == platform::PortError::NoPermission ? permission : "";
    c.command();
    EXPECT_TRUE(panel.View().waiting) << "the level and the button go";
    EXPECT_TRUE(panel.View().state.empty());
    EXPECT_EQ(panel.View().portLost, c.lost);
    EXPECT_EQ(panel.View().portProblem, c.says);
  }

  // A port that never opened says why, where the port says.
  LiveTest fresh{env, &link, level};
  link.why = "No serial port was found";
  link.error = platform::PortError::NoPorts;
  fresh.SetNewOCXFnc(1, 0, 4);
  EXPECT_FALSE(fresh.View().portLost);
  EXPECT_EQ(fresh.View().portProblem, "No serial port was found");
}

// The live link itself on the in-memory line, with the simulated unit at its far end.
struct OverTheLine : ::testing::Test {
  OverTheLine() {
    model::FillTextTables(env);
    env.IniComPort = 1;
    env.prj.Options.LinkBaudrate = 19200;
    unit.states[{1, 4}] = 255;
    unit.states[{1, 5}] = 0;
    vx.Report = [&](int16_t fnc, int16_t nbr, int16_t state) { panel.Report(fnc, nbr, state); };
    vx.PortLost = [&] { panel.PortLost(); };
  }
  void Idle(long ms = 50) {
    loop.RunUntil([] { return false; }, loop.Now() + platform::Millis(ms));
  }
  model::Env env;
  platform::VirtualEventLoop loop;
  peers::MemoryLine line{loop};
  peers::SimulatedLiveUnit unit{loop, line.Peer()};
  comm::Vantorix vx{loop, line.Port()};
  VantorixCalls calls{vx, env};
  testsupport::MemoryField level;
  LiveTest panel{env, &calls, level};
};

// The live link speaks to a unit on a cable. Where the project connects through a modem, the port
// stays closed, nothing is sent (the modem would take the frames for commands), and the panel says
// why where "No Connection" stood.
TEST_F(OverTheLine, ThroughAModemNothingIsSentAndThePanelSaysTheTestIsByCable) {
  env.prj.Modem.ModemUsed = 1;
  EXPECT_FALSE(calls.Reopen().opened);
  level.SetTag(1 * 256 + 255);
  panel.SetNewOCXFnc(1, 0, 4);
  panel.SwitchOn();
  panel.SetNewOCXFnc(2, 0, 7);
  Idle();
  EXPECT_EQ(line.Opens(), 0);
  EXPECT_EQ(line.Written(), "");
  EXPECT_TRUE(panel.View().waiting);
  EXPECT_FALSE(panel.View().portLost);
  EXPECT_EQ(panel.View().portProblem,
            "The on-line test works by cable only, not through a modem: connect the central unit to COM1 by cable and "
            "clear \"Connected with modem\".");
}

// A port fault closes the dead port and opens it again, and the unit's report shows; a port that
// will not open leaves the panel saying so.
TEST_F(OverTheLine, APortThatFailedIsOpenedAgainAndTheUnitAnswers) {
  const auto idle = [&] { Idle(); };
  ASSERT_TRUE(calls.Reopen().opened);
  panel.SetNewOCXFnc(1, 0, 4);
  idle();
  ASSERT_FALSE(panel.View().waiting);

  line.FailAfter(0);
  panel.SetNewOCXFnc(1, 0, 5);
  idle();
  EXPECT_EQ(line.Opens(), 2);
  EXPECT_FALSE(panel.View().waiting) << "the report of item 5";
  EXPECT_EQ(panel.View().state, model::FormatValue(env, model::vkind::Level, 0, 1));

  line.FailAfter(0);
  line.FailOpen(platform::PortError::NoSuchPort);
  panel.SetNewOCXFnc(1, 0, 4);
  idle();
  EXPECT_TRUE(panel.View().waiting && panel.View().portLost);
}

// The port fails while the panel shows the unit's report, and no command runs: within the link's
// second the report goes and the panel says the port was lost. A port the user may not open says
// so, in the transfer dialog's words.
TEST_F(OverTheLine, APortThatFailsWhileIdleOrIsRefusedIsSaid) {
  ASSERT_TRUE(calls.Reopen().opened);
  panel.SetNewOCXFnc(1, 0, 4);
  Idle();
  ASSERT_FALSE(panel.View().waiting);
  line.FailAfter(0);
  Idle(1100);
  EXPECT_TRUE(panel.View().waiting && panel.View().portLost);
  EXPECT_TRUE(panel.View().state.empty());

  line.FailOpen(platform::PortError::NoPermission);
  const Reopened r = calls.Reopen();
  EXPECT_FALSE(r.opened);
  EXPECT_EQ(r.error, platform::PortError::NoPermission);
  EXPECT_EQ(r.why, comm::PortErrorText(env, platform::SerialPortError(platform::PortError::NoPermission, "")));
  line.FailOpen(platform::PortError::NoPermission);
  panel.SetNewOCXFnc(1, 0, 5);
  EXPECT_FALSE(panel.View().portLost);
  EXPECT_EQ(panel.View().portProblem, r.why);
}

// The unit stops answering while its adapter stays: Switch ON, and each selection after it, say
// that it does not answer on the port and what to check, where the panel only waited. The first
// answer again takes the words away.
TEST_F(LiveTestTest, AUnitThatStopsAnsweringIsSaidOnSwitchOnAndTheNextSelection) {
  env.prj.Options.LinkBaudrate = 9600;
  const std::string says =
      "The central unit does not answer on COM1 (/dev/ttyUSB0): check that it is switched on, that the cable from "
      "this port is plugged into it, and that it uses the project's link speed, 9600 baud.";
  panel.SetNewOCXFnc(1, 0, 4);
  panel.Report(1, 4, 255);
  ASSERT_FALSE(panel.View().waiting);
  link.unitUp = false;
  level.SetTag(1 * 256 + 0);
  for (const auto& command :
       std::vector<std::function<void()>>{[&] { EXPECT_TRUE(panel.SwitchOn()); }, [&] { panel.SetNewOCXFnc(1, 0, 5); },
                                          [&] { panel.SetNewOCXFnc(2, 0, 7); }}) {
    command();
    EXPECT_TRUE(panel.View().waiting) << "the level and the button go";
    EXPECT_TRUE(panel.View().state.empty());
    EXPECT_FALSE(panel.View().portLost);
    EXPECT_EQ(panel.View().portProblem, says);
  }
  EXPECT_EQ(link.reopens, 0) << "the port is there";

  link.unitUp = true;
  panel.SetNewOCXFnc(2, 0, 8);
  EXPECT_TRUE(panel.View().portProblem.empty());
  link.unitUp = false;
  panel.SetNewOCXFnc(2, 0, 9);
  panel.Report(2, 9, 128);  // a report that was on its way
  EXPECT_FALSE(panel.View().waiting);
  EXPECT_TRUE(panel.View().portProblem.empty());
}

TEST_F(LiveTestTest, ConditionsOnlyShowAndGeneralMoodsOfferNoLevel) {
  panel.SetNewOCXFnc(60, 0, 2);
  EXPECT_FALSE(panel.View().buttonEnabled || panel.View().levelEnabled);
  panel.SetNewOCXFnc(10, 0, 2);
  EXPECT_TRUE(panel.View().buttonEnabled);
  EXPECT_FALSE(panel.View().levelEnabled);
}

}  // namespace
