// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The frame loop under load and at rest, with the whole program on the headless platform and the recording
// module counting the game's steps: a flood of mouse motion must not hold the steps or the frames up, and a
// picture that does not change is not presented again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/main_loop.h"
#include "tests/support/game_page_fixture.h"

namespace lk {
namespace {

class FramePacingTest : public test::GamePageProgram {
 protected:
  uint32_t Now() const { return platform_->GetClock().Milliseconds(); }
  int32_t Steps() const { return static_cast<int32_t>(IterateMasks().size()); }
  int32_t Presents() { return platform_->GetHeadlessDisplay().PresentCount(); }
  int32_t Flips() { return platform_->GetHeadlessDisplay().FlipCount(); }
  // One pass of the program's loop after 10 ms of program time.
  void Pass() {
    platform_->AdvanceTime(10);
    ASSERT_TRUE(RunLoopOnce(*platform_, *form_, form_->GetFrameTimer()));
  }
};

// A present takes 5 ms of the clock, as an upload of a large screen to a software renderer does. The mouse
// moves once per millisecond of program time, for two seconds.
TEST_F(FramePacingTest, MotionFloodLeavesGameStepsAndFramePacingAlone) {
  test::ProgramOptions options;
  options.recording = true;
  options.presentMs = 5;
  Start(options);
  PlayLoaded();
  ASSERT_EQ(Simulator->CurrentPage(), kGamePage);
  Pass();
  if (ClearRecorded) ClearRecorded();

  const uint32_t start = Now();
  uint32_t injectedUntil = start;
  uint32_t lastFlip = start;
  uint32_t longestGap = 0;
  int32_t mostStepsInAPass = 0;
  int32_t mostPresentsInAPass = 0;
  int32_t passes = 0;
  int32_t moves = 0;
  while (Now() - start < 2000) {
    // Bounded, so that a loop that falls behind still ends.
    const uint32_t due = std::min<uint32_t>(Now() - injectedUntil, 200);
    injectedUntil = Now();
    for (uint32_t i = 0; i < due; ++i, ++moves) platform_->MoveMouse(100 + moves % 200, 200 + moves % 7);
    const int32_t steps = Steps();
    const int32_t presents = Presents();
    const int32_t flips = Flips();
    Pass();
    ++passes;
    mostStepsInAPass = std::max(mostStepsInAPass, Steps() - steps);
    mostPresentsInAPass = std::max(mostPresentsInAPass, Presents() - presents);
    if (Flips() != flips) {
      longestGap = std::max(longestGap, Now() - lastFlip);
      lastFlip = Now();
    }
  }
  const uint32_t elapsed = Now() - start;
  ASSERT_GT(moves, 1000);

  // 100 steps a second of program time, each in its own turn: a pass of 10 ms plus one present sees at most
  // two timer expiries.
  EXPECT_NEAR(Steps() * 1000.0 / elapsed, 100.0, 2.0) << "over " << elapsed << " ms";
  EXPECT_LE(mostStepsInAPass, 2);
  // One frame per pass at most, and one in every pass or two, since the cursor moved.
  EXPECT_LE(mostPresentsInAPass, 1);
  EXPECT_LE(longestGap, 2u * (10 + options.presentMs));
  EXPECT_GE(passes, 2000 / (10 + static_cast<int32_t>(options.presentMs)) - 2);
}

// A still picture is presented once, not again in every pass; with the frame rate shown every pass presents
// (the number changes). In the menu and in a game whose face does not change.
TEST_F(FramePacingTest, StillPictureIsNotPresentedAgainUnlessTheFrameRateIsShown) {
  struct Case {
    bool inGame;
    bool showFrameRate;
    int32_t presents;  // in 100 passes after the picture settled
  };
  const Case cases[] = {{false, false, 0}, {true, false, 0}, {false, true, 100}, {true, true, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "in game " << c.inGame << ", frame rate " << c.showFrameRate);
    test::ProgramOptions options;
    options.recording = true;
    options.showFrameRate = c.showFrameRate;
    Start(options);
    if (c.inGame) {
      PlayLoaded();
    } else {
      Simulator->ShowMenu();
    }
    for (int32_t i = 0; i < 5; ++i) Pass();
    const int32_t presents = Presents();
    if (ClearRecorded) ClearRecorded();
    for (int32_t i = 0; i < 100; ++i) Pass();
    EXPECT_EQ(Presents() - presents, c.presents);
    if (c.inGame) {
      EXPECT_EQ(Steps(), 100) << "the game steps on while nothing is presented";
    }

    // Any input shows at once, in the next pass.
    platform_->MoveMouse(300, 300);
    const int32_t beforeMove = Presents();
    Pass();
    EXPECT_EQ(Presents() - beforeMove, 1);
    TearDown();
  }
}

}  // namespace
}  // namespace lk
