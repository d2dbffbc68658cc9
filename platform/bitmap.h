// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The program's picture: a 32-bit bitmap, pixels 0x00RRGGBB, rows top to bottom.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lk {

struct Bitmap {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint32_t> pixels;  // width * height, row-major

  Bitmap() = default;
  Bitmap(int32_t w, int32_t h, uint32_t fill = 0)
      : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}

  bool Empty() const { return width <= 0 || height <= 0; }
  bool Contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  // Reading outside the bitmap gives 0.
  uint32_t At(int32_t x, int32_t y) const { return Contains(x, y) ? pixels[Index(x, y)] : 0; }
  uint32_t* Row(int32_t y) { return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width); }
  const uint32_t* Row(int32_t y) const {
    return pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
  }
  void Set(int32_t x, int32_t y, uint32_t colour) {
    if (Contains(x, y)) pixels[Index(x, y)] = colour;
  }

 private:
  size_t Index(int32_t x, int32_t y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
  }
};

inline constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return (r << 16) | (g << 8) | b; }

}  // namespace lk
