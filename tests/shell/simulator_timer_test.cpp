// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The games' clock on the headless platform's manual clock: when it runs, the resolution it holds, the phase
// restart of every setter, inactivity, re-entry, failures and destruction.
#include "shell/simulator_timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/headless/headless_platform.h"

namespace lk {
namespace {

class SimulatorTimerTest : public ::testing::Test {
 protected:
  // The platform is given focus and its events are processed once, so timers start out active; the
  // inactivity test shows that no ticks arrive without focus.
  SimulatorTimerTest() {
    platform.SetFocus(true);
    platform.ProcessEvents(events);
  }

  std::unique_ptr<TSimulatorTimer> MakeTimer(TimerPeriods periods = kSystemTimerPeriods) {
    return std::make_unique<TSimulatorTimer>(platform.CreateTimer(), periods);
  }
  // As a game makes its timer: 10 ms, resolution 10, no handler yet.
  std::unique_ptr<TSimulatorTimer> MakeGameTimer() {
    auto timer = MakeTimer();
    timer->SetInterval(10);
    timer->SetResolution(10);
    return timer;
  }
  TSimulatorTimer::TNotifyEvent Counter() {
    return [this](TSimulatorTimer&) { ++ticks; };
  }
  // AdvanceTime only moves the clock. Handlers run in ProcessEvents, so Run does both steps.
  void Run(uint32_t ms) {
    platform.AdvanceTime(ms);
    platform.ProcessEvents(events);
  }

  HeadlessPlatform platform;
  EventHandler events;
  int ticks = 0;
};

// The defaults are enabled, interval 100 and resolution 100. The timer holds no ID or period until
// a handler is set, and it counts its first 10 ms from that moment: 10 ms gives one tick, and 1000
// ms gives 100.
TEST_F(SimulatorTimerTest, AGameTimerWaitsForItsHandlerAndThenTicksEveryTenMilliseconds) {
  auto timer = MakeTimer();
  EXPECT_TRUE(timer->Enabled());
  EXPECT_EQ(timer->Interval(), 100u);
  EXPECT_EQ(timer->Resolution(), 100u);
  timer->SetInterval(10);
  timer->SetResolution(10);
  EXPECT_EQ(timer->TimerID(), 0u);
  EXPECT_EQ(timer->ActivePeriod(), 0u);
  Run(50);

  timer->SetOnTimer(Counter());
  EXPECT_NE(timer->TimerID(), 0u);
  EXPECT_EQ(timer->ActivePeriod(), 10u);
  Run(9);
  EXPECT_EQ(ticks, 0);
  Run(1);
  EXPECT_EQ(ticks, 1);
  Run(990);
  EXPECT_EQ(ticks, 100);
}

// Interval 0 releases both the ID and the resolution. A new interval starts again from that
// moment, so 30 ms gives three ticks.
TEST_F(SimulatorTimerTest, IntervalZeroStopsAndAnIntervalStartsAgain) {
  auto timer = MakeGameTimer();
  timer->SetOnTimer(Counter());
  timer->SetInterval(0);
  EXPECT_EQ(timer->TimerID(), 0u);
  EXPECT_EQ(timer->ActivePeriod(), 0u) << "a stopped timer holds no resolution";
  Run(100);
  EXPECT_EQ(ticks, 0);
  timer->SetInterval(10);
  Run(30);
  EXPECT_EQ(ticks, 3);
}

// The expiries at 10 and 20 ms run, so ticks is 2.
TEST_F(SimulatorTimerTest, DisablingStopsAndEnablingStartsAfresh) {
  auto timer = MakeGameTimer();
  timer->SetOnTimer(Counter());
  Run(25);
  EXPECT_EQ(ticks, 2);
  platform.AdvanceTime(20);  // two expiries wait...
  timer->SetEnabled(false);  // ...and are lost
  platform.ProcessEvents(events);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(timer->TimerID(), 0u);
  // Enabling again counts a full 10 ms from this moment, so 9 ms gives nothing and the 10th gives
  // the third tick.
  timer->SetEnabled(true);
  Run(9);
  EXPECT_EQ(ticks, 2);
  Run(1);
  EXPECT_EQ(ticks, 3);
}

// Resolution is min(interval, request), clamped to the timer's periods: with periods 2 to 8, a
// request of 9 gives min(10, 9) = 9, which is clamped to 8. Periods of 0 to 0 give 0.
TEST_F(SimulatorTimerTest, ResolutionIsTheSmallerOfIntervalAndRequestClampedToTheTimersPeriods) {
  struct Case {
    TimerPeriods periods;
    uint32_t request;
    uint32_t resolution;
  };
  const Case cases[] = {
      {kSystemTimerPeriods, 5, 5},
      {kSystemTimerPeriods, 50, 10},
      {TimerPeriods{2, 8}, 1, 2},
      {TimerPeriods{2, 8}, 9, 8},
      {TimerPeriods{0, 0}, 5, 0},  // a timer that cannot tell its periods
  };
  for (const Case& c : cases) {
    auto timer = MakeTimer(c.periods);
    timer->SetInterval(10);
    timer->SetResolution(c.request);
    EXPECT_EQ(timer->Resolution(), c.resolution) << c.request;
    timer->SetOnTimer(Counter());
    EXPECT_EQ(timer->ActivePeriod(), c.resolution) << c.request;
    // The timer runs even with a resolution of 0.
    EXPECT_TRUE(timer->Running()) << "the timer runs whatever resolution it got";
  }
}

// Each case waits 5 ms, applies the change, then waits 5 ms twice more. Without a restart the tick
// falls at 10 ms; with a restart it falls at 15 ms. Setters that keep the same value restart
// nothing, but setting a handler restarts even when it is the same one.
TEST_F(SimulatorTimerTest, EverySetterThatChangesSomethingRestartsThePeriod) {
  struct Case {
    const char* what;
    std::function<void(TSimulatorTimer&, TSimulatorTimer::TNotifyEvent)> change;
    bool restarts;
  };
  const Case cases[] = {
      {"same interval", [](TSimulatorTimer& t, auto) { t.SetInterval(10); }, false},
      {"same resolution", [](TSimulatorTimer& t, auto) { t.SetResolution(10); }, false},
      {"enabled again", [](TSimulatorTimer& t, auto) { t.SetEnabled(true); }, false},
      {"other resolution", [](TSimulatorTimer& t, auto) { t.SetResolution(5); }, true},
      {"same handler", [](TSimulatorTimer& t, auto handler) { t.SetOnTimer(handler); }, true},
  };
  for (const Case& c : cases) {
    // ticks belongs to the fixture and is shared by every case, so it is cleared for each one.
    ticks = 0;
    auto timer = MakeGameTimer();
    const auto handler = Counter();
    timer->SetOnTimer(handler);
    Run(5);
    c.change(*timer, handler);
    Run(5);
    EXPECT_EQ(ticks, c.restarts ? 0 : 1) << c.what;
    Run(5);
    EXPECT_EQ(ticks, 1) << c.what;
  }
}

// Without focus no ticks arrive. Regaining focus does not replay the expiries missed meanwhile,
// and after that 20 ms gives exactly two more ticks.
TEST_F(SimulatorTimerTest, NoTicksWhileInactiveAndNoCatchUpAfterwards) {
  auto timer = MakeGameTimer();
  timer->SetOnTimer(Counter());
  Run(30);
  EXPECT_EQ(ticks, 3);
  platform.SetFocus(false);
  Run(1000);
  EXPECT_EQ(ticks, 3);
  platform.SetFocus(true);
  platform.ProcessEvents(events);
  EXPECT_EQ(ticks, 3);
  Run(20);
  EXPECT_EQ(ticks, 5);
}

TEST_F(SimulatorTimerTest, ASlowHandlerIsNotReenteredAndTheQueuedTicksFollowOneByOne) {
  auto timer = MakeGameTimer();
  int depth = 0;
  int deepest = 0;
  timer->SetOnTimer([&](TSimulatorTimer& sender) {
    ++depth;
    deepest = std::max(deepest, depth);
    EXPECT_TRUE(sender.InHandler());
    sender.DoTimer();  // a nested expiry is dropped
    // The clock moves from 10 to 45 ms inside the first handler, so the expiries at 20, 30 and 40
    // ms are due when it returns.
    if (++ticks == 1) platform.AdvanceTime(35);  // the first tick takes 35 ms
    --depth;
  });
  Run(10);
  platform.ProcessEvents(events);
  EXPECT_EQ(ticks, 4) << "the expiries at 20, 30 and 40 ms run after the slow one";
  EXPECT_EQ(deepest, 1);
  EXPECT_FALSE(timer->InHandler());
}

// Destroying the timer drops the expiries already queued, so even processing them afterwards runs
// nothing.
TEST_F(SimulatorTimerTest, NothingRunsAfterDestruction) {
  auto timer = MakeGameTimer();
  timer->SetOnTimer(Counter());
  platform.AdvanceTime(50);  // five expiries queued
  timer.reset();
  platform.ProcessEvents(events);
  Run(50);
  EXPECT_EQ(ticks, 0);
}

// The handler's exception reaches the handler set with SetOnError as its what() text. InHandler is
// cleared, and the next expiry runs as usual.
TEST_F(SimulatorTimerTest, AHandlersExceptionGoesToTheErrorHandlerAndTheTimerGoesOn) {
  auto timer = MakeGameTimer();
  std::string reported;
  timer->SetOnError([&](const std::exception& error) { reported = error.what(); });
  timer->SetOnTimer([&](TSimulatorTimer&) {
    if (++ticks == 1) throw std::runtime_error("module failed");
  });
  Run(10);
  EXPECT_EQ(reported, "module failed");
  EXPECT_FALSE(timer->InHandler());
  Run(10);
  EXPECT_EQ(ticks, 2);
}

// Schedule refuses every start, so setting a handler with a nonzero interval throws "Not enough
// timers available" and the timer keeps ID 0.
TEST(SimulatorTimerFailure, AnEventThatCannotStartRaisesNotEnoughTimers) {
  class RefusingTimer : public PeriodicTimer {
   public:
    ~RefusingTimer() override { Stop(); }

   protected:
    bool Schedule(uint32_t, uint64_t) override { return false; }
    void Cancel() override {}
  };
  TSimulatorTimer timer(std::make_unique<RefusingTimer>());
  timer.SetInterval(10);
  try {
    timer.SetOnTimer([](TSimulatorTimer&) {});
    FAIL() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Not enough timers available");
  }
  EXPECT_EQ(timer.TimerID(), 0u);
}

}  // namespace
}  // namespace lk
