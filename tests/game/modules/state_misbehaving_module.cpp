// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A game module whose state exports misbehave on request: the first byte of a state handed to RestoreState
// says how the next SaveState goes ('L' asks for more room than may travel, 'P' writes past the room it was
// given, 'W' claims more bytes than it wrote, 'T' makes RestoreState itself throw); any other state is refused.
// Its own state is four bytes, "good".
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "modules/contract/module_contract.h"

namespace {
char mode = 0;
}

LUMATIK_MODULE_EXPORT void Initialize() {}
LUMATIK_MODULE_EXPORT void Finalize() {}
LUMATIK_MODULE_EXPORT void Iterate(uint32_t, int32_t, uint8_t*, int32_t* sound) { *sound = LUMATIK_NO_SOUND; }

LUMATIK_MODULE_EXPORT void StateSize(int32_t* size) { *size = mode == 'L' ? 1 << 20 : 4; }

LUMATIK_MODULE_EXPORT void SaveState(uint8_t* buffer, int32_t capacity, int32_t* written) {
  if (mode == 'P') {
    // Far past the room: the guard behind the buffer stops it.
    for (int32_t i = 0; i < capacity + (2 << 20); ++i) buffer[i] = 0x55;
  }
  std::memcpy(buffer, "good", 4);
  *written = mode == 'W' ? capacity + 100 : 4;
}

LUMATIK_MODULE_EXPORT void RestoreState(const uint8_t* state, int32_t length, int32_t* accepted) {
  *accepted = 0;
  if (length < 1) return;
  if (state[0] == 'T') throw std::runtime_error("a state it cannot bear");
  mode = static_cast<char>(state[0]);
}
