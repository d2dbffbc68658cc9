// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/compact_writer.h"

#include <stdexcept>
#include <string>

#include "storage/byte_writer.h"

namespace lk {

void TVeCompactWriter::WriteShortString(std::string_view name, std::string_view text) {
  // The check comes first, so a rejected text leaves the bytes unchanged.
  if (text.size() > 255)
    throw std::invalid_argument(std::string(name) + " is longer than 255 characters: " + std::string(text));
  bytes_.push_back(static_cast<uint8_t>(text.size()));
  PutText(bytes_, text);
}

// Two bytes, low first, as ReadWord reads them.
void TVeCompactWriter::WriteWord(std::string_view /*name*/, uint16_t value) { PutU16(bytes_, value); }

void TVeCompactWriter::WriteInteger(std::string_view /*name*/, int32_t value) {
  // Negative values are written as their two's-complement bits: -1 becomes FF FF FF FF.
  PutU32(bytes_, static_cast<uint32_t>(value));
}

}  // namespace lk
