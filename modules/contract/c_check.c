// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

/* The module contract compiled as C: a construct that only C++ knows breaks the build here. A module written
 * in C defines its exports with the contract's names and types, as below. */
#include "modules/contract/module_contract.h"

_Static_assert(sizeof(uint32_t) == 4, "the button mask is 32 bits");
_Static_assert((LUMATIK_BUTTON_GAME_A | LUMATIK_BUTTON_GAME_B | LUMATIK_BUTTON_TIME | LUMATIK_BUTTON_ALARM |
                LUMATIK_BUTTON_RESET | LUMATIK_BUTTON_LEFT | LUMATIK_BUTTON_RIGHT | LUMATIK_BUTTON_UP_LEFT |
                LUMATIK_BUTTON_UP_RIGHT | LUMATIK_BUTTON_DOWN_LEFT | LUMATIK_BUTTON_DOWN_RIGHT) == 0x1E7F,
               "every button has a bit of its own");

/* Lights every segment once the Time button is held; otherwise quiet. */
LUMATIK_MODULE_EXPORT void Iterate(uint32_t buttons, int32_t count, uint8_t* segments, int32_t* sound) {
  int32_t i;
  for (i = 0; i < count; ++i) segments[i] = (buttons & LUMATIK_BUTTON_TIME) != 0;
  *sound = LUMATIK_NO_SOUND;
}

/* The host binds an export through a pointer of the export's type. */
LumatikIterateProc* const BoundIterate = &Iterate;
