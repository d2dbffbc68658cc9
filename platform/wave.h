// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A decoded sound: PCM samples as they stood in the RIFF WAVE data.
#pragma once

#include <cstdint>
#include <vector>

namespace lk {

struct Wave {
  int32_t sampleRate = 0;     // samples per second
  int32_t channels = 0;       // 1 mono, 2 stereo
  int32_t bitsPerSample = 0;  // 8 (unsigned) or 16 (signed little-endian)
  std::vector<uint8_t> data;  // interleaved frames
};

}  // namespace lk
