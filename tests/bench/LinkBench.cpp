// What the table link costs on the real clock, each figure beside a baseline measured in the same
// run: the idle waits (a 1 s pause and a 1 s receive time-out on the real loop) and a 2 s carrier
// wait on the Qt loop, termios port over a pseudo-terminal, in wall time and share of a core,
// against a plain sleep of 2 s; a send of every table of the largest model over the
// pseudo-terminal against the protocol's own pauses alone (as many 20 ms waits on the same loop);
// and, once, receives of a largest project's tables on a line that loses or flips the unit's bytes
// at two rates: exact, reported and silent (a wrong table taken as received), beside as many
// receives on a sound line; and a largest and an empty project's tables sent and received over
// the pseudo-terminal against the wire time of their bytes at 19200 baud and the protocol's
// pauses. Figures only; read them on a quiet machine.
// Usage: link_bench [runs] [receives]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QLabel>

#include "../centraltables/TableFixtures.h"
#include "Measure.h"
#include "link/LargestTables.h"
#include "link/LinkRig.h"
#include "platform/qt/QtEventLoop.h"

using namespace std::chrono;
using bench::Cost;
using bench::Measure;

namespace {

// A 1 s pause and a 1 s receive time-out on the real loop.
Cost IdleWaits() {
  linktest::Rig rig(linktest::LineKind::Pty);
  rig.OpenPort();
  return Measure([&] {
    rig.link->Wait(1000);
    rig.link->WaitTillReceive(1000);
  });
}

// A 2 s carrier wait on the Qt loop; a pseudo-terminal has no carrier.
Cost CarrierWait() {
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
  const Cost c = Measure([&] { link.WaitTillCD(2000); });
  port.Close();
  return c;
}

struct SendCost {
  double sendMs, pausesMs;
  size_t packets, tables;
};

// Every table of the largest model, then as many 20 ms pauses (the one after each table select)
// on the same loop.
SendCost SendLargest() {
  linktest::Rig rig(linktest::LineKind::Pty);
  rig.OpenPort();
  SendCost c{};
  c.packets = linktest::FillLargestTables(rig);
  c.sendMs = Measure([&] {
               for (int t = 0; t <= 22; ++t) {
                 if (t == 18) continue;
                 comm::SendTable(*rig.link, *rig.blocks, int16_t(t), rig.blocks->Blocks[size_t(t)]);
                 rig.blocks->SentBytes += double(rig.blocks->Blocks[size_t(t)].SendLen);
                 ++c.tables;
               }
             }).wallMs;
  c.pausesMs = Measure([&] {
                 for (size_t i = 0; i < c.tables; ++i) rig.link->Wait(20);
               }).wallMs;
  return c;
}

// A command's exchange against the bytes it puts on the wire and the protocol's own pauses. A
// pseudo-terminal takes no time for a byte, so its wall time is the pauses and what the link adds
// to them; a line at kBaud adds the wire time of every byte, both ways, to both.
constexpr long kBaud = 19200;

struct WireCost {
  double wallMs = 0, pausesMs = 0;
  size_t bytes = 0;  // both ways
  bool ok = true;
  double WireMs() const { return double(bytes) * 10 * 1000 / double(kBaud); }
  double Ratio() const { return (WireMs() + wallMs) / (WireMs() + pausesMs); }
};

linktest::Rig& CountingRig(linktest::Rig& rig, WireCost& c) {
  rig.link->view = nullptr;  // the link alone
  rig.link->trace = [&c](comm::TraceDir, std::string_view bytes) { c.bytes += bytes.size(); };
  rig.OpenPort();
  return rig;
}

// Every table but the clock table, with the 20 ms pause after each select.
WireCost SendOver(const linktest::HeldTables& tables) {
  WireCost c;
  linktest::Rig rig(linktest::LineKind::Pty);
  CountingRig(rig, c);
  for (const auto& [t, data] : tables.sent) {
    rig.Fill(t, data);
    rig.blocks->TotalBytes += double(data.size());
  }
  c.wallMs = Measure([&] {
               for (const auto& [t, data] : tables.sent) {
                 c.ok = c.ok && comm::SendTable(*rig.link, *rig.blocks, int16_t(t), rig.blocks->Blocks[size_t(t)]) == 0;
                 rig.blocks->SentBytes += double(data.size());
               }
             }).wallMs;
  c.pausesMs = 20.0 * double(tables.sent.size());
  return c;
}

// The tables a receive asks for, with the 100 ms pause before each select and the quiet after the
// last.
WireCost ReceiveOver(const linktest::HeldTables& tables) {
  WireCost c;
  linktest::Rig rig(linktest::LineKind::Pty);
  CountingRig(rig, c);
  rig.unit->holds = tables.held;
  c.wallMs = Measure([&] { c.ok = comm::ReceiveTables(*rig.link, *rig.blocks, tables.asked) == 0; }).wallMs;
  c.pausesMs = 100.0 * double(tables.asked.size()) + double(comm::kPacketByteTimeoutMs);
  return c;
}

void PrintWireCosts(const char* what, const std::vector<WireCost>& runs) {
  std::vector<double> wall, ratio;
  bool ok = true;
  for (const WireCost& c : runs) {
    wall.push_back(c.wallMs);
    ratio.push_back(c.Ratio());
    ok = ok && c.ok;
  }
  const WireCost& c = runs.front();
  std::printf("  %s: %zu bytes, wire %.0f ms, pauses %.0f ms, least %.0f ms%s\n", what, c.bytes, c.WireMs(), c.pausesMs,
              c.WireMs() + c.pausesMs, ok ? "" : "  (A RUN FAILED)");
  bench::PrintSpread("    wall over the pseudo-terminal", wall, "ms");
  bench::PrintSpread("    (wire + wall) / least", ratio, "x");
}

void PrintReceives(const linktest::HeldTables& tables, double rate, uint32_t firstSeed, int receives) {
  linktest::ReceiveTally tally;
  const double ms = Measure([&] { tally = linktest::ReceiveWithLineFaults(tables, rate, firstSeed, receives); }).wallMs;
  std::printf("  %-8g %8d %8d %8d %8d %8d %10.2f\n", rate, receives, tally.exact, tally.reported, tally.silent,
              tally.faults, ms / receives);
  for (uint32_t seed : tally.silentSeeds) std::printf("    silent: seed %u\n", seed);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = std::max(1, argc > 1 ? std::atoi(argv[1]) : 7);
  const int receives = std::max(1, argc > 2 ? std::atoi(argv[2]) : 1000);
  QApplication app(argc, argv);

  std::vector<double> idleWall, idleShare, carrierWall, carrierShare, sleepWall, sleepShare;
  std::vector<double> sendWall, pausesWall, perPacket;
  size_t packets = 0, tables = 0;
  for (int r = 0; r < runs; ++r) {
    const Cost idle = IdleWaits();
    idleWall.push_back(idle.wallMs);
    idleShare.push_back(idle.Share());
    const Cost carrier = CarrierWait();
    carrierWall.push_back(carrier.wallMs);
    carrierShare.push_back(carrier.Share());
    const Cost sleep = Measure([] { std::this_thread::sleep_for(milliseconds(2000)); });
    sleepWall.push_back(sleep.wallMs);
    sleepShare.push_back(sleep.Share());
    const SendCost send = SendLargest();
    sendWall.push_back(send.sendMs);
    pausesWall.push_back(send.pausesMs);
    perPacket.push_back((send.sendMs - send.pausesMs) / double(send.packets));
    packets = send.packets;
    tables = send.tables;
  }
  std::printf("link waits over a pseudo-terminal, %d runs (min / median / max)\n", runs);
  bench::PrintSpread("1 s pause + 1 s receive time-out, real loop: wall", idleWall, "ms");
  bench::PrintSpread("2 s carrier wait, Qt loop: wall", carrierWall, "ms");
  bench::PrintSpread("2 s plain sleep (baseline): wall", sleepWall, "ms");
  bench::PrintSpread("1 s pause + 1 s receive time-out, real loop: core", idleShare, "%");
  bench::PrintSpread("2 s carrier wait, Qt loop: core", carrierShare, "%");
  bench::PrintSpread("2 s plain sleep (baseline): core", sleepShare, "%");
  std::printf("send of the largest model's tables over a pseudo-terminal: %zu tables, %zu packets\n", tables, packets);
  bench::PrintSpread("send: wall", sendWall, "ms");
  bench::PrintSpread("the pauses alone, 20 ms a table (baseline): wall", pausesWall, "ms");
  bench::PrintSpread("beyond the pauses, per packet", perPacket, "ms");

  const linktest::HeldTables held;
  const linktest::HeldTables empty(*tablestest::NewEnv(0));
  std::vector<WireCost> sendLargest, sendEmpty, receiveLargest, receiveEmpty;
  for (int r = 0; r < runs; ++r) {
    sendLargest.push_back(SendOver(held));
    sendEmpty.push_back(SendOver(empty));
    receiveLargest.push_back(ReceiveOver(held));
    receiveEmpty.push_back(ReceiveOver(empty));
  }
  std::printf(
      "a largest and an empty project's tables sent and received at %ld baud, %d runs (min / median / max):\n"
      "least: the wire time of the bytes both ways and the protocol's pauses\n",
      kBaud, runs);
  PrintWireCosts("send, largest project", sendLargest);
  PrintWireCosts("send, empty project", sendEmpty);
  PrintWireCosts("receive, largest project", receiveLargest);
  PrintWireCosts("receive, empty project", receiveEmpty);

  std::printf(
      "receives of a largest project's tables (%zu bytes each) on the virtual clock, once; hit: the\n"
      "bytes lost or flipped, ms each: the wall time of one receive\n",
      held.bytes);
  std::printf("  %-8s %8s %8s %8s %8s %8s %10s\n", "faults", "receives", "exact", "reported", "silent", "hit",
              "ms each");
  PrintReceives(held, 0, 1, receives);  // baseline: a sound line
  PrintReceives(held, 0.0001, 1, receives);
  PrintReceives(held, 0.001, uint32_t(receives) + 1, receives);
  return 0;
}
