// What the event loops' waits cost, beside a baseline measured in the same run: a 45-second
// time-out on the virtual clock (wall time, against nothing: it should take no time at all), and a
// 300 ms time-out on the real loop (wall and processor time, against a plain sleep of 300 ms).
// Figures only; read them on a quiet machine. Usage: event_loop_bench [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "Measure.h"
#include "platform/EventLoop.h"

using namespace std::chrono;
using bench::Cost;
using bench::Measure;

namespace {

void WaitForTimeout(platform::EventLoop& loop, int ms) {
  platform::Timer timeout(loop);
  timeout.Start(ms);
  while (!timeout.Fired()) {
    loop.WaitForEvents(platform::TimePoint::max());
    loop.DoEvents();
  }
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
  bench::PrintSpread("45 s time-out, virtual clock: wall", virtualWall);
  bench::PrintSpread("300 ms time-out, real loop: wall", realWall);
  bench::PrintSpread("300 ms plain sleep (baseline): wall", sleepWall);
  bench::PrintSpread("300 ms time-out, real loop: processor", realCpu);
  bench::PrintSpread("300 ms plain sleep (baseline): processor", sleepCpu);
  return 0;
}
