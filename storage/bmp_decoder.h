// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Windows bitmap (BMP) decoding: 1, 4, 8, 16, 24 and 32 bits per pixel, RLE4 and RLE8, bottom-up and
// top-down rows, bit-field masks; core (OS/2 1.x) and info headers up to version 5.
#pragma once

#include <cstdint>
#include <span>

#include "platform/bitmap.h"

namespace lk {

// Throws EStorageError on anything malformed, truncated or larger than the picture bounds.
Bitmap DecodeBmp(std::span<const uint8_t> bytes);

}  // namespace lk
