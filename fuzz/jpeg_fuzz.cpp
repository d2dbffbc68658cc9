// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Any bytes given to the JPEG decoder either decode or throw EStorageError; libjpeg never ends the process.
#include <cstddef>
#include <cstdint>

#include "storage/jpeg_decoder.h"
#include "storage/storage_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const lk::Bitmap picture = lk::DecodeJpeg({data, size});
    if (picture.pixels.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height))
      __builtin_trap();
  } catch (const lk::EStorageError&) {
  }
  return 0;
}
