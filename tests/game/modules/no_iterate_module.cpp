// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A game module that lacks the required "Iterate".
#include "modules/contract/module_contract.h"

LUMATIK_MODULE_EXPORT void Initialize() {}
LUMATIK_MODULE_EXPORT void Finalize() {}
LUMATIK_MODULE_EXPORT void Iterat() {}
