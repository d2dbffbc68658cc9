// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// SHA-256 digests of module files, for the host's trust check.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace lk {

// 64 lower-case hexadecimal digits.
std::string Sha256Hex(std::span<const uint8_t> bytes);

}  // namespace lk
