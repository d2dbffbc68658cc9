// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/headless/headless_text.h"

#include <algorithm>

namespace lk {

namespace {

// Height is pointSize * 4 / 3, at least 1: 12 points give 16 pixels, and the width is half that,
// 8.
int32_t CellHeight(const TextStyle& style) { return std::max(1, style.pointSize * 4 / 3); }
int32_t CellWidth(const TextStyle& style) { return std::max(1, CellHeight(style) / 2); }

}  // namespace

Size HeadlessText::Measure(const std::string& text, const TextStyle& style) {
  // Counts bytes, not characters: "abc" at 12 points measures 24 by 16, and a two-byte UTF-8
  // character takes two cells.
  return Size{CellWidth(style) * static_cast<int32_t>(text.size()), CellHeight(style)};
}

void HeadlessText::Draw(Surface& target, int32_t x, int32_t y, const std::string& text, const TextStyle& style) {
  const Size size = Measure(text, style);
  target.FillRect(RectOfSize(x, y, size.width, size.height), style.background);
  const int32_t w = CellWidth(style);
  const int32_t h = CellHeight(style);
  for (size_t i = 0; i < text.size(); ++i) {
    // Spaces and control bytes show only background; the unsigned cast keeps bytes from 128 up
    // counted as visible.
    if (static_cast<unsigned char>(text[i]) <= ' ') continue;
    const int32_t left = x + static_cast<int32_t>(i) * w;
    // Inset one pixel on each side of its cell, so neighbouring boxes stay apart.
    target.FillRect(Rect{left + 1, y + 1, left + w - 1, y + h - 1}, style.colour);
  }
}

}  // namespace lk
