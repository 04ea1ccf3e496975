// The live test of a clock line over the memory line: what goes out, and that the link is
// always closed again.
#include "clock/ClkLiveTest.h"

#include <gtest/gtest.h>

#include "ClockFixtures.h"
#include "peers/MemoryLine.h"
#include "peers/SimulatedLiveUnit.h"
#include "platform/EventLoop.h"
#include "support/ScriptedUi.h"

using namespace clk;

namespace {

struct LiveTestRig : ::testing::Test {
  LiveTestRig() {
    env.IniComPort = 1;
    env.prj.Options.LinkBaudrate = 19200;
  }
  platform::VirtualEventLoop loop;
  peers::MemoryLine memory{loop};
  comm::Vantorix vx{loop, memory.Port(), model::Program::Clock};
  model::Env env;
};

TEST_F(LiveTestRig, TheSelectedLinesFunctionGoesOutOnceWithItsRawLevel) {
  ClkLine line = clocktest::Line(0, 3, 1, {2026, 12, 14, 7, 30, 0});
  line.ClkFnc = {2, 0x35, 7, 128, 9};
  EXPECT_TRUE(TestClockLine(vx, env, &line));
  // STX, length, command 1, function, item, level, option, checksum; the unanswered frame is
  // tried a second time.
  const std::string frame("\x02\x07\x01\x02\x07\x80\x35\xC8", 8);
  EXPECT_EQ(memory.Written().substr(0, 8), frame);
  EXPECT_FALSE(memory.Port().IsOpen());
}

// A port that will not open says why, as the transfer dialog does, where the beep said nothing;
// on a computer without serial ports it says that an adapter can be connected.
TEST_F(LiveTestRig, NoLineSendsNothingAndAPortThatWillNotOpenSaysWhy) {
  EXPECT_TRUE(TestClockLine(vx, env, nullptr));
  EXPECT_EQ(memory.Opens(), 1);
  EXPECT_TRUE(memory.Written().empty());
  EXPECT_FALSE(memory.Port().IsOpen());

  testsupport::ScriptedUi ui;
  env.ui = &ui;
  ClkLine line = clocktest::Line(0, 3, 1, {2026, 12, 14, 7, 30, 0});
  for (auto [error, says] : {std::pair{platform::PortError::Busy, "COM1 (memory line): The port is in use"},
                             {platform::PortError::NoPorts, "No serial port was found"}}) {
    memory.FailOpen(error);
    ui.Expect(says);
    EXPECT_TRUE(TestClockLine(vx, env, &line)) << says;
    ui.VerifyDone();
  }
  EXPECT_TRUE(memory.Written().empty());
}

// A unit that does not answer (switched off, its cable out, another speed) is said, with what to
// check, where the press said nothing; one that answers says nothing.
TEST_F(LiveTestRig, AUnitThatDoesNotAnswerIsSaid) {
  testsupport::ScriptedUi ui;
  env.ui = &ui;
  ClkLine line = clocktest::Line(0, 3, 1, {2026, 12, 14, 7, 30, 0});
  line.ClkFnc = {2, 0, 7, 128, 0};
  ui.Expect(
      "The central unit does not answer on COM1 (memory line): check that it is switched on, that the cable from "
      "this port is plugged into it, and that it uses the project's link speed, 19200 baud.");
  EXPECT_TRUE(TestClockLine(vx, env, &line));
  ui.VerifyDone();
  EXPECT_FALSE(memory.Port().IsOpen());

  peers::SimulatedLiveUnit unit(loop, memory.Peer());
  EXPECT_TRUE(TestClockLine(vx, env, &line));
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(unit.states.at({line.ClkFnc.Fnc, line.ClkFnc.Load}), line.ClkFnc.Lvl);
}

// The live link speaks to a unit on a cable. Where the project connects through a modem, the port
// is not opened and nothing is sent (the modem would take the frame for a command): a box says why.
TEST_F(LiveTestRig, ThroughAModemNothingIsSentAndABoxSaysTheTestIsByCable) {
  testsupport::ScriptedUi ui;
  env.ui = &ui;
  env.prj.Modem.ModemUsed = 1;
  ClkLine line = clocktest::Line(0, 3, 1, {2026, 12, 14, 7, 30, 0});
  ui.Expect(
      "The on-line test works by cable only, not through a modem: connect the central unit to COM1 by cable and "
      "clear \"Connected with modem\".");
  EXPECT_TRUE(TestClockLine(vx, env, &line));
  ui.VerifyDone();
  EXPECT_EQ(memory.Opens(), 0);
  EXPECT_TRUE(memory.Written().empty());
}

}  // namespace
