// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The ordinary (plain) stretched drawing: nearest neighbour, so that every colour comes from the picture.
#pragma once

#include "platform/bitmap.h"
#include "platform/geometry.h"

namespace lk {

enum class StretchMode {
  Copy,  // the picture's pixels replace the target's
  And,   // the target keeps the bitwise AND of both
};

// Draws the part from of picture over the whole of target. Target pixel (x, y) takes the picture pixel
// under its centre: from.left + (2x + 1) * from width / (2 * target width), and likewise down. Picture
// pixels outside the picture read as 0. An empty or reversed from draws nothing.
void StretchDraw(Bitmap& target, const Bitmap& picture, const Rect& from, StretchMode mode = StretchMode::Copy);

// A new bitmap of width x height with the whole picture stretched over it.
Bitmap StretchedCopy(const Bitmap& picture, int32_t width, int32_t height);

}  // namespace lk
