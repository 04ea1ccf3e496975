// How long the project file takes for the largest projects: a VORTANE project with 100 touch
// screens (about 6 MB) encoded and decoded in memory, written through the atomic writer, and read
// back by the checked read of the open beside one plain read(2) into a string of the file's size.
#include <benchmark/benchmark.h>
#include <fcntl.h>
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

// The largest project saved in `dir`; its path, or empty once the benchmark is told why not.
std::string SavedLargestProject(const testsupport::TempDir& dir, benchmark::State& state) {
  const std::string path = dir / "bench.vuv";
  if (platform::WriteFileAtomic(path, projectfile::EncodeProjectV73(*LargestProject())).ok) return path;
  state.SkipWithError("write failed");
  return {};
}

// The read of the open (the file looked at twice, read straight into its string) beside the
// least a read can do: open, one read(2) into a string of the file's size, close.
void BM_ReadLargestProject(benchmark::State& state) {
  const testsupport::TempDir dir;
  const std::string path = SavedLargestProject(dir, state);
  for (auto _ : state) {
    const platform::ReadResult r = platform::ReadFileUpTo(path, size_t(1) << 30);
    if (!r.data) {
      state.SkipWithError("read failed");
      break;
    }
    benchmark::DoNotOptimize(r.data->data());
  }
}
BENCHMARK(BM_ReadLargestProject)->Unit(benchmark::kMillisecond);

void BM_ReadLargestProjectBaseline(benchmark::State& state) {
  const testsupport::TempDir dir;
  const std::string path = SavedLargestProject(dir, state);
  const size_t size = path.empty() ? 0 : std::filesystem::file_size(path);
  for (auto _ : state) {
    std::string data(size, '\0');
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool whole = fd >= 0 && read(fd, data.data(), size) == ssize_t(size);
    if (fd >= 0) close(fd);
    if (!whole) {
      state.SkipWithError("read failed");
      break;
    }
    benchmark::DoNotOptimize(data.data());
  }
}
BENCHMARK(BM_ReadLargestProjectBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
