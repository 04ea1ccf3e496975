#include "platform/EventLoop.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace platform;
using namespace std::chrono;

namespace {
// A transfer-style wait: run events until the time-out timer fires. Returns how often the loop
// woke up for it.
int WaitForTimeout(EventLoop& loop, Timer& timeout) {
  int wakeUps = 0;
  while (!timeout.Fired()) {
    loop.WaitForEvents(TimePoint::max());
    loop.DoEvents();
    ++wakeUps;
  }
  return wakeUps;
}
}  // namespace

// What the waits cost in wall and processor time is measured by tests/bench/event_loop_bench.

TEST(EventLoop, A45SecondTimeoutOnTheVirtualClockIsNotWaitedFor) {
  VirtualEventLoop loop;
  Timer timeout(loop);
  TimePoint start = loop.Now();
  timeout.Start(45000);
  // One jump to the deadline: nothing is slept.
  EXPECT_EQ(WaitForTimeout(loop, timeout), 1);
  EXPECT_EQ(duration_cast<milliseconds>(loop.Now() - start).count(), 45000);
}

TEST(EventLoop, ARealWaitSleepsInsteadOfSpinning) {
  RealEventLoop loop;
  Timer timeout(loop);
  timeout.Start(300);
  // A loop that spun would wake up thousands of times in 300 ms; a sleeping one wakes at the
  // deadline (and perhaps once more for a signal).
  EXPECT_LE(WaitForTimeout(loop, timeout), 3) << "the wait woke up again and again";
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
