// The waits of the link on the virtual clock: their results, their time-outs and the stop flag.
#include <gtest/gtest.h>

#include "LinkRig.h"

namespace linktest {
namespace {

using namespace comm::result;

struct WaitsTest : ::testing::Test {
  WaitsTest() { rig.OpenPort(); }
  Rig rig;
  comm::Link& link = *rig.link;
};

TEST_F(WaitsTest, PausesAndTimeOutsLastTheirTime) {
  EXPECT_EQ(link.Wait(1100), Ok);
  EXPECT_EQ(rig.ElapsedMs(), 1100);
  EXPECT_EQ(link.WaitTillReceive(800), NoAnswer);
  EXPECT_EQ(rig.ElapsedMs(), 1900);
  EXPECT_EQ(link.WaitTillCD(45000), NoCarrier);
  EXPECT_EQ(rig.ElapsedMs(), 46900);
  // An interval of 0 would leave the timer off and the wait without end.
  EXPECT_EQ(link.Wait(0), Ok);
  EXPECT_EQ(rig.ElapsedMs(), 46901);
}

TEST_F(WaitsTest, ReceiveAndCarrierEndTheirWaitEarly) {
  rig.later->After(300, [&] { rig.peer->Send("x"); });
  EXPECT_EQ(link.WaitTillReceive(2000), Ok);
  EXPECT_EQ(rig.ElapsedMs(), 300);
  EXPECT_EQ(link.Read(), 'x');
  // Nothing waiting reads as a blank.
  EXPECT_EQ(link.Read(), ' ');

  rig.later->After(500, [&] { rig.memory->SetCarrier(true); });
  EXPECT_EQ(link.WaitTillCD(45000), Ok);
  EXPECT_GE(rig.ElapsedMs(), 800);
  EXPECT_LE(rig.ElapsedMs(), 1000);  // the carrier is looked at every 200 ms

  // A dial's wait ends on the modem's word as well, at once; with neither, at its end.
  rig.memory->SetCarrier(false);
  rig.later->After(300, [&] { rig.peer->Send("B"); });
  const long before = rig.ElapsedMs();
  EXPECT_EQ(link.WaitTillCDOrReceive(45000), Ok);
  EXPECT_EQ(rig.ElapsedMs(), before + 300);
  EXPECT_EQ(link.Read(), 'B');
  EXPECT_EQ(link.WaitTillCDOrReceive(2000), NoCarrier);
  EXPECT_EQ(rig.ElapsedMs(), before + 2300);
}

TEST_F(WaitsTest, AByteArrivingInThePassOfTheTickIsATimeOut) {
  rig.later->After(100, [&] { rig.peer->Send("x"); });
  EXPECT_EQ(link.WaitTillReceive(100), NoAnswer);
}

TEST_F(WaitsTest, AStopEndsEveryWait) {
  link.StopComm = true;
  EXPECT_EQ(link.Wait(1000), Stopped);
  EXPECT_EQ(link.WaitTillReceive(1000), Stopped);
  EXPECT_EQ(link.WaitTillCD(1000), Stopped);
  EXPECT_EQ(link.WaitTillCDOrReceive(1000), Stopped);
  rig.memory->StickOutput(true);
  link.Send('a');
  EXPECT_EQ(link.WaitTillSend(), Stopped);
  EXPECT_EQ(rig.ElapsedMs(), 0);
}

TEST_F(WaitsTest, AByteWaitingOrAnEmptyOutputBufferWinsOverAStop) {
  rig.peer->Send("x");
  link.loop.DoEvents();
  link.StopComm = true;
  EXPECT_EQ(link.WaitTillReceive(1000), Ok);
  EXPECT_EQ(link.WaitTillSend(), Ok);
}

TEST_F(WaitsTest, AStuckOutputBufferEndsOnTheTransferTimeOutOnly) {
  rig.memory->StickOutput(true);
  link.Send('a');
  // Without the transfer time-out running, only a stop ends it.
  rig.StopAfter(200000);
  EXPECT_EQ(link.WaitTillSend(), Stopped);
  EXPECT_EQ(rig.ElapsedMs(), 200000);

  link.StopComm = false;
  link.RestartTransferTimeout();
  EXPECT_EQ(link.WaitTillSend(), TooLong);
  EXPECT_EQ(rig.ElapsedMs(), 200000 + 65535);
}

TEST_F(WaitsTest, TheOutputBufferDrains) {
  link.Send("abc");
  EXPECT_EQ(rig.port->OutCount(), 3u);
  EXPECT_EQ(link.WaitTillSend(), Ok);
  EXPECT_EQ(rig.port->OutCount(), 0u);
}

}  // namespace
}  // namespace linktest
