// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "shell/plain_stretch.h"

#include <algorithm>
#include <vector>

namespace lk {

namespace {

// Picture coordinate under the centre of each of the `length` target pixels.
std::vector<int32_t> CentreSamples(int64_t from, int64_t span, int32_t length) {
  std::vector<int32_t> samples(static_cast<size_t>(length));
  for (int32_t i = 0; i < length; ++i) {
    samples[static_cast<size_t>(i)] = static_cast<int32_t>(from + (2 * static_cast<int64_t>(i) + 1) * span / (2 * static_cast<int64_t>(length)));
  }
  return samples;
}

}  // namespace

void StretchDraw(Bitmap& target, const Bitmap& picture, const Rect& from, StretchMode mode) {
  // Spans in 64 bits: a hostile rectangle must not overflow the subtraction.
  const int64_t fromWidth = static_cast<int64_t>(from.right) - from.left;
  const int64_t fromHeight = static_cast<int64_t>(from.bottom) - from.top;
  if (target.Empty() || fromWidth <= 0 || fromHeight <= 0) return;
  const std::vector<int32_t> columns = CentreSamples(from.left, fromWidth, target.width);
  const std::vector<int32_t> rows = CentreSamples(from.top, fromHeight, target.height);
  for (int32_t y = 0; y < target.height; ++y) {
    uint32_t* out = target.Row(y);
    const int32_t sy = rows[static_cast<size_t>(y)];
    for (int32_t x = 0; x < target.width; ++x) {
      const uint32_t p = picture.At(columns[static_cast<size_t>(x)], sy);
      out[x] = mode == StretchMode::Copy ? p : (out[x] & p);
    }
  }
}

Bitmap StretchedCopy(const Bitmap& picture, int32_t width, int32_t height) {
  Bitmap target(std::max(width, 0), std::max(height, 0));
  StretchDraw(target, picture, Rect{0, 0, picture.width, picture.height});
  return target;
}

}  // namespace lk
