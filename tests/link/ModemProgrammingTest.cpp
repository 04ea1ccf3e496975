// Programming the unit's modem from the options dialog: the command sequences on the line, the
// reply rule, and what the user is told in each ending.
#include "link/ModemProgramming.h"

#include <gtest/gtest.h>

#include "LinkRig.h"
#include "peers/SimulatedModem.h"

namespace linktest {
namespace {

using namespace comm::result;

const std::string kPlain = "AT&F&D0&K0K0S0=1%C0E0+MS=10,1,300,14400&W";

// A modem that answers each command line (ended by CR) with `reply` after `delayMs`.
struct ScriptedModem {
  ScriptedModem(Rig& rig) : rig(rig), later(*rig.loop) {
    rig.peer->onBytes = [this](std::string_view b) {
      for (char c : b) {
        if (c != '\r') {
          if (c != '\n') line += c;
          continue;
        }
        if (line.empty()) continue;
        commands.push_back(line);
        line.clear();
        std::string r = replies.empty() ? reply : replies.front();
        if (!replies.empty()) replies.erase(replies.begin());
        this->later.After(delayMs, [this, r] { this->rig.peer->Send(r); });
      }
    };
  }
  Rig& rig;
  peers::Scheduler later;
  std::string reply = "\r\nOK\r\n";
  std::vector<std::string> replies;  // first answers, then `reply`
  long delayMs = 20;
  std::string line;
  std::vector<std::string> commands;
};

struct ModemProgrammingTest : ::testing::Test {
  uint16_t Program() { return comm::ProgramModem(*rig.link, p); }
  Rig rig;
  comm::ModemProgramming p{1, "9600 ", false, ""};
};

TEST_F(ModemProgrammingTest, WithoutCallBackOneCommandAndTheOkBox) {
  peers::SimulatedModem modem(*rig.loop, *rig.memory);
  rig.ui.Expect("OK");
  EXPECT_EQ(Program(), Ok);
  EXPECT_EQ(rig.memory->Written(), "\n\r" + kPlain + "\n\r");
  EXPECT_EQ(rig.port->Settings(), "9600,n,8,1");
  EXPECT_EQ(rig.ui.boxes[0].text, "OK");
  EXPECT_EQ(rig.ui.boxes[0].title, "VANTORIX Domotic systems");
  EXPECT_FALSE(rig.port->IsOpen());
}

TEST_F(ModemProgrammingTest, WithCallBackThePasswordAndNumberThenTheRegisterAndTheSettings) {
  peers::SimulatedModem modem(*rig.loop, *rig.memory);
  p.callBack = true;
  p.callBackNumber = "  0123 456  ";
  rig.env.ModemPassword = "SECRETPW";
  rig.ui.Expect("OK");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Program(), Ok);
  std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(modem.commands, (std::vector<std::string>{"AT*P0:SECRETPW:0123 456", "ATS200=16",
                                                      "AT&D0&K0K0S0=1%C0E0+MS=10,1,300,14400&W"}));
  EXPECT_EQ(rig.memory->Written(),
            "\n\rAT*P0:SECRETPW:0123 456\n\rATS200=16\n\rAT&D0&K0K0S0=1%C0E0+MS=10,1,300,14400&W\n\r");
  // The password stays out of the trace and every log.
  EXPECT_EQ(rig.sent.find("SECRETPW"), std::string::npos);
  EXPECT_EQ(errors.find("SECRETPW"), std::string::npos);
}

// With call-back ticked and no number the modem would store "AT*P0:<password>:", a call-back to
// nobody, and answer "OK".
TEST_F(ModemProgrammingTest, AnEmptyCallBackNumberIsRefusedBeforeThePortOpens) {
  p.callBack = true;
  rig.env.ModemPassword = "PW";
  for (const char* number : {"", "   "}) {
    p.callBackNumber = number;
    rig.ui.Expect("No call-back number is given");
    EXPECT_EQ(Program(), Stopped) << '"' << number << '"';
    rig.ui.VerifyDone();
    EXPECT_EQ(rig.ui.boxes.back().icon, platform::Icon::Critical);
  }
  EXPECT_EQ(rig.memory->Opens(), 0);
  EXPECT_EQ(rig.memory->Written(), "");
}

// The modem's final result code decides, however long it takes within the time-out; the echo of
// the command and other lines are no answer, whatever letters they hold.
TEST_F(ModemProgrammingTest, TheFinalResultCodeDecides) {
  struct Case {
    const char* reply;
    long delayMs;
    uint16_t result;
    const char* says;
  };
  const Case cases[] = {
      {"\r\nOK\r\n", 20, Ok, "OK"},
      {"\r\nOK\r\n", 1500, Ok, "OK"},
      {"AT*P0:BOOK:1\r\r\nERROR\r\n", 20, ModemRefused,
       "Communication problem:\nError: the modem refused the command."},
      {"\r\nERROR\r\n", 20, ModemRefused, "Communication problem:\nError: the modem refused the command."},
      {"ATE0 xyzOKabc", 20, ModemSilent, "Communication problem:\nModem connected?"},
      {"\r\n0K\r\n", 20, ModemSilent, "Communication problem:\nModem connected?"},
      {"\r\nok\r\n", 20, ModemSilent, "Communication problem:\nModem connected?"},
      {"\r\nOK\r\n", 6000, ModemSilent, "Communication problem:\nModem connected?"},
  };
  for (const Case& c : cases) {
    Rig r;
    ScriptedModem modem(r);
    modem.reply = c.reply;
    modem.delayMs = c.delayMs;
    r.ui.Expect(c.says);
    EXPECT_EQ(comm::ProgramModem(*r.link, p), c.result) << c.reply << " " << c.delayMs;
    EXPECT_FALSE(r.port->IsOpen());
    r.ui.VerifyDone();
    EXPECT_EQ(r.ui.boxes.back().text, c.says);
    EXPECT_EQ(r.ui.boxes.back().icon, c.result == Ok ? platform::Icon::None : platform::Icon::Critical);
  }
}

TEST_F(ModemProgrammingTest, WithCallBackARefusedCommandEndsTheSequence) {
  ScriptedModem modem(rig);
  modem.replies = {"\r\nOK\r\n", "\r\nERROR\r\n"};
  p.callBack = true;
  p.callBackNumber = "0123";
  rig.env.ModemPassword = "PW";
  rig.ui.Expect("the modem refused the command");
  EXPECT_EQ(Program(), ModemRefused);
  EXPECT_EQ(modem.commands, (std::vector<std::string>{"AT*P0:PW:0123", "ATS200=16"}));
}

TEST_F(ModemProgrammingTest, ACallBackNumberWithALineBreakOrNoPasswordIsRefusedBeforeThePortOpens) {
  p.callBack = true;
  p.callBackNumber = "0123\rATH";
  rig.env.ModemPassword = "PW";
  rig.ui.Expect("call-back number contains a control character");
  EXPECT_EQ(Program(), Stopped);

  p.callBackNumber = "0123";
  rig.env.ModemPassword = "";
  rig.ui.QueuePassword(std::nullopt);
  rig.ui.Expect("No modem password");
  EXPECT_EQ(Program(), Stopped);
  EXPECT_EQ(rig.memory->Opens(), 0);
  EXPECT_EQ(rig.memory->Written(), "");
}

// A password typed in the dialog goes before the program's and is not kept; one with a line
// break is refused as the program's would be.
TEST_F(ModemProgrammingTest, ThePasswordTypedInTheDialogGoesFirst) {
  peers::SimulatedModem modem(*rig.loop, *rig.memory);
  p.callBack = true;
  p.callBackNumber = "0123";
  p.password = " typed ";
  rig.env.ModemPassword = "KEPT";
  rig.ui.Expect("OK");
  EXPECT_EQ(Program(), Ok);
  EXPECT_EQ(modem.commands.at(0), "AT*P0:typed:0123");
  EXPECT_EQ(rig.env.ModemPassword, "KEPT");
  EXPECT_TRUE(rig.ui.prompts.empty());

  p.password = "ty\rped";
  rig.ui.Expect("modem password contains a control character");
  EXPECT_EQ(Program(), Stopped);
  EXPECT_EQ(modem.commands.size(), 3u) << "nothing more was sent";
}

// The call-back command parts its fields with ":": a password or number holding one would reach
// the modem as other fields ("AT*P0:AB:CD:0123") and still be answered "OK".
TEST_F(ModemProgrammingTest, AFieldHoldingTheCommandsSeparatorIsRefusedBeforeThePortOpens) {
  struct Case {
    const char* envPassword;
    const char* typed;
    const char* number;
    const char* named;
  };
  p.callBack = true;
  for (const Case& c : {Case{"AB:CD", "", "0123456", "modem password contains \":\""},
                        Case{"KEPT", "AB:CD", "0123456", "modem password contains \":\""},
                        Case{"SECRETPW", "", "0123:456", "call-back number contains \":\""}}) {
    rig.env.ModemPassword = c.envPassword;
    p.password = c.typed;
    p.callBackNumber = c.number;
    rig.ui.Expect(c.named);
    EXPECT_EQ(Program(), Stopped) << c.named;
    rig.ui.VerifyDone();
    EXPECT_EQ(rig.ui.boxes.back().icon, platform::Icon::Critical);
  }
  EXPECT_EQ(rig.memory->Opens(), 0);
  EXPECT_EQ(rig.memory->Written(), "");
}

TEST_F(ModemProgrammingTest, NoPortOrSpeedOrAPortThatCannotOpenAsksForAnotherPort) {
  p.portNumber.reset();
  rig.ui.Expect("Select other communication port");
  EXPECT_EQ(Program(), Stopped);
  p.portNumber = 1;
  p.baudText = "";
  rig.ui.Expect("Select other communication port");
  EXPECT_EQ(Program(), Stopped);
  p.baudText = "9600";
  rig.memory->FailOpen(platform::PortError::NoPermission);
  rig.ui.Expect("dialout");
  EXPECT_EQ(Program(), Stopped);
  EXPECT_EQ(rig.memory->Written(), "");
}

TEST_F(ModemProgrammingTest, APortThatFailsMidwayAsksForAnotherPortAndIsClosed) {
  ScriptedModem modem(rig);
  rig.memory->FailAfter(6);
  rig.ui.Expect("Select other communication port");
  EXPECT_EQ(Program(), CommunicationProblem);
  EXPECT_FALSE(rig.port->IsOpen());
}

TEST_F(ModemProgrammingTest, AModemThatTakesNoBytesEndsWithATimeOut) {
  ScriptedModem modem(rig);
  rig.memory->StickOutput(true);
  rig.ui.Expect("Communication problem");
  EXPECT_EQ(Program(), TooLong);
  EXPECT_FALSE(rig.port->IsOpen());
}

// On a pseudo-terminal with a modem of its own timing: an OK that takes a while is still its
// answer, and an ERROR is said as the modem's refusal and ends the sequence.
TEST(ModemProgrammingOnPty, EachCommandAwaitsTheModemsAnswer) {
  struct Case {
    const char* name;
    long replyMs;
    bool refuses;
    uint16_t result;
    const char* says;
    size_t commands;
  };
  const Case cases[] = {
      {"OK after a while", 300, false, Ok, "OK", 3},
      {"ERROR", 0, true, ModemRefused, "Communication problem:\nError: the modem refused the command.", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r(LineKind::Pty);
    peers::SimulatedModem modem(*r.loop, *r.peer, [&r](bool on) { r.SetCarrier(on); });
    modem.replyMs = c.replyMs;
    modem.refuses = c.refuses;
    r.env.ModemPassword = "PW";
    r.ui.Expect(c.says);
    EXPECT_EQ(comm::ProgramModem(*r.link, {1, "9600", true, "0123"}), c.result);
    r.ui.VerifyDone();
    EXPECT_EQ(r.ui.boxes.back().text, c.says);
    EXPECT_EQ(modem.commands.size(), c.commands);
    EXPECT_FALSE(r.port->IsOpen());
  }
}

}  // namespace
}  // namespace linktest
