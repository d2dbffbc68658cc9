// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/sound.h"

#include <algorithm>
#include <cmath>

namespace lk {

double VolumeToGain(int32_t volume) {
  const int32_t clamped = std::clamp(volume, kSilentVolume, kFullVolume);
  return std::pow(10.0, static_cast<double>(clamped) / 2000.0);
}

}  // namespace lk
