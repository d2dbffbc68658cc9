// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/jpeg_decoder.h"

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "storage/resource_limits.h"
#include "storage/storage_error.h"

namespace lk {
namespace {

// A progressive stream may hold any number of scans, each a full pass over the coefficients; real pictures
// have about ten.
constexpr int MaxScans = 256;

struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// libjpeg's default ends the process; we jump back into the function that called libjpeg instead. Only the
// two functions below call libjpeg, and they hold no objects with destructors while they do.
void ErrorExit(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  manager->base.format_message(info, manager->message);
  std::longjmp(manager->jump, 1);
}

void SilentMessage(j_common_ptr) {}

void LimitScans(j_common_ptr info) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number > MaxScans) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    std::snprintf(manager->message, sizeof manager->message, "too many scans");
    std::longjmp(manager->jump, 1);
  }
}

struct Decoder {
  jpeg_decompress_struct info;
  ErrorManager error;
  jpeg_progress_mgr progress;
  bool created = false;
};

bool ReadHeader(Decoder& d, const uint8_t* data, size_t size) {
  if (setjmp(d.error.jump) != 0) return false;
  jpeg_create_decompress(&d.info);
  d.created = true;
  d.info.progress = &d.progress;
  jpeg_mem_src(&d.info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&d.info, TRUE);
  return true;
}

// Fills the caller's picture row by row: libjpeg writes our pixel layout itself (blue, green, red, filler in
// memory), and only the filler byte is cleared afterwards.
static_assert(std::endian::native == std::endian::little, "blue, green, red, filler is 0x00RRGGBB here");
bool ReadPixels(Decoder& d, uint32_t* pixels) {
  if (setjmp(d.error.jump) != 0) return false;
  d.info.out_color_space = JCS_EXT_BGRX;
  jpeg_start_decompress(&d.info);
  const JDIMENSION width = d.info.image_width;
  if (d.info.output_components != 4 || d.info.output_width != width ||
      d.info.output_height != d.info.image_height)
    return false;
  while (d.info.output_scanline < d.info.output_height) {
    uint32_t* out = pixels + static_cast<size_t>(d.info.output_scanline) * width;
    JSAMPROW rows[1] = {reinterpret_cast<JSAMPLE*>(out)};
    if (jpeg_read_scanlines(&d.info, rows, 1) != 1) return false;
    for (JDIMENSION x = 0; x < width; ++x) out[x] &= 0x00FFFFFF;
  }
  jpeg_finish_decompress(&d.info);
  return true;
}

class DecoderGuard {
 public:
  explicit DecoderGuard(Decoder& d) : d_(d) {}
  ~DecoderGuard() {
    if (d_.created) jpeg_destroy_decompress(&d_.info);
  }
  DecoderGuard(const DecoderGuard&) = delete;
  DecoderGuard& operator=(const DecoderGuard&) = delete;

 private:
  Decoder& d_;
};

}  // namespace

Bitmap DecodeJpeg(std::span<const uint8_t> bytes) {
  if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xD8) throw EStorageError("Bad JPEG: no SOI marker");
  auto decoder = std::make_unique<Decoder>();
  Decoder& d = *decoder;
  d.info.err = jpeg_std_error(&d.error.base);
  d.error.base.error_exit = ErrorExit;
  d.error.base.output_message = SilentMessage;
  d.error.message[0] = '\0';
  d.progress = {};
  d.progress.progress_monitor = LimitScans;
  DecoderGuard guard(d);

  if (!ReadHeader(d, bytes.data(), bytes.size()))
    throw EStorageError(std::string("Bad JPEG: ") + d.error.message);
  if (d.info.num_components != 1 && d.info.num_components != 3)
    throw EStorageError("Bad JPEG: unsupported colour space");
  CheckPictureSize(d.info.image_width, d.info.image_height);

  Bitmap picture(static_cast<int32_t>(d.info.image_width), static_cast<int32_t>(d.info.image_height));
  if (!ReadPixels(d, picture.pixels.data()))
    throw EStorageError(std::string("Bad JPEG: ") + d.error.message);
  return picture;
}

}  // namespace lk
