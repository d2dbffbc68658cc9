// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "shell/picture_convert.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "shell/plain_stretch.h"
#include "shell/resampler.h"
#include "storage/resource_limits.h"

namespace lk {

namespace {

// This is compared with the whole 32-bit pixel, so the top byte must be zero as well for a pixel
// to count as white.
constexpr uint32_t kPureWhite = 0x00FFFFFF;

Rect WholeOf(const Bitmap& bitmap) { return Rect{0, 0, bitmap.width, bitmap.height}; }

// Marks every pixel that is not within one pixel (the eight neighbours) of a non-white pixel of shape.
std::vector<bool> FarFromMarks(const Bitmap& shape) {
  // Every flag starts true and is cleared in the 3×3 block around each mark, with the block
  // clipped at the edges. A single mark at (0, 0) clears (0,0), (1,0), (0,1) and (1,1).
  std::vector<bool> far(static_cast<size_t>(shape.width) * static_cast<size_t>(shape.height), true);
  for (int32_t y = 0; y < shape.height; ++y) {
    for (int32_t x = 0; x < shape.width; ++x) {
      if (shape.Row(y)[x] == kPureWhite) continue;
      for (int32_t ny = std::max(y - 1, 0); ny <= std::min(y + 1, shape.height - 1); ++ny) {
        for (int32_t nx = std::max(x - 1, 0); nx <= std::min(x + 1, shape.width - 1); ++nx) {
          far[static_cast<size_t>(ny) * static_cast<size_t>(shape.width) + static_cast<size_t>(nx)] = false;
        }
      }
    }
  }
  return far;
}

}  // namespace

Bitmap ConvertPicture(const Bitmap& picture, int32_t width, int32_t height, bool transparent, bool blend,
                      const Bitmap* background, const Rect& rect, const ScalingOptions& options) {
  // This early return comes before the size checks, so a cursor picture is never limited or
  // scaled.
  if (transparent && !blend) return picture;
  width = std::max(width, 0);
  height = std::max(height, 0);
  // The size comes from a game's description: a damaged one must not reserve gigabytes.
  if (width > MaxPictureSide || height > MaxPictureSide || int64_t{width} * height > MaxPicturePixels) {
    throw std::length_error("Picture too large to convert");
  }
  Bitmap bitmap(width, height);
  // A transparent, blended picture without high quality falls through to RenderScaled, which
  // stretches it plainly.
  if (transparent && options.highQualityScaling) {
    BlendSegmentPicture(rect, background, picture, bitmap);
  } else {
    RenderScaled(picture, bitmap, options);
  }
  return bitmap;
}

void RenderScaled(const Bitmap& picture, Bitmap& bitmap, const ScalingOptions& options) {
  if (options.highQualityScaling) {
    Resample(bitmap, WholeOf(bitmap), picture, WholeOf(picture));
  } else {
    StretchDraw(bitmap, picture, WholeOf(picture));
  }
}

void BlendSegmentPicture(const Rect& rect, const Bitmap* background, const Bitmap& source, Bitmap& bitmap) {
  // Working on a copy leaves the caller's picture untouched while the face's part is combined into
  // it.
  Bitmap shaded = source;
  if (background != nullptr) StretchDraw(shaded, *background, rect, StretchMode::And);
  Resample(bitmap, WholeOf(bitmap), shaded, WholeOf(shaded));

  // Resampling spreads grey into the white around the marks. The plain stretch of the unshaded
  // source locates the marks at the destination size, so that far pixels can be reset to the exact
  // transparent colour.
  const Bitmap shape = StretchedCopy(source, bitmap.width, bitmap.height);
  const std::vector<bool> far = FarFromMarks(shape);
  // The mask has one entry per pixel because shape was stretched to bitmap's own width and height.
  for (size_t i = 0; i < bitmap.pixels.size(); ++i) {
    if (far[i]) bitmap.pixels[i] = kPureWhite;
  }
}

}  // namespace lk
