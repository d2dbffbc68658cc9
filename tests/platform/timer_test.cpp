// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The game timer's rules, on the headless platform's manual clock.
#include "platform/periodic_timer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace lk {
namespace {

// The fixture's platform time moves only through AdvanceTime, and expiries run only inside
// ProcessEvents; Run does both, in that order.
class GameTimerTest : public ::testing::Test {
 protected:
  GameTimerTest() {
    // Focus comes first: while the platform is unfocused, timers do not tick.
    platform.SetFocus(true);
    platform.ProcessEvents(events);
  }

  // Time moves on and the waiting expiries run.
  void Run(uint32_t ms) {
    platform.AdvanceTime(ms);
    platform.ProcessEvents(events);
  }

  HeadlessPlatform platform;
  EventHandler events;
  int ticks = 0;
};

TEST_F(GameTimerTest, RunsOncePerIntervalOnlyWithAnIntervalAndAHandler) {
  auto timer = platform.CreateTimer();
  // An interval of 0 or a null handler leaves the timer stopped, so the 50 ms that follow bring no
  // ticks.
  timer->Start(0, [this] { ++ticks; });
  EXPECT_FALSE(timer->Running());
  timer->Start(10, nullptr);
  EXPECT_FALSE(timer->Running());
  Run(50);
  EXPECT_EQ(ticks, 0);

  timer->Start(10, [this] { ++ticks; });
  Run(9);
  EXPECT_EQ(ticks, 0);
  Run(1);
  EXPECT_EQ(ticks, 1);
  // After the tick at 10 ms the clock reaches 160 ms, so ticks at 20 through 160 add 15 more,
  // giving 16.
  Run(150);
  EXPECT_EQ(ticks, 16);
}

TEST_F(GameTimerTest, RestartingBeginsThePeriodAfresh) {
  auto timer = platform.CreateTimer();
  timer->Start(10, [this] { ++ticks; });
  Run(5);
  // Restarted at 5 ms, the next expiry is at 15 ms, not 10, so 9 more ms bring none and the tenth
  // brings the first.
  timer->Start(10, [this] { ++ticks; });
  Run(9);
  EXPECT_EQ(ticks, 0);
  Run(1);
  EXPECT_EQ(ticks, 1);
}

TEST_F(GameTimerTest, NothingRunsWhileInactiveAndNothingIsCaughtUp) {
  auto timer = platform.CreateTimer();
  timer->Start(10, [this] { ++ticks; });
  Run(30);
  EXPECT_EQ(ticks, 3);
  platform.SetFocus(false);
  Run(500);
  EXPECT_EQ(ticks, 3);
  platform.SetFocus(true);
  // On regaining focus, the 500 ms spent inactive are not caught up; only the 20 ms that follow
  // bring two ticks.
  platform.ProcessEvents(events);
  EXPECT_EQ(ticks, 3);
  Run(20);
  EXPECT_EQ(ticks, 5);
}

TEST_F(GameTimerTest, ExpiriesQueuedBeforeDeactivationAreConsumedWithoutEffect) {
  auto timer = platform.CreateTimer();
  timer->Start(10, [this] { ++ticks; });
  platform.AdvanceTime(40);  // four expiries wait...
  platform.SetFocus(false);  // ...behind them the focus goes
  platform.ProcessEvents(events);
  EXPECT_EQ(ticks, 4);
  platform.AdvanceTime(40);
  platform.SetFocus(true);
  // The four expiries waiting ahead of the focus loss still ran; the four queued while inactive
  // are consumed here without ticking.
  platform.ProcessEvents(events);
  EXPECT_EQ(ticks, 4);
}

TEST_F(GameTimerTest, AHandlerThatPumpsEventsIsNotReentered) {
  auto timer = platform.CreateTimer();
  int depth = 0;
  int deepest = 0;
  timer->Start(10, [&] {
    ++ticks;
    ++depth;
    deepest = std::max(deepest, depth);
    platform.AdvanceTime(10);
    platform.ProcessEvents(events);  // the expiry that arrives meanwhile is dropped
    --depth;
  });
  Run(10);
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(ticks, 1);
}

TEST_F(GameTimerTest, ExpiriesDuringALongHandlerRunAfterItOneByOne) {
  auto timer = platform.CreateTimer();
  std::vector<int> order;
  timer->Start(10, [&] {
    order.push_back(++ticks);
    // The first tick moves time from 10 to 45 ms, queuing the expiries at 20, 30 and 40, which
    // then run one after another.
    if (ticks == 1) platform.AdvanceTime(35);  // the first tick takes 35 ms
  });
  Run(10);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(GameTimerTest, NoneAfterStopOrDestruction) {
  auto stopped = platform.CreateTimer();
  auto destroyed = platform.CreateTimer();
  int stoppedTicks = 0;
  stopped->Start(10, [&] { ++stoppedTicks; });
  destroyed->Start(10, [this] { ++ticks; });
  // Three expiries of each timer wait; Stop and destruction come before they are processed, and
  // none of them runs.
  platform.AdvanceTime(30);  // expiries of both are waiting
  stopped->Stop();
  destroyed.reset();
  platform.ProcessEvents(events);
  Run(100);
  EXPECT_EQ(stoppedTicks, 0);
  EXPECT_EQ(ticks, 0);
}

TEST_F(GameTimerTest, AHandlerMayStopItsOwnTimer) {
  auto timer = platform.CreateTimer();
  timer->Start(10, [&] {
    ++ticks;
    timer->Stop();
  });
  Run(100);
  EXPECT_EQ(ticks, 1);
}

TEST_F(GameTimerTest, TwoTimersRunInTimeOrder) {
  auto slow = platform.CreateTimer();
  auto fast = platform.CreateTimer();
  std::string trace;
  slow->Start(25, [&] { trace += 's'; });
  fast->Start(10, [&] { trace += 'f'; });
  Run(50);
  // fast at 10, 20, 30, 40, 50; slow at 25 and 50 (created first, so first at equal times)
  EXPECT_EQ(trace, "ffsffsf");
}

TEST(GameTimerLifetime, ATimerLeftOverAfterItsPlatformIsInert) {
  std::unique_ptr<PeriodicTimer> timer;
  {
    HeadlessPlatform platform;
    timer = platform.CreateTimer();
    timer->Start(10, [] {});
  }
  timer->Stop();
  // Once the platform is gone, Stop is still allowed but Start throws.
  EXPECT_THROW(timer->Start(10, [] {}), std::runtime_error);
  timer.reset();
}

// Schedule always reports failure, so Start cannot arm this timer.
class RefusingTimer : public PeriodicTimer {
 protected:
  bool Schedule(uint32_t, uint64_t) override { return false; }
  void Cancel() override {}
};

TEST(PeriodicTimerStart, ReportsWhenNoTimerIsAvailable) {
  RefusingTimer timer;
  try {
    timer.Start(10, [] {});
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Not enough timers available");
  }
  // A failed Start throws and also leaves the timer not running.
  EXPECT_FALSE(timer.Running());
}

}  // namespace
}  // namespace lk
