// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The three-segment module with every optional export, the resume and records extension among them: the file
// check accepts each export the contract allows.
#include <cstdint>

#include "modules/contract/module_contract.h"

namespace {
bool clockShown = false;
}

LUMATIK_MODULE_EXPORT void Initialize() { clockShown = false; }
LUMATIK_MODULE_EXPORT void Finalize() {}
LUMATIK_MODULE_EXPORT void SetTime(int32_t, int32_t) { clockShown = true; }
LUMATIK_MODULE_EXPORT void ZeroMiss() {}
LUMATIK_MODULE_EXPORT void Automatic(int32_t* buttons) { *buttons = 0; }
LUMATIK_MODULE_EXPORT void Iterate(uint32_t, int32_t count, uint8_t* segments, int32_t* sound) {
  for (int32_t i = 0; i < count && i < 3; ++i) segments[i] = clockShown ? (i == 1) : 1;
  *sound = LUMATIK_NO_SOUND;
}
LUMATIK_MODULE_EXPORT void StateSize(int32_t* size) { *size = 1; }
LUMATIK_MODULE_EXPORT void SaveState(uint8_t* buffer, int32_t capacity, int32_t* written) {
  *written = 0;
  if (capacity < 1) return;
  buffer[0] = clockShown ? 1 : 0;
  *written = 1;
}
LUMATIK_MODULE_EXPORT void RestoreState(const uint8_t* state, int32_t length, int32_t* accepted) {
  *accepted = length == 1 && state[0] <= 1;
  if (*accepted) clockShown = state[0] == 1;
}
LUMATIK_MODULE_EXPORT void ReportPlay(int32_t* game, int32_t* score, int32_t* ended) {
  *game = LUMATIK_PLAY_NONE;
  *score = 0;
  *ended = 0;
}
