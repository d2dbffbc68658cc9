// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A game module whose Initialize fails.
#include <cstdint>
#include <stdexcept>

#include "modules/contract/module_contract.h"

LUMATIK_MODULE_EXPORT void Initialize() { throw std::runtime_error("no memory for the game"); }
LUMATIK_MODULE_EXPORT void Finalize() {}
LUMATIK_MODULE_EXPORT void Iterate(uint32_t, int32_t, uint8_t*, int32_t*) {}
