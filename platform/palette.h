// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The 256-colour palette of 8-bit display modes and the reduction of a finished frame to 8 or 16 bits per
// pixel. Surfaces stay 32-bit; only what reaches the screen is reduced.
#pragma once

#include <array>
#include <cstdint>

#include "platform/bitmap.h"

namespace lk {

// 0x00RRGGBB per entry. Entries 0, 174 and 255 are fixed: (4, 3, 4), magenta (255, 0, 255) and
// (250, 249, 246); the rest is a 6x6x6 colour cube without its magenta, then a ramp of greys.
const std::array<uint32_t, 256>& PaletteTable();

// Index of the palette entry nearest to a colour (squared distance in RGB, lowest index on a tie).
uint8_t NearestPaletteIndex(uint32_t colour);

// Every pixel becomes the nearest palette colour.
void ReduceToPalette(Bitmap& frame);

// Every pixel is cut to 5-6-5 bits and widened again the way a 16-bit display shows it.
void ReduceTo565(Bitmap& frame);

// Reduces the frame for a display mode of that many bits per pixel; 32 (or anything else) leaves it alone.
void ReduceForDepth(Bitmap& frame, int32_t bitsPerPixel);

}  // namespace lk
