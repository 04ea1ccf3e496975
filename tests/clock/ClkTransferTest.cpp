// The clock table's send and receive against the simulated unit on the virtual clock.
#include "clock/ClkTransfer.h"

#include <gtest/gtest.h>

#include "../link/LinkRig.h"
#include "ClockFixtures.h"
#include "model/ProjectSetup.h"

namespace {

using namespace comm::result;
using clocktest::At;
using peers::Answer;
using peers::PacketFault;
using peers::Step;

const clk::Moment kNow = At(2026, 12, 16, 14, 35);

struct ClkTransfer : ::testing::Test {
  ClkTransfer() {
    model::SetSystemModel(rig.env, 3);  // 50 clock lines: a table of 14 x 50 + 12 bytes
    rig.env.prj.Options.LinkBaudrate = 19200;
    rig.unit->model = rig.env.prj.SystemType;
    lines[0] = clocktest::Line(0, 0, 0, At(2027, 1, 20, 8, 30));  // once, ahead: its date stays
    lines[0].ClkFnc = {2, 0, 7, 128, 0};
  }
  comm::TransferJob Job() {
    return {*rig.link, *rig.blocks, choice, comm::ConnectParamsFrom(rig.env, 1), linktest::kLogin};
  }
  uint16_t Transmit(bool clocks = true) {
    comm::TransferJob job = Job();
    return clk::RunClkTransmit(job, lines, clock, clocks, false);
  }
  uint16_t Receive(bool clocks = true) {
    comm::TransferJob job = Job();
    return clk::RunClkReceive(job, lines, clocks);
  }

  linktest::Rig rig;
  comm::TransferChoice choice;
  platform::FixedWallClock clock{kNow};
  clk::ClkLineTable lines{};
};

TEST_F(ClkTransfer, SendsOnlyTheClockTableWithoutItsTrailingZerosThenTheEnd) {
  ASSERT_EQ(Transmit(), Ok);
  ASSERT_EQ(rig.unit->tables.size(), 1u);
  const std::string& t = rig.unit->tables.at(18);
  // Up to the last chain head; the date and time block stays zero and is not sent.
  ASSERT_EQ(t.size(), 705u);
  EXPECT_EQ(t.substr(0, 7), std::string("\x08\x1e\x14\x01\x00\x1b\x00", 7));
  EXPECT_EQ(uint8_t(t[350]), 0);    // once
  EXPECT_EQ(uint8_t(t[450]), 2);    // dimmer
  EXPECT_EQ(uint8_t(t[500]), 7);    // its item
  EXPECT_EQ(uint8_t(t[650]), 254);  // the only line of its chain
  EXPECT_EQ(uint8_t(t[651]), 255);  // a free line is in no chain
  EXPECT_EQ(t.substr(700, 5), std::string("\x00\xfe\xfe\xfe\xfe", 5));
  EXPECT_EQ(rig.unit->steps.back(), Step::EndEcho);
  EXPECT_EQ(rig.sent.back(), '\x60');
  EXPECT_FALSE(rig.port->IsOpen());
}

TEST_F(ClkTransfer, WithoutTheClockBoxOnlyTheLogInAndTheEndGo) {
  ASSERT_EQ(Transmit(false), Ok);
  EXPECT_TRUE(rig.unit->tables.empty());
  EXPECT_EQ(rig.unit->logins, 1);
  EXPECT_EQ(rig.unit->steps.back(), Step::EndEcho);
  EXPECT_EQ(lines[0].NextLink, 0);  // nothing was built
}

TEST_F(ClkTransfer, TheEndByteMustComeBackWithin2800Ms) {
  rig.unit->Script(Step::EndEcho, {Answer::Bytes("\x61")});
  EXPECT_EQ(Transmit(), WrongEnding);
  rig.unit->Script(Step::EndEcho, {Answer::Silent()});
  EXPECT_EQ(Transmit(), NoEnding);
  rig.unit->Script(Step::EndEcho, {Answer::Late(2900)});
  EXPECT_EQ(Transmit(), NoEnding);
  // A stop during the last wait: the echo is missing all the same.
  rig.unit->Script(Step::EndEcho, {Answer::Silent()});
  rig.StopAt(Step::EndEcho);
  EXPECT_EQ(Transmit(), WrongEnding);
}

TEST_F(ClkTransfer, AStopWhileConnectingEndsAsStopped) {
  rig.StopAt(Step::Identifier);
  EXPECT_EQ(Transmit(), Stopped);
  EXPECT_TRUE(rig.unit->tables.empty());
}

TEST_F(ClkTransfer, AReceivedTableReplacesTheLines) {
  std::string image(14 * 50 + 12, '\0');
  const char rec[] = {7, 15, 3, 2, 0, 27, 4};  // 07:15 on 3 February 2027, special table
  image.replace(7 * 5, 7, rec, 7);             // line 5
  image[7 * 50 + 5] = 3;                       // every
  image[8 * 50 + 5] = 2;                       // two days
  image[9 * 50 + 5] = 1;                       // relay
  image[10 * 50 + 5] = 9;
  image[12 * 50 + 5] = char(255);
  rig.unit->holds[18] = image;
  ASSERT_EQ(Receive(), Ok);
  EXPECT_FALSE(lines[0].Used());
  const clk::ClkLine& l = lines[5];
  EXPECT_EQ(clocktest::Str(clk::ClkDate(l, kNow)), "2027-02-03 07:15:00");
  EXPECT_EQ(l.Table, clk::kSpecialTable);
  EXPECT_EQ(l.RepeatUnit, clk::kDays);
  EXPECT_EQ(l.RepeatCount, 2);
  EXPECT_EQ(l.ClkFnc.Fnc, 1);
  EXPECT_EQ(l.ClkFnc.Load, 9);
  EXPECT_EQ(rig.sent.find('\x60'), std::string::npos);  // no end exchange after a receive
  EXPECT_FALSE(rig.port->IsOpen());
}

TEST_F(ClkTransfer, AFailedOrSkippedReceiveLeavesTheLines) {
  const clk::ClkLineTable before = lines;
  rig.unit->holds[18] = std::string(712, '\0');
  EXPECT_EQ(Receive(false), Ok);
  EXPECT_EQ(lines, before);
  rig.StopAt(Step::Codes);
  EXPECT_EQ(Receive(), Stopped);
  EXPECT_EQ(lines, before);
}

// In the zeros of free lines a lost header makes two bytes look like the table's end, and the
// unit holds the rest of that packet back a while: the receive is reported, the lines stay.
TEST_F(ClkTransfer, AClockTableCutShortIsReportedAndLeavesTheLines) {
  const clk::ClkLineTable before = lines;
  std::string image(14 * 50 + 12, '\0');
  image[12 * 50 + 5] = char(255);
  rig.unit->holds[18] = image;
  rig.unit->restAfterLostHeaderMs = 210;
  rig.unit->ScriptPackets({PacketFault::None, PacketFault::DropHeader});
  EXPECT_EQ(Receive(), NoAck);
  EXPECT_EQ(lines, before);
  EXPECT_EQ(uint8_t(rig.sent.back()), 0xE0);
}

}  // namespace
