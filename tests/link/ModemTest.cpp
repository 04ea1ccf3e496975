// Connecting through a modem: dialling, the unit's call-back, and the checks of the modem fields.
#include <gtest/gtest.h>

#include "LinkRig.h"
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
  EXPECT_EQ(modem.transcript.substr(0, 26), "\n\rATZ\n\rATDT0123\n\rSECRETPW\r");
  EXPECT_EQ(modem.transcript.substr(26, Frames().size()), Frames());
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
  modem.answers = false;
  EXPECT_EQ(Connect(), NoCarrier);
  // Dial at 1200 ms, 500 ms pause, then the 45-second carrier wait.
  EXPECT_EQ(rig.ElapsedMs(), 1700 + 45000);
}

TEST_F(ModemTest, AWrongPasswordGetsNoCallBack) {
  params.modem.CallBack = "555";
  modem.password = "SECRETPW";
  rig.env.ModemPassword = "WRONGPWD";
  EXPECT_EQ(Connect(), NoCarrier);
  EXPECT_EQ(modem.callBacks, 0);
}

}  // namespace
}  // namespace linktest
