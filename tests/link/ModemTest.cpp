// Connecting through a modem: dialling, the unit's call-back, and the checks of the modem fields;
// on a pseudo-terminal, what the modem says of a dial, the call-back answered, the hang-up at the
// end of a session and a line lost under a transfer.
#include <gtest/gtest.h>

#include "LinkRig.h"
#include "link/Transfer.h"
#include "peers/SimulatedModem.h"

namespace linktest {
namespace {

using namespace comm::result;
using peers::Answer;
using peers::Step;

struct ModemTest : ::testing::Test {
  ModemTest() {
    // The unit sits behind the modems.
    unit = std::make_unique<peers::SimulatedUnit>(*rig.loop, modem.Remote());
    params.modem = {true, "  ATZ ", " 0123", ""};
  }
  uint16_t Connect() { return comm::ConnectCentral(*rig.link, params, kLogin); }
  std::string Frames() const { return std::string("\xF0\x00", 2) + kLogin.identification; }

  Rig rig;
  peers::SimulatedModem modem{*rig.loop, *rig.memory};
  std::unique_ptr<peers::SimulatedUnit> unit;
  comm::ConnectParams params;
};

TEST_F(ModemTest, DialsWithLineFeedThenCarriageReturn) {
  ASSERT_EQ(Connect(), Ok);
  EXPECT_EQ(unit->logins, 1);
  EXPECT_EQ(modem.commands, (std::vector<std::string>{"ATZ", "ATDT0123"}));
  EXPECT_EQ(Hex(modem.transcript.substr(0, 17 + Frames().size())), Hex("\n\rATZ\n\rATDT0123\n\r" + Frames()));
  EXPECT_NE(std::find(rig.view.labels.begin(), rig.view.labels.end(), "Progress: Modem Carrier wait"),
            rig.view.labels.end());
}

TEST_F(ModemTest, CallBackSendsThePasswordWithACarriageReturnAndWaitsForTheCall) {
  params.modem.CallBack = "555";
  modem.password = "SECRETPW";
  rig.env.ModemPassword = " SECRETPW ";
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(Connect(), Ok);
  std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(modem.callBacks, 1);
  // The modem leaves the answer to the program, which gives it on the first ring.
  const std::string dial = "\n\rATZ\n\rATS0=0\n\rATDT0123\n\rSECRETPW\rATA\n\r";
  EXPECT_EQ(modem.transcript.substr(0, dial.size()), dial);
  EXPECT_EQ(modem.transcript.substr(dial.size(), Frames().size()), Frames());
  // The password stays out of the trace, the progress texts and every log.
  EXPECT_EQ(rig.sent.find("SECRETPW"), std::string::npos);
  EXPECT_EQ(errors.find("SECRETPW"), std::string::npos);
  for (const std::string& l : rig.view.labels) EXPECT_EQ(l.find("SECRETPW"), std::string::npos);
}

TEST_F(ModemTest, AMissingPasswordIsAskedForMasked) {
  params.modem.CallBack = "555";
  modem.password = "SECRETPW";
  rig.ui.QueuePassword("SECRETPW");
  ASSERT_EQ(Connect(), Ok);
  ASSERT_EQ(rig.ui.prompts.size(), 1u);
  EXPECT_NE(rig.ui.prompts[0].find("Password of the central unit's modem"), std::string::npos);
  EXPECT_EQ(rig.env.ModemPassword, "SECRETPW");  // kept for the run
}

TEST_F(ModemTest, ACancelledOrEmptyPasswordEndsBeforeThePortOpens) {
  params.modem.CallBack = "555";
  for (std::optional<std::string> typed : {std::optional<std::string>(), std::optional<std::string>("   ")}) {
    rig.ui.QueuePassword(typed);
    rig.ui.Expect("No modem password");
    EXPECT_EQ(Connect(), Stopped);
  }
  EXPECT_EQ(rig.memory->Opens(), 0);
  EXPECT_EQ(rig.memory->Written(), "");
}

TEST_F(ModemTest, AFieldWithAControlCharacterIsRefusedAndNothingIsSent) {
  struct Case {
    std::string comm::ModemSettings::*field;
    const char* value;
    const char* named;
  };
  rig.env.ModemPassword = "SECRETPW";
  params.modem.CallBack = "555";
  for (const Case& c : {Case{&comm::ModemSettings::InitString, "ATZ\rATH", "init string"},
                        Case{&comm::ModemSettings::PhoneNumber, "0123\n", "telephone number"}}) {
    comm::ConnectParams p = params;
    p.modem.*c.field = c.value;
    rig.ui.Expect(c.named);
    EXPECT_EQ(comm::ConnectCentral(*rig.link, p, kLogin), Stopped) << c.named;
  }
  rig.env.ModemPassword = "SECRET\rPW";
  rig.ui.Expect("modem password");
  EXPECT_EQ(Connect(), Stopped);
  EXPECT_EQ(rig.memory->Opens(), 0);
  EXPECT_EQ(rig.memory->Written(), "");
}

// The password is the one the modem programming stores as a field of "AT*P0:<password>:<number>";
// one holding that command's separator cannot be the unit's. A refused password typed at the
// prompt is not kept: the next connection asks again.
TEST_F(ModemTest, APasswordHoldingTheCallBackSeparatorIsRefusedAndNotKept) {
  params.modem.CallBack = "555";
  modem.password = "SECRETPW";
  for (const char* typed : {"SECRET:PW", "SECRET\rPW"}) {
    rig.ui.QueuePassword(typed);
    rig.ui.Expect(typed[6] == ':' ? "modem password contains \":\"" : "modem password contains a control character");
    EXPECT_EQ(Connect(), Stopped);
    EXPECT_EQ(rig.env.ModemPassword, "") << "kept: " << typed;
  }
  EXPECT_EQ(rig.memory->Opens(), 0);

  rig.ui.QueuePassword("SECRETPW");
  ASSERT_EQ(Connect(), Ok);
  EXPECT_EQ(rig.ui.prompts.size(), 3u);
  EXPECT_EQ(rig.env.ModemPassword, "SECRETPW");
}

TEST_F(ModemTest, NoRedialWhileTheCarrierIsUp) {
  params.modem.CallBack = "555";
  modem.password = "SECRETPW";
  rig.env.ModemPassword = "SECRETPW";
  unit->Script(Step::Identifier, {Answer::Bytes("XYZ")});
  ASSERT_EQ(Connect(), Ok);
  EXPECT_EQ(modem.dials, 1);
  // The password goes out again in the second attempt; the carrier is already there.
  size_t first = modem.transcript.find("SECRETPW\r");
  EXPECT_NE(modem.transcript.find("SECRETPW\r", first + 1), std::string::npos);
  EXPECT_EQ(modem.callBacks, 1);
}

TEST_F(ModemTest, NoCarrierWhenTheFarEndNeverAnswers) {
  modem.dialResult = "";
  EXPECT_EQ(Connect(), NoCarrier);
  // Dial at 200 ms, once the init string was answered, then the 45-second carrier wait.
  EXPECT_EQ(rig.ElapsedMs(), 200 + 45000);
}

// The unit ends the call the password came on, and calls back. However long that first call
// lingers, and whatever the port's carrier line shows (it follows the carrier, the cable lacks it,
// or the modem holds it up), the log-in goes on the call the RING brought: bytes sent into the
// dying call would be lost, and those sent between the calls would be the modem's commands.
TEST_F(ModemTest, TheCallBackIsTheCallThatRingsAfterTheFirstOneEnds) {
  struct Case {
    const char* name;
    long hangUpMs;
    std::function<void(peers::SimulatedModem&)> line;
    long ringAfterMs = 5000;  // from the first call's end
    int rings = 8;
  };
  const auto follows = [](peers::SimulatedModem&) {};
  const auto unwired = [](peers::SimulatedModem& m) { m.UnwireDcd(); };
  const auto alwaysOn = [](peers::SimulatedModem& m) { m.KeepDcdOn(); };
  const Case cases[] = {
      {"ended at once", 500, follows},
      {"lingering", 3000, follows},
      {"lingering long", 20000, follows},
      {"lingering, no carrier line", 3000, unwired},
      {"lingering, carrier line up", 3000, alwaysOn},
      // Its one RING comes right behind the modem's NO CARRIER.
      {"ringing once as it ends, no carrier line", 3000, unwired, 0, 1},
      {"ringing once as it ends, carrier line up", 3000, alwaysOn, 0, 1},
  };
  params.modem.CallBack = "555";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    peers::SimulatedModem m{*r.loop, *r.memory};
    peers::SimulatedUnit u(*r.loop, m.Remote());
    m.password = r.env.ModemPassword = "SECRETPW";
    m.hangUpMs = c.hangUpMs;
    m.callBackMs = c.hangUpMs + c.ringAfterMs;
    m.rings = c.rings;
    c.line(m);
    ASSERT_EQ(comm::ConnectCentral(*r.link, params, kLogin), Ok);
    EXPECT_EQ(m.dials, 1);
    EXPECT_EQ(m.callBacks, 1);
    EXPECT_EQ(u.logins, 1);
    EXPECT_EQ(m.commands, (std::vector<std::string>{"ATZ", "ATS0=0", "ATDT0123", "ATA"}));
  }
}

// A call that goes as the unit logs in is dialled again by the next attempt, however the port sees
// its end: the carrier line falls with the modem's NO CARRIER, later, or never reaches the port. The
// modem, back in command mode, takes the dial, and none of the log-in goes to it as a command.
TEST_F(ModemTest, ACallLostInTheLogInIsDialledAgain) {
  struct Case {
    const char* name;
    long leadMs;  // of "NO CARRIER" before the carrier line
    bool unwired;
  };
  for (const Case& c : {Case{"the line at once", 0, false}, Case{"the line 1.5 s later", 1500, false},
                        Case{"no carrier line", 0, true}}) {
    SCOPED_TRACE(c.name);
    Rig r;
    peers::SimulatedModem m{*r.loop, *r.memory};
    peers::SimulatedUnit u(*r.loop, m.Remote());
    m.noCarrierLeadMs = c.leadMs;
    if (c.unwired) m.UnwireDcd();
    bool dropped = false;
    u.onStep = [&](Step s) {
      if (s == Step::Identifier && !std::exchange(dropped, true)) m.DropCarrier();
    };
    EXPECT_EQ(comm::ConnectCentral(*r.link, params, kLogin), Ok);
    EXPECT_EQ(m.dials, 2);
    EXPECT_EQ(u.logins, 1);
    EXPECT_EQ(m.commands, (std::vector<std::string>{"ATZ", "ATDT0123", "ATZ", "ATDT0123"}));
  }
}

// No call-back: the password was not the unit's, or the unit kept the call it came on. The box says
// what to check, and the call is hung up: the lingering one with "+++" first.
TEST_F(ModemTest, NoCallBackSaysWhatToCheckAndTheCallIsHungUp) {
  struct Case {
    const char* name;
    const char* password;
    long hangUpMs;
  };
  params.modem.CallBack = "555";
  for (const Case& c : {Case{"a wrong password", "WRONGPWD", 500}, Case{"the first call kept", "SECRETPW", 3600000}}) {
    SCOPED_TRACE(c.name);
    Rig r;
    peers::SimulatedModem m{*r.loop, *r.memory};
    peers::SimulatedUnit u(*r.loop, m.Remote());
    m.password = "SECRETPW";
    r.env.ModemPassword = c.password;
    m.hangUpMs = c.hangUpMs;
    const uint16_t result = comm::ConnectCentral(*r.link, params, kLogin);
    EXPECT_EQ(result, NoCallBack);
    EXPECT_EQ(m.callBacks, 0);
    EXPECT_EQ(r.EndFailed(result),
              "Communication problem:\nThe central unit did not call back: check the access password and the "
              "call-back number.");
    EXPECT_FALSE(m.Carrier());
    EXPECT_EQ(m.commands.back(), "ATH");
    EXPECT_EQ(m.escapes, c.hangUpMs > 500 ? 1 : 0);
    EXPECT_EQ(u.received, "");
  }
}

// Where the port cannot see the carrier (a cable without the line, or a modem that holds it up,
// &C0), the modem's CONNECT is the carrier: the first attempt dials all the same, the dial ends on
// CONNECT, and the session ends with "+++" answered before "ATH", which never reaches the unit.
TEST_F(ModemTest, ACarrierThePortCannotSeeIsTakenFromTheModemsWords) {
  struct Case {
    const char* name;
    std::function<void(peers::SimulatedModem&)> line;
  };
  for (const Case& c : {Case{"no carrier line", [](auto& m) { m.UnwireDcd(); }},
                        Case{"carrier line always up", [](auto& m) { m.KeepDcdOn(); }}}) {
    SCOPED_TRACE(c.name);
    Rig r;
    peers::SimulatedModem m{*r.loop, *r.memory};
    peers::SimulatedUnit u(*r.loop, m.Remote());
    c.line(m);
    ASSERT_EQ(comm::ConnectCentral(*r.link, params, kLogin), Ok);
    EXPECT_EQ(m.dials, 1);
    EXPECT_LT(r.ElapsedMs(), 45000);  // the dial did not wait out the carrier
    ASSERT_EQ(comm::EndExchange(*r.link), Ok);
    comm::FinishCommand(*r.link);
    EXPECT_EQ(m.escapes, 1);
    EXPECT_EQ(m.hangUps, 1);
    EXPECT_FALSE(m.Carrier());
    EXPECT_EQ(m.commands, (std::vector<std::string>{"ATZ", "ATDT0123", "ATH"}));
    EXPECT_EQ(uint8_t(u.received.back()), 0x60);
  }
}

// The modem's NO CARRIER is the line lost, however long its carrier line takes to follow, if it
// ever does: a transfer that took the words for the unit's answer ("Wrong Ack", "No Ack") is told
// as the line lost, and the modem, back in command mode, gets "ATH" and no "+++". A port that never
// saw the carrier is said as well.
TEST_F(ModemTest, NoCarrierIsTheLineLostWhateverTheCarrierLineDoesThen) {
  struct Case {
    const char* name;
    long unitBytes;  // the unit's bytes that get through: log-in (10), then the transfer's
    long leadMs;     // of "NO CARRIER" before the carrier line
    bool receive;
    bool unwired = false;
  };
  const Case cases[] = {
      {"send, the line at once", 10 + 1 + 2, 0, false},
      {"send, the line 1.5 s later", 10 + 1 + 2, 1500, false},
      {"send, the line 2 s later", 10 + 1 + 2, 2000, false},
      {"send, no carrier line", 10 + 1 + 2, 0, false, true},
      {"receive, the line 1.5 s later", 10 + 1 + 17 + 11, 1500, true},
      {"receive, the line 2 s later", 10 + 1 + 17 + 11, 2000, true},
      {"receive, no carrier line", 10 + 1 + 17 + 11, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    peers::SimulatedModem m{*r.loop, *r.memory};
    peers::SimulatedUnit u(*r.loop, m.Remote());
    u.holds[3] = Pattern(100);
    m.dropAfterRemoteBytes = c.unitBytes;
    m.noCarrierLeadMs = c.leadMs;
    if (c.unwired) m.UnwireDcd();
    ASSERT_EQ(comm::ConnectCentral(*r.link, params, kLogin), Ok);
    const uint16_t result = c.receive ? comm::ReceiveTable(*r.link, *r.blocks, 3, r.blocks->Blocks[3])
                                      : r.SendTable(3, Pattern(100));
    EXPECT_EQ(r.EndFailed(result),
              std::string("Communication problem:\nLine lost: the modem's carrier went down.") +
                  (c.unwired ? "\nThe modem says CONNECT, but the port sees no carrier: check the modem cable." : ""));
    EXPECT_EQ(m.commands.back(), "ATH");
    EXPECT_EQ(m.escapes, 0);
    EXPECT_EQ(m.transcript.find("+++"), std::string::npos);
  }
}

// A table may hold the letters of the modem's words, CR LF around them, within a packet: they are
// the unit's bytes, which the packet's checksum vouches for, and the line is not lost. The session
// ends as any other, with "+++" answered before "ATH".
TEST_F(ModemTest, ATableHoldingTheModemsNoCarrierIsNoLineLost) {
  const std::string words = "\r\nNO CARRIER\r\n";
  struct Case {
    size_t at;  // in the table: packets hold 15 bytes each
    bool unwired;
  };
  for (const Case& c : {Case{0, false}, Case{1, false}, Case{31, false}, Case{31, true}}) {
    SCOPED_TRACE(std::to_string(c.at) + (c.unwired ? ", no carrier line" : ""));
    Rig r;
    peers::SimulatedModem m{*r.loop, *r.memory};
    peers::SimulatedUnit u(*r.loop, m.Remote());
    if (c.unwired) m.UnwireDcd();
    std::string table = Pattern(100);
    table.replace(c.at, words.size(), words);
    u.holds[3] = table;
    ASSERT_EQ(comm::ConnectCentral(*r.link, params, kLogin), Ok);
    ASSERT_EQ(comm::ReceiveTable(*r.link, *r.blocks, 3, r.blocks->Blocks[3]), Ok);
    const centraltables::TableBlock& b = r.blocks->Blocks[3];
    EXPECT_EQ(Hex(std::string(b.RecvBuf.begin(), b.RecvBuf.begin() + b.RecvLen)), Hex(table));
    ASSERT_EQ(comm::EndExchange(*r.link), Ok);
    comm::FinishCommand(*r.link);
    EXPECT_EQ(m.escapes, 1);
    EXPECT_EQ(m.hangUps, 1);
    EXPECT_EQ(m.commands.back(), "ATH");
  }
}

// The dialog's Cancel is still live while the call is hung up. A stop pressed then is given back
// afterwards, but cuts no silence short: "+++" or "ATH" sent early would reach the unit as data and
// leave the call up. A modem that does not take the escape (S2 above 127) is sent no "ATH" either,
// which would be data as well: the port drops DTR as it closes, which ends the call.
TEST_F(ModemTest, TheHangUpKeepsItsSilencesAndSendsTheUnitNoCommand) {
  struct Case {
    const char* name;
    long stopMs;  // after the session's end; 0: none
    bool takesEscape;
    const char* unitHears;  // after the end byte
  };
  const Case cases[] = {
      {"stop in the guard silence", 600, true, ""},
      {"stop awaiting the escape's OK", 1700, true, ""},
      {"escape not taken", 0, false, "+++"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    peers::SimulatedModem m{*r.loop, *r.memory};
    peers::SimulatedUnit u(*r.loop, m.Remote());
    if (!c.takesEscape) m.guardMs = 1000000;
    ASSERT_EQ(comm::ConnectCentral(*r.link, params, kLogin), Ok);
    ASSERT_EQ(comm::EndExchange(*r.link), Ok);
    if (c.stopMs) r.StopAfter(c.stopMs);
    comm::FinishCommand(*r.link);
    EXPECT_FALSE(r.port->IsOpen());
    EXPECT_EQ(r.link->StopComm, c.stopMs != 0);
    EXPECT_EQ(m.escapes, c.takesEscape ? 1 : 0);
    EXPECT_EQ(m.hangUps, c.takesEscape ? 1 : 0);
    EXPECT_EQ(m.dtrHangUps, c.takesEscape ? 0 : 1);
    EXPECT_FALSE(m.Carrier());
    const std::vector<std::string> dialled{"ATZ", "ATDT0123"};
    EXPECT_EQ(std::vector<std::string>(m.commands.begin(), m.commands.begin() + 2), dialled);
    EXPECT_EQ(m.commands.size(), c.takesEscape ? 3u : 2u);
    const size_t end = u.received.rfind('\x60');
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(Hex(u.received.substr(end + 1)), Hex(c.unitHears));
  }
}

// The modem on a pseudo-terminal, its carrier read by the program's termios port, on the real
// clock; the unit behind it. Its calls take a fraction of a second.
struct PtyModemRig {
  PtyModemRig() {
    modem.connectMs = 300;
    modem.hangUpMs = 100;
    modem.callBackMs = 300;
    modem.ringMs = 300;
    modem.rings = 30;  // rings on well past the program's pause after the password
    modem.answerMs = 200;
    unit = std::make_unique<peers::SimulatedUnit>(*rig.loop, modem.Remote());
    rig.posix->onDtrDrop = [this] { modem.DtrDropped(); };
    params.modem = {true, "AT&F%C0", "0123", ""};
    choice.tables = choice.devices = false;
  }
  // The port may close after the modem has gone.
  ~PtyModemRig() { rig.posix->onDtrDrop = nullptr; }
  uint16_t Connect() { return comm::ConnectCentral(*rig.link, params, kLogin); }
  // A send command: the log-in, the end exchange and the port closed.
  uint16_t Transmit() {
    comm::TransferJob job{*rig.link, *rig.blocks, choice, params, kLogin};
    return comm::RunTransmit(job);
  }

  Rig rig{LineKind::Pty};
  peers::SimulatedModem modem{*rig.loop, *rig.peer, [this](bool on) { rig.SetCarrier(on); }};
  std::unique_ptr<peers::SimulatedUnit> unit;
  comm::ConnectParams params;
  comm::TransferChoice choice;
};

// The dial ends with the modem's own word as soon as it is said: a stop 10 s on would end a wait
// that went on to the 45-second carrier wait. A call that was dialled is hung up with ATH (there
// is no carrier for "+++"); a modem that refused or ignored the init string dialled nothing.
TEST(ModemOnPty, ADialEndsAtOnceWithTheModemsWord) {
  struct Case {
    const char* name;
    std::function<void(peers::SimulatedModem&)> setUp;
    uint16_t result;
    const char* says;
    bool dialled;
  };
  const Case cases[] = {
      {"busy", [](auto& m) { m.dialResult = "BUSY"; }, Busy, "Busy: the central unit's telephone line is engaged.",
       true},
      {"no dial tone", [](auto& m) { m.dialResult = "NO DIALTONE"; }, NoDialTone,
       "No dial tone: check the modem's telephone cable.", true},
      {"no carrier", [](auto& m) { m.dialResult = "NO CARRIER"; }, NoCarrier, "No Carrier", true},
      {"error", [](auto& m) { m.refuses = true; }, ModemRefused, "Error: the modem refused the command.", false},
      {"switched off", [](auto& m) { m.switchedOff = true; }, ModemSilent, "Modem connected?", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtyModemRig t;
    Rig& r = t.rig;
    peers::SimulatedModem& m = t.modem;
    c.setUp(m);
    r.StopAfter(10000);
    EXPECT_EQ(t.Connect(), c.result);
    EXPECT_EQ(m.dials, c.dialled ? 1 : 0);
    r.ui.Expect(std::string("Communication problem:\n") + c.says);
    comm::EndFailedTransfer(*r.link, c.result);
    r.ui.VerifyDone();
    EXPECT_FALSE(r.port->IsOpen());
    EXPECT_EQ(m.commands.empty() ? "" : m.commands.back(), c.dialled ? "ATH" : m.switchedOff ? "" : "AT&F%C0");
    EXPECT_EQ(m.escapes, 0);
  }
}

// Types 0 and 1 reset the modem (AT&F), which leaves auto-answer off; an init string of the
// installer's may set it. Either way the program leaves the answer to itself and gives it on the
// ring: a modem answering by itself as well would take the program's ATA for a key that ends it.
TEST(ModemOnPty, TheCallBackIsAnsweredOnItsRing) {
  for (const char* init : {"AT&F%C0", "ATZS0=1"}) {
    SCOPED_TRACE(init);
    PtyModemRig t;
    t.params.modem.InitString = init;
    t.params.modem.CallBack = "555";
    t.modem.password = "SECRETPW";
    t.rig.env.ModemPassword = "SECRETPW";
    ASSERT_EQ(t.Connect(), Ok);
    EXPECT_EQ(t.modem.callBacks, 1);
    EXPECT_EQ(t.unit->logins, 1);
    EXPECT_EQ(t.modem.commands, (std::vector<std::string>{init, "ATS0=0", "ATDT0123", "ATA"}));
  }
}

// The end of a session, a failure after the log-in and a stop alike: "+++" between its guard
// silences, so the modem takes it as its own and the unit hears none of it, then ATH.
TEST(ModemOnPty, ASessionHangsUpBeforeThePortCloses) {
  struct Case {
    const char* name;
    std::function<void(PtyModemRig&)> setUp;
    uint16_t result;
  };
  const Case cases[] = {
      {"end of the session", [](PtyModemRig&) {}, Ok},
      {"wrong ending", [](PtyModemRig& t) { t.unit->Always(Step::EndEcho, Answer::Bytes("\x61")); }, WrongEnding},
      {"stopped",
       [](PtyModemRig& t) {
         t.unit->onStep = [&t](Step s) { t.rig.link->StopComm = t.rig.link->StopComm || s == Step::EndEcho; };
       },
       Stopped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtyModemRig t;
    c.setUp(t);
    const uint16_t r = t.Transmit();
    EXPECT_EQ(r, c.result);
    if (r != Ok) {
      if (r != Stopped) t.rig.ui.Expect("Communication problem:\n");
      comm::EndFailedTransfer(*t.rig.link, r);
    }
    EXPECT_FALSE(t.rig.port->IsOpen());
    EXPECT_EQ(t.modem.escapes, 1);
    EXPECT_EQ(t.modem.hangUps, 1);
    EXPECT_FALSE(t.modem.Carrier());
    EXPECT_EQ(t.modem.commands, (std::vector<std::string>{"AT&F%C0", "ATDT0123", "ATH"}));
    EXPECT_EQ(t.unit->logins, 1);
    // The unit heard its log-in and the end byte, and then nothing.
    EXPECT_EQ(uint8_t(t.unit->received.back()), 0x60);
    EXPECT_EQ(t.rig.link->call, comm::ModemCall::None);
  }
}

// The modem says "NO CARRIER" as its carrier goes; those letters are not the unit's acknowledgement
// of a packet, nor a packet of a table. The call is hung up all the same. Where the words come a
// moment before the carrier line follows, the transfer takes them for the unit's and fails on
// them; the failure told is still the line lost, and no "+++" goes to a modem back in command mode.
TEST(ModemOnPty, ACarrierLostUnderATransferIsTheLineLost) {
  struct Case {
    const char* name;
    long unitBytes;  // the unit's bytes that get through: log-in (10), then the transfer's
    long leadMs;     // of "NO CARRIER" before the carrier line
    std::function<uint16_t(Rig&)> transfer;
  };
  auto send = [](Rig& r) { return r.SendTable(3, Pattern(100)); };
  auto receive = [](Rig& r) { return comm::ReceiveTable(*r.link, *r.blocks, 3, r.blocks->Blocks[3]); };
  const Case cases[] = {
      {"send", 10 + 1 + 2, 0, send},
      {"receive", 10 + 1 + 20, 0, receive},
      {"send, the words first", 10 + 1 + 2, 30, send},
      {"receive, the words first", 10 + 1 + 17 + 11, 30, receive},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PtyModemRig t;
    t.unit->holds[3] = Pattern(100);
    t.modem.dropAfterRemoteBytes = c.unitBytes;
    t.modem.noCarrierLeadMs = c.leadMs;
    ASSERT_EQ(t.Connect(), Ok);
    const uint16_t r = c.transfer(t.rig);
    if (!c.leadMs) {
      EXPECT_EQ(r, LineLost);
    }
    t.rig.ui.Expect("Communication problem:\nLine lost: the modem's carrier went down.");
    comm::EndFailedTransfer(*t.rig.link, r);
    t.rig.ui.VerifyDone();
    EXPECT_EQ(t.modem.commands.back(), "ATH");
    EXPECT_EQ(t.modem.escapes, 0);
    EXPECT_EQ(t.modem.transcript.find("+++"), std::string::npos);
  }
}

// A terminal program may leave the port not to hang up on close (`stty -hupcl`): through a modem
// it hangs up all the same. While the port is open it hangs up on close (HUPCL, so the system drops
// DTR even where the program is killed), and it drops DTR itself before the descriptor closes
// (TIOCMBIC, which the pseudo-terminal refuses; the modem sees the call the port makes for it), so a
// modem that ignores "+++" ends its call too (ModemTest.TheHangUpKeepsItsSilencesAndSendsTheUnitNoCommand).
// By cable the port leaves the setting as it found it.
TEST(ModemOnPty, ThePortDropsDtrAsItClosesWhateverAnotherProgramLeftItAt) {
  PtyModemRig t;
  t.rig.pty->SetHupcl(false);
  ASSERT_EQ(t.Connect(), Ok);
  EXPECT_TRUE(t.rig.pty->Hupcl());
  EXPECT_EQ(t.modem.dtrDrops, 0);
  comm::FinishCommand(*t.rig.link);
  EXPECT_FALSE(t.rig.port->IsOpen());
  EXPECT_EQ(t.modem.dtrDrops, 1);

  Rig cable{LineKind::Pty};
  cable.pty->SetHupcl(false);
  ASSERT_EQ(comm::ConnectCentral(*cable.link, {}, kLogin), Ok);
  EXPECT_FALSE(cable.pty->Hupcl());
  comm::FinishCommand(*cable.link);
}

}  // namespace
}  // namespace linktest
