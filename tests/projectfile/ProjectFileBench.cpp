// How long the project file takes for the largest projects: a VORTANE project with 100 touch
// screens (about 6 MB) encoded and decoded in memory, and written through the atomic writer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "../model/Fixtures.h"
#include "../support/TempDir.h"
#include "platform/AtomicFile.h"
#include "projectfile/FormatV73.h"

using namespace model;

namespace {

std::unique_ptr<Project> LargestProject() {
  auto prj = std::make_unique<Project>();
  modeltest::ScrambleProject(*prj);
  prj->SystemType = sysmodel::Vortane;
  prj->Limits = kVortaneLimits;
  prj->PalvenCount = 100;
  prj->Palvens.resize(101);
  for (size_t i = 1; i < prj->Palvens.size(); ++i) modeltest::Scramble(prj->Palvens[i], int(i));
  return prj;
}

void BM_EncodeLargestProject(benchmark::State& state) {
  auto prj = LargestProject();
  for (auto _ : state) benchmark::DoNotOptimize(projectfile::EncodeProjectV73(*prj));
}
BENCHMARK(BM_EncodeLargestProject)->Unit(benchmark::kMillisecond);

void BM_DecodeLargestProject(benchmark::State& state) {
  auto prj = LargestProject();
  const std::string bytes = projectfile::EncodeProjectV73(*prj);
  auto into = std::make_unique<Project>();
  for (auto _ : state) {
    ByteReader in(bytes);
    in.Skip(projectfile::kHeaderSize);
    projectfile::ReadProjectV73(in, *into, projectfile::CountsOfLimits(kVortaneLimits));
    if (in.Short()) state.SkipWithError("short read");
    benchmark::DoNotOptimize(into->Palvens.data());
  }
}
BENCHMARK(BM_DecodeLargestProject)->Unit(benchmark::kMillisecond);

// Dominated by flushing to disk; timed apart so the codec figures stay the codec's.
void BM_AtomicWriteLargestProject(benchmark::State& state) {
  const std::string bytes = projectfile::EncodeProjectV73(*LargestProject());
  const testsupport::TempDir dir;
  const std::string path = dir / "bench.vuv";
  for (auto _ : state)
    if (!platform::WriteFileAtomic(path, bytes).ok) state.SkipWithError("write failed");
}
BENCHMARK(BM_AtomicWriteLargestProject)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
