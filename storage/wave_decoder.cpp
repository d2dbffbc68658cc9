// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/wave_decoder.h"

#include <optional>
#include <string>

#include "storage/byte_view.h"
#include "storage/resource_limits.h"
#include "storage/storage_error.h"

namespace lk {
namespace {

// Format tags read from the fmt chunk: plain PCM, or the extensible form whose real format sits in
// its sub-format.
constexpr uint16_t FormatPcm = 1;
constexpr uint16_t FormatExtensible = 0xFFFE;
constexpr uint32_t MaxSampleRate = 1000000;

[[noreturn]] void Bad(const char* what) { throw EStorageError(std::string("Bad wave: ") + what); }

// Compares four bytes at the offset with the tag. Callers first make sure those bytes are held,
// either by the header length test or by Has(at, 8) in the walk.
bool IsTag(const TByteView& view, size_t at, const char (&tag)[5]) {
  for (size_t i = 0; i < 4; ++i)
    if (view.U8(at + i) != static_cast<uint8_t>(tag[i])) return false;
  return true;
}

struct Format {
  int32_t channels;
  int32_t sampleRate;
  int32_t bitsPerSample;
};

// Reads the fixed 16-byte part of a fmt chunk at its body offset. The declared size was already
// checked against the bytes held.
Format ReadFormat(const TByteView& view, size_t at, uint32_t size) {
  if (size < 16) Bad("format chunk too short");
  uint16_t tag = view.U16(at);
  const uint16_t channels = view.U16(at + 2);
  const uint32_t rate = view.U32(at + 4);
  const uint16_t blockAlign = view.U16(at + 12);
  const uint16_t bits = view.U16(at + 14);
  // The extensible form names its real format in the first two bytes of its sub-format GUID.
  if (tag == FormatExtensible && size >= 40) tag = view.U16(at + 24);
  if (tag != FormatPcm) Bad("not PCM");
  if (channels != 1 && channels != 2) Bad("unsupported channel count");
  if (bits != 8 && bits != 16) Bad("unsupported sample size");
  if (rate == 0 || rate > MaxSampleRate) Bad("unsupported sample rate");
  // The block size must equal one frame: for stereo 16-bit that is 2 * 16 / 8 = 4 bytes.
  if (blockAlign != channels * bits / 8) Bad("inconsistent block size");
  return {channels, static_cast<int32_t>(rate), bits};
}

}  // namespace

Wave DecodeWave(std::span<const uint8_t> bytes) {
  const TByteView view(bytes);
  if (view.Size() < 12 || !IsTag(view, 0, "RIFF") || !IsTag(view, 8, "WAVE")) Bad("no RIFF WAVE header");
  std::optional<Format> format;
  std::optional<std::span<const uint8_t>> data;
  size_t at = 12;
  // The RIFF length is not trusted: the chunks are walked up to the end of the bytes we hold.
  while (view.Has(at, 8) && !(format && data)) {
    const uint32_t size = view.U32(at + 4);
    const size_t body = at + 8;
    if (IsTag(view, at, "fmt ")) {
      if (!view.Has(body, size)) Bad("format chunk runs past the end");
      format = ReadFormat(view, body, size);
    } else if (IsTag(view, at, "data")) {
      if (size > MaxWaveDataSize) Bad("sample data too large");
      if (!view.Has(body, size)) Bad("sample data runs past the end");
      data = view.Sub(body, size);
    }
    // Stops the walk before body + size could pass the end of the held bytes, so at never wraps
    // around.
    if (size > view.Size() - body) break;
    // Chunks are padded to an even length: a 5-byte chunk at 12 has its body at 20, and the next
    // header starts at 20 + 5 + 1 = 26.
    at = body + size + (size & 1);
  }
  if (!format) Bad("no format chunk");
  if (!data) Bad("no data chunk");

  Wave wave;
  wave.sampleRate = format->sampleRate;
  wave.channels = format->channels;
  wave.bitsPerSample = format->bitsPerSample;
  // A frame holds one sample per channel. Stereo 16-bit gives 4 bytes, so 10 data bytes keep 8.
  const size_t frame = static_cast<size_t>(format->channels * format->bitsPerSample / 8);
  const size_t whole = data->size() - data->size() % frame;  // a torn last frame is dropped
  wave.data.assign(data->begin(), data->begin() + static_cast<std::ptrdiff_t>(whole));
  return wave;
}

}  // namespace lk
