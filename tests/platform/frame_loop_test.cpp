// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The frame timer and the loop around it, on the headless platform.
#include "platform/frame_timer.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"
#include "platform/main_loop.h"

namespace lk {
namespace {

class ManualClock : public Clock {
 public:
  uint32_t Milliseconds() const override { return now; }
  uint32_t now = 0;
};

TEST(FrameTimerRate, CountsFramesOverAtLeastOneSecond) {
  struct Case {
    uint32_t stepMs;
    int32_t frames;  // frames after the first
    int32_t rate;
  };
  // 60 frames 16.67 ms apart cannot be stepped in whole ms; 20 ms gives 50, 10 ms gives 100, 30 ms gives
  // 34 frames over 1020 ms: 33.33 rounds to 33.
  const Case cases[] = {{20, 50, 50}, {10, 100, 100}, {30, 34, 33}, {7, 143, 143}};
  for (const Case& c : cases) {
    ManualClock clock;
    FrameTimer timer(clock);
    timer.Idle(true);
    for (int32_t i = 0; i < c.frames; ++i) {
      clock.now += c.stepMs;
      EXPECT_EQ(timer.FrameRate(), 0) << "before the first full second";
      timer.Idle(true);
    }
    EXPECT_EQ(timer.FrameRate(), c.rate) << c.stepMs;
  }
}

TEST(FrameTimerRate, ActiveOnlyAndInterval) {
  ManualClock clock;
  FrameTimer timer(clock);
  int frames = 0;
  timer.SetHandler([&] { ++frames; });
  EXPECT_FALSE(timer.Idle(false));
  EXPECT_TRUE(timer.Idle(true));
  timer.SetInterval(15);
  clock.now = 10;
  EXPECT_FALSE(timer.Idle(true));
  clock.now = 15;
  EXPECT_TRUE(timer.Idle(true));
  timer.SetActiveOnly(false);
  clock.now = 30;
  EXPECT_TRUE(timer.Idle(false));
  EXPECT_EQ(frames, 3);
}

// Passes for which no frame is wanted draw nothing and count nothing: a frame wanted in every other pass of
// 10 ms gives 50 frames a second.
TEST(FrameTimerRate, PassesWithoutAWantedFrameDrawAndCountNothing) {
  ManualClock clock;
  FrameTimer timer(clock);
  int frames = 0;
  bool wanted = false;
  timer.SetHandler([&] { ++frames; });
  timer.SetWanted([&] { return wanted; });
  EXPECT_FALSE(timer.Idle(true));
  EXPECT_EQ(frames, 0);
  wanted = true;
  EXPECT_TRUE(timer.Idle(true));
  for (int i = 1; i <= 200; ++i) {
    clock.now += 10;
    wanted = i % 2 == 0;
    EXPECT_EQ(timer.Idle(true), wanted);
  }
  EXPECT_EQ(frames, 101);
  EXPECT_EQ(timer.FrameRate(), 50);
}

// A program that draws a frame of one colour and closes on Escape.
class TinyProgram : public EventHandler {
 public:
  explicit TinyProgram(HeadlessPlatform& platform) : platform_(platform) {}
  void KeyDown(int32_t key, ShiftState) override {
    if (key == 27) platform_.GetWindow().Close();
  }
  void Frame() {
    ++frames;
    platform_.GetDisplay().BackSurface().Fill(0x336699);
    platform_.GetDisplay().Flip();
  }
  int frames = 0;

 private:
  HeadlessPlatform& platform_;
};

TEST(MainLoop, DrawsOnlyWhileActiveAndEndsWhenClosed) {
  HeadlessOptions options;
  options.focusOnOpen = false;
  HeadlessPlatform platform(options);
  platform.GetDisplay().Open(DisplaySettings{{64, 48, 32}, false, true});
  TinyProgram program(platform);
  FrameTimer frames(platform.GetClock());
  frames.SetHandler([&] { program.Frame(); });

  EXPECT_TRUE(platform.RunFor(100, program, frames));
  EXPECT_EQ(program.frames, 0) << "never activated, never drawn";

  platform.SetFocus(true);
  EXPECT_TRUE(platform.RunFor(100, program, frames));
  EXPECT_EQ(program.frames, 10);
  EXPECT_EQ(platform.GetHeadlessDisplay().ShownFrame().At(5, 5), 0x336699u);

  platform.PressKey(27);
  EXPECT_FALSE(RunLoopOnce(platform, program, frames));
  EXPECT_EQ(program.frames, 10);
}

}  // namespace
}  // namespace lk
