#pragma once
// What the benchmarks measure a piece of work by: its wall and processor time, and the spread of
// one figure over the runs.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace bench {

// The user and system time of a resource usage, in milliseconds.
inline double CpuMs(const rusage& ru) {
  return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 +
         double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
}

inline double CpuSeconds() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return CpuMs(ru) / 1e3;
}

struct Cost {
  double wallMs, cpuMs;
  // The processor time as a share of the wall time, in per cent of a core.
  double Share() const { return wallMs > 0 ? cpuMs / wallMs * 100 : 0; }
};

template <typename F>
Cost Measure(F&& f) {
  using namespace std::chrono;
  const double cpu = CpuSeconds();
  const auto start = steady_clock::now();
  f();
  return {duration<double, std::milli>(steady_clock::now() - start).count(), (CpuSeconds() - cpu) * 1000};
}

// min / median / max of one figure over the runs.
inline void PrintSpread(const char* what, std::vector<double> v, const char* unit = "ms") {
  if (v.empty()) return;
  std::sort(v.begin(), v.end());
  std::printf("  %-52s %9.3f / %9.3f / %9.3f %s\n", what, v.front(), v[v.size() / 2], v.back(), unit);
}

// Rounds of a program and its baseline measured in turn: the ratio of each pair, so that a
// machine whose speed drifts between rounds moves both sides of a ratio alike. Prints the
// median of the ratios with their spread (min, the middle half, max).
inline void PrintPairedRatio(const char* what, const std::vector<double>& program,
                             const std::vector<double>& baseline) {
  std::vector<double> r;
  for (size_t i = 0; i < program.size() && i < baseline.size(); ++i)
    if (baseline[i] > 0) r.push_back(program[i] / baseline[i]);
  if (r.empty()) return;
  std::sort(r.begin(), r.end());
  const auto at = [&](double q) { return r[size_t(q * double(r.size() - 1) + 0.5)]; };
  std::printf("  %-52s %6.2fx  (%zu pairs; min %.2f, quartiles %.2f-%.2f, max %.2f)\n", what, at(0.5), r.size(),
              r.front(), at(0.25), at(0.75), r.back());
}

}  // namespace bench
