// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "tools/lkpack/jpeg_writer.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

namespace lk {
namespace {

// base is the first member, so the jpeg_error_mgr pointer libjpeg keeps in info->err can be cast
// back to the whole struct to reach escape.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf escape;
};

// libjpeg's own handler ends the process; this one returns to EncodeJpeg instead.
void EscapeOnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->escape, 1); }

// Plain C state only between setjmp and longjmp: nothing here needs a destructor.
bool Compress(const Bitmap& picture, int quality, unsigned char** buffer, unsigned long* size, unsigned char* row) {
  jpeg_compress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = EscapeOnError;
  // setjmp returns 0 on the first pass. It returns non-zero when EscapeOnError jumps back from
  // inside libjpeg, and the compressor is then destroyed and failure reported.
  if (setjmp(errors.escape) != 0) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  // libjpeg allocates the output buffer and sets size. EncodeJpeg frees the buffer with free
  // whether or not compression succeeded.
  jpeg_mem_dest(&info, buffer, size);
  info.image_width = static_cast<JDIMENSION>(picture.width);
  info.image_height = static_cast<JDIMENSION>(picture.height);
  // Three RGB bytes per pixel, taken from the 0x00RRGGBB words by shifting 16, 8 and 0 bits.
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  // Rows are encoded one at a time into the same caller-owned buffer of width * 3 bytes.
  while (info.next_scanline < info.image_height) {
    const uint32_t* pixels = picture.Row(static_cast<int32_t>(info.next_scanline));
    for (int32_t x = 0; x < picture.width; ++x) {
      row[3 * x] = static_cast<unsigned char>((pixels[x] >> 16) & 255);
      row[3 * x + 1] = static_cast<unsigned char>((pixels[x] >> 8) & 255);
      row[3 * x + 2] = static_cast<unsigned char>(pixels[x] & 255);
    }
    JSAMPROW rows[1] = {row};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

std::vector<uint8_t> EncodeJpeg(const Bitmap& picture, int32_t quality) {
  if (picture.Empty()) throw std::runtime_error("cannot encode an empty picture as JPEG");
  // The row buffer is allocated here, outside Compress, so no destructor lies between setjmp and
  // longjmp.
  std::vector<unsigned char> row(static_cast<size_t>(picture.width) * 3);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  const bool done = Compress(picture, quality, &buffer, &size, row.data());
  std::vector<uint8_t> encoded;
  // Bytes are copied only after a finished compression; a partial buffer from a failure is just
  // freed.
  if (done && buffer != nullptr) encoded.assign(buffer, buffer + size);
  std::free(buffer);
  if (!done) throw std::runtime_error("libjpeg could not encode the picture");
  return encoded;
}

}  // namespace lk
