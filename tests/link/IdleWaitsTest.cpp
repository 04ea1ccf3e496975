// The link's waits on the real loops, the termios port over a pseudo-terminal: each sleeps until
// its condition, its timer or the next look at the carrier. Counted in the loop's passes and the
// port's looks, which a wait that spins runs into the thousands and a loaded machine only makes
// fewer. What the waits cost of a core is measured by link_bench.
#include <gtest/gtest.h>

#include <QLabel>

#include "link/Link.h"
#include "peers/PtyLine.h"
#include "platform/PosixSerialPort.h"
#include "platform/qt/QtEventLoop.h"
#include "support/CountingLoop.h"
#include "support/TestApplication.h"

namespace linktest {
namespace {

using namespace comm::result;

// The termios port, counting the looks at its input and at its carrier.
class CountingPort : public platform::PosixSerialPort {
 public:
  using PosixSerialPort::PosixSerialPort;
  size_t InCount() override {
    ++looks;
    return PosixSerialPort::InCount();
  }
  bool CarrierDetect() override {
    ++looks;
    return PosixSerialPort::CarrierDetect();
  }
  int looks = 0;
};

// The Qt loop needs the application before it is made.
struct WithApplication {
  WithApplication() { testsupport::App(); }
};

template <class Loop>
struct IdleWaitsTest : WithApplication, ::testing::Test {
  IdleWaitsTest() {
    port.SetPortNumber(1);
    port.Open();
    port.SetSettings("19200,n,8,1");
    // The program has drawn its windows (fonts loaded) and run its loop long before it waits.
    QLabel shown("Dialling");
    shown.grab();
    link.Wait(50);
  }
  ~IdleWaitsTest() override { port.Close(); }

  struct Counts {
    int passes, looks;
  };
  // Runs `wait`, expecting `result`; returns how often the loop passed and the port was looked at.
  template <class F>
  Counts Count(F&& wait, uint16_t result) {
    loop.passes = 0;
    port.looks = 0;
    EXPECT_EQ(wait(), result);
    return {loop.passes, port.looks};
  }

  testsupport::CountingLoop<Loop> loop;
  peers::PtyLine pty{loop};
  CountingPort port{loop, [path = pty.SlavePath()](int n) { return n == 1 ? path : std::string(); }};
  model::Env env;
  comm::Link link{env, loop, port};
};

// Named in ctest by their type (IdleWaitsTest.<test><platform::RealEventLoop>): CMake's test
// discovery takes the type from the listing only when gtest numbers the types.
using Loops = ::testing::Types<platform::RealEventLoop, platform::QtEventLoop>;
TYPED_TEST_SUITE(IdleWaitsTest, Loops);

TYPED_TEST(IdleWaitsTest, APauseAndAReceiveTimeOutWakeAtTheirEnd) {
  auto pause = this->Count([&] { return this->link.Wait(300); }, Ok);
  auto timeOut = this->Count([&] { return this->link.WaitTillReceive(300); }, NoAnswer);
  EXPECT_LE(pause.passes, 5);
  EXPECT_LE(timeOut.passes, 5);
  EXPECT_LE(timeOut.looks, 10);
}

// The port moves what arrives into its own buffer, so a byte left unread keeps no wait awake.
TYPED_TEST(IdleWaitsTest, AByteLeftUnreadDoesNotKeepAPauseAwake) {
  this->pty.Send("x");
  this->Count([&] { return this->link.WaitTillReceive(2000); }, Ok);
  auto pause = this->Count([&] { return this->link.Wait(300); }, Ok);
  EXPECT_LE(pause.passes, 5);
  EXPECT_EQ(this->link.Read(), 'x');
}

// Carrier changes raise no event, so the wait looks every 200 ms: five looks a second, where a
// look every 20 ms would be fifty.
TYPED_TEST(IdleWaitsTest, ACarrierWaitLooksFiveTimesASecond) {
  auto dial = this->Count([&] { return this->link.WaitTillCD(1000); }, NoCarrier);  // a pseudo-terminal has none
  EXPECT_LE(dial.looks, 1000 / 200 + 4);
  EXPECT_LE(dial.passes, 1000 / 200 + 4);
  // Awaiting the modem's word as well looks at its input once more each time.
  auto reply = this->Count([&] { return this->link.WaitTillCDOrReceive(1000); }, NoCarrier);
  EXPECT_LE(reply.looks, 2 * (1000 / 200 + 4));
  EXPECT_LE(reply.passes, 1000 / 200 + 4);
}

}  // namespace
}  // namespace linktest
