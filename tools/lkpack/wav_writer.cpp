// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "tools/lkpack/wav_writer.h"

#include "storage/byte_writer.h"

namespace lk {

std::vector<uint8_t> EncodeWave(const Wave& wave) {
  // Bytes per sample frame; mono 16-bit gives 1 * 16 / 8 = 2.
  const uint32_t blockAlign = static_cast<uint32_t>(wave.channels * wave.bitsPerSample / 8);
  const uint32_t dataSize = static_cast<uint32_t>(wave.data.size());
  std::vector<uint8_t> out;
  PutText(out, "RIFF");
  // The RIFF size counts everything after this field: 4 for "WAVE", 24 for the fmt chunk, 8 for
  // the data header, then the data and its pad byte.
  PutU32(out, 36 + dataSize + (dataSize & 1));
  PutText(out, "WAVEfmt ");
  // A 16-byte fmt chunk, the plain PCM layout with no extension.
  PutU32(out, 16);
  PutU16(out, 1);  // PCM
  PutU16(out, static_cast<uint32_t>(wave.channels));
  PutU32(out, static_cast<uint32_t>(wave.sampleRate));
  // Bytes per second; for example 22050 * 2 = 44100.
  PutU32(out, static_cast<uint32_t>(wave.sampleRate) * blockAlign);
  PutU16(out, blockAlign);
  PutU16(out, static_cast<uint32_t>(wave.bitsPerSample));
  PutText(out, "data");
  // The data size leaves out the pad byte.
  PutU32(out, dataSize);
  out.insert(out.end(), wave.data.begin(), wave.data.end());
  if (dataSize & 1) out.push_back(0);  // chunks are padded to even length
  return out;
}

}  // namespace lk
