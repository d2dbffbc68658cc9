// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Piezo-like square tones: a list of "frequency:milliseconds" pairs, 0 Hz being silence.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/wave.h"

namespace lk {

inline constexpr int32_t ToneSampleRate = 22050;

// 22050 Hz mono 16-bit at volume percent of full scale. Each tone fades in and out over a few
// milliseconds so that no step clicks. Throws std::invalid_argument for a malformed list.
Wave MakeTones(std::string_view tones, int32_t volume);

}  // namespace lk
