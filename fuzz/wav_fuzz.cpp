// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Any bytes given to the wave decoder either decode to whole frames or throw EStorageError.
#include <cstddef>
#include <cstdint>

#include "storage/storage_error.h"
#include "storage/wave_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const lk::Wave wave = lk::DecodeWave({data, size});
    const size_t frame = static_cast<size_t>(wave.channels * wave.bitsPerSample / 8);
    if (frame == 0 || wave.data.size() % frame != 0 || wave.data.size() > size) __builtin_trap();
  } catch (const lk::EStorageError&) {
  }
  return 0;
}
