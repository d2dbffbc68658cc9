// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Plain text on a surface, for the frame-rate figure and the please-wait screen (the pages draw their own
// text with bitmap fonts). Texts are 8-bit Windows-1252.
#pragma once

#include <cstdint>
#include <string>

#include "platform/geometry.h"
#include "platform/surface.h"

namespace lk {

struct TextStyle {
  int32_t pointSize = 8;  // points at 96 dots per inch
  bool bold = false;
  uint32_t colour = 0xFFFFFF;
  uint32_t background = 0x000000;  // text is drawn on a solid box of this colour
};

class TextRenderer {
 public:
  virtual ~TextRenderer() = default;
  virtual Size Measure(const std::string& text, const TextStyle& style) = 0;
  // The text's box with its top-left corner at (x, y), clipped to the surface.
  virtual void Draw(Surface& target, int32_t x, int32_t y, const std::string& text, const TextStyle& style) = 0;
};

}  // namespace lk
