// The live test of a clock line over the memory line: what goes out, and that the link is
// always closed again.
#include "clock/ClkLiveTest.h"

#include <gtest/gtest.h>

#include "ClockFixtures.h"
#include "peers/MemoryLine.h"
#include "platform/EventLoop.h"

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

TEST_F(LiveTestRig, NoLineSendsNothingAndAPortThatWillNotOpenSaysSo) {
  EXPECT_TRUE(TestClockLine(vx, env, nullptr));
  EXPECT_EQ(memory.Opens(), 1);
  EXPECT_TRUE(memory.Written().empty());
  EXPECT_FALSE(memory.Port().IsOpen());

  memory.FailOpen(platform::PortError::Busy);
  ClkLine line = clocktest::Line(0, 3, 1, {2026, 12, 14, 7, 30, 0});
  EXPECT_FALSE(TestClockLine(vx, env, &line));
  EXPECT_TRUE(memory.Written().empty());
}

}  // namespace
