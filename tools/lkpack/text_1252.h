// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The program's texts are Windows-1252; the sources in the tree may be written in UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lk {

// The Unicode code point of a Windows-1252 byte; 0 for the five bytes the character set leaves undefined.
char32_t CodePointOf1252(uint8_t byte);

// Text that is valid UTF-8 is converted to Windows-1252 (throws std::runtime_error naming the character
// when one has no Windows-1252 byte); any other text is taken as Windows-1252 already.
std::string To1252(std::string_view text);

}  // namespace lk
