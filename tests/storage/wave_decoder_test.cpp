// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/wave_decoder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "storage/storage_error.h"
#include "tests/support/byte_builder.h"

namespace lk {
namespace {

// Fields of a PCM "fmt " chunk, defaulting to 8-bit mono at 22050 per second.
struct Fmt {
  uint16_t tag = 1;
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint16_t bits = 8;
  int blockAlign = -1;  // -1: channels * bits / 8
};

void AddFmt(test::ByteBuilder& b, const Fmt& f) {
  // For 2 channels of 16 bits the derived alignment is 2 * 16 / 8 = 4. Setting blockAlign
  // explicitly builds a header whose alignment disagrees with its other fields.
  const uint32_t align = f.blockAlign >= 0 ? static_cast<uint32_t>(f.blockAlign) : f.channels * f.bits / 8u;
  // Writes a 16-byte body: tag, channels, rate, byte rate (rate * align), align and bits. With
  // 8-bit mono at 22050 the byte rate is 22050.
  b.Text("fmt ").U32(16).U16(f.tag).U16(f.channels).U32(f.rate).U32(f.rate * align).U16(align).U16(f.bits);
}

// The declared size is separate from the bytes written, so a test can build chunks that claim more
// data than the file holds.
void AddData(test::ByteBuilder& b, const std::vector<uint8_t>& samples, uint32_t declared) {
  b.Text("data").U32(declared).Bytes(samples);
}

// RIFF length left at zero: the decoder must not depend on it.
test::ByteBuilder Riff() {
  test::ByteBuilder b;
  b.Text("RIFF").U32(0).Text("WAVE");
  return b;
}

struct GoodCase {
  const char* name;
  std::vector<uint8_t> bytes;
  int32_t rate, channels, bits;
  std::vector<uint8_t> samples;
};

std::vector<GoodCase> GoodCases() {
  std::vector<GoodCase> cases;
  {
    auto b = Riff();
    AddFmt(b, {});
    AddData(b, {0x80, 0xFF, 0x00}, 3);
    cases.push_back({"8-bit mono", b.Get(), 22050, 1, 8, {0x80, 0xFF, 0x00}});
  }
  {
    auto b = Riff();
    AddFmt(b, {.channels = 2, .rate = 44100, .bits = 16});
    AddData(b, {1, 2, 3, 4, 5, 6, 7, 8}, 8);
    cases.push_back({"16-bit stereo", b.Get(), 44100, 2, 16, {1, 2, 3, 4, 5, 6, 7, 8}});
  }
  {
    // An odd-sized unknown chunk (with its pad byte) before the format, another between format and data.
    auto b = Riff();
    // The chunk declares 3 bytes but 4 are written; the decoder has to round odd chunk sizes up to
    // even or it would misread the next chunk header.
    b.Text("LIST").U32(3).Bytes({'a', 'b', 'c', 0});
    AddFmt(b, {.rate = 8000, .bits = 16});
    b.Text("fact").U32(4).U32(2);
    AddData(b, {9, 8, 7, 6}, 4);
    cases.push_back({"unknown chunks skipped", b.Get(), 8000, 1, 16, {9, 8, 7, 6}});
  }
  {
    auto b = Riff();
    AddFmt(b, {.bits = 16});
    AddData(b, {1, 2, 3}, 3);
    // A 16-bit mono frame is 2 bytes, so of 3 data bytes only {1, 2} form a whole frame and the
    // trailing 3 is dropped.
    cases.push_back({"torn last frame dropped", b.Get(), 22050, 1, 16, {1, 2}});
  }
  return cases;
}

TEST(WaveDecoder, ReadsPcmFormatsAndSkipsOtherChunks) {
  for (const GoodCase& c : GoodCases()) {
    SCOPED_TRACE(c.name);
    const Wave wave = DecodeWave(c.bytes);
    EXPECT_EQ(wave.sampleRate, c.rate);
    EXPECT_EQ(wave.channels, c.channels);
    EXPECT_EQ(wave.bitsPerSample, c.bits);
    EXPECT_EQ(wave.data, c.samples);
  }
}

// Pairs a given format with 4 zero data bytes, so only the format fields decide whether decoding
// fails.
std::vector<uint8_t> WithFmt(const Fmt& f) {
  auto b = Riff();
  AddFmt(b, f);
  AddData(b, {0, 0, 0, 0}, 4);
  return b.Get();
}

TEST(WaveDecoder, HostileOrUnsupportedDataFailsCleanly) {
  // Tag 3 is not PCM. Three channels and 24 bits are outside the accepted formats, and rate 0 is
  // refused. An alignment of 2 for stereo 16-bit contradicts the expected 4.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
      {"empty", {}},
      {"not RIFF", test::ByteBuilder().Text("RIFX").U32(0).Text("WAVE").Get()},
      {"float samples", WithFmt({.tag = 3, .bits = 16})},
      {"three channels", WithFmt({.channels = 3})},
      {"24 bits", WithFmt({.bits = 24})},
      {"zero rate", WithFmt({.rate = 0})},
      {"block size disagrees", WithFmt({.channels = 2, .bits = 16, .blockAlign = 2})},
  };
  {
    auto b = Riff();
    AddFmt(b, {});
    cases.emplace_back("no data chunk", b.Get());
  }
  {
    auto b = Riff();
    AddData(b, {1, 2}, 2);
    cases.emplace_back("no format chunk", b.Get());
  }
  {
    auto b = Riff();
    AddFmt(b, {});
    // A size of 0xFFFFFFF0 with only 3 bytes present: the decoder's bounds check must not wrap
    // when the size is added to the chunk offset.
    AddData(b, {1, 2, 3}, 0xFFFFFFF0u);
    cases.emplace_back("data size near 4 GiB", b.Get());
  }
  {
    auto b = Riff();
    AddFmt(b, {});
    AddData(b, {1, 2, 3}, 1000);
    cases.emplace_back("data runs past the end", b.Get());
  }
  {
    auto b = Riff();
    // 2 + 2 + 4 + 2 = 10 bytes, fewer than the 16 the PCM fields need.
    b.Text("fmt ").U32(10).U16(1).U16(1).U32(8000).U16(0);
    AddData(b, {1, 2}, 2);
    cases.emplace_back("format chunk too short", b.Get());
  }
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    // Every bad input must end in EStorageError; any other exception type fails the expectation.
    EXPECT_THROW(DecodeWave(bytes), EStorageError);
  }
}

}  // namespace
}  // namespace lk
