// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "storage/face_geometry.h"

namespace lk {

namespace {

constexpr int64_t kLayoutWidth = 640;
constexpr int64_t kLayoutHeight = 480;

// Face coordinates are scaled so the face's width spans the 640-wide layout: with faceWidth 320,
// 100 becomes 200.
int32_t LayoutOfFace(int32_t value, int32_t faceWidth) {
  return static_cast<int32_t>(int64_t{value} * kLayoutWidth / faceWidth);
}

int32_t Scaled(int32_t value, int32_t size, int64_t layout) {
  return static_cast<int32_t>(int64_t{value} * size / layout);
}

}  // namespace

int32_t FacePixelHeight(int32_t faceWidth, int32_t faceHeight, int32_t surfaceHeight) {
  // The height takes the width's scale into the layout, then the layout's 480 rows onto the
  // surface: a 320 by 120 face on a 600-high surface gives 120*640*600/(320*480) = 300.
  return static_cast<int32_t>(int64_t{faceHeight} * kLayoutWidth * surfaceHeight /
                              (int64_t{faceWidth} * kLayoutHeight));
}

int32_t FaceScreenTop(int32_t faceWidth, int32_t faceHeight, int32_t surfaceHeight) {
  // The face sits against the bottom of the surface.
  return surfaceHeight - FacePixelHeight(faceWidth, faceHeight, surfaceHeight);
}

Rect SegmentFaceRect(const _TSegment& s, int32_t faceLeft, int32_t faceTop, int32_t faceWidth, int32_t surfaceWidth,
                     int32_t surfaceHeight) {
  const int64_t sw = surfaceWidth;
  const int64_t sh = surfaceHeight;
  // x scales straight from face width to surface width; y and height use the same vertical factor
  // as FacePixelHeight.
  const auto x = static_cast<int32_t>(sw * (int64_t{s.Left} + faceLeft) / faceWidth);
  const auto y =
      static_cast<int32_t>((int64_t{s.Top} + faceTop) * kLayoutWidth * sh / (int64_t{faceWidth} * kLayoutHeight));
  const auto w = static_cast<int32_t>(sw * s.Width / faceWidth);
  const auto h = static_cast<int32_t>(sh * s.Height * kLayoutWidth / (int64_t{faceWidth} * kLayoutHeight));
  return RectOfSize(x, y, w, h);
}

Rect DeviceButtonLayoutRect(const _TButton& button, int32_t faceWidth, int32_t faceHeight) {
  const int32_t faceLayoutHeight = LayoutOfFace(faceHeight, faceWidth);
  const int32_t x = LayoutOfFace(button.Left, faceWidth);
  // Shifted down so the face's bottom lines up with the layout's bottom at 480.
  const int32_t y = LayoutOfFace(button.Top, faceWidth) + static_cast<int32_t>(kLayoutHeight) - faceLayoutHeight;
  const int32_t width = LayoutOfFace(button.Width, faceWidth);
  const int32_t height = LayoutOfFace(button.Height, faceWidth);
  // The rectangle grows by 2 on the left and top and by 4 on the right and bottom.
  return RectOfSize(x - 2, y - 2, width + 6, height + 6);
}

Rect LayoutRectOnSurface(const Rect& layout, int32_t surfaceWidth, int32_t surfaceHeight) {
  // Each edge is scaled on its own, with truncating division.
  return Rect{Scaled(layout.left, surfaceWidth, kLayoutWidth), Scaled(layout.top, surfaceHeight, kLayoutHeight),
              Scaled(layout.right, surfaceWidth, kLayoutWidth), Scaled(layout.bottom, surfaceHeight, kLayoutHeight)};
}

}  // namespace lk
