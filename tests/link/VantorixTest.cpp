// The live-link control against the simulated unit: on an in-memory line with the virtual clock,
// and through the termios port over a pseudo-terminal on the real clock.
#include "link/Vantorix.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LinkRig.h"
#include "model/ProgramVersion.h"
#include "peers/MemoryLine.h"
#include "peers/PtyLine.h"
#include "peers/SimulatedLiveUnit.h"
#include "platform/PosixSerialPort.h"
#include "support/CountingLoop.h"

namespace linktest {
namespace {

using comm::Vantorix;
using peers::Answer;
namespace live = comm::live;

std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += char(b);
  return s;
}

// What the control raised, as text: "R 2 3 128" for a report, "E 7 Invalid Command" for an error.
struct Events {
  void Attach(Vantorix& vx) {
    vx.Report = [this](int16_t f, int16_t n, int16_t s) {
      seen.push_back("R " + std::to_string(f) + " " + std::to_string(n) + " " + std::to_string(s));
      if (onReport) onReport();
    };
    vx.ErrMsg = [this](int16_t e, const std::string& m) { seen.push_back("E " + std::to_string(e) + " " + m); };
  }
  std::vector<std::string> seen;
  std::function<void()> onReport;
};

struct LiveLinkTest : ::testing::Test {
  LiveLinkTest() {
    events.Attach(vx);
    start = loop.Now();
  }
  long ElapsedMs() const {
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(loop.Now() - start).count());
  }
  void Open() { ASSERT_EQ(vx.InitComm(1, 19200), live::Ok); }
  // Runs the loop for `ms` of virtual time.
  void Run(long ms) {
    loop.RunUntil([] { return false; }, loop.Now() + platform::Millis(ms));
  }

  platform::VirtualEventLoop loop;
  peers::MemoryLine line{loop};
  peers::SimulatedLiveUnit unit{loop, line.Peer()};
  Vantorix vx{loop, line.Port()};
  Events events;
  platform::TimePoint start;
};

TEST_F(LiveLinkTest, EachOperationSendsItsFrameAndTakesTheAcknowledgementAtOnce) {
  Open();
  struct Case {
    std::function<int16_t()> send;
    std::string frame;
  };
  const Case cases[] = {
      {[&] { return vx.FunctionSet(1, 0, 5, 255); }, Bytes({0x02, 0x07, 0x01, 0x01, 0x05, 0xFF, 0x00, 0x0F})},
      {[&] { return vx.FunctionSet(2, 0x35, 7, 128); }, Bytes({0x02, 0x07, 0x01, 0x02, 0x07, 0x80, 0x35, 0xC8})},
      {[&] { return vx.FunctionSetOld(1, 5, 255); }, Bytes({0x02, 0x06, 0x01, 0x01, 0x05, 0xFF, 0x0E})},
      {[&] { return vx.FunctionGet(2, 3); }, Bytes({0x02, 0x05, 0x02, 0x02, 0x03, 0x0E})},
      {[&] { return vx.FunctionLog(2, 1); }, Bytes({0x02, 0x05, 0x03, 0x02, 0x01, 0x0D})},
  };
  for (const Case& c : cases) {
    size_t before = line.Written().size();
    platform::TimePoint t0 = loop.Now();
    EXPECT_EQ(c.send(), live::Ok);
    EXPECT_EQ(Hex(line.Written().substr(before)), Hex(c.frame));
    EXPECT_LT(loop.Now() - t0, platform::Millis(20));
    Run(50);  // let the report of the get go by
  }
  EXPECT_EQ(unit.badFrames, 0);
  EXPECT_EQ(unit.options[std::make_pair(2, 7)], 0x35);
}

TEST_F(LiveLinkTest, AMissingAcknowledgementGetsASecondAttempt) {
  Open();
  // When the acknowledgement of the first frame comes (ms after it), what the send returns and
  // how many frames went out. Attempts are 40 ms apart: 20 ms for the acknowledgement, 20 ms pause.
  struct Case {
    long ackAfterMs;  // -1: none
    int16_t result;
    size_t frames;
    long elapsedMs;
  };
  const Case cases[] = {
      {10, live::Ok, 1, 10}, {30, live::Ok, 2, 40},    {50, live::Ok, 2, 50},
      {70, live::Ok, 2, 80}, {90, live::NoAck, 2, 80}, {-1, live::NoAck, 2, 80},
  };
  const std::string frame = Bytes({0x02, 0x05, 0x02, 0x01, 0x09, 0x13});
  for (const Case& c : cases) {
    std::vector<Answer> acks = {c.ackAfterMs < 0 ? Answer::Silent() : Answer::Late(c.ackAfterMs)};
    if (c.frames == 2) acks.push_back(Answer::Silent());
    unit.ScriptAcks(acks);
    unit.reportDelayMs = 100000;  // keep the get's report out of the way
    size_t before = line.Written().size();
    platform::TimePoint t0 = loop.Now();
    EXPECT_EQ(vx.FunctionGet(1, 9), c.result) << c.ackAfterMs;
    EXPECT_EQ(line.Written().substr(before), c.frames == 1 ? frame : frame + frame) << c.ackAfterMs;
    EXPECT_EQ(std::chrono::duration_cast<platform::Millis>(loop.Now() - t0).count(), c.elapsedMs) << c.ackAfterMs;
    Run(200);  // a late acknowledgement must not reach the next case
  }
}

TEST_F(LiveLinkTest, ValuesOutOfRangeSendNothing) {
  Open();
  const std::pair<std::function<int16_t()>, int16_t> cases[] = {
      {[&] { return vx.FunctionSet(1, 0, -1, 0); }, live::BadOutp},
      {[&] { return vx.FunctionSet(1, 0, 256, 256); }, live::BadOutp},  // the item number is tested first
      {[&] { return vx.FunctionSet(1, 0, 5, 256); }, live::BadState},
      {[&] { return vx.FunctionSet(1, 0, 5, -1); }, live::BadState},
      {[&] { return vx.FunctionSetOld(1, 300, 0); }, live::BadOutp},
      {[&] { return vx.FunctionSetOld(1, 0, 300); }, live::BadState},
      // Function code, option and the item of a get or log are not tested first: a value that is
      // no byte fails the send, before any byte of the frame goes out.
      {[&] { return vx.FunctionSet(300, 0, 1, 1); }, live::PortFailed},
      {[&] { return vx.FunctionSet(1, -1, 1, 1); }, live::PortFailed},
      {[&] { return vx.FunctionGet(2, 256); }, live::PortFailed},
      {[&] { return vx.FunctionLog(-2, 1); }, live::PortFailed},
  };
  for (const auto& [send, result] : cases) EXPECT_EQ(send(), result);
  EXPECT_EQ(line.Written(), "");
  EXPECT_EQ(ElapsedMs(), 0);
}

TEST_F(LiveLinkTest, InitCommChecksPortAndSpeedBeforeOpening) {
  EXPECT_EQ(vx.InitComm(0, 19200), live::BadPort);
  EXPECT_EQ(vx.InitComm(17, 19200), live::BadPort);
  EXPECT_EQ(vx.InitComm(-1, 19200), live::BadPort);
  EXPECT_EQ(vx.InitComm(1, 0), live::BadSpeed);
  EXPECT_EQ(vx.InitComm(1, -9600), live::BadSpeed);
  EXPECT_EQ(line.Opens(), 0);
  line.FailOpen(platform::PortError::Busy);
  EXPECT_EQ(vx.InitComm(1, 19200), live::PortFailed);
  EXPECT_FALSE(line.Port().IsOpen());

  // A closed link fails every send at once.
  EXPECT_EQ(vx.FunctionGet(1, 1), live::PortFailed);
  EXPECT_EQ(vx.InitComm(16, 9600), live::Ok);
  EXPECT_EQ(line.Port().PortNumber(), 16);
  EXPECT_EQ(line.Port().Settings(), "9600,n,8,1");
  EXPECT_EQ(vx.EndComm(), live::Ok);
  EXPECT_FALSE(line.Port().IsOpen());
  EXPECT_EQ(vx.FunctionSet(1, 0, 1, 1), live::PortFailed);
  EXPECT_EQ(line.Written(), "");
}

TEST_F(LiveLinkTest, ReceivedFramesRaiseTheirEvents) {
  Open();
  struct Case {
    std::string bytes;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {Bytes({0x02, 0x06, 0x08, 0x02, 0x03, 0x80, 0x95}), {"R 2 3 128"}},
      {Bytes({0x02, 0x06, 0x08, 0x02, 0x03, 0x80, 0x96}), {"E 255 Communication problem"}},
      // A changed value with the old checksum.
      {Bytes({0x02, 0x06, 0x08, 0x02, 0x04, 0x80, 0x95}), {"E 255 Communication problem"}},
      {Bytes({0x02, 0x05, 0x07, 0x01, 0x01, 0x10}), {"E 7 Invalid Command"}},
      // A report too short to hold its three values.
      {Bytes({0x02, 0x05, 0x08, 0x01, 0x01, 0x11}), {"E 255 Communication problem"}},
      {Bytes({0x02, 0x03, 0x08, 0x0D}), {"E 255 Communication problem"}},
      // LEN 0..2: complete at the third byte, judged by its checksum.
      {Bytes({0x02, 0x00, 0x02}), {"E 2 Invalid Command"}},
      {Bytes({0x02, 0x02, 0x04}), {"E 4 Invalid Command"}},
      {Bytes({0x02, 0x01, 0x04}), {"E 255 Communication problem"}},
      // A longer report: its first three values count.
      {Bytes({0x02, 0x08, 0x08, 0x01, 0x02, 0x03, 0x04, 0x05, 0x21}), {"R 1 2 3"}},
      // CR and LF inside a frame are data; bytes between frames other than STX are ignored.
      {Bytes({0x55, 0x02, 0x06, 0x08, 0x0D, 0x0A, 0x0D, 0x34}), {"R 13 10 13"}},
      // Two frames in one burst.
      {Bytes({0x02, 0x06, 0x08, 0x02, 0x03, 0x80, 0x95, 0x02, 0x06, 0x08, 0x01, 0x05, 0xFF, 0x15}),
       {"R 2 3 128", "R 1 5 255"}},
  };
  for (const Case& c : cases) {
    events.seen.clear();
    unit.Send(c.bytes);
    Run(10);
    EXPECT_EQ(events.seen, c.events) << Hex(c.bytes);
  }
}

TEST_F(LiveLinkTest, OnlyACrOrLfOutsideAFrameAcknowledges) {
  Open();
  // The unit answers with a frame that holds CR and LF, then with an LF of its own.
  const std::string crFrame = Bytes({0x02, 0x06, 0x08, 0x0D, 0x0A, 0x0D, 0x34});
  unit.ScriptAcks({Answer::Bytes(crFrame), Answer::Silent()});
  EXPECT_EQ(vx.FunctionSet(1, 0, 1, 0), live::NoAck);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"R 13 10 13"}));

  unit.ackByte = '\n';
  EXPECT_EQ(vx.FunctionSet(1, 0, 1, 0), live::Ok);
}

TEST_F(LiveLinkTest, APartialFrameIsAbandonedAtTheTickWithoutInput) {
  Open();
  unit.Send(Bytes({0x02, 0x06, 0x08, 0x02}));
  unit.Send(Bytes({0x02, 0x06, 0x08, 0x02, 0x03, 0x80, 0x95}), 1500);
  Run(2000);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"R 2 3 128"}));

  // Within the second the rest still completes the frame.
  events.seen.clear();
  unit.Send(Bytes({0x02, 0x06, 0x08}), 100);
  unit.Send(Bytes({0x02, 0x03, 0x80, 0x95}), 300);
  Run(1000);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"R 2 3 128"}));
}

TEST_F(LiveLinkTest, ASendFromAReportHandlerDuringASendIsRefused) {
  Open();
  std::vector<int16_t> nested;
  events.onReport = [&] { nested.push_back(vx.FunctionSet(1, 0, 2, 255)); };
  unit.ScriptAcks({Answer::Bytes(Bytes({0x02, 0x06, 0x08, 0x02, 0x03, 0x80, 0x95})).Then(5, "\r")});
  size_t before = line.Written().size();
  EXPECT_EQ(vx.FunctionSet(1, 0, 1, 255), live::Ok);
  EXPECT_EQ(nested, std::vector<int16_t>{live::Busy});
  EXPECT_EQ(unit.frames.size(), 1u);
  EXPECT_EQ(line.Written().size() - before, 8u);
}

TEST_F(LiveLinkTest, AHandlerThatClosesTheLinkEndsTheSend) {
  Open();
  events.onReport = [&] { vx.EndComm(); };
  unit.ScriptAcks({Answer::Bytes(Bytes({0x02, 0x06, 0x08, 0x02, 0x03, 0x80, 0x95}))});
  EXPECT_EQ(vx.FunctionGet(2, 3), live::PortFailed);
  EXPECT_FALSE(line.Port().IsOpen());
  EXPECT_EQ(unit.frames.size(), 1u);
  // The receiver starts afresh on the reopened link.
  events.seen.clear();
  Open();
  EXPECT_EQ(vx.FunctionGet(2, 3), live::Ok);
  Run(50);
  EXPECT_EQ(events.seen, std::vector<std::string>{"R 2 3 0"});
}

TEST_F(LiveLinkTest, AReportHandlerThatSendsKeepsTheFramesThatFollow) {
  Open();
  // The handler of the first report sends, and its send reads the second report off the line.
  int gets = 0;
  events.onReport = [&] {
    if (gets++ == 0) {
      EXPECT_EQ(vx.FunctionGet(1, 9), live::Ok);
    }
  };
  unit.reportDelayMs = 100000;
  unit.Send(Bytes({0x02, 0x06, 0x08, 0x02, 0x03, 0x80, 0x95, 0x02, 0x06, 0x08, 0x01, 0x05, 0xFF, 0x15}));
  Run(50);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"R 2 3 128", "R 1 5 255"}));
}

TEST_F(LiveLinkTest, TheUnitKeepsStatesAndReportsWhatIsLogged) {
  Open();
  EXPECT_EQ(vx.FunctionSet(2, 0, 3, 128), live::Ok);
  EXPECT_EQ(vx.FunctionGet(2, 3), live::Ok);
  Run(50);
  EXPECT_EQ(vx.FunctionLog(1, 1), live::Ok);
  EXPECT_EQ(vx.FunctionSet(1, 0, 5, 255), live::Ok);
  EXPECT_EQ(vx.FunctionSet(2, 0, 3, 0), live::Ok);  // code 2 is not logged
  Run(50);
  EXPECT_EQ(vx.FunctionLog(1, 0), live::Ok);
  EXPECT_EQ(vx.FunctionSet(1, 0, 5, 0), live::Ok);
  Run(50);
  EXPECT_EQ(events.seen, (std::vector<std::string>{"R 2 3 128", "R 1 5 255"}));
}

TEST_F(LiveLinkTest, VersionNamesTheProgram) {
  const auto& v = model::kProgramVersion;
  std::string number = std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.revision);
  EXPECT_EQ(vx.GetVersion(), "Tramelo275 version " + number);
  peers::MemoryLine other(loop);
  EXPECT_EQ(Vantorix(loop, other.Port(), model::Program::Clock).GetVersion(), "HoraLine275 version " + number);
}

// Over a pseudo-terminal through the termios port, on the real clock.
struct LiveLinkPtyTest : ::testing::Test {
  LiveLinkPtyTest() {
    std::string path = pty.SlavePath();
    port = std::make_unique<platform::PosixSerialPort>(loop, [path](int n) -> std::string {
      if (n == 1) return path;
      if (n == 2) return "/dev/no-such-serial-device";
      return "";
    });
    vx = std::make_unique<Vantorix>(loop, *port);
    events.Attach(*vx);
  }
  testsupport::CountingLoop<platform::RealEventLoop> loop;
  peers::PtyLine pty{loop};
  peers::SimulatedLiveUnit unit{loop, pty};
  std::unique_ptr<platform::PosixSerialPort> port;
  std::unique_ptr<Vantorix> vx;
  Events events;
};

TEST_F(LiveLinkPtyTest, InitCommSaysWhyThePortDidNotOpen) {
  EXPECT_EQ(vx->InitComm(2, 19200), live::PortFailed);  // missing device
  EXPECT_EQ(vx->InitComm(3, 19200), live::PortFailed);  // no device assigned
  EXPECT_EQ(vx->InitComm(1, 12345), live::BadSpeed);
  EXPECT_FALSE(port->IsOpen());

  // Held by another port.
  std::string path = pty.SlavePath();
  platform::PosixSerialPort holder(loop, [path](int) { return path; });
  holder.Open();
  EXPECT_EQ(vx->InitComm(1, 19200), live::PortFailed);
  holder.Close();
  EXPECT_EQ(vx->InitComm(1, 19200), live::Ok);
}

TEST_F(LiveLinkPtyTest, SetGetAndReportOverTheTermiosPort) {
  ASSERT_EQ(vx->InitComm(1, 19200), live::Ok);
  EXPECT_EQ(vx->FunctionSet(2, 0, 3, 128), live::Ok);
  EXPECT_EQ(vx->FunctionGet(2, 3), live::Ok);
  loop.RunUntil([&] { return !events.seen.empty(); }, loop.Now() + platform::Millis(2000));
  EXPECT_EQ(events.seen, std::vector<std::string>{"R 2 3 128"});
  EXPECT_EQ(unit.frames.size(), 2u);
}

TEST_F(LiveLinkPtyTest, AnOpenIdleLinkWaitsWithoutSpinning) {
  ASSERT_EQ(vx->InitComm(1, 19200), live::Ok);
  loop.passes = 0;
  loop.RunUntil([] { return false; }, loop.Now() + platform::Millis(2500));
  // The loop wakes for the watchdog, once a second; a link that spun would wake thousands of times.
  EXPECT_LE(loop.passes, 2500 / 1000 + 4);
}

}  // namespace
}  // namespace linktest
