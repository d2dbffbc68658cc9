// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/display.h"

#include <algorithm>

namespace lk {

std::vector<DisplayMode> ModesOfResolutions(std::vector<Size> resolutions) {
  // Sorting by width and then height puts equal sizes side by side, so std::unique (using Size's
  // ==) removes the repeats; the vector is taken by value so it can be sorted in place.
  std::sort(resolutions.begin(), resolutions.end(), [](const Size& a, const Size& b) {
    return a.width != b.width ? a.width < b.width : a.height < b.height;
  });
  resolutions.erase(std::unique(resolutions.begin(), resolutions.end()), resolutions.end());
  std::vector<DisplayMode> modes;
  for (const Size& size : resolutions) {
    // Sizes with a side of zero or less give no modes. For {800x600, 640x480, 800x600, 0x0}, the
    // 0x0 entry is dropped here and the list ends with six modes: 640x480 then 800x600, each at 8,
    // 16 and 32 bits.
    if (size.width <= 0 || size.height <= 0) continue;
    for (int32_t bits : {8, 16, 32}) modes.push_back(DisplayMode{size.width, size.height, bits});
  }
  return modes;
}

Size SurfaceSizeFor(const DisplayMode& mode, bool stretch) {
  // Computed in 64 bits so that height * 4 cannot overflow, then truncated. For 1920x1080 this
  // gives 1440, which is less than 1920, so the surface is 1440x1080; for 1280x1024 it gives 1365,
  // and the mode keeps its size.
  const int64_t fourThirdsWidth = int64_t{mode.height} * 4 / 3;
  if (stretch || mode.width <= fourThirdsWidth) return Size{mode.width, mode.height};
  // The cast cannot lose value here because fourThirdsWidth is below mode.width.
  return Size{static_cast<int32_t>(fourThirdsWidth), mode.height};
}

Rect FitKeepingAspect(Size picture, Size screen) {
  // Any side of zero or less gives the empty Rect at the origin.
  if (picture.width <= 0 || picture.height <= 0 || screen.width <= 0 || screen.height <= 0) return Rect{};
  // Compare the two aspects without division: the side that runs out first limits the picture.
  const int64_t widthLimited = static_cast<int64_t>(screen.width) * picture.height;
  const int64_t heightLimited = static_cast<int64_t>(screen.height) * picture.width;
  int32_t width = screen.width;
  int32_t height = screen.height;
  // For picture 640x480 on screen 1920x1080: widthLimited is 921600 and heightLimited is 691200,
  // so width = 691200 / 480 = 1440 and height stays 1080, placed at left 240. Equal aspects take
  // this first branch and keep the full screen.
  if (widthLimited <= heightLimited) {
    height = static_cast<int32_t>(widthLimited / picture.width);
  } else {
    width = static_cast<int32_t>(heightLimited / picture.height);
  }
  // Integer halving puts an odd leftover pixel on the right or bottom bar.
  return RectOfSize((screen.width - width) / 2, (screen.height - height) / 2, width, height);
}

Point ScreenToPicture(Point screen, const Rect& shown, Size picture) {
  // With nothing shown there is no scale to undo, so the point passes through unchanged.
  if (shown.Empty()) return screen;
  auto map = [](int64_t offset, int64_t pictureSide, int64_t shownSide) {
    // Floor division, so points left of or above the picture stay outside it.
    const int64_t scaled = offset * pictureSide;
    // With shown starting at left 240, 1440 wide, and a picture 640 wide: screen x 239 gives
    // offset -1, scaled -640, and a result of -1. Truncation would give 0 and put the point inside
    // the picture.
    return static_cast<int32_t>(scaled >= 0 ? scaled / shownSide : -((-scaled + shownSide - 1) / shownSide));
  };
  return Point{map(static_cast<int64_t>(screen.x) - shown.left, picture.width, shown.Width()),
               map(static_cast<int64_t>(screen.y) - shown.top, picture.height, shown.Height())};
}

DisplayMode ModeInPixels(const DisplayMode& mode, Size window, Size drawable) {
  // The mode is scaled only when the drawable is strictly larger than the window on both sides.
  // Equal or smaller sizes, or a window side of zero or less, return the mode unchanged.
  if (window.width <= 0 || window.height <= 0 || drawable.width <= window.width || drawable.height <= window.height) {
    return mode;
  }
  // Starting from a copy keeps bitsPerPixel.
  DisplayMode pixels = mode;
  pixels.width = static_cast<int32_t>(int64_t{mode.width} * drawable.width / window.width);
  pixels.height = static_cast<int32_t>(int64_t{mode.height} * drawable.height / window.height);
  return pixels;
}

Point WindowToPixels(Point point, Size window, Size drawable) {
  // Unlike ModeInPixels, this also scales down when the drawable is smaller; each coordinate is
  // truncated toward zero.
  if (window.width <= 0 || window.height <= 0 || drawable.width <= 0 || drawable.height <= 0) return point;
  return Point{static_cast<int32_t>(int64_t{point.x} * drawable.width / window.width),
               static_cast<int32_t>(int64_t{point.y} * drawable.height / window.height)};
}

}  // namespace lk
