// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "tools/lkpack/text_1252.h"

#include <array>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <vector>

namespace lk {
namespace {

// Bytes 0x80 to 0x9F; the rest of the set equals Latin-1.
constexpr std::array<char32_t, 32> High1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The code points of text, or nothing when it is not well-formed UTF-8.
std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view text) {
  std::vector<char32_t> points;
  for (size_t i = 0; i < text.size();) {
    const uint8_t lead = static_cast<uint8_t>(text[i]);
    size_t length = 0;
    char32_t point = 0;
    // ASCII takes one byte and is its own code point.
    if (lead < 0x80) {
      length = 1;
      point = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      point = lead & 0x07;
    } else {
      // Continuation bytes, 0xC0 and 0xC1, which could only encode values below 0x80, and 0xF5 and
      // up cannot start a character.
      return std::nullopt;
    }
    // A sequence cut off at the end of the text makes the whole text invalid.
    if (i + length > text.size()) return std::nullopt;
    for (size_t k = 1; k < length; ++k) {
      const uint8_t next = static_cast<uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      // Each continuation byte adds six bits; for example C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
      point = (point << 6) | (next & 0x3F);
    }
    // Two-byte overlong forms are already shut out by the lead 0xC2 minimum; for example E0 80 80
    // decodes to 0 and is rejected here.
    const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
    if (overlong || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
    points.push_back(point);
    i += length;
  }
  return points;
}

std::optional<uint8_t> ByteOf(char32_t point) {
  // ASCII and 0xA0 to 0xFF map to themselves as in Latin-1; code points 0x80 to 0x9F are not in
  // the set and fall through to the table.
  if (point < 0x80 || (point >= 0xA0 && point <= 0xFF)) return static_cast<uint8_t>(point);
  for (size_t k = 0; k < High1252.size(); ++k)
    if (High1252[k] != 0 && High1252[k] == point) return static_cast<uint8_t>(0x80 + k);
  return std::nullopt;
}

}  // namespace

char32_t CodePointOf1252(uint8_t byte) {
  // For example byte 0x80 gives U+20AC, and an undefined byte such as 0x81 gives 0.
  if (byte >= 0x80 && byte <= 0x9F) return High1252[byte - 0x80];
  return byte;
}

std::string To1252(std::string_view text) {
  const auto points = DecodeUtf8(text);
  // Text that is not valid UTF-8 is returned unchanged, taken as already Windows-1252.
  if (!points) return std::string(text);
  std::string converted;
  // Each code point becomes exactly one byte.
  converted.reserve(points->size());
  for (const char32_t point : *points) {
    const auto byte = ByteOf(point);
    if (!byte) {
      char code[16];
      // For example U+4E2D is named as "U+4E2D".
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(point));
      throw std::runtime_error(std::string("character ") + code + " has no Windows-1252 form");
    }
    converted.push_back(static_cast<char>(*byte));
  }
  return converted;
}

}  // namespace lk
