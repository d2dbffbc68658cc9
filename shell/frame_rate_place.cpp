// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "shell/frame_rate_place.h"

#include <algorithm>

namespace lk {

namespace {

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

Point FrameRatePlace(Size box, Size surface, const std::vector<Rect>& taken) {
  for (const int32_t top : {0, std::max(0, surface.height - box.height)}) {
    int32_t left = 0;
    while (left + box.width <= surface.width) {
      const Rect place = RectOfSize(left, top, box.width, box.height);
      const auto hit =
          std::find_if(taken.begin(), taken.end(), [&](const Rect& control) { return Overlap(place, control); });
      if (hit == taken.end()) return Point{left, top};
      // Past the control in the way: no place left of its right edge is free of it.
      left = std::max(left + 1, hit->right);
    }
  }
  return Point{0, 0};
}

}  // namespace lk
