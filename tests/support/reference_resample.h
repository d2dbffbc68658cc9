// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The resampler written out literally, one destination pixel at a time over its whole 2D footprint: the
// yardstick that the program's resampler must match pixel for pixel (tests) and outrun (benchmarks).
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/bitmap.h"
#include "shell/mapping_table.h"
#include "platform/geometry.h"

namespace lk::test {

inline void ReferenceResample(Bitmap& dst, const Rect& dstRect, const Bitmap& src, const Rect& srcRect) {
  const Rect clip{std::max(dstRect.left, 0), std::max(dstRect.top, 0), std::min(dstRect.right, dst.width),
                  std::min(dstRect.bottom, dst.height)};
  if (srcRect.Width() <= 1 || srcRect.Height() <= 1 || dstRect.Width() <= 1 || dstRect.Height() <= 1) return;
  const TMappingTable xTable = BuildMappingTable(static_cast<int32_t>(dstRect.Width()), src.width, srcRect.left,
                                                 srcRect.right);
  const TMappingTable yTable = BuildMappingTable(static_cast<int32_t>(dstRect.Height()), src.height, srcRect.top,
                                                 srcRect.bottom);
  if (xTable.empty() || yTable.empty()) return;
  for (int32_t y = clip.top; y < clip.bottom; ++y) {
    const TCluster& ycl = yTable[static_cast<size_t>(y - dstRect.top)];
    for (int32_t x = clip.left; x < clip.right; ++x) {
      const TCluster& xcl = xTable[static_cast<size_t>(x - dstRect.left)];
      int32_t a2 = 0;
      int32_t a1 = 0;
      int32_t a0 = 0;
      for (const TClusterTap& ty : ycl) {
        for (const TClusterTap& tx : xcl) {
          const uint32_t p = src.At(tx.SourceIndex, ty.SourceIndex);
          const int32_t w = tx.Weight * ty.Weight;
          a2 += static_cast<int32_t>((p >> 16) & 255) * w;
          a1 += static_cast<int32_t>((p >> 8) & 255) * w;
          a0 += static_cast<int32_t>(p & 255) * w;
        }
      }
      for (int32_t* a : {&a2, &a1, &a0}) *a = *a > 255 * 65536 ? 255 * 65536 : (*a & 0x00FF0000);
      dst.Set(x, y, static_cast<uint32_t>(a2 | (a1 >> 8) | (a0 >> 16)));
    }
  }
}

}  // namespace lk::test
