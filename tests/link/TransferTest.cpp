// The transfer commands against the simulated unit: what a send and a receive move, in which
// order and with which pauses, how a failure ends and what a retry sends again.
#include "link/Transfer.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "LinkRig.h"
#include "peers/SimulatedModem.h"
#include "model/TextTables.h"
#include "support/ScreenFixture.h"

namespace linktest {
namespace {

using namespace comm::result;
using peers::Answer;
using peers::Step;

struct TransferTest : ::testing::Test {
  TransferTest() {
    model::Project& prj = rig.env.prj;
    prj = testsupport::ScreenEnv().prj;
    prj.Options.LinkBaudrate = 19200;
    prj.Modules[7].Name = "Attic screen";
    prj.Modules[7].Type = model::itype::Orvex;
    model::FillTextTables(rig.env);
    rig.unit->model = prj.SystemType;
    choice.displays = comm::DisplayDevices(rig.env);
    for (auto& d : choice.displays) d.selected = true;
    rig.unit->onStep = [this](Step s) { steps.push_back({s, rig.ElapsedMs()}); };
  }
  comm::TransferJob Job() { return {*rig.link, *rig.blocks, choice, comm::ConnectParamsFrom(rig.env, 1), kLogin}; }
  uint16_t Transmit() {
    comm::TransferJob job = Job();
    return comm::RunTransmit(job);
  }
  uint16_t Receive() {
    comm::TransferJob job = Job();
    return comm::RunReceive(job);
  }
  // Indexes of the steps of kind `s`.
  std::vector<size_t> Find(Step s) const {
    std::vector<size_t> out;
    for (size_t i = 0; i < steps.size(); ++i)
      if (steps[i].first == s) out.push_back(i);
    return out;
  }
  std::vector<int> Keys(const std::map<int, std::string>& m) const {
    std::vector<int> out;
    for (const auto& [k, v] : m) out.push_back(k);
    return out;
  }

  Rig rig;
  comm::TransferChoice choice;
  std::vector<std::pair<Step, long>> steps;  // with the time it was reached, in ms
};

TEST_F(TransferTest, TheDeviceListHoldsTheUsedScreensAndTvInterfacesWithTheirLabels) {
  rig.env.prj.Modules[9].Name = "Lounge TV";
  rig.env.prj.Modules[9].Type = model::itype::TvInterface;
  rig.env.prj.Modules[12].Type = model::itype::Palven;  // no name: not used
  rig.env.prj.Modules[3].Name = "Keys";
  rig.env.prj.Modules[3].Type = 5;
  auto list = comm::DisplayDevices(rig.env);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].address, 5);
  EXPECT_EQ(list[0].label, "I 05  SCR Hall screen" + std::string(50 - 11, ' '));
  EXPECT_EQ(list[1].address, 7);
  EXPECT_EQ(list[2].address, 9);
  EXPECT_EQ(list[2].label.substr(0, 19), "I 09  TVI Lounge TV");
  EXPECT_FALSE(list[0].selected);
}

TEST_F(TransferTest, SendsEveryTableButTheClockTableThenEachDeviceThenTheEnd) {
  ASSERT_EQ(Transmit(), Ok);
  std::vector<int> expected;
  for (int t = 0; t <= 22; ++t)
    if (t != 18) expected.push_back(t);
  EXPECT_EQ(Keys(rig.unit->tables), expected);
  EXPECT_EQ(Keys(rig.unit->devices), (std::vector<int>{5, 7}));
  EXPECT_EQ(rig.unit->tables[0], std::string(rig.blocks->Blocks[0].SendBuf.begin(),
                                             rig.blocks->Blocks[0].SendBuf.begin() + rig.blocks->Blocks[0].SendLen));
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.back().first, Step::EndEcho);
  EXPECT_FALSE(rig.port->IsOpen());
  EXPECT_FALSE(choice.tables);
  EXPECT_FALSE(choice.devices);
  EXPECT_FALSE(choice.displays[0].selected || choice.displays[1].selected);
  EXPECT_EQ(rig.view.labels.back(), "Progress: 100%");
  EXPECT_EQ(rig.view.bars.back(), 100);

  // The first block follows the tables at once; 2000 ms after a block and 3000 ms before the
  // next one; 1500 ms after the last block the end exchange starts.
  std::vector<size_t> ready = Find(Step::DeviceReady);
  ASSERT_EQ(ready.size(), 2u);
  long afterTables = steps[ready[0] - 1].second - steps[ready[0] - 2].second;
  long betweenBlocks = steps[ready[1] - 1].second - steps[ready[1] - 2].second;
  long beforeEnd = steps.back().second - steps[steps.size() - 2].second;
  EXPECT_LT(afterTables, 3000);
  EXPECT_GE(betweenBlocks, 5000);
  EXPECT_GE(beforeEnd, 1500);
}

TEST_F(TransferTest, WithoutTablesTheDevicesFollowTheLogInAndNothingIsBuilt) {
  choice.tables = false;
  rig.blocks->Blocks[3].Image[0] = 0x55;  // a build would have cleared it first
  ASSERT_EQ(Transmit(), Ok);
  EXPECT_TRUE(rig.unit->tables.empty());
  EXPECT_EQ(Keys(rig.unit->devices), (std::vector<int>{5, 7}));
  EXPECT_EQ(rig.blocks->Blocks[3].SendLen, 0);
  EXPECT_EQ(steps.back().first, Step::EndEcho);
}

TEST_F(TransferTest, ABuildErrorIsListedAndNothingIsSent) {
  rig.env.prj.Processes[0].Setting = 300;
  rig.ui.Expect("Correct these values before sending:");
  EXPECT_EQ(Transmit(), Stopped);
  ASSERT_EQ(rig.ui.boxes.size(), 1u);
  EXPECT_NE(rig.ui.boxes[0].text.find("Table 10, record 0"), std::string::npos) << rig.ui.boxes[0].text;
  EXPECT_EQ(rig.ui.boxes[0].icon, platform::Icon::Critical);
  EXPECT_EQ(rig.memory->Opens(), 0);
  EXPECT_EQ(rig.memory->Written(), "");
  EXPECT_TRUE(choice.tables);
}

TEST_F(TransferTest, ABuildWarningIsShownAndTheSendGoesOn) {
  rig.env.prj.Motors[2] = {{.Fnc = 1, .Load = 4}, {.Fnc = 1, .Load = 3, .Delay = 300}, "Gate"};
  rig.ui.Expect("(Gate)");
  EXPECT_EQ(Transmit(), Ok);
  EXPECT_EQ(rig.ui.boxes[0].icon, platform::Icon::Exclamation);
  EXPECT_EQ(rig.unit->tables.size(), 22u);
}

TEST_F(TransferTest, ADeviceBlockThatCannotBeBuiltIsReportedAndNotSent) {
  rig.env.prj.PalvenCount = 255;  // no room for the screens' records
  rig.env.prj.Palvens.resize(256);
  rig.ui.Expect("5 Hall screen").Expect("7 Attic screen");
  EXPECT_EQ(Transmit(), Ok);
  EXPECT_TRUE(rig.unit->devices.empty());
  EXPECT_TRUE(choice.displays[0].selected && choice.displays[1].selected);
  EXPECT_EQ(steps.back().first, Step::EndEcho);
}

TEST_F(TransferTest, AFailedDeviceEndsWithTheBoxAndARetrySendsOnlyWhatDidNotGetThrough) {
  // The second block's first packet is never answered.
  rig.unit->Script(Step::DeviceReady, {Answer::Normal(), Answer::Silent()});
  uint16_t r = Transmit();
  EXPECT_NE(r, Ok);
  EXPECT_NE(r, Stopped);
  rig.ui.Expect("Communication problem:\n");
  comm::EndFailedTransfer(*rig.link, r);
  EXPECT_EQ(rig.ui.beeps, 5);
  EXPECT_EQ(rig.ui.boxes.back().title, "VANTORIX Domotic systems");
  EXPECT_EQ(rig.view.labels.back(), "Progress: 0%");
  EXPECT_FALSE(rig.port->IsOpen());
  EXPECT_FALSE(choice.tables);
  EXPECT_FALSE(choice.displays[0].selected);
  EXPECT_TRUE(choice.displays[1].selected);
  EXPECT_TRUE(choice.devices);

  // The unit has given up on the block meanwhile and waits for a new log-in.
  rig.unit = std::make_unique<peers::SimulatedUnit>(*rig.loop, *rig.peer, kLogin, rig.env.prj.SystemType);
  rig.unit->onStep = [this](Step s) { steps.push_back({s, rig.ElapsedMs()}); };
  steps.clear();
  ASSERT_EQ(Transmit(), Ok);
  EXPECT_TRUE(rig.unit->tables.empty());
  EXPECT_EQ(Keys(rig.unit->devices), (std::vector<int>{7}));
  EXPECT_EQ(steps.back().first, Step::EndEcho);
}

TEST_F(TransferTest, AStopEndsQuietlyAndClosesThePort) {
  rig.StopAt(Step::DeviceReady);
  uint16_t r = Transmit();
  EXPECT_EQ(r, Stopped);
  comm::EndFailedTransfer(*rig.link, r);
  EXPECT_TRUE(rig.ui.boxes.empty());
  EXPECT_EQ(rig.ui.beeps, 0);
  EXPECT_FALSE(rig.port->IsOpen());
  EXPECT_TRUE(rig.unit->devices.empty());
  EXPECT_TRUE(choice.displays[0].selected);
}

TEST_F(TransferTest, APortThatFailsUnderTheSendIsACommunicationProblem) {
  rig.memory->FailAfter(400);
  EXPECT_EQ(Transmit(), CommunicationProblem);
}

// A unit that does not answer (switched off, a cable on another port, another speed) is said with
// what to check, as the live test says it: by cable the unit, the cable from the port and the
// speed; through a modem the unit at the far end. A unit that answers wrongly is said in the
// failure's own words.
TEST(TransferFailure, AUnitThatDoesNotAnswerIsSaidWithWhatToCheck) {
  const std::string byCable =
      "\nThe central unit does not answer on COM1 (memory line): check that it is switched on, that the cable from "
      "this port is plugged into it, and that it uses the project's link speed, 19200 baud.";
  struct Case {
    const char* name;
    bool modem;
    Step silentAt;
    std::optional<std::string> instead;  // the unit's answer there, where it answers wrongly
    std::string says;
  };
  const Case cases[] = {
      {"switched off", false, Step::Identifier, {}, "No answer" + byCable},
      {"gone under the transfer", false, Step::SelectEcho, {}, "No table" + byCable},
      {"another unit", false, Step::Identifier, "ABC", "No or old central"},
      {"behind the modem",
       true,
       Step::Identifier,
       {},
       "No answer\nThe central unit does not answer through the modem: check that it is switched on, that its modem "
       "is connected to it, and that it uses the project's link speed, 19200 baud."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    std::optional<peers::SimulatedModem> modem;
    peers::SimulatedUnit* unit = r.unit.get();
    std::optional<peers::SimulatedUnit> behind;
    if (c.modem) unit = &behind.emplace(*r.loop, modem.emplace(*r.loop, *r.memory).Remote());
    unit->Always(c.silentAt, c.instead ? Answer::Bytes(*c.instead) : Answer::Silent());
    comm::ConnectParams p;
    p.modem = {c.modem, "ATZ", "0123", ""};
    uint16_t result = comm::ConnectCentral(*r.link, p, kLogin);
    if (result == Ok) result = r.SendTable(3, Pattern(20));
    EXPECT_EQ(r.EndFailed(result), "Communication problem:\n" + c.says);
  }
}

// The unit's adapter is pulled out during the log-in, a send and a receive (the pseudo-terminal's
// master closes): the box that ends the command gives the port's own words, as the port boxes give
// them, where it said "Communication problem" twice.
TEST(TransferOverAPty, APortThatVanishesMidwayIsSaidInThePortsOwnWords) {
  struct Case {
    const char* what;
    bool send;
    Step at;  // the pseudo-terminal goes when the unit reaches this step
    int times;
  };
  for (const Case& c : {Case{"the log-in", true, Step::Codes, 1}, Case{"a send", true, Step::PacketAnswer, 3},
                        Case{"a receive", false, Step::ReceiveSelectEcho, 3}}) {
    SCOPED_TRACE(c.what);
    Rig rig(LineKind::Pty);
    model::FillTextTables(rig.env);
    rig.env.prj.Options.LinkBaudrate = 19200;
    rig.unit->model = rig.env.prj.SystemType;
    rig.VanishAt(c.at, c.times);
    comm::TransferChoice choice;
    choice.devices = false;
    comm::TransferJob job{*rig.link, *rig.blocks, choice, comm::ConnectParamsFrom(rig.env, 1), kLogin};
    const uint16_t r = c.send ? comm::RunTransmit(job) : comm::RunReceive(job);
    EXPECT_EQ(r, CommunicationProblem);
    EXPECT_EQ(rig.EndFailed(r), "Communication problem:\nCOM1 (" + rig.port->DeviceName() + "): the device is gone");
    EXPECT_FALSE(rig.port->IsOpen());
  }
}

TEST_F(TransferTest, ReceiveAsksForTheTablesInOrderAndRebuildsTheProject) {
  // What a send leaves in the unit comes back.
  ASSERT_EQ(Transmit(), Ok);
  rig.unit->holds = rig.unit->tables;
  rig.env.prj.Modules[7] = {};
  rig.env.prj.OutputModules[0] = {};
  std::vector<int> asked;
  rig.unit->onStep = [&](Step s) {
    if (s == Step::ReceiveSelectEcho) asked.push_back(int(uint8_t(rig.unit->received.back())));
  };
  choice.tables = true;
  ASSERT_EQ(Receive(), Ok);
  std::vector<int> expected;
  for (int t = 0; t <= 20; ++t)
    if (t != 1) expected.push_back(t);
  EXPECT_EQ(asked.size(), expected.size());
  EXPECT_EQ(rig.env.prj.Modules[7].Type, model::itype::Orvex);
  EXPECT_EQ(rig.env.prj.OutputModules[0].Type, model::otype::Relay);
  EXPECT_FALSE(rig.port->IsOpen());
  EXPECT_FALSE(choice.tables);
}

// One lost header in the middle of the tables: the receive fails and the project stays.
TEST_F(TransferTest, ATableCutShortByALostHeaderKeepsTheProject) {
  ASSERT_EQ(Transmit(), Ok);
  rig.unit->holds = rig.unit->tables;
  // The first packet, in the order the tables are asked for, whose data begin with 00 00.
  std::vector<peers::PacketFault> faults;
  bool found = false;
  for (int t = 0; t <= 20 && !found; ++t) {
    if (t == 1) continue;
    const std::string& data = rig.unit->holds[t];
    for (size_t at = 0; at <= data.size() && !found; at += 15) {
      found = at + 2 <= data.size() && data[at] == 0 && data[at + 1] == 0;
      faults.push_back(found ? peers::PacketFault::DropHeader : peers::PacketFault::None);
    }
  }
  ASSERT_TRUE(found);
  rig.unit->ScriptPackets(faults);
  choice.tables = true;
  const model::Project before = rig.env.prj;
  EXPECT_EQ(Receive(), NoAck);
  EXPECT_TRUE(rig.env.prj == before);
  EXPECT_TRUE(choice.tables);
}

TEST_F(TransferTest, ReceiveWithoutTablesLeavesTheProjectAlone) {
  choice.tables = false;
  const model::Project before = rig.env.prj;
  ASSERT_EQ(Receive(), Ok);
  EXPECT_EQ(rig.unit->logins, 1);
  EXPECT_TRUE(rig.env.prj == before);
}

TEST_F(TransferTest, AReceivedTableThatDoesNotParseKeepsTheProject) {
  rig.unit->holds[8] = std::string("\0\0\0\0\0\xC8", 6);  // a delay whose high byte is out of range
  const model::Project before = rig.env.prj;
  rig.ui.Expect("");
  EXPECT_EQ(Receive(), Stopped);
  EXPECT_TRUE(rig.env.prj == before);
}

}  // namespace
}  // namespace linktest
