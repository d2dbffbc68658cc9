// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// RIFF WAVE decoding: PCM with 8 or 16 bits per sample, mono or stereo, any rate; other chunks are skipped.
#pragma once

#include <cstdint>
#include <span>

#include "platform/wave.h"

namespace lk {

// Throws EStorageError on a missing or unsupported format, a missing data chunk, a chunk that runs past the
// end of the bytes, or sample data beyond the wave bound.
Wave DecodeWave(std::span<const uint8_t> bytes);

}  // namespace lk
