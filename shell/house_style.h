// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The house look of the screens drawn without pictures (the please-wait screen while the surfaces are rebuilt,
// the frame-rate figure) and of the game page's key legend: the slate and amber of the interface pictures and
// the light ink of the fonts, with text sized to the screen rather than fixed in points.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/geometry.h"
#include "platform/surface.h"
#include "platform/text.h"

namespace lk {

inline constexpr uint32_t kHouseInk = 0xE4EAF4;    // the fonts' ink
inline constexpr uint32_t kHouseSlate = 0x1D2739;  // the darkest slate of the buttons
inline constexpr uint32_t kHouseEdge = 0x6C81A5;   // the buttons' light edge
inline constexpr uint32_t kHouseAmber = 0xF3A33A;  // the one warm accent

// The please-wait caption: bold, about a thirty-sixth of the screen height (12 points at least).
inline TextStyle PleaseWaitStyle(int32_t screenHeight) {
  TextStyle style;
  style.pointSize = std::max(12, screenHeight / 36);
  style.bold = true;
  style.colour = kHouseInk;
  style.background = 0x000000;
  return style;
}

// The frame-rate figure: bold, about a forty-fifth of the screen height (8 points at least), on slate.
inline TextStyle FrameRateStyle(int32_t screenHeight) {
  TextStyle style;
  style.pointSize = std::max(8, screenHeight / 45);
  style.bold = true;
  style.colour = kHouseInk;
  style.background = kHouseSlate;
  return style;
}

// Where the please-wait screen puts its caption (of the measured size, centred) and the track of its bar: half a
// line under the caption, centred under it, a third of the screen wide or as wide as the caption if that is more.
struct PleaseWaitLayout {
  Rect caption;
  Rect track;
};
inline PleaseWaitLayout PleaseWaitPlaces(int32_t screenWidth, int32_t screenHeight, Size text) {
  PleaseWaitLayout layout;
  const int32_t left = (screenWidth - text.width) / 2;
  const int32_t top = (screenHeight - text.height) / 2;
  layout.caption = Rect{left, top, left + text.width, top + text.height};
  const int32_t width = std::max(text.width, screenWidth / 3);
  const int32_t trackLeft = (screenWidth - width) / 2;
  const int32_t trackTop = layout.caption.bottom + text.height / 2;
  layout.track = Rect{trackLeft, trackTop, trackLeft + width, trackTop + std::max(4, text.height / 2)};
  return layout;
}

// The keyboard focus mark: an amber frame about a two-hundredth of the screen height thick (2 pixels at least),
// so that it stays plain at every size.
inline int32_t FocusMarkThickness(int32_t screenHeight) { return std::max(2, screenHeight / 200); }

// A frame of the given thickness along the inside of the rectangle.
inline void DrawHouseFrame(Surface& surface, const Rect& r, int32_t thickness, uint32_t colour) {
  const int32_t t = std::max(1, std::min({thickness, (r.right - r.left) / 2, (r.bottom - r.top) / 2}));
  surface.FillRect(Rect{r.left, r.top, r.right, r.top + t}, colour);
  surface.FillRect(Rect{r.left, r.bottom - t, r.right, r.bottom}, colour);
  surface.FillRect(Rect{r.left, r.top + t, r.left + t, r.bottom - t}, colour);
  surface.FillRect(Rect{r.right - t, r.top + t, r.right, r.bottom - t}, colour);
}

}  // namespace lk
