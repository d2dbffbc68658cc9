// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A module's saved state as bytes: an explicit little-endian layout written field by field, in an envelope that
// says whose state it is and of which version, and lets a damaged copy be told from a good one.
//
// Envelope: "LKMS", the module's four-letter tag, the version (uint32), the body's length (uint32), the body,
// and the CRC-32 (IEEE) of everything before it (uint32). All numbers little-endian.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace lk {

using StateTag = std::array<char, 4>;

inline constexpr std::array<uint8_t, 4> StateMagic = {'L', 'K', 'M', 'S'};
inline constexpr size_t StateHeaderSize = 16;
inline constexpr size_t StateTrailerSize = 4;

uint32_t Crc32(std::span<const uint8_t> bytes);

class StateWriter {
 public:
  void Int(int32_t v);
  void Word(uint32_t v);
  void Flag(bool v) { bytes_.push_back(v ? 1 : 0); }
  void Bytes(std::span<const uint8_t> v) { bytes_.insert(bytes_.end(), v.begin(), v.end()); }

  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// Reads what a StateWriter wrote. A read past the end or a value outside its range marks the reader failed;
// the failed read leaves its target alone, and every later read fails too, so a caller checks once at the end.
class StateReader {
 public:
  explicit StateReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  void Int(int32_t& v, int32_t lowest, int32_t highest);
  void Word(uint32_t& v);
  void Flag(bool& v);
  void Bytes(std::span<uint8_t> v);
  // Marks the state as not this module's (a value the ranges alone cannot rule out).
  void Fail() { failed_ = true; }

  // Whether every read succeeded and the bytes were used up exactly.
  bool Complete() const { return !failed_ && at_ == bytes_.size(); }

 private:
  bool Take(size_t n);

  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  bool failed_ = false;
};

// The body in its envelope.
std::vector<uint8_t> SealState(const StateTag& tag, uint32_t version, std::span<const uint8_t> body);

// The body of a state sealed with this tag and version, or nothing when the bytes are not one: too short or too
// long for the length they give, another magic or tag, another version, or a checksum that does not match.
std::optional<std::span<const uint8_t>> OpenState(std::span<const uint8_t> bytes, const StateTag& tag,
                                                  uint32_t version);

}  // namespace lk
