#pragma once
// What the benchmarks measure a piece of work by: its wall and processor time, and the spread of
// one figure over the runs.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace bench {

inline double CpuSeconds() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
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
  std::sort(v.begin(), v.end());
  std::printf("  %-52s %9.3f / %9.3f / %9.3f %s\n", what, v.front(), v[v.size() / 2], v.back(), unit);
}

}  // namespace bench
