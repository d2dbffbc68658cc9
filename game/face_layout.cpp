// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "game/face_layout.h"

#include <algorithm>

#include "storage/face_geometry.h"

namespace lk {

namespace {

Rect Union(const Rect& a, const Rect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

FaceLayout OnSurface(const DescriptionBody& game, int32_t width, int32_t height) {
  FaceLayout layout;
  layout.width = width;
  layout.height = height;
  layout.faceWidth = width;
  layout.faceHeight = FacePixelHeight(game.FaceWidth, game.FaceHeight, height);
  layout.faceTop = FaceScreenTop(game.FaceWidth, game.FaceHeight, height);
  return layout;
}

// The rectangle around every segment in the face picture of the layout.
Rect LcdInFace(const DescriptionBody& game, const FaceLayout& layout) {
  Rect lcd;
  for (size_t i = 0; i < game.Segments.size(); ++i) lcd = Union(lcd, SegmentRectInFace(game, layout, i));
  return lcd;
}

}  // namespace

FaceLayout WholeDeviceLayout(const DescriptionBody& game, int32_t surfaceWidth, int32_t surfaceHeight) {
  return OnSurface(game, surfaceWidth, surfaceHeight);
}

FaceLayout LcdZoomLayout(const DescriptionBody& game, int32_t surfaceWidth, int32_t surfaceHeight, const Rect& area) {
  const FaceLayout whole = OnSurface(game, surfaceWidth, surfaceHeight);
  const Rect lcd = LcdInFace(game, whole);
  if (lcd.Empty() || area.Empty()) return whole;
  // The larger surface keeps the surface's proportions, so that the face keeps its own; 96 % of the area leaves
  // a margin of face around the LCD.
  const double zoom = 0.96 * std::min(static_cast<double>(area.Width()) / lcd.Width(),
                                      static_cast<double>(area.Height()) / lcd.Height());
  // A picture larger than the program converts is not made: the zoom stops there.
  constexpr double kLargestSide = 16384;
  const double bounded = std::min(zoom, kLargestSide / std::max(surfaceWidth, surfaceHeight));
  if (bounded <= 1.0) return whole;
  FaceLayout zoomed =
      OnSurface(game, static_cast<int32_t>(surfaceWidth * bounded), static_cast<int32_t>(surfaceHeight * bounded));
  const Rect at = LcdInFace(game, zoomed);
  zoomed.faceLeft = area.left + (area.Width() - at.Width()) / 2 - at.left;
  zoomed.faceTop = area.top + (area.Height() - at.Height()) / 2 - at.top;
  zoomed.zoomed = true;
  return zoomed;
}

Rect SegmentRectInFace(const DescriptionBody& game, const FaceLayout& layout, size_t i) {
  return SegmentFaceRect(game.Segments.at(i), game.FaceLeft, game.FaceTop, game.FaceWidth, layout.width, layout.height);
}

Rect LcdScreenRect(const DescriptionBody& game, const FaceLayout& layout) {
  const Rect lcd = LcdInFace(game, layout);
  if (lcd.Empty()) return lcd;
  return Rect{lcd.left + layout.faceLeft, lcd.top + layout.faceTop, lcd.right + layout.faceLeft,
              lcd.bottom + layout.faceTop};
}

}  // namespace lk
