// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Bytes held in memory with a read position: what a package member is extracted into and decoded from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "storage/storage_error.h"

namespace lk {

class TMemoryStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::vector<uint8_t>& Bytes() { return bytes_; }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  std::span<const uint8_t> View() const { return bytes_; }
  size_t Size() const { return bytes_.size(); }
  void SetSize(size_t size) { bytes_.resize(size); }

  size_t Position() const { return position_; }
  void Seek(size_t position) { position_ = position; }
  size_t Remaining() const { return position_ < bytes_.size() ? bytes_.size() - position_ : 0; }

  // Copies count bytes from the position and advances it; throws EStreamReadError (consuming nothing) when
  // fewer remain.
  void ReadBuffer(void* destination, size_t count) {
    if (count > Remaining()) throw EStreamReadError();
    if (count != 0) std::memcpy(destination, bytes_.data() + position_, count);
    position_ += count;
  }

 private:
  std::vector<uint8_t> bytes_;
  size_t position_ = 0;
};

}  // namespace lk
