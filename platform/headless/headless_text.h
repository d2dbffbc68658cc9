// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Text without fonts: every character a box, so tests can see where text went and how long it was.
#pragma once

#include "platform/text.h"

namespace lk {

class HeadlessText : public TextRenderer {
 public:
  // A character cell is half as wide as it is high; the height is the point size at 96 dots per inch.
  Size Measure(const std::string& text, const TextStyle& style) override;
  // The background box, then a box of the text colour inside each cell of a visible character.
  void Draw(Surface& target, int32_t x, int32_t y, const std::string& text, const TextStyle& style) override;
};

}  // namespace lk
