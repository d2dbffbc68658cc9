// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Any bytes given to the BMP decoder either decode or throw EStorageError.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "storage/bmp_decoder.h"
#include "storage/storage_error.h"

namespace {

int64_t I32At(const uint8_t* data, size_t at) {
  const uint32_t value = data[at] | (data[at + 1] << 8) | (data[at + 2] << 16) | (uint32_t{data[at + 3]} << 24);
  return static_cast<int32_t>(value);
}

// Run-length pictures declare millions of pixels in a few bytes. Decoding them is linear, but under the
// sanitizers one such input takes seconds, and the fuzzer would spend its runs there instead of on the parsing.
// The size limits themselves have unit tests.
bool DeclaresMoreThanAMillionPixels(const uint8_t* data, size_t size) {
  constexpr size_t kInfoHeaderEnd = 26;
  if (size < kInfoHeaderEnd || I32At(data, 14) < 40) return false;
  return std::llabs(I32At(data, 18)) * std::llabs(I32At(data, 22)) > (int64_t{1} << 20);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (DeclaresMoreThanAMillionPixels(data, size)) return 0;
  try {
    const lk::Bitmap picture = lk::DecodeBmp({data, size});
    if (picture.pixels.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height))
      __builtin_trap();
  } catch (const lk::EStorageError&) {
  }
  return 0;
}
