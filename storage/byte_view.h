// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Bounds-checked little-endian reads from a byte span: every decoder of package members reads through this,
// so a header that points outside its data throws instead of reading past it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "storage/storage_error.h"

namespace lk {

class TByteView {
 public:
  explicit TByteView(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Size() const { return bytes_.size(); }
  bool Has(size_t offset, size_t count) const { return offset <= bytes_.size() && count <= bytes_.size() - offset; }

  std::span<const uint8_t> Sub(size_t offset, size_t count) const {
    Need(offset, count);
    return bytes_.subspan(offset, count);
  }
  uint8_t U8(size_t offset) const {
    Need(offset, 1);
    return bytes_[offset];
  }
  uint16_t U16(size_t offset) const {
    Need(offset, 2);
    return static_cast<uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8);
  }
  uint32_t U32(size_t offset) const {
    Need(offset, 4);
    return static_cast<uint32_t>(bytes_[offset]) | static_cast<uint32_t>(bytes_[offset + 1]) << 8 |
           static_cast<uint32_t>(bytes_[offset + 2]) << 16 | static_cast<uint32_t>(bytes_[offset + 3]) << 24;
  }
  int32_t I32(size_t offset) const { return static_cast<int32_t>(U32(offset)); }

 private:
  void Need(size_t offset, size_t count) const {
    if (!Has(offset, count)) throw EStorageError("Unexpected end of data");
  }

  std::span<const uint8_t> bytes_;
};

}  // namespace lk
