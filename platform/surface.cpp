// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/surface.h"

#include <algorithm>
#include <cstring>

namespace lk {

namespace {

constexpr uint32_t kColourBits = 0x00FFFFFF;

Rect Intersect(const Rect& a, const Rect& b) {
  return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

}  // namespace

void Surface::Fill(uint32_t colour) {
  // Black, which clears every frame, is a plain memset: several times faster than a loop over the pixels.
  if (colour == 0) {
    if (!pixels_.pixels.empty()) std::memset(pixels_.pixels.data(), 0, pixels_.pixels.size() * sizeof(uint32_t));
    return;
  }
  std::fill(pixels_.pixels.begin(), pixels_.pixels.end(), colour);
}

void Surface::FillRect(const Rect& area, uint32_t colour) {
  // Clipping first keeps every row index and column range below inside the pixels.
  const Rect clipped = Intersect(area, Bounds());
  if (clipped.Empty()) return;
  for (int32_t y = clipped.top; y < clipped.bottom; ++y) {
    uint32_t* row = pixels_.Row(y);
    std::fill(row + clipped.left, row + clipped.right, colour);
  }
}

void Surface::Draw(int32_t x, int32_t y, const Surface& source, const Rect& from,
                   std::optional<uint32_t> colourKey) {
  // Work in 64 bits: a hostile rectangle must not overflow while it is being clipped.
  Rect src = Intersect(from, source.Bounds());
  if (src.Empty()) return;
  // dx and dy move the destination by what clipping cut from the left and top of `from`, so
  // visible pixels land where they would have unclipped.
  int64_t dx = static_cast<int64_t>(x) + (src.left - from.left);
  int64_t dy = static_cast<int64_t>(y) + (src.top - from.top);
  int64_t width = src.Width();
  int64_t height = src.Height();
  // Columns left of the surface are trimmed from the source's left. With a 20x20 source, from
  // {0,0,10,10} and x = -3, width becomes 7, src.left 3 and dx 0. The max bounds the shift by the
  // source width; width is then not positive and nothing is drawn.
  if (dx < 0) {
    width += dx;
    src.left -= static_cast<int32_t>(std::max<int64_t>(dx, -src.Width()));
    dx = 0;
  }
  if (dy < 0) {
    height += dy;
    src.top -= static_cast<int32_t>(std::max<int64_t>(dy, -src.Height()));
    dy = 0;
  }
  // Right and bottom clipping; a dx beyond the target's width makes width negative, and the call
  // returns.
  width = std::min<int64_t>(width, Width() - dx);
  height = std::min<int64_t>(height, Height() - dy);
  if (width <= 0 || height <= 0) return;

  const auto w = static_cast<size_t>(width);
  for (int64_t row = 0; row < height; ++row) {
    const uint32_t* in = source.pixels_.Row(src.top + static_cast<int32_t>(row)) + src.left;
    uint32_t* out = pixels_.Row(static_cast<int32_t>(dy + row)) + dx;
    if (!colourKey) {
      std::copy(in, in + w, out);
      continue;
    }
    const uint32_t key = *colourKey & kColourBits;
    for (size_t i = 0; i < w; ++i) {
      // Only the low 24 bits are compared, but a copied pixel keeps its top byte.
      if ((in[i] & kColourBits) != key) out[i] = in[i];
    }
  }
}

}  // namespace lk
