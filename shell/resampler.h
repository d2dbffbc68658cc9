// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// High-quality picture resampling with the cubic B-spline weight tables.
#pragma once

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace lk {

// Resamples the part srcRect of src onto dstRect of dst; only the part of dstRect inside dst is written,
// with the weights of the whole rectangle. Rectangles of width or height 1 or less draw nothing.
// Every channel is the weighted sum over the source footprint divided by 65536, cut toward zero, at most 255.
void Resample(Bitmap& dst, const Rect& dstRect, const Bitmap& src, const Rect& srcRect);

struct RowKernels;
// The same with a chosen set of row kernels (every set gives the same pixels).
void ResampleWith(const RowKernels& kernels, Bitmap& dst, const Rect& dstRect, const Bitmap& src,
                  const Rect& srcRect);

}  // namespace lk
