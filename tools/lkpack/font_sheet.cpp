// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "tools/lkpack/font_sheet.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "tools/lkpack/text_1252.h"

namespace lk {
namespace {

// Renders Windows-1252 characters 32 to 255 with FreeType into a 16 by 14 grid of cells, which
// holds exactly those 224 characters, on a paper-coloured bitmap. For each character the glyph is
// rasterized into a cell-sized coverage buffer, centred on its advance horizontally and on the
// font's ascender and descender vertically. With an outline colour, Dilate grows that coverage
// into a rim. Mix then blends paper, outline and ink per pixel.
constexpr int32_t Columns = 16;
constexpr int32_t Rows = 14;
constexpr int32_t FirstCharacter = 32;

// These deleters release FreeType objects on every exit, including throws; the face is declared
// after the library, so it is destroyed first.
struct LibraryCloser {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// Blends each of the three low bytes linearly with rounding: coverage 0 keeps under, 255 gives
// over, and 128 mixing 0 with 255 gives 128; the top byte comes out zero.
uint32_t Mix(uint32_t under, uint32_t over, uint32_t coverage) {
  uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t a = (under >> shift) & 255;
    const uint32_t b = (over >> shift) & 255;
    result |= ((a * (255 - coverage) + b * coverage + 127) / 255) << shift;
  }
  return result;
}

// Coverage 0..255 of one glyph over its whole cell.
using Coverage = std::vector<uint8_t>;

// Each pixel takes the highest coverage within a disc of the given radius, skipping neighbours
// outside the cell; the extra +radius tolerance makes radius 1 take the full 3 by 3 block, and
// radius 0 just copies.
Coverage Dilate(const Coverage& coverage, int32_t width, int32_t height, int32_t radius) {
  Coverage grown(coverage.size(), 0);
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      uint8_t best = 0;
      for (int32_t dy = -radius; dy <= radius; ++dy)
        for (int32_t dx = -radius; dx <= radius; ++dx) {
          if (dx * dx + dy * dy > radius * radius + radius) continue;
          const int32_t sx = x + dx;
          const int32_t sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= width || sy >= height) continue;
          best = std::max(best, coverage[static_cast<size_t>(sy * width + sx)]);
        }
      grown[static_cast<size_t>(y * width + x)] = best;
    }
  return grown;
}

}  // namespace

Bitmap DrawFontSheet(const FontSheetStyle& style) {
  FT_Library rawLibrary = nullptr;
  if (FT_Init_FreeType(&rawLibrary) != 0) throw std::runtime_error("cannot start FreeType");
  std::unique_ptr<FT_LibraryRec_, LibraryCloser> library(rawLibrary);
  FT_Face rawFace = nullptr;
  if (FT_New_Face(library.get(), style.fontFile.c_str(), 0, &rawFace) != 0)
    throw std::runtime_error(style.fontFile + ": cannot read the font");
  std::unique_ptr<FT_FaceRec_, FaceCloser> face(rawFace);
  if (FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(style.size)) != 0)
    throw std::runtime_error(style.fontFile + ": cannot use size " + std::to_string(style.size));

  // Integer division leaves any remainder at the right and bottom as plain paper, for example
  // width 520 gives cells 32 wide.
  const int32_t cellWidth = style.width / Columns;
  const int32_t cellHeight = style.height / Rows;
  // The rim grows with the pixel size: size 40 gives radius 2, and anything below 32 gives 1.
  const int32_t radius = style.outline ? std::max(1, style.size / 16) : 0;
  // FreeType metrics are 26.6 fixed point, so shifting by 6 gives whole pixels; the descender is
  // negative, hence the negation.
  const int32_t ascender = static_cast<int32_t>(face->size->metrics.ascender >> 6);
  const int32_t descender = static_cast<int32_t>(-(face->size->metrics.descender >> 6));
  // With cell height 36, ascender 24 and descender 6, the baseline lands at (36 - 30) / 2 + 24 =
  // 27.
  const int32_t baseline = (cellHeight - (ascender + descender)) / 2 + ascender;

  Bitmap sheet(style.width, style.height, style.paper);
  for (int32_t character = FirstCharacter; character <= 255; ++character) {
    const char32_t point = CodePointOf1252(static_cast<uint8_t>(character));
    if (point == 0 || point == 0x7F) continue;
    const FT_UInt glyph = FT_Get_Char_Index(face.get(), point);
    // Characters the font lacks or cannot load leave their cell as paper.
    if (glyph == 0 || FT_Load_Glyph(face.get(), glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) continue;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bits = slot->bitmap;

    Coverage coverage(static_cast<size_t>(cellWidth * cellHeight), 0);
    const int32_t advance = static_cast<int32_t>(slot->advance.x >> 6);
    const int32_t originX = (cellWidth - advance) / 2 + slot->bitmap_left;
    const int32_t originY = baseline - slot->bitmap_top;
    for (unsigned row = 0; row < bits.rows; ++row)
      for (unsigned column = 0; column < bits.width; ++column) {
        const int32_t x = originX + static_cast<int32_t>(column);
        const int32_t y = originY + static_cast<int32_t>(row);
        // Glyph pixels falling outside the cell are clipped rather than spilling into neighbours.
        if (x < 0 || y < 0 || x >= cellWidth || y >= cellHeight) continue;
        coverage[static_cast<size_t>(y * cellWidth + x)] = bits.buffer[row * static_cast<unsigned>(bits.pitch) + column];
      }
    const Coverage rim = style.outline ? Dilate(coverage, cellWidth, cellHeight, radius) : Coverage{};

    // Character 65 has index 33, so it lands in column 1 of row 2.
    const int32_t left = (character - FirstCharacter) % Columns * cellWidth;
    const int32_t top = (character - FirstCharacter) / Columns * cellHeight;
    for (int32_t y = 0; y < cellHeight; ++y)
      for (int32_t x = 0; x < cellWidth; ++x) {
        const size_t i = static_cast<size_t>(y * cellWidth + x);
        uint32_t colour = style.paper;
        // The rim is blended before the ink, so the glyph stays on top of its outline.
        if (style.outline) colour = Mix(colour, *style.outline, rim[i]);
        colour = Mix(colour, style.ink, coverage[i]);
        sheet.Set(left + x, top + y, colour);
      }
  }
  return sheet;
}

}  // namespace lk
