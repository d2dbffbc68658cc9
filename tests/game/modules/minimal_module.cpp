// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A game module with only the three required exports: no SetTime, ZeroMiss or Automatic.
#include <cstdint>

#include "modules/contract/module_contract.h"

LUMATIK_MODULE_EXPORT void Initialize() {}
LUMATIK_MODULE_EXPORT void Finalize() {}
LUMATIK_MODULE_EXPORT void Iterate(uint32_t, int32_t count, uint8_t* segments, int32_t* sound) {
  for (int32_t i = 0; i < count; ++i) segments[i] = 1;
  *sound = LUMATIK_NO_SOUND;
}
