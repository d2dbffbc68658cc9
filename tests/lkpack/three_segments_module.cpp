// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A game module with three segments for the package builder's tests: all three lit after Initialize, only
// segment 1 once SetTime has been called (the "clock display" of a preview).
#include <cstdint>

#include "modules/contract/module_contract.h"

namespace {
bool clockShown = false;
}

LUMATIK_MODULE_EXPORT void Initialize() { clockShown = false; }
LUMATIK_MODULE_EXPORT void Finalize() {}
LUMATIK_MODULE_EXPORT void SetTime(int32_t, int32_t) { clockShown = true; }
LUMATIK_MODULE_EXPORT void Iterate(uint32_t, int32_t count, uint8_t* segments, int32_t* sound) {
  for (int32_t i = 0; i < count && i < 3; ++i) segments[i] = clockShown ? (i == 1) : 1;
  *sound = LUMATIK_NO_SOUND;
}
