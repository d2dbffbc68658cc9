// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/packed_resource.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "storage/storage_error.h"
#include "tests/support/byte_builder.h"

namespace lk {
namespace {

// The packed form built from its definition: declared size, zlib stream, then the running XOR key (starting
// at the low byte of the length, and XORed with the low byte of each position after use).
std::vector<uint8_t> Scrambled(std::vector<uint8_t> bytes) {
  // XORs each byte with a key that starts at the length's low byte and changes after each byte, so
  // for 5 bytes the keys are 5, 5, 4, 6 and 5. Because the keys depend only on position and
  // length, the same call undoes it.
  uint8_t key = static_cast<uint8_t>(bytes.size());
  for (size_t p = 0; p < bytes.size(); ++p) {
    bytes[p] ^= key;
    key ^= static_cast<uint8_t>(p & 0xFF);
  }
  return bytes;
}

// Compresses with zlib, optionally cuts the stream to keepCompressed bytes, puts the declared size
// in front and scrambles the whole thing, size field included. The declared size need not match
// the length of plain.
std::vector<uint8_t> PackByHand(const std::vector<uint8_t>& plain, uint32_t declared, size_t keepCompressed = SIZE_MAX) {
  uLongf length = compressBound(static_cast<uLong>(plain.size()));
  std::vector<uint8_t> z(length);
  EXPECT_EQ(compress(z.data(), &length, plain.data(), static_cast<uLong>(plain.size())), Z_OK);
  z.resize(std::min<size_t>(length, keepCompressed));
  return Scrambled(test::ByteBuilder().U32(declared).Bytes(z).Get());
}

// Deterministic bytes: for i = 13 the byte is 91 + 1 = 92.
std::vector<uint8_t> Sample(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>((i * 7 + i / 13) & 0xFF);
  return bytes;
}

TEST(PackedResource, UnpacksTheDefinedFormat) {
  const auto plain = Sample(1000);
  EXPECT_EQ(UnpackResource(PackByHand(plain, 1000)), plain);
}

TEST(PackedResource, PackedFormUnpacksToThePlainFormAndNeverLooksPlain) {
  // Many lengths, so that some first attempts would start with a plain signature.
  for (size_t size : {0u, 1u, 2u, 15u, 270u, 4096u}) {
    for (uint8_t fill = 0; fill < 40; ++fill) {
      auto plain = Sample(size);
      // Every third byte is set to fill, which varies the content 40 ways per size.
      for (size_t i = 0; i < plain.size(); i += 3) plain[i] = fill;
      const auto packed = PackResource(plain);
      // Even an empty input must pack to at least two bytes, so the signature check can read both.
      ASSERT_GE(packed.size(), 2u);
      // The packed form must never begin like a BMP, a JPEG or a RIFF file, so it cannot be taken
      // for a plain member.
      const bool looksPlain = (packed[0] == 'B' && packed[1] == 'M') || (packed[0] == 0xFF && packed[1] == 0xD8) ||
                              (packed[0] == 'R' && packed[1] == 'I');
      EXPECT_FALSE(looksPlain) << size << " " << int{fill};
      EXPECT_EQ(UnpackResource(packed), plain) << size << " " << int{fill};
    }
  }
}

// Each malformed or oversized form must throw EStorageError.
TEST(PackedResource, BrokenOrOversizedFormsFail) {
  const auto plain = Sample(5000);
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
      {"shorter than the size field", {1, 2, 3}},
      {"stream yields fewer bytes than declared", PackByHand(plain, 5001)},
      {"declared size beyond the bound", PackByHand(plain, 0xFFFFFFFFu)},
      {"declared size beyond what the stream can hold", PackByHand(Sample(10), 1u << 20)},
      {"stream cut short", PackByHand(plain, 5000, 100)},
      {"not a zlib stream", Scrambled(test::ByteBuilder().U32(4).Bytes({0x12, 0x34, 0x56, 0x78}).Get())},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_THROW(UnpackResource(bytes), EStorageError);
  }
}

// A declared size below the stream's length truncates the output: only 200 of the 300 bytes come
// back.
TEST(PackedResource, BytesAfterTheDeclaredSizeAreIgnored) {
  const auto plain = Sample(300);
  auto shorter = plain;
  shorter.resize(200);
  EXPECT_EQ(UnpackResource(PackByHand(plain, 200)), shorter);
}

}  // namespace
}  // namespace lk
