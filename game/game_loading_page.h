// Page 4: converts the new game's pictures to the surface's size one step per frame, under a caption and a
// growing progress bar, and then makes the game page current. A game of G segments takes G + 4 frames: one
// to show the page, one for both faces, one per segment, one to notice the end and one to hand over.
#pragma once

#include <cstdint>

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

  bool Loading = false;
  uint8_t Stage = 0;
  int32_t SegmentsLoaded = 0;

 private:
  void Step();
};

}  // namespace lk
