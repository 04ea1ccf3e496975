// Applying the tables a central unit sent back: tables that do not parse leave the project as
// it was; a project rebuilt from them builds every table again and survives its save.
//
// Input: the model byte, then for each received table its number (modulo 23), its length (16
// bits, little-endian) and its bytes.
#include "../centraltables/TableFixtures.h"
#include "FuzzSaves.h"
#include "centraltables/TableSet.h"
#include <algorithm>

#include "model/ProjectSetup.h"
#include "platform/Locale.h"
#include "projectfile/ProjectFile.h"

namespace {

using centraltables::kBlockSize;
using centraltables::TableBlocks;

std::unique_ptr<TableBlocks> Blocks() {
  auto blocks = std::make_unique<TableBlocks>();
  centraltables::ClearTableBlocks(*blocks, centraltables::kLastTable);
  return blocks;
}

std::string Received(uint8_t model, const TableBlocks& blocks) {
  std::string in(1, char(model));
  for (int t = 0; t <= centraltables::kLastTable; ++t) {
    const centraltables::TableBlock& b = blocks.Blocks[size_t(t)];
    if (b.SendLen == 0) continue;
    in += char(t);
    fuzz::PutU16(in, b.SendLen);
    in.append(b.SendBuf.begin(), b.SendBuf.begin() + b.SendLen);
  }
  return in;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  model::Env& env = fuzz::StartedEnv();
  model::SetSystemModel(env, data[0]);
  // Kept for the whole run: 1.5 MB made anew each time would cost more than the parse.
  static const std::unique_ptr<TableBlocks> blocks = Blocks(), rebuilt = Blocks();
  for (centraltables::TableBlock& b : blocks->Blocks) {
    b.RecvBuf.fill(0);
    b.RecvLen = 0;
  }
  for (size_t at = 1; at + 3 <= size;) {
    centraltables::TableBlock& b = blocks->Blocks[data[at] % 23];
    const size_t n = std::min({size_t(data[at + 1] | data[at + 2] << 8), size - at - 3, kBlockSize});
    std::copy(data + at + 3, data + at + 3 + n, b.RecvBuf.begin());
    b.RecvLen = uint16_t(n);
    at += 3 + n;
  }
  model::Project& before = fuzz::SpareProject(0);
  before = env.prj;
  const centraltables::ReceiveReport report = centraltables::ApplyReceivedTables(env, *blocks, &fuzz::SpareProject(1));
  if (!report.Applied) {
    FUZZ_CHECK(env.prj == before);
    return 0;
  }
  const platform::FixedLocale locale;
  const platform::FixedWallClock clock({2026, 3, 14, 9, 26, 53});
  // Zeroed in place, as ClearTableBlocks leaves them, without making 1.5 MB anew.
  for (centraltables::TableBlock& b : rebuilt->Blocks) b = centraltables::TableBlock{};
  centraltables::BuildAllTables(env, *rebuilt, locale, clock);
  // The first open gives the project the model's set-up; from there on it stays the same.
  const platform::ReadResult& received = fuzz::SavedInMemory(env);
  model::Env& opened = fuzz::StartedEnv(1);
  FUZZ_CHECK(projectfile::OpenProjectFile(opened, fuzz::InWorkDir("received.vuv"), received, fuzz::InKeptRoom()));
  fuzz::CheckSaveRoundTrip(opened);
  return 0;
}

// The tables that projects of every model with limits of their own send, one of them dense.
std::vector<std::string> FuzzSeeds() {
  std::vector<std::string> seeds;
  for (uint8_t m : {0, 1, 3}) {
    std::unique_ptr<model::Env> env = tablestest::NewEnv(m);
    if (m == 1) tablestest::FillDense(env->prj);
    std::unique_ptr<TableBlocks> blocks = tablestest::BuildAll(*env);
    centraltables::CompactAllTables(*blocks, 0, centraltables::kLastTable);
    seeds.push_back(Received(m, *blocks));
  }
  return seeds;
}
