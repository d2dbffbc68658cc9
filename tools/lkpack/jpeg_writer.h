// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// JPEG encoding through libjpeg.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/bitmap.h"

namespace lk {

// quality 1 to 100. Throws std::runtime_error when libjpeg refuses the picture.
std::vector<uint8_t> EncodeJpeg(const Bitmap& picture, int32_t quality);

}  // namespace lk
