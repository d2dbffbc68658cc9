// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Turning the bytes of a picture or sound member into a picture or wave, unpacking the packed form first
// when the bytes do not start with the plain format's signature.
#pragma once

#include <cstdint>
#include <span>

#include "platform/bitmap.h"
#include "platform/wave.h"

namespace lk {

enum class PictureFormat { Bmp, Jpeg };

// Both throw EStorageError on anything they cannot decode.
Bitmap DecodePictureMember(PictureFormat format, std::span<const uint8_t> bytes);
Wave DecodeWaveMember(std::span<const uint8_t> bytes);

}  // namespace lk
