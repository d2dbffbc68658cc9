// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/palette.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lk {
namespace {

// Index 0, 174 and 255 hold these exact colours; the reduction and nearest-index tests below count
// on the same three places.
TEST(Palette, HasTheThreeFixedEntries) {
  const auto& table = PaletteTable();
  EXPECT_EQ(table[0], Rgb(4, 3, 4));
  EXPECT_EQ(table[174], Rgb(255, 0, 255));
  EXPECT_EQ(table[255], Rgb(250, 249, 246));
}

TEST(Palette, ReductionKeepsTheFixedEntriesAndStaysInsideThePalette) {
  const auto& table = PaletteTable();
  Bitmap frame(8, 1);
  // Pixel 6 is one step off magenta in every channel, and pixel 7 is magenta with the top byte
  // set; both must come out as plain magenta.
  frame.pixels = {Rgb(4, 3, 4),   Rgb(255, 0, 255), Rgb(250, 249, 246), Rgb(0, 0, 0),
                  Rgb(12, 200, 77), Rgb(255, 255, 255), Rgb(254, 1, 254),  0xFF000000 | Rgb(255, 0, 255)};
  ReduceToPalette(frame);
  EXPECT_EQ(frame.pixels[0], Rgb(4, 3, 4));
  EXPECT_EQ(frame.pixels[1], Rgb(255, 0, 255));
  EXPECT_EQ(frame.pixels[2], Rgb(250, 249, 246));
  EXPECT_EQ(frame.pixels[6], Rgb(255, 0, 255));  // next to magenta
  EXPECT_EQ(frame.pixels[7], Rgb(255, 0, 255));  // top byte ignored
  // Whatever the input, each reduced pixel must equal some table entry exactly, compared as a
  // whole 32-bit value.
  for (uint32_t pixel : frame.pixels) {
    EXPECT_NE(std::find(table.begin(), table.end(), pixel), table.end()) << std::hex << pixel;
  }
}

TEST(Palette, NearestIndexFindsExactEntries) {
  EXPECT_EQ(NearestPaletteIndex(Rgb(4, 3, 4)), 0);
  EXPECT_EQ(NearestPaletteIndex(Rgb(255, 0, 255)), 174);
  EXPECT_EQ(NearestPaletteIndex(Rgb(250, 249, 246)), 255);
}

TEST(Palette, SixteenBitsCutsToFiveSixFive) {
  Bitmap frame(4, 1);
  frame.pixels = {Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(0x12, 0x34, 0x56), Rgb(0x07, 0x03, 0x07)};
  ReduceForDepth(frame, 16);
  // A full channel must come back as 255; a plain shift back of 31 and 63 would give 248 and 252,
  // so the cut fills each channel's low bits again.
  EXPECT_EQ(frame.pixels[0], Rgb(255, 255, 255));
  EXPECT_EQ(frame.pixels[1], Rgb(0, 0, 0));
  // 0x12 -> 2 of 31 -> 0x10; 0x34 -> 13 of 63 -> 0x34; 0x56 -> 10 of 31 -> 0x52.
  EXPECT_EQ(frame.pixels[2], Rgb(0x10, 0x34, 0x52));
  EXPECT_EQ(frame.pixels[3], Rgb(0, 0, 0));  // below one step of each channel
}

// The same 1, 2, 3 that a 16-bit cut turns to black stays unchanged at depth 32.
TEST(Palette, ThirtyTwoBitsLeavesTheFrameAlone) {
  Bitmap frame(1, 1, Rgb(1, 2, 3));
  ReduceForDepth(frame, 32);
  EXPECT_EQ(frame.pixels[0], Rgb(1, 2, 3));
}

}  // namespace
}  // namespace lk
