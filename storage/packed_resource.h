// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The packed form of pictures and sounds inside packages: a 32-bit little-endian unpacked size followed by a
// zlib stream, the whole scrambled with a running one-byte XOR key.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lk {

// Throws EStorageError when the bytes are too short, the declared size exceeds the unpack bound (or what
// the compressed length can possibly hold), or the zlib stream is broken or ends before the declared size.
std::vector<uint8_t> UnpackResource(std::span<const uint8_t> packed);

// The inverse of UnpackResource. The result never starts with the plain signatures ("BM", 0xFF 0xD8,
// "RI"), so loaders always recognise it as packed.
std::vector<uint8_t> PackResource(std::span<const uint8_t> plain);

}  // namespace lk
