// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/png_file.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace lk {

namespace {

// Deleter for the unique_ptr, so the file is closed on every return path, including after a libpng
// error has jumped back.
struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

// Larger pictures are refused rather than allocated.
constexpr png_uint_32 kMaxSide = 16384;

// Failures are answered through the return value; libpng's own messages would only clutter the test output.
[[noreturn]] void QuietError(png_structp png, png_const_charp /*message*/) { png_longjmp(png, 1); }
// Warnings are dropped; errors go through QuietError, which must not return and jumps back to the
// setjmp of the running call.
void QuietWarning(png_structp /*png*/, png_const_charp /*message*/) {}

}  // namespace

bool SavePng(const Bitmap& picture, const std::string& path) {
  if (picture.Empty()) return false;
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // Created before setjmp, so a longjmp from libpng lands in a scope where the row buffer already
  // exists and is freed at return as usual.
  std::vector<png_byte> row(static_cast<size_t>(picture.width) * 3);
  // libpng errors during writing resume here with setjmp returning non-zero; the structures are
  // destroyed and false is answered. A missing info struct takes the same path.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int32_t y = 0; y < picture.height; ++y) {
    const uint32_t* pixels = picture.Row(y);
    for (int32_t x = 0; x < picture.width; ++x) {
      // Each 0x00RRGGBB pixel is split into its red, green and blue bytes; the top byte is not
      // written.
      row[static_cast<size_t>(x) * 3] = static_cast<png_byte>(pixels[x] >> 16);
      row[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>(pixels[x] >> 8);
      row[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>(pixels[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The flush reports write failures still held in the stdio buffer.
  return std::fflush(file.get()) == 0;
}

std::optional<Bitmap> LoadPng(const std::string& path) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, QuietError, QuietWarning);
  if (!png) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  Bitmap picture;
  std::vector<png_byte> row;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return std::nullopt;
  }
  // Pictures wider or taller than kMaxSide make libpng raise an error, which ends in nullopt.
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_init_io(png, file.get());
  png_read_info(png, info);
  // Whatever the file holds becomes 8-bit RGB.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  // Must come after the transformations, so the reported row bytes describe the converted 3-byte
  // pixels.
  png_read_update_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  picture = Bitmap(static_cast<int32_t>(width), static_cast<int32_t>(height));
  row.resize(png_get_rowbytes(png, info));
  // Guards the per-pixel reads below; png_error jumps back to the setjmp like any other libpng
  // failure.
  if (row.size() < static_cast<size_t>(width) * 3) png_error(png, "unexpected row size");
  for (png_uint_32 y = 0; y < height; ++y) {
    png_read_row(png, row.data(), nullptr);
    uint32_t* out = picture.Row(static_cast<int32_t>(y));
    for (png_uint_32 x = 0; x < width; ++x) out[x] = Rgb(row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return picture;
}

}  // namespace lk
