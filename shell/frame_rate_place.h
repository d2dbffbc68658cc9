// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Where the frame rate is shown: clear of every control of the page, so that it never covers a button.
#pragma once

#include <vector>

#include "platform/geometry.h"

namespace lk {

// The top-left corner of a box of that size on the surface's top edge, as far left as it covers none of the
// rectangles; else likewise on the bottom edge; top left where neither edge has room.
Point FrameRatePlace(Size box, Size surface, const std::vector<Rect>& taken);

}  // namespace lk
