// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/palette.h"

#include <limits>
#include <memory>
#include <vector>

namespace lk {

namespace {

// The cube loops run red outermost and blue fastest; 216 cube colours minus the skipped magenta
// leave 215 generated ones.
std::array<uint32_t, 256> BuildPalette() {
  std::vector<uint32_t> generated;
  constexpr uint32_t kLevels[6] = {0, 51, 102, 153, 204, 255};
  for (uint32_t r : kLevels) {
    for (uint32_t g : kLevels) {
      for (uint32_t b : kLevels) {
        // Magenta gets its own fixed index below, so it is not generated twice.
        if (r == 255 && g == 0 && b == 255) continue;  // entry 174 holds magenta exactly
        generated.push_back(Rgb(r, g, b));
      }
    }
  }
  // 215 cube colours leave 38 entries: greys between the cube's steps.
  for (uint32_t i = 1; generated.size() < 253; ++i) {
    // Steps of 255/39 fall between the cube's steps of 51: i = 1 gives 6 and i = 38 gives 248, and
    // reaching 253 colours stops the loop after i = 38.
    const uint32_t v = i * 255 / 39;
    generated.push_back(Rgb(v, v, v));
  }
  std::array<uint32_t, 256> table{};
  size_t next = 0;
  // Indices 0, 174 and 255 take fixed colours and the other 253 take generated ones in order,
  // using up the vector exactly.
  for (size_t i = 0; i < table.size(); ++i) {
    if (i == 0) {
      table[i] = Rgb(4, 3, 4);
    } else if (i == 174) {
      table[i] = Rgb(255, 0, 255);
    } else if (i == 255) {
      table[i] = Rgb(250, 249, 246);
    } else {
      table[i] = generated[next++];
    }
  }
  return table;
}

int32_t Channel(uint32_t colour, int shift) { return static_cast<int32_t>((colour >> shift) & 0xFF); }

uint8_t SearchNearest(uint32_t colour) {
  const auto& table = PaletteTable();
  int64_t best = std::numeric_limits<int64_t>::max();
  uint8_t bestIndex = 0;
  for (size_t i = 0; i < table.size(); ++i) {
    const int64_t dr = Channel(colour, 16) - Channel(table[i], 16);
    const int64_t dg = Channel(colour, 8) - Channel(table[i], 8);
    const int64_t db = Channel(colour, 0) - Channel(table[i], 0);
    // At most 3 × 255² = 195075; the strict comparison below keeps the lowest index on a tie.
    const int64_t d = dr * dr + dg * dg + db * db;
    if (d < best) {
      best = d;
      bestIndex = static_cast<uint8_t>(i);
    }
  }
  return bestIndex;
}

// Nearest entry for every colour cut to 5 bits a channel, built on first use: a full search per pixel would be
// far too slow for whole frames. Colours that are palette entries themselves are matched exactly first.
class ReductionCube {
 public:
  ReductionCube() : cube_(std::make_unique<uint8_t[]>(kCells)) {
    for (uint32_t r = 0; r < 32; ++r) {
      for (uint32_t g = 0; g < 32; ++g) {
        for (uint32_t b = 0; b < 32; ++b) {
          const uint32_t colour = Rgb(Widen(r), Widen(g), Widen(b));
          cube_[(r << 10) | (g << 5) | b] = SearchNearest(colour);
        }
      }
    }
  }

  uint32_t Reduce(uint32_t colour) const {
    const auto& table = PaletteTable();
    colour &= 0x00FFFFFF;
    // Fixed entries bypass the cube: (4, 3, 4) falls in cell 0, whose nearest entry is the cube's
    // black at index 1.
    if (colour == table[0] || colour == table[174] || colour == table[255]) return colour;
    // Keeps each channel's top 5 bits: 0x00FF8040 gives 31, 16 and 8, which is cell 32264.
    const uint32_t cell = ((colour >> 19) & 0x1F) << 10 | ((colour >> 11) & 0x1F) << 5 | ((colour >> 3) & 0x1F);
    return table[cube_[cell]];
  }

 private:
  static constexpr size_t kCells = 32 * 32 * 32;
  // Repeats the top bits into the low ones: 0 stays 0, 31 becomes 255 and 16 becomes 132.
  static uint32_t Widen(uint32_t five) { return (five << 3) | (five >> 2); }

  std::unique_ptr<uint8_t[]> cube_;
};

}  // namespace

const std::array<uint32_t, 256>& PaletteTable() {
  // Built once, on the first call; the language makes this initialisation thread-safe.
  static const std::array<uint32_t, 256> table = BuildPalette();
  return table;
}

uint8_t NearestPaletteIndex(uint32_t colour) { return SearchNearest(colour & 0x00FFFFFF); }

void ReduceToPalette(Bitmap& frame) {
  // The first 8-bit frame pays for all 32768 cube searches.
  static const ReductionCube cube;
  for (uint32_t& pixel : frame.pixels) pixel = cube.Reduce(pixel);
}

void ReduceTo565(Bitmap& frame) {
  for (uint32_t& pixel : frame.pixels) {
    const uint32_t r = (pixel >> 19) & 0x1F;
    const uint32_t g = (pixel >> 10) & 0x3F;
    const uint32_t b = (pixel >> 3) & 0x1F;
    // Green keeps 6 bits: 0x80 becomes 0x20, which is widened to 0x80 | 0x02 = 0x82.
    pixel = Rgb((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2));
  }
}

void ReduceForDepth(Bitmap& frame, int32_t bitsPerPixel) {
  if (bitsPerPixel == 8) {
    ReduceToPalette(frame);
  } else if (bitsPerPixel == 16) {
    ReduceTo565(frame);
  }
}

}  // namespace lk
