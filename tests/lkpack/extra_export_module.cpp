// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A library with the whole game interface and one more export, for the module file check: a game module
// exports its interface and nothing else.
#include <cstdint>

#include "modules/contract/module_contract.h"

LUMATIK_MODULE_EXPORT void Initialize() {}
LUMATIK_MODULE_EXPORT void Finalize() {}
LUMATIK_MODULE_EXPORT void Iterate(uint32_t, int32_t, uint8_t*, int32_t* sound) {
  *sound = LUMATIK_NO_SOUND;
}
LUMATIK_MODULE_EXPORT int32_t Cheat() { return 1; }
