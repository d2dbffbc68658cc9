// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A bitmap font picture: the Windows-1252 characters 32 to 255 in a grid of 16 columns by 14 rows of
// equal cells, drawn with FreeType.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/bitmap.h"

namespace lk {

struct FontSheetStyle {
  std::string fontFile;
  int32_t width = 0;   // the whole picture; each cell is width / 16 x height / 14
  int32_t height = 0;
  int32_t size = 0;    // glyph size in pixels
  uint32_t ink = 0xFFFFFF;
  std::optional<uint32_t> outline;
  uint32_t paper = 0;
};

// Throws std::runtime_error when the font cannot be read.
Bitmap DrawFontSheet(const FontSheetStyle& style);

}  // namespace lk
