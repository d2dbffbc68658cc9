// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Frames as PNG files (8-bit RGB): screenshots, and tests that look at what the program drew.
#pragma once

#include <optional>
#include <string>

#include "platform/bitmap.h"

namespace lk {

// False when the file cannot be written or the bitmap is empty.
bool SavePng(const Bitmap& picture, const std::string& path);

// Nothing when the file is missing or not a PNG this can read; any colour type is read as 0x00RRGGBB.
std::optional<Bitmap> LoadPng(const std::string& path);

}  // namespace lk
