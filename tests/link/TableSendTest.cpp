// Sending tables and device blocks to the simulated unit: packet bytes, acknowledgements,
// resends, failures and stops.
#include <gtest/gtest.h>

#include "LargestTables.h"
#include "LinkRig.h"

namespace linktest {
namespace {

using namespace comm::result;
using comm::SendMode;
using peers::Answer;
using peers::PacketFault;
using peers::Step;

// The unit's refusal byte: a packet answered with it is sent again unchanged, as the resend tests
// show; kAck is the byte that accepts a packet.
const std::string kNak = "\xE0";
const std::string kAck = "\xC0";

// Turns each captured packet into spaced hex, so a failed comparison prints readable bytes instead
// of raw characters.
std::vector<std::string> HexPackets(const std::vector<std::string>& packets) {
  std::vector<std::string> out;
  for (const std::string& p : packets) out.push_back(Hex(p));
  return out;
}

// Each test of this suite runs twice, once over the in-memory line and once over a
// pseudo-terminal, with the port opened before the test body.
struct SendOverLine : ::testing::TestWithParam<LineKind> {
  SendOverLine() { rig.OpenPort(); }
  Rig rig{GetParam()};
};

TEST_P(SendOverLine, PacketsOfTablesOfEachSize) {
  struct Case {
    size_t size;
    std::vector<std::string> packets;  // written out from the packet layout
  };
  // A packet is a header byte (counter in the high nibble, data count in the low), the data, then
  // a checksum that is the low byte of the sum of header and data: 0F plus 1 through 15 is 135, or
  // 87. Fifteen bytes still need an empty end packet, "10 10"; sixteen end with a short packet,
  // "11 10 21", that carries the last byte.
  const std::vector<Case> cases = {
      {0, {"00 00"}},
      {15, {"0F 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 87", "10 10"}},
      {16, {"0F 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 87", "11 10 21"}},
  };
  for (const Case& c : cases) {
    // The rig is shared by all cases, so the unit's packet capture is cleared before each send.
    rig.unit->packets.clear();
    ASSERT_EQ(rig.SendTable(3, Pattern(c.size)), Ok) << c.size;
    EXPECT_EQ(HexPackets(rig.unit->packets), c.packets) << c.size;
    EXPECT_EQ(rig.unit->tables[3], Pattern(c.size));
  }
  // The select for table 3 is the first byte the unit gets; it is A3, as A4 selects table 4 below.
  EXPECT_EQ(uint8_t(rig.unit->received[0]), 0xA3);

  // 256 bytes: 17 full packets, the 17th with counter nibble 0 again, then one byte.
  rig.unit->packets.clear();
  // 256 bytes make 17 packets of 15 (255 bytes), the counter wrapping from F to 0, and a short
  // packet with counter 1 carrying the last byte.
  ASSERT_EQ(rig.SendTable(22, Pattern(256)), Ok);
  std::string headers;
  for (const std::string& p : rig.unit->packets) headers += p.substr(0, 1);
  EXPECT_EQ(Hex(headers), "0F 1F 2F 3F 4F 5F 6F 7F 8F 9F AF BF CF DF EF FF 0F 11");
  EXPECT_EQ(rig.unit->tables[22], Pattern(256));
}

// Every table of the largest model, one after the other, as a transfer sends them; the unit
// holds each as it was sent. What the send costs per packet is measured by link_bench.
TEST_P(SendOverLine, EveryTableOfTheLargestModelArrivesWhole) {
  FillLargestTables(rig);
  // Table 18 is neither sent nor checked; SentBytes grows by each table's length so the next
  // send's progress starts after it.
  for (int t = 0; t <= 22; ++t) {
    if (t == 18) continue;
    ASSERT_EQ(comm::SendTable(*rig.link, *rig.blocks, int16_t(t), rig.blocks->Blocks[size_t(t)]), Ok) << t;
    rig.blocks->SentBytes += double(rig.blocks->Blocks[size_t(t)].SendLen);
  }
  for (int t = 0; t <= 22; ++t) {
    if (t == 18) continue;
    EXPECT_EQ(rig.unit->tables[t], LargestTable(t)) << t;
  }
}

TEST_P(SendOverLine, DeviceBlockInDeviceMode) {
  // Starts the transfer's time-out, which a device send relies on, as the stuck-output test below
  // shows.
  rig.link->RestartTransferTimeout();
  std::string data = Pattern(300, 7);
  ASSERT_EQ(rig.SendTable(7, data, SendMode::Device), Ok);
  EXPECT_EQ(rig.unit->devices[7], data);
  // Device mode opens with 40 and the device address instead of a table select.
  EXPECT_EQ(Hex(rig.sent.substr(0, 2)), "40 07");
  ASSERT_EQ(rig.unit->packets.size(), 2u);
  // Counter from 1, then the count of data bytes: 255 and the remaining 45; no end packet.
  EXPECT_EQ(Hex(rig.unit->packets[0].substr(0, 2)), "01 FF");
  // 300 bytes split as 255 (FF) and 45 (2D); the counter starts at 1, not 0.
  EXPECT_EQ(Hex(rig.unit->packets[1].substr(0, 2)), "02 2D");
  // The exact elapsed time is asserted only over the memory line.
  if (GetParam() == LineKind::Memory) {
    // Select 20, three pauses of 1100, ready at 3400, per packet 2 x 1 ms and 100 ms, 2500 at the end.
    EXPECT_EQ(rig.ElapsedMs(), 3400 + 2 * 102 + 2500);
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, SendOverLine, ::testing::Values(LineKind::Memory, LineKind::Pty),
                         [](const auto& info) { return info.param == LineKind::Memory ? "Memory" : "Pty"; });

struct SendTest : ::testing::Test {
  SendTest() { rig.OpenPort(); }
  Rig rig;
  peers::SimulatedUnit& unit = *rig.unit;
};

// Eight packets: the first, six resends identical to it, then the end packet once the seventh try
// is acknowledged.
TEST_F(SendTest, SixNaksOrSilencesAreAnsweredBySixIdenticalResends) {
  for (const Answer& a : {Answer::Bytes(kNak), Answer::Silent()}) {
    unit.packets.clear();
    unit.Script(Step::PacketAnswer, std::vector<Answer>(6, a));
    ASSERT_EQ(rig.SendTable(4, Pattern(16)), Ok);
    ASSERT_EQ(unit.packets.size(), 8u);
    for (size_t i = 1; i < 7; ++i) EXPECT_EQ(unit.packets[i], unit.packets[0]);
    EXPECT_EQ(unit.tables[4], Pattern(16));
  }
}

// The short last packet is itself the end, so its refusal brings one identical repeat and no
// further packet: three in all.
TEST_F(SendTest, ANakOfTheShortLastPacketRepeatsItUnchanged) {
  unit.Script(Step::PacketAnswer, {Answer::Normal(), Answer::Bytes(kNak)});
  ASSERT_EQ(rig.SendTable(4, Pattern(16)), Ok);
  ASSERT_EQ(unit.packets.size(), 3u);
  EXPECT_EQ(Hex(unit.packets[1]), "11 10 21");
  EXPECT_EQ(unit.packets[2], unit.packets[1]);
}

// The seventh answer decides after six refusals: silence fails with NoAck, a late 55 with
// WrongAck, a late C0 accepts. An unexpected byte as the very first answer fails with NoAck after
// one packet.
TEST_F(SendTest, AfterTheSixthResendOnlyALateAckAcceptsThePacket) {
  struct Case {
    const char* name;
    Answer last;
    uint16_t result;
  };
  for (const Case& c : {Case{"silence", Answer::Bytes(kNak), NoAck},
                        Case{"another byte", Answer::Bytes(kNak).Then(100, "\x55"), WrongAck},
                        Case{"C0", Answer::Bytes(kNak).Then(100, kAck), Ok},
                        Case{"unexpected byte at once", Answer::Bytes("\x55"), NoAck}}) {
    Rig r;
    r.OpenPort();
    std::vector<Answer> script(6, Answer::Bytes(kNak));
    // With the six refusals removed, the 55 answers the first packet and nothing is resent.
    if (std::string(c.name) == "unexpected byte at once") script.clear();
    script.push_back(c.last);
    r.unit->Script(Step::PacketAnswer, script);
    EXPECT_EQ(r.SendTable(4, Pattern(16)), c.result) << c.name;
    // One packet goes out per scripted answer, plus the end packet when the send succeeds.
    EXPECT_EQ(r.unit->packets.size(), script.size() + (c.result == Ok ? 1 : 0)) << c.name;
  }
}

// Silence gives NoTable and a wrong echo (A5) gives WrongTable, but both cost twenty selects and
// then the end byte 60.
TEST_F(SendTest, TwentySelectsWithoutEchoThenTheEndByte) {
  for (auto [echo, result] : {std::pair{Answer::Silent(), NoTable}, std::pair{Answer::Bytes("\xA5"), WrongTable}}) {
    Rig r;
    r.OpenPort();
    r.unit->Always(Step::SelectEcho, echo);
    EXPECT_EQ(r.SendTable(4, Pattern(16)), result);
    EXPECT_EQ(Hex(r.sent), Hex(std::string(20, '\xA4') + "\x60"));
  }
}

// 30 bytes are two full packets and the empty end packet "20 20"; whatever that packet's answer,
// it is sent once.
TEST_F(SendTest, TheEndPacketMustBeAcknowledged) {
  for (auto [answer, result] : {std::pair{Answer::Silent(), NoMessage}, std::pair{Answer::Bytes("\x55"), WrongMessage},
                                std::pair{Answer::Bytes(kNak), WrongMessage}}) {
    Rig r;
    r.OpenPort();
    r.unit->Script(Step::EndPacketAnswer, {answer});
    EXPECT_EQ(r.SendTable(4, Pattern(30)), result);
    // The end packet is never repeated.
    EXPECT_EQ(Hex(r.unit->packets.back()), "20 20");
    EXPECT_EQ(r.unit->packets.size(), 3u);
  }
}

// A plain end exchange sends 60 alone; then silence gives NoEnding and 61 gives WrongEnding.
TEST_F(SendTest, TheEndExchange) {
  EXPECT_EQ(comm::EndExchange(*rig.link), Ok);
  EXPECT_EQ(Hex(rig.sent), "60");
  unit.Script(Step::EndEcho, {Answer::Silent(), Answer::Bytes("\x61")});
  EXPECT_EQ(comm::EndExchange(*rig.link), NoEnding);
  EXPECT_EQ(comm::EndExchange(*rig.link), WrongEnding);
}

// A silent or wrong ready answer fails before any packet is sent.
TEST_F(SendTest, ADeviceThatIsNotReady) {
  for (const Answer& a : {Answer::Silent(), Answer::Bytes("\x55")}) {
    Rig r;
    r.OpenPort();
    r.unit->Always(Step::DeviceReady, a);
    EXPECT_EQ(r.SendTable(7, Pattern(10), SendMode::Device), NoAnswer);
    EXPECT_TRUE(r.unit->packets.empty());
  }
}

// The output sticks as soon as the device reports ready, so the send fails with TooLong once 65535
// ms pass from the packet's start.
TEST_F(SendTest, OutputStuckPastTheDevicePacketTimeOut) {
  unit.onStep = [&](Step s) {
    if (s == Step::DeviceReady) rig.memory->StickOutput(true);
  };
  rig.link->RestartTransferTimeout();
  EXPECT_EQ(rig.SendTable(7, Pattern(10), SendMode::Device), TooLong);
  // The time-out restarts with the packet, at 3400 ms; its first data byte never drains.
  EXPECT_EQ(rig.ElapsedMs(), 3400 + 65535);
}

TEST_F(SendTest, APortFaultIsACommunicationProblem) {
  rig.memory->FailAfter(6);
  EXPECT_EQ(rig.SendTable(4, Pattern(16)), CommunicationProblem);
  rig.port->Close();
  EXPECT_EQ(comm::EndExchange(*rig.link), CommunicationProblem);
}

// This step runs from 8 to 99 percent. After the 16 bytes, 8 + 91 * 105 / 182 = 60.5 shows as 60,
// again rounding half to even.
TEST_F(SendTest, ProgressRoundsHalvesToEvenAndAnEmptyStepIsComplete) {
  centraltables::TableBlock& b = rig.Fill(4, Pattern(16));
  rig.blocks->TotalBytes = 182;
  rig.blocks->SentBytes = 89;  // 8 + 91 * 89 / 182 = 52.5
  ASSERT_EQ(comm::SendTable(*rig.link, *rig.blocks, 4, b), Ok);
  EXPECT_EQ(rig.view.bars, (std::vector<int>{8, 52, 60, 60, 60, 60}));
  EXPECT_EQ(rig.view.labels.back(), "Progress: 60%");

  rig.view.bars.clear();
  // With no bytes in the step the bar still ends at 99 and never leaves 0 to 99.
  rig.blocks->TotalBytes = 0;
  rig.blocks->SentBytes = 0;
  ASSERT_EQ(comm::SendTable(*rig.link, *rig.blocks, 4, b, SendMode::Device), Ok);
  EXPECT_EQ(rig.view.bars.back(), 99);
  for (int bar : rig.view.bars) EXPECT_TRUE(bar >= 0 && bar <= 99);
}

// A stop request in each kind of wait of a send ends it with 665 before another byte goes out.
struct SendStop {
  // Names the case in the test output and picks the EndExchange path instead of a send.
  const char* name;
  std::function<void(Rig&)> setUp;
  // When the stop is requested; the send must end at exactly this time.
  long stopMs;
  SendMode mode;
};

class SendStopTest : public ::testing::TestWithParam<SendStop> {};

// Each case scripts the unit so the send sits in one wait when the stop comes; nothing may be
// written after the stop.
TEST_P(SendStopTest, StopsWithoutAnotherByte) {
  Rig rig;
  rig.OpenPort();
  const SendStop& s = GetParam();
  s.setUp(rig);
  rig.StopAfter(s.stopMs);
  if (std::string(s.name) == "EndExchange") {
    EXPECT_EQ(comm::EndExchange(*rig.link), Stopped);
  } else {
    EXPECT_EQ(rig.SendTable(4, Pattern(16), s.mode), Stopped);
  }
  EXPECT_EQ(rig.ElapsedMs(), s.stopMs);
  EXPECT_EQ(rig.SentAfterStop(), "");
}

// The device cases with an empty set-up stop in the default timing's pauses: 1500 in a pause
// before ready, 3450 just after the packet's ready at 3400, 4000 in the end pause.
INSTANTIATE_TEST_SUITE_P(
    Waits, SendStopTest,
    ::testing::Values(SendStop{"SelectEcho", [](Rig& r) { r.unit->Always(Step::SelectEcho, Answer::Silent()); }, 200,
                               SendMode::Table},
                      SendStop{"PacketAnswer", [](Rig& r) { r.unit->Always(Step::PacketAnswer, Answer::Silent()); },
                               1000, SendMode::Table},
                      SendStop{"SecondChanceForAnAck",
                               [](Rig& r) { r.unit->Script(Step::PacketAnswer, {Answer::Bytes("\x55")}); }, 1000,
                               SendMode::Table},
                      SendStop{"ResendPause", [](Rig& r) { r.unit->Script(Step::PacketAnswer, {Answer::Bytes(kNak)}); },
                               270, SendMode::Table},
                      SendStop{"DevicePause", [](Rig&) {}, 1500, SendMode::Device},
                      SendStop{"DeviceReady", [](Rig& r) { r.unit->Always(Step::DeviceReady, Answer::Silent()); }, 5000,
                               SendMode::Device},
                      SendStop{"DevicePacketPause", [](Rig&) {}, 3450, SendMode::Device},
                      SendStop{"DeviceEndPause", [](Rig&) {}, 4000, SendMode::Device},
                      SendStop{"OutputStuck", [](Rig& r) { r.memory->StickOutput(true); }, 2000, SendMode::Device},
                      SendStop{"EndExchange", [](Rig& r) { r.unit->Always(Step::EndEcho, Answer::Silent()); }, 1000,
                               SendMode::Table}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace linktest
