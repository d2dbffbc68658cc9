// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A game module that crashes in Iterate: probing it must cost a message, not the prober.
#include <cstdlib>
#include <cstdint>

#include "modules/contract/module_contract.h"

LUMATIK_MODULE_EXPORT void Initialize() {}
LUMATIK_MODULE_EXPORT void Finalize() {}
LUMATIK_MODULE_EXPORT void Iterate(uint32_t, int32_t, uint8_t*, int32_t*) {
  std::abort();
}
