// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "tools/lkpack/bmp_writer.h"

#include "storage/byte_writer.h"

namespace lk {

// Builds an uncompressed 24-bit BMP in memory: a 14-byte file header and a 40-byte info header,
// then the pixel rows, each padded to four bytes and stored bottom row first.
std::vector<uint8_t> EncodeBmp24(const Bitmap& picture) {
  constexpr uint32_t HeadersSize = 14 + 40;
  // Each BMP row must fill a multiple of four bytes, so width 5 gives 15 bytes, rounded up to 16.
  const uint32_t rowSize = (static_cast<uint32_t>(picture.width) * 3 + 3) & ~3u;
  const uint32_t dataSize = rowSize * static_cast<uint32_t>(picture.height);
  std::vector<uint8_t> out;
  out.reserve(HeadersSize + dataSize);
  PutText(out, "BM");
  PutU32(out, HeadersSize + dataSize);
  PutU32(out, 0);
  PutU32(out, HeadersSize);
  PutU32(out, 40);
  PutU32(out, static_cast<uint32_t>(picture.width));
  PutU32(out, static_cast<uint32_t>(picture.height));  // positive: bottom-up
  PutU16(out, 1);
  PutU16(out, 24);
  PutU32(out, 0);  // no compression
  PutU32(out, dataSize);
  PutU32(out, 2835);  // 72 dots per inch
  PutU32(out, 2835);
  PutU32(out, 0);
  PutU32(out, 0);
  // Rows go out from the last to the first to match the positive height written in the header.
  for (int32_t y = picture.height - 1; y >= 0; --y) {
    const uint32_t* row = picture.Row(y);
    for (int32_t x = 0; x < picture.width; ++x) {
      // The low byte goes first, so bits 0-7 fill BMP's blue slot, 8-15 green and 16-23 red; the
      // top byte is dropped.
      out.push_back(static_cast<uint8_t>(row[x] & 0xFF));
      out.push_back(static_cast<uint8_t>((row[x] >> 8) & 0xFF));
      out.push_back(static_cast<uint8_t>((row[x] >> 16) & 0xFF));
    }
    for (uint32_t pad = static_cast<uint32_t>(picture.width) * 3; pad < rowSize; ++pad) out.push_back(0);
  }
  return out;
}

}  // namespace lk
