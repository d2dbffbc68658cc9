// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Writer of the compact form that game descriptions are read in: values back to back, little-endian,
// without names or group markers. Names are taken only so the writing code reads like the reading code.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace lk {

class TVeCompactWriter {
 public:
  void BeginGroup(std::string_view /*name*/) {}
  void EndGroup(std::string_view /*name*/) {}
  // One length byte, then the text; throws std::invalid_argument for a text longer than 255 characters.
  void WriteShortString(std::string_view name, std::string_view text);
  void WriteWord(std::string_view name, uint16_t value);
  void WriteInteger(std::string_view name, int32_t value);

  const std::vector<uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace lk
