// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A drawing surface: a 32-bit picture in memory (0x00RRGGBB) that the pages draw on. Both backends keep their
// surfaces here and only differ in how a finished frame reaches the screen.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace lk {

class Surface {
 public:
  Surface() = default;
  Surface(int32_t width, int32_t height, uint32_t fill = 0) : pixels_(width, height, fill) {}
  explicit Surface(Bitmap pixels) : pixels_(std::move(pixels)) {}

  int32_t Width() const { return pixels_.width; }
  int32_t Height() const { return pixels_.height; }
  Rect Bounds() const { return Rect{0, 0, pixels_.width, pixels_.height}; }

  // Direct access to the pixels, for code that draws pixel by pixel.
  Bitmap& Pixels() { return pixels_; }
  const Bitmap& Pixels() const { return pixels_; }

  void Fill(uint32_t colour);
  // Parts outside the surface are clipped.
  void FillRect(const Rect& area, uint32_t colour);

  // Copies the part `from` of source so that its top-left corner lands at (x, y). With a colour key, source
  // pixels of that colour are left out. Both sides are clipped; the top bits of a pixel are ignored when
  // comparing with the key.
  void Draw(int32_t x, int32_t y, const Surface& source, const Rect& from,
            std::optional<uint32_t> colourKey = std::nullopt);
  void Draw(int32_t x, int32_t y, const Surface& source, std::optional<uint32_t> colourKey = std::nullopt) {
    Draw(x, y, source, source.Bounds(), colourKey);
  }

 private:
  Bitmap pixels_;
};

}  // namespace lk
