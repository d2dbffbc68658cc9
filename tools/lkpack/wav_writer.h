// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// RIFF WAVE encoding of PCM samples.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/wave.h"

namespace lk {

std::vector<uint8_t> EncodeWave(const Wave& wave);

}  // namespace lk
