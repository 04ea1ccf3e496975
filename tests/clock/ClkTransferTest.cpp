// The clock table's send and receive against the simulated unit on the virtual clock.
#include "clock/ClkTransfer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../link/LinkRig.h"
#include "ClockFixtures.h"
#include "clock/ClkImage.h"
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
    return clk::RunClkReceive(job, lines, clock, clocks);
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

// A table of another model's length is refused whole with both lengths named: read at this
// model's offsets its columns would fall on other lines' bytes. The unit leaves trailing zeros
// out, so a model's table comes in at any length from its fourth chain head (the fifth is line 0)
// to the end of its time block. Each model's table, both ways into each model: the unit logs in
// as the project's model whatever it holds.
TEST_F(ClkTransfer, AClockTableOfAnotherModelsLengthIsRefusedAndLeavesTheLines) {
  const uint8_t models[] = {model::sysmodel::Nuvelo, model::sysmodel::Vortane, model::sysmodel::Miralex};
  for (uint8_t held : models) {
    for (bool timeSet : {false, true}) {
      // What this program sent a unit of that model.
      model::SetSystemModel(rig.env, held);
      rig.unit->model = held;
      const size_t heldLength = clk::ClkImageLength(rig.env.prj.Limits.MaxClocks);
      lines = {};
      lines[0] = clocktest::Line(clk::kSpecialTable, clk::kDays, 1, At(2026, 12, 14, 8, 30));
      lines[3] = clocktest::Line(clk::kContinueTable, clk::kOnce, 0, At(2027, 1, 20, 8, 30));
      comm::TransferJob job = Job();
      ASSERT_EQ(clk::RunClkTransmit(job, lines, clock, true, timeSet), Ok);
      const clk::ClkLineTable sent = lines;
      const std::string table = rig.unit->tables.at(18);
      ASSERT_EQ(table.size(), timeSet ? heldLength : heldLength - 8);
      rig.unit->holds[18] = table;

      for (uint8_t own : models) {
        const std::string what = std::to_string(table.size()) + " bytes into model " + std::to_string(own);
        model::SetSystemModel(rig.env, own);
        rig.unit->model = own;
        lines = {};
        lines[5] = clocktest::Line(clk::kContinueTable, clk::kDays, 1, At(2026, 12, 15, 7, 0));
        const clk::ClkLineTable before = lines;
        if (own == held) {
          ASSERT_EQ(Receive(), Ok) << what;
          EXPECT_EQ(lines[0], sent[0]) << what;
          EXPECT_EQ(lines[3], sent[3]) << what;
          EXPECT_FALSE(lines[5].Used()) << what;
          continue;
        }
        // The bar stops where the refusal came, short of its end, and the label says so.
        int bar = -1;
        std::string label;
        rig.ui.Expect("The clock table received is " + std::to_string(table.size()) +
                          " bytes long, where this central unit's table is " +
                          std::to_string(clk::ClkImageLength(rig.env.prj.Limits.MaxClocks)) + " bytes long",
                      platform::Answer::OK, [&] {
                        bar = rig.view.bars.back();
                        label = rig.view.labels.back();
                      });
        EXPECT_EQ(Receive(), Stopped) << what;
        EXPECT_GT(bar, 5) << what;
        EXPECT_LT(bar, 100) << what;
        EXPECT_EQ(label, "Progress: " + std::to_string(bar) + "%") << what;
        EXPECT_EQ(rig.view.bars.back(), bar) << what;
        EXPECT_EQ(lines, before) << what;
        rig.ui.VerifyDone();
      }
    }
  }
}

// Each received line is checked: one of a clock table, function, date or time the program does
// not know is left out, one repeating in an unknown unit occurs once; one box names them. What
// stays can be sent again.
TEST_F(ClkTransfer, ReceivedLinesThatNoWindowCouldShowAreLeftOutOrReset) {
  std::string image(14 * 50 + 12, '\0');
  struct Row {
    int line;
    std::array<char, 7> rec;  // hour, minute, day, month, 0, year, table
    int unit, fnc;
  };
  for (const Row& r : {Row{0, {8, 0, 3, 2, 0, 27, 7}, 3, 1},     // table 7
                       Row{1, {8, 0, 3, 13, 0, 27, 0}, 0, 1},    // month 13
                       Row{2, {25, 0, 3, 2, 0, 27, 0}, 0, 1},    // hour 25
                       Row{3, {8, 0, 3, 2, 0, 27, 0}, 12, 1},    // repeat unit 12: once
                       Row{4, {8, 0, 3, 2, 0, 27, 4}, 3, 99},    // no such function
                       Row{5, {8, 0, 3, 2, 0, 27, 4}, 3, 52},    // a button simulation: kept
                       Row{6, {7, 0, 0, 0, 0, 0, 1}, 3, 1},      // a workday line: the program dates it
                       Row{7, {8, 60, 29, 2, 0, 27, 3}, 0, 1},   // minute 60 on a 29 February
                       Row{8, {8, 0, 31, 4, 0, 27, 9}, 9, 0},    // a free line: not looked at
                       Row{9, {6, 0, 0, 0, 0, 0, 2}, 12, 1}}) {  // a weekend line goes every weekend day
    image.replace(size_t(7 * r.line), 7, r.rec.data(), 7);
    image[size_t(7 * 50 + r.line)] = char(r.unit);
    image[size_t(8 * 50 + r.line)] = 1;
    image[size_t(9 * 50 + r.line)] = char(r.fnc);
  }
  image.replace(700, 5, "\x05\x06\xfe\x03\x00", 5);
  rig.unit->holds[18] = image;
  rig.ui.Expect("left out: their function, clock table, date or time is none the program knows. Lines: 1, 2, 3, 5, 8");
  ASSERT_EQ(Receive(), Ok);
  ASSERT_EQ(rig.ui.boxes.size(), 1u);
  const std::string& text = rig.ui.boxes.back().text;
  EXPECT_NE(text.find("now occur once. Lines: 4\n"), std::string::npos) << text;
  EXPECT_NE(text.find("it is now days, and the lines still go on every day of their table. Lines: 10"),
            std::string::npos)
      << text;
  const std::vector<bool> used = {false, false, false, true, false, true, true, false, false, true};
  for (size_t i = 0; i < used.size(); ++i) EXPECT_EQ(lines[i].Used(), used[i]) << i;
  EXPECT_EQ(lines[3].RepeatUnit, clk::kOnce);
  EXPECT_EQ(lines[9].RepeatUnit, clk::kDays);
  EXPECT_EQ(lines[0].Table, 7);  // a line left out keeps its other bytes, as a deleted one does
  rig.ui.VerifyDone();
  EXPECT_EQ(Transmit(), Ok);
  EXPECT_EQ(rig.unit->tables.count(18), 1u);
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

// The unit's adapter is pulled out under the clock program's send and receive (the
// pseudo-terminal's master closes): the box that ends the command gives the port's own words.
TEST(ClkTransferOverAPty, APortThatVanishesMidwayIsSaidInThePortsOwnWords) {
  struct Case {
    const char* what;
    bool send;
    Step at;  // the pseudo-terminal goes when the unit reaches this step
  };
  for (const Case& c : {Case{"the log-in", true, Step::Codes}, Case{"the clock table's send", true, Step::PacketAnswer},
                        Case{"the end of a send", true, Step::EndEcho},
                        Case{"the clock table's receive", false, Step::ReceiveSelectEcho}}) {
    SCOPED_TRACE(c.what);
    linktest::Rig rig(linktest::LineKind::Pty);
    model::SetSystemModel(rig.env, 3);
    rig.env.prj.Options.LinkBaudrate = 19200;
    rig.unit->model = rig.env.prj.SystemType;
    // The end's echo would be on its way before the line goes.
    if (c.at == Step::EndEcho) rig.unit->Script(Step::EndEcho, {Answer::Silent()});
    rig.VanishAt(c.at);
    clk::ClkLineTable lines{};
    lines[0] = clocktest::Line(0, 0, 0, At(2027, 1, 20, 8, 30));
    const clk::ClkLineTable before = lines;
    platform::FixedWallClock clock{kNow};
    comm::TransferChoice choice;
    comm::TransferJob job{*rig.link, *rig.blocks, choice, comm::ConnectParamsFrom(rig.env, 1), linktest::kLogin};
    const uint16_t r = c.send ? clk::RunClkTransmit(job, lines, clock, true, false)
                              : clk::RunClkReceive(job, lines, clock, true);
    EXPECT_EQ(r, CommunicationProblem);
    EXPECT_EQ(rig.EndFailed(r), "Communication problem:\nCOM1 (" + rig.port->DeviceName() + "): the device is gone");
    EXPECT_FALSE(rig.port->IsOpen());
    if (!c.send) {
      EXPECT_EQ(lines, before);
    }
  }
}
