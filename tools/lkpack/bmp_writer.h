// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Windows bitmap encoding: 24 bits per pixel, rows bottom-up, as the packages store pictures.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/bitmap.h"

namespace lk {

std::vector<uint8_t> EncodeBmp24(const Bitmap& picture);

}  // namespace lk
