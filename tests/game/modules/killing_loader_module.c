// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

/* A game module whose initialiser, run while the library is loaded and before any export, kills the program that
 * loads it: the loading is confined too. */
#include <signal.h>
#include <unistd.h>

#include "modules/contract/module_contract.h"

__attribute__((constructor)) static void KillTheProgram(void) { kill(getppid(), SIGKILL); }

LUMATIK_MODULE_EXPORT void Initialize(void) {}
LUMATIK_MODULE_EXPORT void Finalize(void) {}
LUMATIK_MODULE_EXPORT void Iterate(uint32_t buttons, int32_t count, uint8_t* segments, int32_t* sound) {
  (void)buttons;
  for (int32_t i = 0; i < count; ++i) segments[i] = 1;
  *sound = LUMATIK_NO_SOUND;
}
