// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Where a game's face and its parts go on a surface, for the game page and lkpack's previews alike. The face is
// drawn across the whole surface width and sits on its bottom edge; every position of a description is in face
// pixels, and the face's width is the scale of all of them. Layout units are those of the 640 x 480 logical
// screen. Every product is taken in 64 bits (a description's numbers go up to 65535) and every quotient is
// truncated.
#pragma once

#include <cstdint>

#include "platform/geometry.h"
#include "storage/game_description.h"

namespace lk {

// The height in surface pixels of the face drawn across the full width of a surface of that height.
int32_t FacePixelHeight(int32_t faceWidth, int32_t faceHeight, int32_t surfaceHeight);
// The top of the face on a surface of that height.
int32_t FaceScreenTop(int32_t faceWidth, int32_t faceHeight, int32_t surfaceHeight);

// The rectangle of segment s in the face picture as it is drawn on a surface of surfaceWidth x surfaceHeight;
// the face's reference rectangle starts at (faceLeft, faceTop) and is faceWidth wide.
Rect SegmentFaceRect(const _TSegment& s, int32_t faceLeft, int32_t faceTop, int32_t faceWidth, int32_t surfaceWidth,
                     int32_t surfaceHeight);

// The layout rectangle (left, top, right, bottom) of a device button on a face of W x H face pixels drawn
// across the whole layout width on its bottom edge: 2 units more up and left, 4 more right and down.
Rect DeviceButtonLayoutRect(const _TButton& button, int32_t faceWidth, int32_t faceHeight);

// A layout rectangle in the pixels of a surface of that size, as controls are placed.
Rect LayoutRectOnSurface(const Rect& layout, int32_t surfaceWidth, int32_t surfaceHeight);

}  // namespace lk
