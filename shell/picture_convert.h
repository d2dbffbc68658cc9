// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Converts a decoded picture once to the size it has on screen: unscaled, plainly stretched, or
// resampled with high quality; LCD segments are shaded by the face underneath them.
#pragma once

#include <cstdint>

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace lk {

struct ScalingOptions {
  bool highQualityScaling = false;  // the `HighQualityScaling` setting
};

// Transparent and not blend (the mouse cursor): the picture at its own size, never scaled.
// Transparent, blend and high quality (a segment): width x height, blended over the part rect of background.
// Otherwise width x height, scaled by RenderScaled; a segment without high quality is only stretched.
// Negative sizes count as 0; a size beyond the largest picture the program decodes throws std::length_error.
// A segment without a background is resampled without the face's shading.
Bitmap ConvertPicture(const Bitmap& picture, int32_t width, int32_t height, bool transparent, bool blend,
                      const Bitmap* background, const Rect& rect, const ScalingOptions& options);

// Draws picture over the whole of bitmap, whose size is already set.
void RenderScaled(const Bitmap& picture, Bitmap& bitmap, const ScalingOptions& options);

// Resamples source (a segment picture at its own size, dark marks on white) onto the whole of bitmap, shaded
// by the part rect of background; every pixel further than one pixel from the segment's marks becomes pure
// white, the segments' transparent colour.
void BlendSegmentPicture(const Rect& rect, const Bitmap* background, const Bitmap& source, Bitmap& bitmap);

}  // namespace lk
