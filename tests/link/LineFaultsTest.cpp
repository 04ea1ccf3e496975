// Receives of a largest project's tables on a line that loses or flips the unit's bytes at a
// seeded rate: each one gets every table whole or fails, never a table cut short taken as
// complete. The link benchmark runs 1,000 receives at each rate and prints the tally.
#include <gtest/gtest.h>

#include "LargestTables.h"

namespace linktest {
namespace {

struct Run {
  double rate;
  uint32_t firstSeed;
};

struct LineFaultsTest : ::testing::TestWithParam<Run> {};

TEST_P(LineFaultsTest, EveryReceiveEndsExactOrReportedNoneSilent) {
  static const HeldTables tables;
  const int kReceives = 100;
  const ReceiveTally tally = ReceiveWithLineFaults(tables, GetParam().rate, GetParam().firstSeed, kReceives);
  for (uint32_t seed : tally.silentSeeds) ADD_FAILURE() << "seed " << seed << ": a wrong table was taken as received";
  EXPECT_EQ(tally.exact + tally.reported, kReceives);
  // The faults reach the receives: most of them end on one.
  EXPECT_GT(tally.reported, kReceives / 2);
}

// At the lower rate a fault lands anywhere in the 33 KB, and seed 630 cuts a table short in a way
// that only the quiet after the table's end reveals. At the higher rate the faults come thick in
// the first tables.
INSTANTIATE_TEST_SUITE_P(Rates, LineFaultsTest, ::testing::Values(Run{0.0001, 601}, Run{0.001, 1001}),
                         [](const auto& info) { return info.param.rate < 0.0005 ? "OneIn10000" : "OneIn1000"; });

}  // namespace
}  // namespace linktest
