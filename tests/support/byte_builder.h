// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Builds test fixtures byte by byte, little-endian.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace lk::test {

// Appends values to a byte vector, low byte first. Every writer returns *this so calls chain.
class ByteBuilder {
 public:
  // Only the low 8 bits of v are kept.
  ByteBuilder& U8(uint32_t v) {
    bytes_.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  ByteBuilder& U16(uint32_t v) { return U8(v).U8(v >> 8); }
  // Built from two U16 calls, so 0x11223344 becomes the bytes 44 33 22 11.
  ByteBuilder& U32(uint32_t v) { return U16(v).U16(v >> 16); }
  // Raw characters only, with no length prefix and no terminator.
  ByteBuilder& Text(std::string_view s) {
    for (char c : s) U8(static_cast<uint8_t>(c));
    return *this;
  }
  ByteBuilder& Bytes(std::initializer_list<uint8_t> list) {
    bytes_.insert(bytes_.end(), list);
    return *this;
  }
  ByteBuilder& Bytes(const std::vector<uint8_t>& list) {
    bytes_.insert(bytes_.end(), list.begin(), list.end());
    return *this;
  }
  // Overwrites 4 bytes at at in the same little-endian order, for example a size known only after
  // later bytes are written. at + 4 must not exceed Size().
  ByteBuilder& PatchU32(size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) bytes_[at + i] = static_cast<uint8_t>(v >> (8 * i));
    return *this;
  }
  size_t Size() const { return bytes_.size(); }
  // A reference to the live buffer, which later appends change.
  const std::vector<uint8_t>& Get() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace lk::test
