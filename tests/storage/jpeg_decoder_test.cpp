// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/jpeg_decoder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "storage/storage_error.h"
#include "tests/storage/jpeg_fixture.h"

namespace lk {
namespace {

// 16 x 16: left half red, right half blue.
std::vector<uint8_t> RedBlue() {
  // Builds 768 bytes (16 rows of 16 pixels of 3 bytes) row by row: columns 0 to 7 are red and
  // columns 8 to 15 are blue.
  std::vector<uint8_t> samples;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) samples.insert(samples.end(), {uint8_t(x < 8 ? 255 : 0), 0, uint8_t(x < 8 ? 0 : 255)});
  return test::EncodeJpeg(16, 16, 3, samples);
}

// Compares packed 0xRRGGBB values one channel at a time, with shifts 16, 8 and 0 taking red, green
// and blue. Each channel may be off by up to 12, since JPEG is lossy.
void ExpectNear(uint32_t actual, uint32_t expected) {
  for (int shift : {16, 8, 0}) {
    const int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
    EXPECT_NEAR(a, e, 12) << std::hex << actual << " vs " << expected;
  }
}

TEST(JpegDecoder, DecodesColourAndGreyPictures) {
  const Bitmap colour = DecodeJpeg(RedBlue());
  ASSERT_EQ(colour.width, 16);
  ASSERT_EQ(colour.height, 16);
  ExpectNear(colour.At(2, 3), 0xFF0000);
  ExpectNear(colour.At(13, 12), 0x0000FF);

  // A one-component picture decodes to three equal channels, so the grey sample 0x80 is expected
  // as 0x808080.
  const Bitmap grey = DecodeJpeg(test::EncodeJpeg(8, 8, 1, std::vector<uint8_t>(64, 0x80)));
  ASSERT_EQ(grey.width, 8);
  ExpectNear(grey.At(4, 4), 0x808080);
}

// Finds the first FF C0 baseline start-of-frame marker. After it come a two-byte length and one
// precision byte, then the height at +5, the width at +7 and the component count at +9. On no
// match it records a non-fatal failure and returns 0.
size_t FrameMarker(const std::vector<uint8_t>& bytes) {
  for (size_t i = 0; i + 1 < bytes.size(); ++i)
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) return i;
  ADD_FAILURE() << "no SOF0";
  return 0;
}

TEST(JpegDecoder, BrokenOrOversizedDataFailsWithoutEndingTheProcess) {
  auto huge = RedBlue();
  const size_t sof = FrameMarker(huge);
  // 0x40 0x00 is big-endian 0x4000, which is 16384.
  huge[sof + 5] = 0x40, huge[sof + 6] = 0x00;  // height 16384
  huge[sof + 7] = 0x40, huge[sof + 8] = 0x00;  // width 16384
  auto badFrame = RedBlue();
  badFrame[FrameMarker(badFrame) + 9] = 7;  // seven components
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
      {"empty", {}},
      {"start marker only", {0xFF, 0xD8}},
      {"garbage after the start marker", {0xFF, 0xD8, 0x12, 0x34, 0x56, 0x78, 0x9A}},
      {"16384 x 16384", huge},
      {"bad component count", badFrame},
  };
  // Each case must surface as EStorageError rather than end the process.
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_THROW(DecodeJpeg(bytes), EStorageError);
  }
}

}  // namespace
}  // namespace lk
