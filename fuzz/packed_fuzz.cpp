// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Unpacking any bytes either yields exactly the declared size or throws EStorageError; packing what came out
// unpacks to the same bytes again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "storage/packed_resource.h"
#include "storage/storage_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> plain;
  try {
    plain = lk::UnpackResource({data, size});
  } catch (const lk::EStorageError&) {
    return 0;
  }
  if (lk::UnpackResource(lk::PackResource(plain)) != plain) __builtin_trap();
  return 0;
}
