// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Where the running game's face goes on the surface. The whole device: the face across the surface's width on
// its bottom edge. Zoomed: the face laid out as on a larger surface, placed so that its LCD (the rectangle
// around every segment) fills the given area of the screen, the rest of the face cropped.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/geometry.h"
#include "storage/game_description.h"

namespace lk {

struct FaceLayout {
  // The surface the face is laid out on: the surface itself for the whole device, a larger one zoomed.
  int32_t width = 0;
  int32_t height = 0;
  // The face picture's size: across that surface's width, its height in proportion.
  int32_t faceWidth = 0;
  int32_t faceHeight = 0;
  // The face picture's top-left corner on the screen (left of and above the screen when zoomed).
  int32_t faceLeft = 0;
  int32_t faceTop = 0;
  bool zoomed = false;
};

FaceLayout WholeDeviceLayout(const DescriptionBody& game, int32_t surfaceWidth, int32_t surfaceHeight);
// The LCD as large as fits `area` (a little margin kept), centred in it. A game without segments is shown whole.
FaceLayout LcdZoomLayout(const DescriptionBody& game, int32_t surfaceWidth, int32_t surfaceHeight, const Rect& area);

// Segment i's rectangle in the face picture of the layout.
Rect SegmentRectInFace(const DescriptionBody& game, const FaceLayout& layout, size_t i);
// The rectangle around every segment, on the screen; empty for a game without segments.
Rect LcdScreenRect(const DescriptionBody& game, const FaceLayout& layout);

}  // namespace lk
