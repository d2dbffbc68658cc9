// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/bmp_decoder.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "storage/storage_error.h"
#include "tests/support/byte_builder.h"

namespace lk {
namespace {

// Pixel values in 0xRRGGBB form, the form decoded pixels are compared in: black, white, red, green
// and blue.
constexpr uint32_t K = 0x000000, W = 0xFFFFFF, R = 0xFF0000, G = 0x00FF00, B = 0x0000FF;

// One test file described field by field. The defaults give a 3 x 2, 8-bit, uncompressed picture
// behind a 40-byte info header, so each case names only the fields it changes.
struct BmpLayout {
  uint32_t headerSize = 40;
  int32_t width = 3;
  int32_t height = 2;  // negative: rows stored top-down
  uint16_t bitCount = 8;
  uint32_t compression = 0;
  std::vector<uint32_t> palette;
  std::vector<uint32_t> masks;  // red, green, blue
  std::vector<uint8_t> data;    // pixel data exactly as stored
};

// Writes the 14-byte file header, the info header, any masks, the palette and the pixel data in
// that order. The data offset is computed first so the file header can carry it: 14 + 40 + 5 * 4 =
// 74 for the plain 8-bit variant, 14 + 12 + 5 * 3 = 41 for the core-header one.
std::vector<uint8_t> MakeBmp(const BmpLayout& s) {
  // A 12-byte header is the core form: 16-bit width and height, no compression or count fields,
  // and palette entries of three bytes instead of four.
  const bool core = s.headerSize == 12;
  const size_t entry = core ? 3 : 4;
  // Masks after a 40-byte header push the data further out, as in the 5-6-5 case with 14 + 40 + 3
  // * 4 = 66. Larger headers hold their masks inside their own size, so they add nothing here.
  const size_t trailingMasks = s.headerSize == 40 ? s.masks.size() * 4 : 0;
  const uint32_t offset = static_cast<uint32_t>(14 + s.headerSize + trailingMasks + s.palette.size() * entry);
  test::ByteBuilder b;
  b.Text("BM").U32(offset + static_cast<uint32_t>(s.data.size())).U32(0).U32(offset);
  b.U32(s.headerSize);
  if (core) {
    b.U16(static_cast<uint32_t>(s.width)).U16(static_cast<uint32_t>(s.height)).U16(1).U16(s.bitCount);
  } else {
    b.U32(static_cast<uint32_t>(s.width)).U32(static_cast<uint32_t>(s.height)).U16(1).U16(s.bitCount);
    b.U32(s.compression).U32(static_cast<uint32_t>(s.data.size())).U32(2835).U32(2835);
    b.U32(static_cast<uint32_t>(s.palette.size())).U32(0);
    const size_t headerEnd = 14 + s.headerSize;
    // Longer headers get their masks right after the 40 bytes of common fields, then zeros up to
    // the declared size. A 108-byte header therefore ends at 14 + 108 = 122 whether or not masks
    // were given.
    if (s.headerSize > 40)
      for (uint32_t m : s.masks) b.U32(m);
    while (b.Size() < headerEnd) b.U8(0);
    if (s.headerSize == 40)
      for (uint32_t m : s.masks) b.U32(m);
  }
  for (uint32_t c : s.palette) {
    // Each entry goes lowest byte first (blue, green, red), as BMP stores colors; only non-core
    // headers add a fourth zero byte.
    b.U8(c).U8(c >> 8).U8(c >> 16);
    if (!core) b.U8(0);
  }
  return b.Bytes(s.data).Get();
}

const std::vector<uint32_t> Palette = {K, W, R, G, B};  // indexes 0..4
// Every variant below stores this 3 x 2 picture, top row first here.
const std::vector<uint32_t> Picture = {R, G, B, W, K, R};

// The expected pixels default to Picture. Only the 1-bit case, which has two colors, and the RLE
// delta case, which leaves pixels unset, give their own.
struct VariantCase {
  const char* name;
  BmpLayout layout;
  std::vector<uint32_t> expected = Picture;
};

// Uncompressed rows are padded to a multiple of four bytes. Three 8-bit pixels take 3 + 1 bytes
// and three 24-bit pixels 9 + 3, so two rows make 8 and 24 bytes. The version 5 case gives 12 + 9
// = 21 bytes, leaving the last row's padding off. Positive height stores the bottom row first.
const VariantCase Variants[] = {
    {"8 bits bottom-up", {.palette = Palette, .data = {1, 0, 2, 0, 2, 3, 4, 0}}},
    {"8 bits top-down", {.height = -2, .palette = Palette, .data = {2, 3, 4, 0, 1, 0, 2, 0}}},
    {"8 bits core header", {.headerSize = 12, .palette = Palette, .data = {1, 0, 2, 0, 2, 3, 4, 0}}},
    {"4 bits", {.bitCount = 4, .palette = Palette, .data = {0x10, 0x20, 0, 0, 0x23, 0x40, 0, 0}}},
    {"1 bit",
     {.bitCount = 1, .palette = {K, W}, .data = {0x20, 0, 0, 0, 0xA0, 0, 0, 0}},
     {W, K, W, K, K, W}},
    {"24 bits",
     {.bitCount = 24,
      .data = {0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0,  //
               0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0, 0, 0}}},
    {"24 bits version 5 header, last row unpadded",
     {.headerSize = 124,
      .bitCount = 24,
      .data = {0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0,  //
               0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0}}},
    {"16 bits 5-5-5",
     {.bitCount = 16, .data = {0xFF, 0x7F, 0, 0, 0, 0x7C, 0, 0, 0, 0x7C, 0xE0, 0x03, 0x1F, 0, 0, 0}}},
    {"16 bits 5-6-5 bit fields",
     {.bitCount = 16,
      .compression = 3,
      .masks = {0xF800, 0x07E0, 0x001F},
      .data = {0xFF, 0xFF, 0, 0, 0, 0xF8, 0, 0, 0, 0xF8, 0xE0, 0x07, 0x1F, 0, 0, 0}}},
    {"32 bits",
     {.bitCount = 32,
      .data = {0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0,  //
               0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0}}},
    {"32 bits bit fields in a version 4 header",
     {.headerSize = 108,
      .bitCount = 32,
      .compression = 3,
      .masks = {0x000000FF, 0x0000FF00, 0x00FF0000},
      .data = {0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0,  //
               0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0}}},
    {"RLE8",
     {.compression = 1,
      .palette = Palette,
      .data = {1, 1, 1, 0, 1, 2, 0, 0,                  // bottom: runs, end of line
               0, 3, 2, 3, 4, 0, 0, 0, 0, 1}}},         // top: padded absolute run, end, end of bitmap
    {"RLE4",
     {.bitCount = 4,
      .compression = 2,
      .palette = Palette,
      .data = {2, 0x10, 1, 0x20, 0, 0,                  // bottom: runs of alternating nibbles
               0, 3, 0x23, 0x40, 0, 0, 0, 1}}},         // top: absolute run of three nibbles
    {"RLE8 delta leaves skipped pixels at index 0",
     {.compression = 1, .palette = Palette, .data = {0, 2, 2, 1, 1, 4, 0, 1}},
     {K, K, B, K, K, K}},
};

// SCOPED_TRACE tags each failure with the variant's name. EXPECT_NO_THROW turns a throw into a
// failure of that variant alone, so the loop still reaches the rest.
TEST(BmpDecoder, EveryVariantDecodesToItsPixels) {
  for (const VariantCase& c : Variants) {
    SCOPED_TRACE(c.name);
    Bitmap picture;
    EXPECT_NO_THROW(picture = DecodeBmp(MakeBmp(c.layout)));
    EXPECT_EQ(picture.width, 3);
    EXPECT_EQ(picture.height, 2);
    EXPECT_EQ(picture.pixels, c.expected);
  }
}

// Two 16-bit pixels fill one 4-byte row with no padding. The second pixel has only its green field
// set, to 0x8, which widens to 8 * 255 / 15 = 136.
TEST(BmpDecoder, BitFieldsNarrowerThanEightBitsWidenToFullRange) {
  // 4-4-4: 0xF is full intensity, 0x8 is 8/15 of it.
  const Bitmap picture = DecodeBmp(MakeBmp({.width = 2, .height = 1, .bitCount = 16, .compression = 3,
                                            .masks = {0x0F00, 0x00F0, 0x000F},
                                            .data = {0xFF, 0x0F, 0x80, 0x00}}));
  EXPECT_EQ(picture.pixels, (std::vector<uint32_t>{W, Rgb(0, 136, 0)}));
}

// Relies on Variants[11] being the RLE8 case; reordering Variants changes what this returns.
std::vector<uint8_t> ValidRle8() { return MakeBmp(Variants[11].layout); }

// The bytes come from a function, so each case builds its input only when the loop reaches it.
struct HostileCase {
  const char* name;
  std::function<std::vector<uint8_t>()> bytes;
};

// Most cases get one thing wrong. 20000 one-bit pixels fill 2500 bytes, a multiple of four, so
// only the width is refused. 24 bytes are exactly two padded 24-bit rows of 3 pixels, so only the
// negative width is at fault, and 20 bytes leave the rows truncated. Cutting the 74-byte 8-bit
// file to 60 leaves 6 of its 20 palette bytes. Writing 0x7F at byte 11, inside the offset field at
// bytes 10 to 13, moves the offset to at least 0x7F00.
const HostileCase Hostile[] = {
    {"empty", [] { return std::vector<uint8_t>{}; }},
    {"no signature", [] { return std::vector<uint8_t>{'B', 'X', 0, 0}; }},
    {"16384 x 16384", [] { return MakeBmp({.width = 16384, .height = 16384, .bitCount = 24, .data = {1, 2, 3}}); }},
    {"side past the bound", [] { return MakeBmp({.width = 20000, .height = 1, .bitCount = 1, .palette = {K, W},
                                                 .data = std::vector<uint8_t>(2500)}); }},
    {"zero height", [] { return MakeBmp({.height = 0, .bitCount = 24, .data = {0, 0, 0, 0}}); }},
    {"negative width", [] { return MakeBmp({.width = -3, .bitCount = 24, .data = std::vector<uint8_t>(24)}); }},
    {"truncated rows", [] { return MakeBmp({.bitCount = 24, .data = std::vector<uint8_t>(20)}); }},
    {"unsupported bit count", [] { return MakeBmp({.bitCount = 2, .palette = {K, W}, .data = std::vector<uint8_t>(8)}); }},
    {"unknown header size", [] { return MakeBmp({.headerSize = 20, .bitCount = 24, .data = std::vector<uint8_t>(24)}); }},
    {"RLE8 on 24 bits", [] { return MakeBmp({.bitCount = 24, .compression = 1, .data = {0, 1}}); }},
    {"top-down RLE", [] { return MakeBmp({.height = -2, .compression = 1, .palette = Palette, .data = {0, 1}}); }},
    {"mask with a gap", [] { return MakeBmp({.bitCount = 16, .compression = 3, .masks = {0x0F0F, 0x00F0, 0},
                                             .data = std::vector<uint8_t>(16)}); }},
    {"palette cut off", [] { auto b = MakeBmp(Variants[0].layout); b.resize(60); return b; }},
    {"data offset past the end", [] { auto b = MakeBmp(Variants[0].layout); b[11] = 0x7F; return b; }},
    {"RLE run past the row", [] { return MakeBmp({.compression = 1, .palette = Palette, .data = {4, 1, 0, 1}}); }},
    {"RLE without end of bitmap", [] { return MakeBmp({.compression = 1, .palette = Palette, .data = {1, 1}}); }},
    {"RLE absolute run past the data", [] { return MakeBmp({.compression = 1, .palette = Palette, .data = {0, 5, 1, 2}}); }},
    {"RLE delta off the picture", [] { return MakeBmp({.compression = 1, .palette = Palette, .data = {0, 2, 9, 0, 0, 1}}); }},
    {"RLE rows past the bottom", [] { return MakeBmp({.compression = 1, .palette = Palette,
                                                      .data = {0, 0, 0, 0, 0, 0, 1, 1, 0, 1}}); }},
    {"RLE cut short", [] { auto b = ValidRle8(); b.resize(b.size() - 3); return b; }},
};

// Each case must throw EStorageError. A different exception type, or none, fails the case under
// its traced name.
TEST(BmpDecoder, HostileHeadersAndDataFailCleanly) {
  for (const HostileCase& c : Hostile) {
    SCOPED_TRACE(c.name);
    EXPECT_THROW(DecodeBmp(c.bytes()), EStorageError);
  }
}

}  // namespace
}  // namespace lk
