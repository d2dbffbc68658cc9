// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The frame rate's place: the top edge as far left as no control is under it, else the bottom edge, else the
// top-left corner.
#include "shell/frame_rate_place.h"

#include <gtest/gtest.h>

#include <vector>

namespace lk {
namespace {

TEST(FrameRatePlace, LeftmostFreeSpotOnTheTopEdgeThenOnTheBottomEdge) {
  const Size surface{640, 480};
  const Size box{30, 14};
  // The game page's row of buttons: Back, Game A, Game B, Pause with gaps of 32 between them.
  const std::vector<Rect> pageButtons{{16, 0, 144, 64}, {176, 0, 304, 64}, {336, 0, 464, 64}, {496, 0, 624, 64}};
  struct Case {
    const char* what;
    Size box;
    std::vector<Rect> taken;
    Point place;
  };
  const Case cases[] = {
      {"no controls", box, {}, {0, 0}},
      {"a button 16 from the left edge leaves too little room", box, pageButtons, {144, 0}},
      {"a box as wide as the gap", Size{32, 14}, pageButtons, {144, 0}},
      {"a box wider than every gap goes to the bottom", Size{33, 14}, pageButtons, {0, 466}},
      {"a control in the bottom-left corner too", Size{33, 14}, {{0, 0, 640, 64}, {0, 400, 100, 480}}, {100, 466}},
      {"controls along both edges", box, {{0, 0, 640, 64}, {0, 400, 640, 480}}, {0, 0}},
      {"a control that only touches the box's edge", box, {{30, 0, 100, 14}}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FrameRatePlace(c.box, surface, c.taken), c.place);
  }
}

}  // namespace
}  // namespace lk
