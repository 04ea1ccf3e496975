/*
 * Builds a largest model's table images and runs seeded receives over a faulty line, for the link
 * tests and the benchmark. LargestTableSizes derives each table's length from the model limits.
 * FillLargestTables loads a rig with a pattern of that length per table and adds up the progress
 * total. HeldTables records what a compacted largest project sends and what a receive asks for,
 * and ReceiveWithLineFaults sorts each seeded receive by its outcome.
 */
#include "LargestTables.h"

#include "../centraltables/TableFixtures.h"
#include "link/Transfer.h"
#include "model/Models.h"

namespace linktest {

std::vector<size_t> LargestTableSizes() {
  const model::ModelLimits& m = model::kVortaneLimits;
  // One entry per table 0..22, 23 in all; table 18 has length 0 and is skipped by both loops that
  // send.
  return {size_t(m.MaxModuleAddr + 1) * 56,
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
}

std::string LargestTable(int t) { return Pattern(LargestTableSizes()[size_t(t)], uint8_t(t)); }

size_t FillLargestTables(Rig& rig) {
  const std::vector<size_t> sizes = LargestTableSizes();
  size_t packets = 0;
  for (int t = 0; t < int(sizes.size()); ++t) {
    if (t == 18) continue;
    rig.Fill(t, LargestTable(t));
    rig.blocks->TotalBytes += double(sizes[size_t(t)]);
    // Each table counts its length / 15 + 1 packets, even when the length divides evenly: 34 bytes
    // give 3, 75 give 6.
    packets += sizes[size_t(t)] / 15 + 1;
  }
  return packets;
}

HeldTables::HeldTables() : HeldTables(*tablestest::LargestEnv()) {}

HeldTables::HeldTables(const model::Env& env) {
  auto built = tablestest::BuildAll(env);
  // Both loops below copy each block's SendBuf up to SendLen, read after tables 0 through
  // kLastTable are compacted.
  centraltables::CompactAllTables(*built, 0, centraltables::kLastTable);
  for (int t = 0; t <= centraltables::kLastTable; ++t) {
    const centraltables::TableBlock& b = built->Blocks[size_t(t)];
    if (t != 18) sent[t] = std::string(b.SendBuf.begin(), b.SendBuf.begin() + b.SendLen);
  }
  asked = comm::TablesToReceive(centraltables::kLastTable);
  for (int t : asked) {
    const centraltables::TableBlock& b = built->Blocks[size_t(t)];
    held[t] = std::string(b.SendBuf.begin(), b.SendBuf.begin() + b.SendLen);
    bytes += b.SendLen;
  }
}

ReceiveTally ReceiveWithLineFaults(const HeldTables& tables, double rate, uint32_t firstSeed, int receives) {
  ReceiveTally tally;
  for (int i = 0; i < receives; ++i) {
    // Seeds are consecutive: firstSeed 601 with 100 receives uses 601..700, and each gets a fresh
    // Rig.
    const uint32_t seed = firstSeed + uint32_t(i);
    Rig rig;
    rig.link->view = nullptr;  // no progress texts: they cost more than the protocol
    rig.OpenPort();
    rig.unit->holds = tables.held;
    rig.memory->SetLineFaults(rate, seed);
    // Any result other than Ok counts as a failure; only a receive that reports Ok is compared
    // table by table, stopping at the first mismatch.
    const bool failed = comm::ReceiveTables(*rig.link, *rig.blocks, tables.asked) != comm::result::Ok;
    tally.faults += rig.memory->LineFaults();
    bool whole = !failed;
    for (int t : tables.asked) {
      if (!whole) break;
      const centraltables::TableBlock& b = rig.blocks->Blocks[size_t(t)];
      whole = std::string(b.RecvBuf.begin(), b.RecvBuf.begin() + b.RecvLen) == tables.held.at(t);
    }
    // A failure counts as reported whatever arrived; an Ok with a wrong table is silent, and its
    // seed is kept so it can be replayed.
    if (failed) {
      ++tally.reported;
    } else if (whole) {
      ++tally.exact;
    } else {
      ++tally.silent;
      tally.silentSeeds.push_back(seed);
    }
  }
  return tally;
}

}  // namespace linktest
