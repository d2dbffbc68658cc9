// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Whole numbers written as text, as the string tables and game descriptions hold them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lk {

// An optional sign and decimal digits, within 32 bits; nothing else (no spaces).
std::optional<int32_t> ParseDecimal(std::string_view text);
// One to eight hexadecimal digits, read as a 32-bit pattern.
std::optional<int32_t> ParseHexadecimal(std::string_view text);

}  // namespace lk
