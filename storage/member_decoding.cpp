// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/member_decoding.h"

#include <vector>

#include "storage/bmp_decoder.h"
#include "storage/jpeg_decoder.h"
#include "storage/packed_resource.h"
#include "storage/storage_error.h"
#include "storage/wave_decoder.h"

namespace lk {
namespace {

// Comparing the first two bytes is enough to tell each plain signature from the packed form.
bool StartsWith(std::span<const uint8_t> bytes, uint8_t first, uint8_t second) {
  return bytes.size() >= 2 && bytes[0] == first && bytes[1] == second;
}

}  // namespace

Bitmap DecodePictureMember(PictureFormat format, std::span<const uint8_t> bytes) {
  // A member of fewer than two bytes can show neither signature, so it is rejected before any
  // unpacking.
  if (bytes.size() < 2) throw EStorageError("Picture data too short");
  const bool jpeg = format == PictureFormat::Jpeg;
  // JPEG data must start with FF D8 (the start-of-image marker) and BMP data with "BM". Anything
  // else is taken as packed, unpacked, and then decoded in the format the caller chose.
  const bool plain = jpeg ? StartsWith(bytes, 0xFF, 0xD8) : StartsWith(bytes, 'B', 'M');
  if (plain) return jpeg ? DecodeJpeg(bytes) : DecodeBmp(bytes);
  const std::vector<uint8_t> unpacked = UnpackResource(bytes);
  return jpeg ? DecodeJpeg(unpacked) : DecodeBmp(unpacked);
}

Wave DecodeWaveMember(std::span<const uint8_t> bytes) {
  // "RI" is the start of a RIFF header. Anything else, including data shorter than two bytes, goes
  // to UnpackResource.
  if (StartsWith(bytes, 'R', 'I')) return DecodeWave(bytes);
  return DecodeWave(UnpackResource(bytes));
}

}  // namespace lk
