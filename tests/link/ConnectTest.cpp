// Connecting to the central unit: opening the port, the log-in exchange and its failures.
#include <gtest/gtest.h>

#include <filesystem>

#include "LinkRig.h"
#include "peers/SimulatedModem.h"
#include "support/OtherProcess.h"
#include "support/TempDir.h"

namespace linktest {
namespace {

using namespace comm::result;
using peers::Answer;
using peers::Step;

std::string LoginFrames() {
  return std::string("\xF0\x00", 2) + kLogin.identification + "\xF0\xFF" + kLogin.ReversedIdentification();
}

struct ConnectTest : ::testing::TestWithParam<LineKind> {
  Rig rig{GetParam()};
  uint16_t Connect(comm::ConnectParams p = {}) { return comm::ConnectCentral(*rig.link, p, kLogin); }
};

TEST_P(ConnectTest, LogsInAndLeavesThePortOpen) {
  ASSERT_EQ(Connect(), Ok);
  EXPECT_EQ(rig.unit->logins, 1);
  EXPECT_TRUE(rig.port->IsOpen());
  EXPECT_EQ(rig.port->Settings(), "19200,n,8,1");
  // Frames, then the third frame with model and software code, then the answer to the challenge.
  std::string third{char(0xF0), char(kLogin.modelCode[0][0]), char(kLogin.softwareCode[0]), char(kLogin.Answer(0x3C))};
  EXPECT_EQ(Hex(rig.sent), Hex(LoginFrames() + third));
  EXPECT_EQ(rig.view.bars, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(rig.view.labels.back(), "Progress: 5%");
  EXPECT_EQ(rig.view.normalPointer, 1);
}

INSTANTIATE_TEST_SUITE_P(Lines, ConnectTest, ::testing::Values(LineKind::Memory, LineKind::Pty),
                         [](const auto& info) { return info.param == LineKind::Memory ? "Memory" : "Pty"; });

struct LoginFailure {
  const char* name;
  std::function<void(peers::SimulatedUnit&)> setUp;
  uint16_t result;
  int attempts;  // first frames the unit saw
};

class LoginFailureTest : public ::testing::TestWithParam<LoginFailure> {};

TEST_P(LoginFailureTest, EndsWithItsCode) {
  Rig rig;
  const LoginFailure& f = GetParam();
  f.setUp(*rig.unit);
  EXPECT_EQ(comm::ConnectCentral(*rig.link, {}, kLogin), f.result);
  EXPECT_EQ(rig.unit->logins, f.result == Ok ? 1 : 0);
  size_t frames = 0;
  for (size_t at = 0; (at = rig.sent.find(std::string("\xF0\x00", 2), at)) != std::string::npos; ++at) ++frames;
  EXPECT_EQ(frames, size_t(f.attempts));
}

INSTANTIATE_TEST_SUITE_P(
    Unit, LoginFailureTest,
    ::testing::Values(
        LoginFailure{"WrongIdentifier", [](auto& u) { u.Always(Step::Identifier, Answer::Bytes("XYZ")); },
                     NoOrOldCentral, 3},
        LoginFailure{"Silence", [](auto& u) { u.Always(Step::Identifier, Answer::Silent()); }, NoAnswer, 3},
        LoginFailure{"CodesCutShort", [](auto& u) { u.Always(Step::Codes, Answer::Bytes("\x30\x50\x51")); }, NoAnswer,
                     3},
        LoginFailure{"WrongModel", [](auto& u) { u.model = 3; }, WrongCentral, 1},
        LoginFailure{"WrongSoftware",
                     [](auto& u) {
                       u.softwareCode = {0x77, 0};
                     },
                     SoftwareIncompatible, 1},
        LoginFailure{"WrongFinalByte", [](auto& u) { u.Always(Step::LoginResult, Answer::Bytes(std::string(1, 0))); },
                     WrongInit, 1},
        LoginFailure{"NoFinalByte", [](auto& u) { u.Always(Step::LoginResult, Answer::Silent()); }, NoAnswer, 3},
        LoginFailure{"SecondAttemptSucceeds", [](auto& u) { u.Script(Step::Identifier, {Answer::Silent()}); }, Ok, 2}),
    [](const auto& info) { return info.param.name; });

TEST(Connect, ThreeWrongIdentifiersTakeThreeAttemptsWithPauses) {
  Rig rig;
  rig.unit->Always(Step::Identifier, Answer::Bytes("XYZ"));
  EXPECT_EQ(comm::ConnectCentral(*rig.link, {}, kLogin), NoOrOldCentral);
  // Each attempt: 100 ms after emptying the buffers, 1000 ms between the frames; 1000 ms between attempts.
  EXPECT_EQ(rig.ElapsedMs(), 3 * 1100 + 2 * 1000);
}

TEST(Connect, AWrongModelEndsAtOnceAfterTheAnswerWasSent) {
  Rig rig;
  rig.unit->model = 1;
  EXPECT_EQ(comm::ConnectCentral(*rig.link, {}, kLogin), WrongCentral);
  EXPECT_EQ(uint8_t(rig.sent.back()), kLogin.Answer(rig.unit->challenge));
  EXPECT_TRUE(rig.port->IsOpen());
}

TEST(Connect, APortThatCannotOpenIsToldOnceWithItsReason) {
  Rig rig;
  rig.memory->FailOpen(platform::PortError::Busy);
  rig.ui.Expect("Select other communication port");
  EXPECT_EQ(comm::ConnectCentral(*rig.link, {}, kLogin), Stopped);
  ASSERT_EQ(rig.ui.boxes.size(), 1u);
  EXPECT_NE(rig.ui.boxes[0].text.find("in use by another program"), std::string::npos);
  EXPECT_EQ(rig.ui.boxes[0].title, "VANTORIX Domotic systems");
  EXPECT_EQ(rig.ui.boxes[0].icon, platform::Icon::Critical);
  EXPECT_EQ(rig.sent, "");
}

// Connects on `port` at COM `comPort`, where the port does not open: the one box that says why.
std::string RefusedConnectBox(platform::EventLoop& loop, platform::SerialPort& port, int comPort) {
  testsupport::ScriptedUi ui;
  model::Env env;
  env.ui = &ui;
  comm::Link link(env, loop, port);
  comm::ConnectParams p;
  p.comPort = comPort;
  ui.Expect("");
  EXPECT_EQ(comm::ConnectCentral(link, p, kLogin), Stopped);
  ui.VerifyDone();
  return ui.boxes.empty() ? std::string() : ui.boxes.back().text;
}

// A device another program claims by its lock file alone, as cu and minicom do, is not used: the
// box that asks for another port names that program and its lock, and nothing goes out on the line.
TEST(Connect, ADeviceAnotherProgramClaimsByItsLockIsRefusedNamingIt) {
  const testsupport::TempDir locks;
  const testsupport::OtherProcess other;
  platform::RealEventLoop loop;
  peers::PtyLine pty(loop);
  std::string atPeer;
  pty.onBytes = [&](std::string_view b) { atPeer.append(b); };
  const std::string device = pty.SlavePath();
  const std::string lockFile = locks.Write("LCK.." + std::filesystem::path(device).filename().string(),
                                           testsupport::AsciiLock(other.Pid(), "minicom user\n"));
  platform::PosixSerialPort port(
      loop, [&](int) { return device; }, locks.path());
  const std::string box = RefusedConnectBox(loop, port, 1);
  const std::string says = "Select other communication port\n\rCOM1 (" + device +
                           "): The port is in use by another program. It is held by sleep, PID " +
                           std::to_string(other.Pid()) + ". Its lock file is " + lockFile + ".";
  EXPECT_EQ(box, says);
  EXPECT_FALSE(port.IsOpen());
  loop.RunUntil([] { return false; }, loop.Now() + std::chrono::milliseconds(200));
  EXPECT_EQ(atPeer, "");
}

// The termios port of a computer without a serial device says that none was found and that an
// adapter can be connected, not to select another port; with a device at another port it names
// the port and says that none is at it.
TEST(Connect, APortWithoutADeviceSaysWhetherAnyPortHasOne) {
  struct Case {
    const char* what;
    std::string otherDevice;  // at COM1
    std::vector<std::string> says, saysNot;
  };
  for (const Case& c : {Case{"no device at all", "", {"No serial port was found", "USB serial adapter"}, {"Select"}},
                        Case{"a device at COM1",
                             "/dev/ttyUSB0",
                             {"Select other communication port", "COM2: No serial device is present"},
                             {"No serial port was found"}}}) {
    SCOPED_TRACE(c.what);
    platform::VirtualEventLoop loop;
    platform::PosixSerialPort port(loop, [&c](int n) { return n == 1 ? c.otherDevice : std::string(); });
    const std::string box = RefusedConnectBox(loop, port, 2);
    for (const std::string& part : c.says) EXPECT_NE(box.find(part), std::string::npos) << part;
    for (const std::string& part : c.saysNot) EXPECT_EQ(box.find(part), std::string::npos) << part;
  }
}

TEST(Connect, APortFaultAfterOpeningIsACommunicationProblem) {
  Rig rig;
  rig.memory->FailAfter(12);
  EXPECT_EQ(comm::ConnectCentral(*rig.link, {}, kLogin), CommunicationProblem);
}

// A stop request in each kind of wait of the connection ends it with 665 and nothing more is sent.
struct ConnectStop {
  const char* name;
  std::function<void(Rig&)> setUp;
  long stopMs;
  bool dials = false;  // a modem answers the init string and dials, its call never ending
  bool modem = true;   // "Connected with modem"
};

class ConnectStopTest : public ::testing::TestWithParam<ConnectStop> {};

TEST_P(ConnectStopTest, StopsWithoutAnotherByte) {
  Rig rig;
  std::optional<peers::SimulatedModem> modem;
  if (GetParam().dials) modem.emplace(*rig.loop, *rig.memory).dialResult = "";
  GetParam().setUp(rig);
  rig.StopAfter(GetParam().stopMs);
  comm::ConnectParams p;
  p.modem = {true, "ATZ", "0123", ""};
  p.modem.ModemUsed = GetParam().modem;
  EXPECT_EQ(comm::ConnectCentral(*rig.link, p, kLogin), Stopped);
  EXPECT_EQ(rig.SentAfterStop(), "");
  EXPECT_EQ(rig.ElapsedMs(), GetParam().stopMs);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, ConnectStopTest,
    ::testing::Values(
        // By cable: pause, frame, pause 1000 ms (stopped at 600).
        ConnectStop{"PauseBetweenFrames", [](Rig&) {}, 600, false, false},
        // The identifier never comes: WaitTillReceive.
        ConnectStop{"ReplyWait", [](Rig& r) { r.unit->Always(Step::Identifier, Answer::Silent()); }, 1600, false,
                    false},
        // No carrier: the 45-second carrier wait starts at 200 ms.
        ConnectStop{"CarrierWait", [](Rig&) {}, 20000, true},
        // The pause after the carrier came: the call-back or log-in would follow it.
        ConnectStop{"PauseAfterCarrier", [](Rig& r) { r.later->After(1800, [&r] { r.memory->SetCarrier(true); }); },
                    2500, true},
        // The output never drains: WaitTillSend of the first frame.
        ConnectStop{"NoModem", [](Rig& r) { r.memory->StickOutput(true); }, 5000, false, false}),
    [](const auto& info) { return info.param.name; });

TEST(LoginConstants, TheUnitSectionSetsThemAndBadValuesAreNamedNotShown) {
  platform::IniFile ini;
  ini.Parse(
      "[Unit]\nIdentification=ABCDEFGH\nUnitIdentifier=QZB\nModelCode3=4e 33\nSoftwareCode=21,07\n"
      "AnswerMask=A5\nAnswerShift=3\nAnswerTestBit=1\nModelCode1=zz\nAnswerShift=9\n");
  comm::LoadedLoginConstants l = comm::LoadLoginConstants(ini);
  EXPECT_EQ(l.constants.identification, "ABCDEFGH");
  EXPECT_EQ(l.constants.ReversedIdentification(), "HGFEDCBA");
  EXPECT_EQ(l.constants.unitIdentifier, "QZB");
  EXPECT_EQ(l.constants.modelCode[3], (std::array<uint8_t, 2>{0x4E, 0x33}));
  EXPECT_EQ(l.constants.modelCode[1], kLogin.modelCode[1]);
  EXPECT_EQ(l.constants.softwareCode, (std::array<uint8_t, 2>{0x21, 0x07}));
  EXPECT_EQ(l.constants.answerShift, 3);
  ASSERT_EQ(l.problems.size(), 1u);
  EXPECT_NE(l.problems[0].find("ModelCode1"), std::string::npos);
  EXPECT_EQ(l.problems[0].find("zz"), std::string::npos);

  // Answer rule: exclusive or with the mask; the shift only when the test bit is then set.
  EXPECT_EQ(l.constants.Answer(0x00), 0xA5);  // bit 1 of A5 is clear
  EXPECT_EQ(l.constants.Answer(0x07), 0x10);  // A2 has bit 1 set: shifted by 3 and cut to 8 bits
}

}  // namespace
}  // namespace linktest
