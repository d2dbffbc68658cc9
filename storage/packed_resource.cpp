// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/packed_resource.h"

#include <string>

#include <zlib.h>

#include "storage/resource_limits.h"
#include "storage/storage_error.h"

namespace lk {
namespace {

constexpr size_t SizeField = 4;
// Deflate cannot expand by more than about 1032 to 1; a declared size beyond that is a lie.
constexpr uint64_t MaxInflateRatio = 1040;

// Its own inverse: the key depends only on the length and the position.
void Scramble(std::vector<uint8_t>& bytes) {
  uint8_t key = static_cast<uint8_t>(bytes.size());
  for (size_t p = 0; p < bytes.size(); ++p) {
    bytes[p] ^= key;
    key ^= static_cast<uint8_t>(p);
  }
}

[[noreturn]] void Bad(const std::string& what) { throw EStorageError("Bad packed resource: " + what); }

bool StartsLikePlain(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 2) return false;
  return (bytes[0] == 'B' && bytes[1] == 'M') || (bytes[0] == 0xFF && bytes[1] == 0xD8) ||
         (bytes[0] == 'R' && bytes[1] == 'I');
}

}  // namespace

std::vector<uint8_t> UnpackResource(std::span<const uint8_t> packed) {
  std::vector<uint8_t> work(packed.begin(), packed.end());
  Scramble(work);
  if (work.size() < SizeField) Bad("too short");
  const uint32_t size = static_cast<uint32_t>(work[0]) | static_cast<uint32_t>(work[1]) << 8 |
                        static_cast<uint32_t>(work[2]) << 16 | static_cast<uint32_t>(work[3]) << 24;
  const uint64_t compressed = work.size() - SizeField;
  if (size > MaxUnpackedSize || size > compressed * MaxInflateRatio) Bad("declared size too large");

  std::vector<uint8_t> out(size);
  z_stream z{};
  if (inflateInit(&z) != Z_OK) Bad("zlib");
  z.next_in = work.data() + SizeField;
  z.avail_in = static_cast<uInt>(compressed);
  z.next_out = out.data();
  z.avail_out = size;
  int result = Z_OK;
  while (z.avail_out > 0) {
    result = inflate(&z, Z_NO_FLUSH);
    if (result != Z_OK) break;
  }
  const uLong produced = z.total_out;
  inflateEnd(&z);
  if (produced != size) {
    if (result == Z_STREAM_END || result == Z_BUF_ERROR) Bad("stream ends before the declared size");
    Bad(std::string("zlib error ") + std::to_string(result));
  }
  return out;
}

std::vector<uint8_t> PackResource(std::span<const uint8_t> plain) {
  if (plain.size() > MaxUnpackedSize) throw EStorageError("Resource too large to pack");
  uLongf bound = compressBound(static_cast<uLong>(plain.size()));
  std::vector<uint8_t> packed(SizeField + bound);
  const uint32_t size = static_cast<uint32_t>(plain.size());
  for (size_t i = 0; i < SizeField; ++i) packed[i] = static_cast<uint8_t>(size >> (8 * i));
  if (compress2(packed.data() + SizeField, &bound, plain.data(), static_cast<uLong>(plain.size()), 9) != Z_OK)
    throw EStorageError("Cannot compress resource");
  packed.resize(SizeField + bound);
  // Bytes after the zlib stream are never read; one more changes the whole key, so a start that would pass
  // for a plain file can always be avoided.
  for (;;) {
    std::vector<uint8_t> candidate = packed;
    Scramble(candidate);
    if (!StartsLikePlain(candidate)) return candidate;
    packed.push_back(0);
  }
}

}  // namespace lk
