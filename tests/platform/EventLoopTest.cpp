#include "platform/EventLoop.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>

using namespace platform;
using namespace std::chrono;

namespace {
// A transfer-style wait: run events until the time-out timer fires.
void WaitForTimeout(EventLoop& loop, Timer& timeout) {
  while (!timeout.Fired()) {
    loop.WaitForEvents(TimePoint::max());
    loop.DoEvents();
  }
}

double CpuSeconds() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}
}  // namespace

TEST(EventLoop, A45SecondTimeoutOnTheVirtualClockIsNotWaitedFor) {
  VirtualEventLoop loop;
  Timer timeout(loop);
  TimePoint start = loop.Now();
  auto wallStart = steady_clock::now();
  timeout.Start(45000);
  WaitForTimeout(loop, timeout);
  EXPECT_EQ(duration_cast<milliseconds>(loop.Now() - start).count(), 45000);
  // Far below the 45 seconds it stands for, however loaded the machine is: the loop did not sleep them.
  EXPECT_LT(steady_clock::now() - wallStart, seconds(20));
}

TEST(EventLoop, ARealWaitSleepsInsteadOfSpinning) {
  RealEventLoop loop;
  Timer timeout(loop);
  double cpu = CpuSeconds();
  auto start = steady_clock::now();
  timeout.Start(300);
  WaitForTimeout(loop, timeout);
  auto wall = duration<double>(steady_clock::now() - start).count();
  EXPECT_GE(wall, 0.29);
  EXPECT_LT(CpuSeconds() - cpu, 0.05) << "the wait used the processor";
}

TEST(EventLoop, TimersTickInOrderAndRepeatWhileEnabled) {
  VirtualEventLoop loop;
  std::vector<std::string> ticks;
  Timer once(loop);
  Timer every(loop, /*singleShot=*/false);
  once.OnTick = [&] { ticks.push_back("once"); };
  every.OnTick = [&] { ticks.push_back("every"); };
  once.Start(250);
  every.Start(100);
  loop.RunUntil([] { return false; }, loop.Now() + milliseconds(350));
  EXPECT_EQ(ticks, (std::vector<std::string>{"every", "every", "once", "every"}));
  EXPECT_FALSE(once.Enabled());
  EXPECT_TRUE(every.Enabled());
}

TEST(EventLoop, RestartingATimerStartsItsCountAnew) {
  VirtualEventLoop loop;
  Timer t(loop);
  t.Start(1000);
  loop.Advance(milliseconds(900));
  t.SetEnabled(true);  // as a send restarts the link's timer
  loop.Advance(milliseconds(900));
  loop.DoEvents();
  EXPECT_FALSE(t.Fired());
  loop.Advance(milliseconds(100));
  loop.DoEvents();
  EXPECT_TRUE(t.Fired());
}

TEST(EventLoop, PostedTasksAndReadableDescriptorsRun) {
  RealEventLoop loop;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::string got;
  int id = loop.Watch(fds[0], [&] {
    char c;
    if (read(fds[0], &c, 1) == 1) got += c;
  });
  bool posted = false;
  loop.Post([&] { posted = true; });
  ASSERT_EQ(write(fds[1], "ab", 2), 2);
  EXPECT_TRUE(loop.RunUntil([&] { return posted && got == "ab"; }, loop.Now() + seconds(2)));
  loop.Unwatch(id);
  close(fds[0]);
  close(fds[1]);
}

TEST(EventLoop, RunUntilGivesUpAtTheDeadline) {
  VirtualEventLoop loop;
  TimePoint start = loop.Now();
  EXPECT_FALSE(loop.RunUntil([] { return false; }, start + milliseconds(20)));
  EXPECT_EQ(loop.Now() - start, milliseconds(20));
}
