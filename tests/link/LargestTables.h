#pragma once
// The largest model's tables, for the runs that need the link's whole load: a send of every table
// over the pseudo-terminal, and receives of a largest project's tables on a line that loses or
// flips bytes. The tests and the link benchmark share them.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "LinkRig.h"

namespace linktest {

// Image lengths of tables 0..22 for the largest model; table 18, the clock table, is not sent (0).
// Tables 13, 14 and 22 depend on the project; generous sizes stand in for them.
std::vector<size_t> LargestTableSizes();

// Fills every sent table of `rig` with its own pattern of its largest length and sets the totals
// of the progress. Returns the number of packets the send takes.
size_t FillLargestTables(Rig& rig);
// What FillLargestTables put in table `t`.
std::string LargestTable(int t);

// What a unit holds of a project's tables (a largest project's, or `env`'s), and the tables a
// receive asks for (those the unit does not derive itself).
struct HeldTables {
  HeldTables();
  explicit HeldTables(const model::Env& env);
  std::map<int, std::string> held;
  std::vector<int16_t> asked;
  size_t bytes = 0;                 // of all asked tables together
  std::map<int, std::string> sent;  // every table a send sends, all but the clock table
};

// Receives on the memory line whose bytes from the unit are each lost or flipped with
// probability `rate`, one receive per seed. A receive is exact (every table as the unit holds
// it), reported (a table failed) or silent (every table "received", one of them wrong).
struct ReceiveTally {
  int exact = 0, reported = 0, silent = 0;
  int faults = 0;  // bytes lost or flipped over all receives
  std::vector<uint32_t> silentSeeds;
};
ReceiveTally ReceiveWithLineFaults(const HeldTables& tables, double rate, uint32_t firstSeed, int receives);

}  // namespace linktest
