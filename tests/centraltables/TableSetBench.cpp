// How long the whole table build takes for the largest project: what a send builds before it
// connects.
#include <benchmark/benchmark.h>

#include "TableFixtures.h"
#include "centraltables/TableSet.h"

namespace {

void BM_BuildAllTablesLargestProject(benchmark::State& state) {
  auto env = tablestest::LargestEnv();
  auto blocks = tablestest::BuildAll(*env);
  for (auto _ : state) {
    centraltables::Diagnostics diags = centraltables::BuildAllTables(*env, *blocks);
    if (centraltables::HasErrors(diags)) state.SkipWithError("the build failed");
    benchmark::DoNotOptimize(blocks->Blocks.data());
  }
}
BENCHMARK(BM_BuildAllTablesLargestProject)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
