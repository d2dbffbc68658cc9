// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Page 4: converts the new game's pictures to the surface's size under a caption and a growing progress bar,
// and then makes the game page current. One frame shows the page, one converts both faces, then each frame
// converts segments for as long as its time budget lasts (at least one, the bar drawn after each frame), and
// one more hands over: a game of G segments whose conversions take no time is shown after 4 frames, one
// whose every conversion overruns the budget after G + 3.
#pragma once

#include <cstdint>

#include "platform/clock.h"

#include "shell/simulator_page.h"

namespace lk {

class TGameLoadingPage : public TSimulatorPage {
 public:
  // Starts the loading from stage 0. The mouse is not looked at: the page has no controls and no cursor.
  void Activate() override;
  // The page, then one step of the loading while it runs.
  void Draw() override;

  // The progress bar's width in surface pixels: 160 layout units, and up to 320 more as the segments load.
  int32_t ProgressWidth() const;

  // How long one frame may convert segments; the clock that measures it (none: the platform's).
  uint32_t FrameBudgetMs = kFrameBudgetMs;
  const Clock* BudgetClock = nullptr;
  static constexpr uint32_t kFrameBudgetMs = 25;

  bool Loading = false;
  uint8_t Stage = 0;
  int32_t SegmentsLoaded = 0;

 private:
  void Step();
};

}  // namespace lk
