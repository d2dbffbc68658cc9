// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/compact_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace lk {
namespace {

// Each int is cut to its low byte, so lists can mix character literals with values up to 0xFF.
TMemoryStream Bytes(std::initializer_list<int> bytes) {
  std::vector<uint8_t> data;
  for (int b : bytes) data.push_back(static_cast<uint8_t>(b));
  return TMemoryStream(std::move(data));
}

// The stream holds only values, back to back, with no names or group marks. That is 1 + 2 + 4 + 8
// + 4 + 8 + 1 + 1 + 4 + 6 + 4 + 7 = 50 bytes, and the reads must consume exactly all of them.
// Multi-byte values are little-endian: FE FF FF FF reads as -2.
TEST(CompactReader, ReadsEachEncodingInCallOrderIgnoringNamesAndGroups) {
  TMemoryStream stream = Bytes({
      0x2A,                                            // byte 42
      0xFF, 0xFF,                                      // word 0xFFFF
      0xFE, 0xFF, 0xFF, 0xFF,                          // integer -2
      0x01, 0, 0, 0, 0, 0, 0, 0x80,                    // int64 min + 1
      0x00, 0x00, 0xC0, 0x3F,                          // single 1.5
      0, 0, 0, 0, 0, 0, 0x04, 0xC0,                    // double -2.5
      0x02,                                            // boolean: any non-zero is true
      0x00,                                            // boolean false
      3, 'A', 'b', 'c',                                // short string
      2, 0, 0, 0, 'h', 'i',                            // string
      0xFF, 0xFF, 0xFF, 0xFF,                          // string of negative length: empty
      3, 0, 0, 0, 1, 2, 3,                             // binary of 3 bytes
  });
  TVeCompactReader reader(stream);
  reader.BeginGroup("Info");
  EXPECT_EQ(reader.ReadByte("Byte", 7), 42);
  reader.EndGroup("Info");
  reader.BeginGroup("Other");
  EXPECT_EQ(reader.ReadWord("Word", 7), 0xFFFF);
  EXPECT_EQ(reader.ReadInteger("Integer", 7), -2);
  EXPECT_EQ(reader.ReadInt64("Int64", 7), std::numeric_limits<int64_t>::min() + 1);
  EXPECT_EQ(reader.ReadSingle("Single", 7), 1.5f);
  EXPECT_EQ(reader.ReadDouble("Double", 7), -2.5);
  EXPECT_TRUE(reader.ReadBoolean("Flag", false));
  EXPECT_FALSE(reader.ReadBoolean("Flag", true));
  EXPECT_EQ(reader.ReadShortString("Name", "default"), "Abc");
  EXPECT_EQ(reader.ReadString("Text", "default"), "hi");
  // A negative length gives an empty string and takes only its four length bytes, which the final
  // Remaining check confirms.
  EXPECT_EQ(reader.ReadString("Text", "default"), "");
  uint8_t buffer[3] = {};
  reader.ReadBinary("Data", buffer, 3);
  // Weights of 1, 10 and 100 make the sum depend on byte order: 1 + 20 + 300.
  EXPECT_EQ(buffer[0] + buffer[1] * 10 + buffer[2] * 100, 321);
  EXPECT_EQ(stream.Remaining(), 0u);
}

// The position after each read shows that the length byte is consumed too. It is 1 after the empty
// string and 1 + 1 + 255 = 257 after the longest text a byte can announce.
TEST(CompactReader, ShortStringsConsumeTheirLengthByteAndTheirText) {
  std::vector<uint8_t> data = {0, 255};
  data.insert(data.end(), 255, 'x');
  data.push_back(9);
  TMemoryStream stream(data);
  TVeCompactReader reader(stream);
  EXPECT_EQ(reader.ReadShortString("Empty", "d"), "");
  EXPECT_EQ(stream.Position(), 1u);
  EXPECT_EQ(reader.ReadShortString("Long", "d"), std::string(255, 'x'));
  EXPECT_EQ(stream.Position(), 257u);
  EXPECT_EQ(reader.ReadByte("Next", 0), 9);
}

TEST(CompactReader, ExtendedValuesOfEveryClass) {
  struct Case {
    const char* name;
    uint8_t bytes[10];
    long double expected;
  };
  // Mantissa 1 with exponent field 0 is 2^(1 - 16383 - 63).
  const long double smallestDenormal = std::ldexp(1.0L, -16445);
  const Case cases[] = {
      {"one", {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}, 1.0L},
      {"minus two and a half", {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}, -2.5L},
      {"zero", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0.0L},
      {"one third", {0xAB, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xFD, 0x3F}, 1.0L / 3.0L},
      {"smallest denormal", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, smallestDenormal},
      {"minus infinity", {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF}, -std::numeric_limits<long double>::infinity()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeExtended(c.bytes), c.expected) << c.name;
  }
  // An all-ones exponent with a non-zero fraction is NaN, which never compares equal, so it is
  // checked with isnan.
  const uint8_t nan[10] = {1, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F};
  EXPECT_TRUE(std::isnan(DecodeExtended(nan)));

  TMemoryStream stream = Bytes({0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F, 0x55});
  TVeCompactReader reader(stream);
  EXPECT_EQ(reader.ReadExtended("Value", 0), 1.0L);
  // The trailing 0x55 stays unread, because the reader takes exactly ten bytes.
  EXPECT_EQ(stream.Position(), 10u);
}

// Each fixed-size value is one byte short, from 1 of 2 for a word to 9 of 10 for an extended. The
// texts and binary announce more than follows, one claiming 0x7FFFFFFF bytes with a single byte
// present. Every case must fail with EStreamReadError.
TEST(CompactReader, ReadingPastTheEndFailsAtTheFirstValueThatDoesNotFit) {
  struct Case {
    const char* name;
    std::function<void(TVeReader&)> read;
    std::initializer_list<int> bytes;
  };
  const Case cases[] = {
      {"byte", [](TVeReader& r) { r.ReadByte("", 0); }, {}},
      {"word", [](TVeReader& r) { r.ReadWord("", 0); }, {1}},
      {"integer", [](TVeReader& r) { r.ReadInteger("", 0); }, {1, 2, 3}},
      {"int64", [](TVeReader& r) { r.ReadInt64("", 0); }, {1, 2, 3, 4, 5, 6, 7}},
      {"extended", [](TVeReader& r) { r.ReadExtended("", 0); }, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"short string", [](TVeReader& r) { r.ReadShortString("", ""); }, {3, 'a', 'b'}},
      {"string", [](TVeReader& r) { r.ReadString("", ""); }, {3, 0, 0, 0, 'a', 'b'}},
      {"string claiming 2 GiB", [](TVeReader& r) { r.ReadString("", ""); }, {0xFF, 0xFF, 0xFF, 0x7F, 'a'}},
      {"binary", [](TVeReader& r) {
         uint8_t buffer[4];
         r.ReadBinary("", buffer, 4);
       }, {4, 0, 0, 0, 1, 2}},
  };
  for (const Case& c : cases) {
    TMemoryStream stream = Bytes(c.bytes);
    TVeCompactReader reader(stream);
    EXPECT_THROW(c.read(reader), EStreamReadError) << c.name;
  }
}

// The stored length 2 differs from the 3 asked for, so the call throws after reading only the four
// length bytes. The buffer's 1s stay in place.
TEST(CompactReader, BinaryOfAnotherLengthFailsBeforeReadingData) {
  TMemoryStream stream = Bytes({2, 0, 0, 0, 0xAA, 0xBB});
  TVeCompactReader reader(stream);
  uint8_t buffer[3] = {1, 1, 1};
  try {
    reader.ReadBinary("Data", buffer, 3);
    ADD_FAILURE() << "read";
  } catch (const EStorageError& error) {
    EXPECT_STREQ(error.what(), "TVeCompactReader.ReadBuffer");
  }
  EXPECT_EQ(buffer[0], 1);
  EXPECT_EQ(stream.Position(), 4u);
}

}  // namespace
}  // namespace lk
