// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// JPEG decoding through libjpeg, to the program's 32-bit picture.
#pragma once

#include <cstdint>
#include <span>

#include "platform/bitmap.h"

namespace lk {

// Throws EStorageError on data libjpeg rejects, on colour spaces it cannot turn into RGB and on pictures
// larger than the picture bounds. Never lets libjpeg end the process.
Bitmap DecodeJpeg(std::span<const uint8_t> bytes);

}  // namespace lk
