// What the link costs on the real clock: an idle wait must sleep, not spin, and a send of a
// largest project's tables over a pseudo-terminal may add little beyond the protocol's own pauses.
// Measured as ratios, so a sanitizer build or a slow machine does not change the verdict. Read
// the figures from a release build. And what a noisy line does to receives: each one either
// gets every table whole or fails, never a table cut short taken as complete.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "../centraltables/TableFixtures.h"
#include "LinkRig.h"
#include "centraltables/TableBlock.h"
#include "model/Models.h"
#include "platform/qt/QtEventLoop.h"

#include <QLabel>
#include "support/TestApplication.h"

namespace linktest {
namespace {

using namespace std::chrono;

double CpuSeconds() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

TEST(LinkBenchmark, IdleWaitsUseUnderTwoPercentOfACore) {
  Rig rig(LineKind::Pty);
  rig.OpenPort();
  double cpu = CpuSeconds();
  auto start = steady_clock::now();
  EXPECT_EQ(rig.link->Wait(2000), comm::result::Ok);
  EXPECT_EQ(rig.link->WaitTillReceive(2000), comm::result::NoAnswer);
  double wall = duration<double>(steady_clock::now() - start).count();
  double share = (CpuSeconds() - cpu) / wall;
  std::printf("idle waits: %.2f s wall, %.3f%% of a core\n", wall, share * 100);
  EXPECT_GE(wall, 3.9);
  EXPECT_LT(share, 0.02);
}

// The programs wait in Qt's loop, with the port's descriptor watched. Dialling looks at the
// carrier again and again: the looks must not add up to a busy core.
TEST(LinkBenchmark, WaitingForTheCarrierOnTheQtLoopStaysNearIdle) {
  testsupport::App();
  platform::QtEventLoop loop;
  peers::PtyLine pty(loop);
  const std::string path = pty.SlavePath();
  platform::PosixSerialPort port(loop, [path](int n) { return n == 1 ? path : ""; });
  model::Env env;
  comm::Link link(env, loop, port);
  port.SetPortNumber(1);
  port.Open();
  port.SetSettings("19200,n,8,1");
  // The program has drawn its windows (fonts loaded) and run its loop long before it dials.
  QLabel shown("Dialling");
  shown.grab();
  link.Wait(300);
  double cpu = CpuSeconds();
  auto start = steady_clock::now();
  EXPECT_EQ(link.WaitTillCD(3000), comm::result::NoCarrier);  // a pseudo-terminal has none
  double wall = duration<double>(steady_clock::now() - start).count();
  double share = (CpuSeconds() - cpu) / wall;
  std::printf("carrier wait on the Qt loop: %.2f s wall, %.3f%% of a core\n", wall, share * 100);
  EXPECT_GE(wall, 2.9);
  // About 0.3 % in a release build; the bound leaves room for a sanitizer build on a busy machine
  // (looking every 20 ms took 2 %).
  EXPECT_LT(share, 0.01);
  port.Close();
}

TEST(LinkBenchmark, SendingTheLargestTablesAddsUnderAMillisecondPerPacket) {
  // Image lengths of tables 0..22 for the largest model (table 18, the clock table, is not sent).
  // Tables 13, 14 and 22 depend on the project; generous sizes stand in for them.
  const model::ModelLimits& m = model::kVortaneLimits;
  const size_t sizes[23] = {size_t(m.MaxModuleAddr + 1) * 56,
                            34,
                            75,
                            size_t(m.MaxTimedFncs) * 6,
                            80,
                            size_t(m.MaxIfThenElses) * 11,
                            size_t(m.MaxMotors) * 3,
                            size_t(m.MaxLocalMoods) * 41,
                            610,
                            size_t(m.MaxRelays + m.MaxDimmers + 20) * 20,
                            size_t(m.MaxProcesses) * 9,
                            22,
                            size_t(m.MaxSensors) * 29,
                            3000,
                            3000,
                            42,
                            size_t(m.MaxAudioZones) * 2,
                            size_t(m.MaxConditions) * 25,
                            0,
                            size_t(m.MaxMessages) * 34,
                            size_t(m.MaxOutputModules) * 2,
                            1206,
                            4000};
  Rig rig(LineKind::Pty);
  rig.OpenPort();
  size_t packets = 0, tables = 0;
  for (int t = 0; t < 23; ++t) {
    if (t == 18) continue;
    rig.Fill(t, Pattern(sizes[t], uint8_t(t)));
    rig.blocks->TotalBytes += double(sizes[t]);
    packets += sizes[t] / 15 + 1;
    ++tables;
  }
  auto start = steady_clock::now();
  for (int t = 0; t < 23; ++t) {
    if (t == 18) continue;
    ASSERT_EQ(comm::SendTable(*rig.link, *rig.blocks, int16_t(t), rig.blocks->Blocks[size_t(t)]), comm::result::Ok);
    rig.blocks->SentBytes += double(sizes[t]);
  }
  double wall = duration<double>(steady_clock::now() - start).count();
  // The protocol's own pause: 20 ms after each table select.
  double own = double(tables) * 0.020;
  double perPacket = (wall - own) / double(packets);
  std::printf("%zu packets in %.2f s; %.3f ms per packet beyond the pauses\n", packets, wall, perPacket * 1000);
  for (int t = 0; t < 23; ++t) {
    if (t == 18) continue;
    EXPECT_EQ(rig.unit->tables[t], Pattern(sizes[t], uint8_t(t))) << t;
  }
  EXPECT_LT(perPacket, 0.001);
}

// Receives of a largest project's tables on the virtual clock, each byte from the unit lost or
// flipped with a seeded probability. A receive is exact (every table as the unit holds it),
// reported (a table failed) or silent (every table "received", one of them wrong).
TEST(LinkBenchmark, SeededLineFaultsEndEveryReceiveExactOrReported) {
  auto env = tablestest::LargestEnv();
  auto built = tablestest::BuildAll(*env);
  centraltables::CompactAllTables(*built, 0, centraltables::kLastTable);
  std::vector<int> asked;
  std::map<int, std::string> held;
  for (int t = 0; t <= 22; ++t) {
    if (t == 1 || t == 21 || t == 22) continue;  // the unit derives these itself
    const centraltables::TableBlock& b = built->Blocks[size_t(t)];
    held[t] = std::string(b.SendBuf.begin(), b.SendBuf.begin() + b.SendLen);
    asked.push_back(t);
  }
  size_t bytes = 0;
  for (const auto& [t, data] : held) bytes += data.size();
  const int kReceives = 1000;
  for (double rate : {0.0001, 0.001}) {
    int exact = 0, reported = 0, silent = 0, faults = 0;
    auto start = steady_clock::now();
    for (int i = 0; i < kReceives; ++i) {
      const uint32_t seed = uint32_t(i + 1 + (rate > 0.0005 ? kReceives : 0));
      Rig rig;
      rig.link->view = nullptr;  // no progress texts: they cost more than the protocol
      rig.OpenPort();
      rig.unit->holds = held;
      rig.memory->SetLineFaults(rate, seed);
      bool failed = false;
      for (int t : asked) {
        if (comm::ReceiveTable(*rig.link, *rig.blocks, int16_t(t), rig.blocks->Blocks[size_t(t)])) {
          failed = true;
          break;
        }
      }
      faults += rig.memory->LineFaults();
      bool whole = !failed;
      for (int t : asked) {
        if (failed) break;
        const centraltables::TableBlock& b = rig.blocks->Blocks[size_t(t)];
        whole = whole && std::string(b.RecvBuf.begin(), b.RecvBuf.begin() + b.RecvLen) == held[t];
      }
      if (failed) ++reported;
      else if (whole) ++exact;
      else {
        ++silent;
        ADD_FAILURE() << "rate " << rate << ", seed " << seed << ": a wrong table was taken as received";
      }
    }
    double wall = duration<double>(steady_clock::now() - start).count();
    std::printf("line faults at %g per byte, %zu bytes a receive: %d receives, %d exact, %d reported, %d silent "
                "(%d bytes lost or flipped; %.1f s)\n",
                rate, bytes, kReceives, exact, reported, silent, faults, wall);
    EXPECT_EQ(exact + reported, kReceives);
  }
}

}  // namespace
}  // namespace linktest
