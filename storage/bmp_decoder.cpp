// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/bmp_decoder.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "storage/byte_view.h"
#include "storage/resource_limits.h"
#include "storage/storage_error.h"

namespace lk {
namespace {

// Offsets below count from the start of the file, so the info header begins right after this
// 14-byte file header and header field n sits at FileHeaderSize + n.
constexpr size_t FileHeaderSize = 14;
constexpr size_t CoreHeaderSize = 12;
constexpr size_t InfoHeaderSize = 40;
constexpr size_t MaxHeaderSize = 124;  // version 5

enum Compression : uint32_t { Plain = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6 };

[[noreturn]] void Bad(const char* what) { throw EStorageError(std::string("Bad bitmap: ") + what); }

// One colour channel given by a contiguous bit mask, widened to 8 bits.
class TChannel {
 public:
  // The mask must be one run of set bits: 0x7C00 gives shift 10 and 5 bits, and 0x7C00 >> 10 is
  // 31, so it passes; 0x0505 has 4 bits but 0x505 is not 15, so it is rejected. A zero mask is
  // accepted, and Extract then gives 0.
  explicit TChannel(uint32_t mask) : mask_(mask) {
    if (mask == 0) return;
    shift_ = std::countr_zero(mask);
    bits_ = std::popcount(mask);
    if ((mask >> shift_) != (bits_ == 32 ? ~0u : (1u << bits_) - 1u)) Bad("mask is not contiguous");
  }
  uint32_t Extract(uint32_t pixel) const {
    if (mask_ == 0) return 0;
    const uint32_t value = (pixel & mask_) >> shift_;
    // Wider channels keep their top 8 bits (a 10-bit 1023 becomes 255); narrower ones are scaled
    // with rounding, so a 5-bit 31 gives (31*255+15)/31 = 255 and 16 gives 132.
    if (bits_ >= 8) return value >> (bits_ - 8);
    const uint32_t max = (1u << bits_) - 1u;
    return (value * 255u + max / 2) / max;
  }

 private:
  uint32_t mask_;
  int shift_ = 0;
  int bits_ = 0;
};

struct Header {
  int64_t width = 0;
  int64_t height = 0;  // always positive here
  bool topDown = false;
  uint32_t bitCount = 0;
  uint32_t compression = Plain;
  uint32_t colorsUsed = 0;
  // Starts right after the header and is moved past any masks that follow a plain info header;
  // core headers use 3-byte palette entries, the others 4.
  size_t paletteOffset = 0;
  size_t paletteEntrySize = 4;
  uint32_t masks[3] = {0, 0, 0};
};

Header ReadHeader(const TByteView& view) {
  if (view.Size() < 2 || view.U8(0) != 'B' || view.U8(1) != 'M') Bad("no BM signature");
  const uint32_t headerSize = view.U32(FileHeaderSize);
  Header h;
  // Core headers hold unsigned 16-bit width and height, so their pictures are never top-down and
  // never compressed.
  if (headerSize == CoreHeaderSize) {
    h.width = view.U16(FileHeaderSize + 4);
    h.height = view.U16(FileHeaderSize + 6);
    h.bitCount = view.U16(FileHeaderSize + 10);
    h.paletteEntrySize = 3;
  } else if (headerSize >= InfoHeaderSize && headerSize <= MaxHeaderSize) {
    h.width = view.I32(FileHeaderSize + 4);
    // A negative height marks rows stored top to bottom; widening to 64 bits first lets the
    // smallest int32 be negated without overflow.
    const int64_t height = view.I32(FileHeaderSize + 8);
    h.topDown = height < 0;
    h.height = height < 0 ? -height : height;
    h.bitCount = view.U16(FileHeaderSize + 14);
    h.compression = view.U32(FileHeaderSize + 16);
    h.colorsUsed = view.U32(FileHeaderSize + 32);
  } else {
    Bad("unknown header");
  }
  h.paletteOffset = FileHeaderSize + headerSize;
  CheckPictureSize(h.width, h.height);

  switch (h.bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: Bad("unsupported bit count");
  }
  switch (h.compression) {
    case Plain: break;
    case Rle8: if (h.bitCount != 8) Bad("RLE8 needs 8 bits"); break;
    case Rle4: if (h.bitCount != 4) Bad("RLE4 needs 4 bits"); break;
    case BitFields: case AlphaBitFields:
      if (h.bitCount != 16 && h.bitCount != 32) Bad("bit fields need 16 or 32 bits");
      break;
    default: Bad("unsupported compression");
  }
  if (h.topDown && (h.compression == Rle8 || h.compression == Rle4)) Bad("top-down RLE");

  if (h.compression == BitFields || h.compression == AlphaBitFields) {
    // Version 2 and later headers hold the masks; a plain info header is followed by them.
    const size_t at = FileHeaderSize + InfoHeaderSize;
    for (size_t i = 0; i < 3; ++i) h.masks[i] = view.U32(at + 4 * i);
    // After a 40-byte info header come three 12-byte masks, plus a fourth 4-byte mask for
    // AlphaBitFields that is stepped over, so the palette starts after them.
    if (headerSize == InfoHeaderSize) h.paletteOffset += h.compression == AlphaBitFields ? 16 : 12;
  } else if (h.bitCount == 16) {
    // Without bit fields, 16-bit pixels default to five bits per channel and 32-bit pixels to
    // eight, with the top byte unused.
    h.masks[0] = 0x7C00; h.masks[1] = 0x03E0; h.masks[2] = 0x001F;
  } else if (h.bitCount == 32) {
    h.masks[0] = 0xFF0000; h.masks[1] = 0x00FF00; h.masks[2] = 0x0000FF;
  }
  return h;
}

// Indexes past the stored entries give black.
std::vector<uint32_t> ReadPalette(const TByteView& view, const Header& h, size_t dataOffset) {
  if (h.bitCount > 8) return {};
  const size_t full = size_t{1} << h.bitCount;
  // A colorsUsed of 0, or more than the bit count allows, means the full palette. Example: 8 bits,
  // paletteOffset 54 and dataOffset 118 leave 64 bytes, so count is min(256, 64/4) = 16.
  size_t count = h.colorsUsed == 0 || h.colorsUsed > full ? full : h.colorsUsed;
  // Writers that store a short palette without saying so still place the pixels right after it.
  if (dataOffset > h.paletteOffset) count = std::min(count, (dataOffset - h.paletteOffset) / h.paletteEntrySize);
  // The vector always has all 2^bitCount entries, so every pixel index stays in range.
  std::vector<uint32_t> palette(full, 0);
  const auto entries = view.Sub(h.paletteOffset, count * h.paletteEntrySize);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = entries.data() + i * h.paletteEntrySize;
    // Entries are stored blue, green, red, with a fourth unused byte in 4-byte entries.
    palette[i] = Rgb(e[2], e[1], e[0]);
  }
  return palette;
}

// Row y of the file (in storage order) is picture row RowOf(y).
int32_t PictureRow(const Header& h, int64_t fileRow) {
  // Bottom-up files store the last picture row first: with height 3, file row 0 is picture row 2.
  return static_cast<int32_t>(h.topDown ? fileRow : h.height - 1 - fileRow);
}

void DecodeUncompressed(std::span<const uint8_t> data, const Header& h, const std::vector<uint32_t>& palette,
                        Bitmap& out) {
  // Rows are padded to 4 bytes. Example: width 5 at 24 bits is 120 bits, so stride is
  // (120+31)/32*4 = 16 and lastRow is 15; height 3 then needs 16*2+15 = 47 bytes.
  const uint64_t stride = ((static_cast<uint64_t>(h.width) * h.bitCount + 31) / 32) * 4;
  const uint64_t lastRow = (static_cast<uint64_t>(h.width) * h.bitCount + 7) / 8;
  // The last row's padding may be missing; its pixels may not.
  if (data.size() < stride * static_cast<uint64_t>(h.height - 1) + lastRow) Bad("pixel data is truncated");
  const TChannel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]);
  for (int64_t fileRow = 0; fileRow < h.height; ++fileRow) {
    const uint8_t* src = data.data() + stride * static_cast<uint64_t>(fileRow);
    uint32_t* dst = out.Row(PictureRow(h, fileRow));
    for (int64_t x = 0; x < h.width; ++x) {
      switch (h.bitCount) {
        // In 1- and 4-bit rows the leftmost pixel sits in the high bits: pixel 3 of a 1-bit row is
        // bit 4 of byte 0.
        case 1: dst[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1]; break;
        case 4: dst[x] = palette[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF]; break;
        case 8: dst[x] = palette[src[x]]; break;
        case 24: dst[x] = Rgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]); break;
        case 16: {
          const uint32_t p = static_cast<uint32_t>(src[2 * x] | src[2 * x + 1] << 8);
          dst[x] = Rgb(red.Extract(p), green.Extract(p), blue.Extract(p));
          break;
        }
        default: {
          const uint8_t* s = src + 4 * x;
          const uint32_t p = static_cast<uint32_t>(s[0]) | static_cast<uint32_t>(s[1]) << 8 |
                             static_cast<uint32_t>(s[2]) << 16 | static_cast<uint32_t>(s[3]) << 24;
          dst[x] = Rgb(red.Extract(p), green.Extract(p), blue.Extract(p));
        }
      }
    }
  }
}

// Pixels that the runs skip keep palette index 0.
void DecodeRle(std::span<const uint8_t> data, const Header& h, const std::vector<uint32_t>& palette, Bitmap& out) {
  const bool four = h.compression == Rle4;
  const TByteView in(data);
  // Indexes collect in file-row order first, because delta and end-of-line codes jump about, and
  // go through the palette only after the end code.
  std::vector<uint8_t> indexes(static_cast<size_t>(h.width * h.height), 0);
  int64_t x = 0, y = 0;  // y counts file rows, from the bottom
  size_t at = 0;
  auto put = [&](uint8_t index) {
    // Any write beyond the picture throws, so a run crossing the right edge or a row past the top
    // never wraps.
    if (x >= h.width || y >= h.height) Bad("RLE run leaves the picture");
    indexes[static_cast<size_t>(y * h.width + x)] = index;
    ++x;
  };
  for (;;) {
    // Each step reads a pair: a non-zero count repeats value that many times, in RLE4 alternating
    // its high and low nibble; a zero count makes value a command. The loop ends only at the
    // end-of-bitmap code or when a read past the data throws.
    const uint8_t count = in.U8(at), value = in.U8(at + 1);
    at += 2;
    if (count > 0) {
      for (int i = 0; i < count; ++i) put(four ? ((i & 1) ? value & 0xF : value >> 4) : value);
    } else if (value == 0) {  // end of line
      x = 0;
      ++y;
    } else if (value == 1) {  // end of bitmap
      break;
    } else if (value == 2) {  // delta
      x += in.U8(at);
      y += in.U8(at + 1);
      at += 2;
      // A delta may land exactly on the right or top edge; the next put there throws.
      if (x > h.width || y > h.height) Bad("RLE delta leaves the picture");
    } else {  // absolute run, padded to a 16-bit boundary
      const size_t bytes = four ? (value + 1u) / 2 : value;
      const auto run = in.Sub(at, bytes);
      for (int i = 0; i < value; ++i) put(four ? ((i & 1) ? run[i / 2] & 0xF : run[i / 2] >> 4) : run[i]);
      // Example: an RLE4 absolute run of 5 pixels takes 3 bytes plus one padding byte, 4 in all.
      at += bytes + (bytes & 1);
    }
  }
  for (int64_t fileRow = 0; fileRow < h.height; ++fileRow) {
    const uint8_t* src = indexes.data() + fileRow * h.width;
    uint32_t* dst = out.Row(PictureRow(h, fileRow));
    for (int64_t i = 0; i < h.width; ++i) dst[i] = palette[src[i]];
  }
}

}  // namespace

Bitmap DecodeBmp(std::span<const uint8_t> bytes) {
  const TByteView view(bytes);
  const Header h = ReadHeader(view);
  // The pixel data offset is the file header's field at byte 10, read separately from the palette
  // position.
  const uint32_t dataOffset = view.U32(10);
  if (dataOffset >= bytes.size()) Bad("pixel data offset outside the file");
  const std::vector<uint32_t> palette = ReadPalette(view, h, dataOffset);
  Bitmap out(static_cast<int32_t>(h.width), static_cast<int32_t>(h.height));
  const auto data = bytes.subspan(dataOffset);
  if (h.compression == Rle8 || h.compression == Rle4)
    DecodeRle(data, h, palette, out);
  else
    DecodeUncompressed(data, h, palette, out);
  return out;
}

}  // namespace lk
