// What the event loops' waits cost, beside a baseline measured in the same run: a 45-second
// time-out on the virtual clock (wall time, against nothing: it should take no time at all), and a
// 300 ms time-out on the real loop (wall and processor time, against a plain sleep of 300 ms).
// Figures only; read them on a quiet machine. Usage: event_loop_bench [runs]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/EventLoop.h"

using namespace std::chrono;

namespace {

double CpuSeconds() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

struct Cost {
  double wallMs, cpuMs;
};

template <typename F>
Cost Measure(F&& f) {
  const double cpu = CpuSeconds();
  const auto start = steady_clock::now();
  f();
  return {duration<double, std::milli>(steady_clock::now() - start).count(), (CpuSeconds() - cpu) * 1000};
}

void WaitForTimeout(platform::EventLoop& loop, int ms) {
  platform::Timer timeout(loop);
  timeout.Start(ms);
  while (!timeout.Fired()) {
    loop.WaitForEvents(platform::TimePoint::max());
    loop.DoEvents();
  }
}

// min / median / max of one figure over the runs.
void Print(const char* what, std::vector<double> v) {
  std::sort(v.begin(), v.end());
  std::printf("  %-40s %8.2f / %8.2f / %8.2f ms\n", what, v.front(), v[v.size() / 2], v.back());
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = std::max(1, argc > 1 ? std::atoi(argv[1]) : 7);
  std::vector<double> virtualWall, realWall, realCpu, sleepWall, sleepCpu;
  for (int r = 0; r < runs; ++r) {
    platform::VirtualEventLoop virtualLoop;
    virtualWall.push_back(Measure([&] { WaitForTimeout(virtualLoop, 45000); }).wallMs);
    platform::RealEventLoop realLoop;
    const Cost wait = Measure([&] { WaitForTimeout(realLoop, 300); });
    realWall.push_back(wait.wallMs);
    realCpu.push_back(wait.cpuMs);
    const Cost sleep = Measure([] { std::this_thread::sleep_for(milliseconds(300)); });
    sleepWall.push_back(sleep.wallMs);
    sleepCpu.push_back(sleep.cpuMs);
  }
  std::printf("event loop waits, %d runs (min / median / max)\n", runs);
  Print("45 s time-out, virtual clock: wall", virtualWall);
  Print("300 ms time-out, real loop: wall", realWall);
  Print("300 ms plain sleep (baseline): wall", sleepWall);
  Print("300 ms time-out, real loop: processor", realCpu);
  Print("300 ms plain sleep (baseline): processor", sleepCpu);
  return 0;
}
