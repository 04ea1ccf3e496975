// Reading tables back from the simulated unit: zero fill, checksums, select retries, the
// buffer's bound and stops.
#include <gtest/gtest.h>

#include "platform/Locale.h"

#include <algorithm>

#include "LinkRig.h"

namespace linktest {
namespace {

using centraltables::kBlockSize;
using namespace comm::result;
using peers::Answer;
using peers::PacketFault;
using peers::Step;

struct ReceiveOverLine : ::testing::TestWithParam<LineKind> {
  ReceiveOverLine() { rig.OpenPort(); }
  Rig rig{GetParam()};
};

TEST_P(ReceiveOverLine, DataThenZerosToTheEndOfTheLastPacket) {
  struct Case {
    size_t size;
    size_t filledTo;
    const char* sent;  // select, the echo's acknowledgement, one C0 per packet
  };
  for (const Case& c : {Case{16, 30, "85 C0 C0 C0"}, Case{30, 45, "85 C0 C0 C0 C0"}, Case{0, 15, "85 C0 C0"}}) {
    Rig& r = rig;
    r.sent.clear();
    centraltables::TableBlock& b = r.blocks->Blocks[5];
    b.RecvBuf.fill(0xEE);
    r.unit->holds[5] = Pattern(c.size);
    ASSERT_EQ(comm::ReceiveTable(*r.link, *r.blocks, 5, b), Ok) << c.size;
    EXPECT_EQ(Hex(r.sent), c.sent);
    EXPECT_EQ(std::string(b.RecvBuf.begin(), b.RecvBuf.begin() + c.size), Pattern(c.size));
    EXPECT_TRUE(
        std::all_of(b.RecvBuf.begin() + c.size, b.RecvBuf.begin() + c.filledTo, [](uint8_t v) { return v == 0; }));
    EXPECT_EQ(b.RecvBuf[c.filledTo], 0xEE);
    EXPECT_EQ(b.RecvLen, c.size);
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, ReceiveOverLine, ::testing::Values(LineKind::Memory, LineKind::Pty),
                         [](const auto& info) { return info.param == LineKind::Memory ? "Memory" : "Pty"; });

struct ReceiveTest : ::testing::Test {
  ReceiveTest() { rig.OpenPort(); }
  uint16_t Receive(int t = 5) { return comm::ReceiveTable(*rig.link, *rig.blocks, int16_t(t), block(t)); }
  centraltables::TableBlock& block(int t = 5) { return rig.blocks->Blocks[size_t(t)]; }
  Rig rig;
  peers::SimulatedUnit& unit = *rig.unit;
};

TEST_F(ReceiveTest, ABadPacketIsRefusedAndEndsTheReceive) {
  struct Case {
    PacketFault fault;
    const char* sent;
    uint16_t recvLen;
  };
  // A checksum error gets E0; a missing byte is a time-out and gets nothing.
  // A lost data byte shifts the checksum into the data and leaves the last wait empty.
  for (const Case& c :
       {Case{PacketFault::CorruptData, "85 C0 C0 E0", 30}, Case{PacketFault::CorruptChecksum, "85 C0 C0 E0", 30},
        Case{PacketFault::DropByte, "85 C0 C0", 30}, Case{PacketFault::Silent, "85 C0 C0", 15}}) {
    Rig r;
    r.OpenPort();
    r.unit->holds[5] = Pattern(40);
    r.unit->ScriptPackets({PacketFault::None, c.fault});
    EXPECT_EQ(comm::ReceiveTable(*r.link, *r.blocks, 5, r.blocks->Blocks[5]), NoAck);
    EXPECT_EQ(Hex(r.sent), c.sent);
    EXPECT_EQ(r.blocks->Blocks[5].RecvLen, c.recvLen);
  }
}

// A lost header makes a full packet's first two data bytes, 00 00, read as an empty end packet
// whose checksum matches. The rest of that packet still comes: the table was cut short, and the
// receive says so instead of taking the first 15 bytes as the whole table.
TEST_F(ReceiveTest, BytesAfterWhatLookedLikeTheEndAreACutTable) {
  std::string table = Pattern(15) + std::string(2, '\0') + Pattern(28);
  unit.holds[5] = table;
  unit.ScriptPackets({PacketFault::None, PacketFault::DropHeader});
  EXPECT_EQ(Receive(), NoAck);
  EXPECT_EQ(uint8_t(rig.sent.back()), 0xE0);

  // Whole, the same table ends after the quiet time with nothing more on the line.
  Rig r;
  r.OpenPort();
  r.unit->holds[5] = table;
  centraltables::TableBlock& b = r.blocks->Blocks[5];
  ASSERT_EQ(comm::ReceiveTable(*r.link, *r.blocks, 5, b), Ok);
  EXPECT_EQ(std::string(b.RecvBuf.begin(), b.RecvBuf.begin() + b.RecvLen), table);
}

// Several tables as one command reads them: a sound line costs the pause before each select and
// one quiet wait after the last table; a table cut short by a lost header is found by the bytes
// still coming, before the next table is selected or, after the last, in that quiet wait.
TEST_F(ReceiveTest, TablesOfOneCommandWaitForQuietAfterTheLastOnly) {
  const std::vector<int16_t> asked = {0, 2, 5};
  const std::string cut = Pattern(15) + std::string(2, '\0') + Pattern(28);
  for (int16_t t : asked) unit.holds[t] = Pattern(40, uint8_t(t));
  ASSERT_EQ(comm::ReceiveTables(*rig.link, *rig.blocks, asked), Ok);
  EXPECT_EQ(rig.ElapsedMs(), 3 * 100 + 1400);
  for (int16_t t : asked)
    EXPECT_EQ(std::string(block(t).RecvBuf.begin(), block(t).RecvBuf.begin() + block(t).RecvLen), unit.holds[t]);

  struct Case {
    int16_t cutTable;
    const char* notSelected;  // the select of the table after it, which must not go out
  };
  for (const Case& c : {Case{0, "\x82"}, Case{2, "\x85"}, Case{5, ""}}) {
    Rig r;
    r.OpenPort();
    for (int16_t t : asked) r.unit->holds[t] = t == c.cutTable ? cut : Pattern(40, uint8_t(t));
    int packetsBefore = 0;
    for (int16_t t : asked) {
      if (t == c.cutTable) break;
      packetsBefore += 3;
    }
    std::vector<PacketFault> faults(size_t(packetsBefore) + 1, PacketFault::None);
    faults.push_back(PacketFault::DropHeader);
    r.unit->ScriptPackets(faults);
    EXPECT_EQ(comm::ReceiveTables(*r.link, *r.blocks, asked), NoAck) << c.cutTable;
    EXPECT_EQ(uint8_t(r.sent.back()), 0xE0) << c.cutTable;
    if (*c.notSelected) {
      EXPECT_EQ(r.sent.find(c.notSelected), std::string::npos) << c.cutTable;
    }
  }
}

// The unit may hold the rest of that packet back, as long as the link waits for a packet's next
// byte. Wherever it comes (before the next table's select, in place of the echo of its first or a
// later try, or after the last table) the receive is reported, never taken short.
TEST_F(ReceiveTest, TheRestOfACutPacketHeldBackIsFoundWhereverItComes) {
  const std::vector<int16_t> asked = {0, 2, 5};
  const std::string cut = Pattern(15) + std::string(2, '\0') + Pattern(28);
  struct Case {
    int16_t cutTable;
    long heldMs;
    uint16_t result;
    const char* lastSent;
  };
  const Case cases[] = {
      {0, 50, NoAck, "E0"},         // in the pause before the next select
      {0, 150, WrongTable, "60"},   // in place of the next table's echo
      {0, 1350, WrongTable, "60"},  // in place of the echo of a second try
      {5, 210, NoAck, "E0"},        // after the last table, just past the quiet time it had
      {5, 1350, NoAck, "E0"},       // nearly as late as a packet's byte may come
  };
  for (const Case& c : cases) {
    Rig r;
    r.OpenPort();
    r.unit->restAfterLostHeaderMs = c.heldMs;
    for (int16_t t : asked) r.unit->holds[t] = t == c.cutTable ? cut : Pattern(40, uint8_t(t));
    std::vector<PacketFault> faults(c.cutTable == 0 ? 1 : 7, PacketFault::None);
    faults.push_back(PacketFault::DropHeader);
    r.unit->ScriptPackets(faults);
    EXPECT_EQ(comm::ReceiveTables(*r.link, *r.blocks, asked), c.result) << c.cutTable << " " << c.heldMs;
    EXPECT_EQ(Hex(r.sent.substr(r.sent.size() - 1)), c.lastSent) << c.cutTable << " " << c.heldMs;
  }
}

TEST_F(ReceiveTest, TenSelectsWithoutAnEchoThenTheEndByte) {
  unit.Always(Step::ReceiveSelectEcho, Answer::Silent());
  EXPECT_EQ(Receive(), NoTable);
  EXPECT_EQ(Hex(rig.sent), Hex(std::string(10, '\x85') + "\x60"));
}

// Bytes before a select are not thrown away for another try: the unit may be sending already,
// and what it sends would be read as the answer to the next select.
TEST_F(ReceiveTest, BytesBeforeASelectEndTheReceive) {
  rig.peer->Send("\x85");  // a stray byte, before anything was asked
  EXPECT_EQ(Receive(), WrongTable);
  EXPECT_EQ(Hex(rig.sent), "60");
}

// At the first table of a command no table can have been cut short: a wrong echo is tried again
// at once, up to ten tries, and the last try's answer names the failure.
TEST_F(ReceiveTest, AWrongEchoAtTheFirstTableIsTriedAgain) {
  unit.Script(Step::ReceiveSelectEcho, {Answer::Bytes("\x86")});
  unit.holds[5] = Pattern(20);
  ASSERT_EQ(Receive(), Ok);
  // The echo is acknowledged before it is judged.
  EXPECT_EQ(Hex(rig.sent), "85 C0 85 C0 C0 C0");
  EXPECT_EQ(std::string(block().RecvBuf.begin(), block().RecvBuf.begin() + block().RecvLen), Pattern(20));

  struct Case {
    int wrongEchoes;  // the first tries' answers; silence after them
    uint16_t result;
  };
  for (const Case& c : {Case{10, WrongTable}, Case{9, NoTable}}) {
    Rig r;
    r.OpenPort();
    r.unit->Always(Step::ReceiveSelectEcho, Answer::Silent());
    r.unit->Script(Step::ReceiveSelectEcho, std::vector<Answer>(size_t(c.wrongEchoes), Answer::Bytes("\x86")));
    EXPECT_EQ(comm::ReceiveTable(*r.link, *r.blocks, 5, r.blocks->Blocks[5]), c.result) << c.wrongEchoes;
    EXPECT_EQ(std::count(r.sent.begin(), r.sent.end(), '\x85'), 10) << c.wrongEchoes;
    EXPECT_EQ(Hex(r.sent.substr(r.sent.size() - 1)), "60") << c.wrongEchoes;
  }
}

// After a table a wrong echo may be the rest of a packet whose header was lost. It is tried again
// once the line stayed quiet for as long as a packet's next byte may take; a byte in that quiet
// ends the receive.
TEST_F(ReceiveTest, AWrongEchoAfterATableIsTriedAgainAfterAQuiet) {
  const std::vector<int16_t> asked = {0, 2};
  struct Case {
    Answer secondEcho;
    uint16_t result;
    long selectsOfSecond;
  };
  const Case cases[] = {
      {Answer::Bytes("\x86"), Ok, 2},
      {Answer::Bytes("\x86").Then(1300, "\x11"), WrongTable, 1},
  };
  for (const Case& c : cases) {
    Rig r;
    r.OpenPort();
    for (int16_t t : asked) r.unit->holds[t] = Pattern(40, uint8_t(t));
    r.unit->Script(Step::ReceiveSelectEcho, {Answer::Normal(), c.secondEcho});
    EXPECT_EQ(comm::ReceiveTables(*r.link, *r.blocks, asked), c.result);
    EXPECT_EQ(std::count(r.sent.begin(), r.sent.end(), '\x82'), c.selectsOfSecond);
    centraltables::TableBlock& b = r.blocks->Blocks[2];
    if (c.result == Ok) {
      EXPECT_EQ(std::string(b.RecvBuf.begin(), b.RecvBuf.begin() + b.RecvLen), r.unit->holds[2]);
    } else {
      EXPECT_EQ(uint8_t(r.sent.back()), 0x60);
    }
  }
}

TEST_F(ReceiveTest, TheBufferBoundsTheTable) {
  struct Case {
    size_t size;
    uint16_t result;
  };
  // 21750 bytes end with an empty packet whose zero fill is clipped at the buffer's end.
  for (const Case& c :
       {Case{kBlockSize - 1, Ok}, Case{kBlockSize, Ok}, Case{kBlockSize + 1, NoAck}, Case{kBlockSize + 40, NoAck}}) {
    Rig r;
    r.OpenPort();
    r.unit->holds[5] = Pattern(c.size);
    centraltables::TableBlock& b = r.blocks->Blocks[5];
    EXPECT_EQ(comm::ReceiveTable(*r.link, *r.blocks, 5, b), c.result) << c.size;
    EXPECT_EQ(b.RecvLen, std::min(c.size, kBlockSize)) << c.size;
    EXPECT_EQ(uint8_t(r.sent.back()), c.result == Ok ? 0xC0 : 0xE0) << c.size;
  }
}

TEST_F(ReceiveTest, AStopInThePacketWaitsEndsTheReceive) {
  // The unit never sends its packet: the header wait runs from 100 ms for 800 ms.
  unit.holds[5] = Pattern(20);
  unit.ScriptPackets({PacketFault::Silent});
  rig.StopAfter(500);
  EXPECT_EQ(Receive(), Stopped);
  EXPECT_EQ(rig.SentAfterStop(), "");
  EXPECT_EQ(block().RecvLen, 0);

  // A stop in the first pause sends not even the select.
  Rig r;
  r.OpenPort();
  r.StopAfter(50);
  EXPECT_EQ(comm::ReceiveTable(*r.link, *r.blocks, 5, r.blocks->Blocks[5]), Stopped);
  EXPECT_EQ(r.sent, "");
}

TEST_F(ReceiveTest, ProgressOfAStepOfManyTables) {
  const platform::FixedLocale comma{','};  // the user's regional settings
  rig.env.locale = &comma;
  unit.holds[0] = Pattern(100);
  ASSERT_EQ(Receive(0), Ok);
  // Table 0 of 23 runs from 5 to 9 percent, a thousandth per byte, shown to one decimal.
  EXPECT_NE(std::find(rig.view.labels.begin(), rig.view.labels.end(), "Progress: 5,1%"), rig.view.labels.end());
  EXPECT_EQ(rig.view.bars.back(), 9);
  EXPECT_EQ(rig.view.labels.back(), "Progress: 9%");

  // With one block the bar moves a twentieth per byte.
  rig.blocks->BlockCount = 0;
  rig.view.bars.clear();
  unit.holds[18] = Pattern(40);
  ASSERT_EQ(Receive(18), Ok);
  EXPECT_EQ(rig.view.bars.back(), 7);
  EXPECT_EQ(rig.view.labels.back(), "Progress: 7%");
}

}  // namespace
}  // namespace linktest
