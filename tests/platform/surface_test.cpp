// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/surface.h"

#include <gtest/gtest.h>

#include "platform/image_list.h"

namespace lk {
namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kKey = 0xFF00FF;
constexpr uint32_t kBack = 0x101010;

// A 3x2 source: the middle column is the key colour.
Surface KeyedSource() {
  // Every pixel starts red and the two Set calls turn column 1 of both rows into the key, so
  // columns 0 and 2 stay red.
  Surface source(3, 2, kRed);
  source.Pixels().Set(1, 0, kKey);
  source.Pixels().Set(1, 1, kKey);
  return source;
}

TEST(SurfaceDraw, ColourKeyLeavesKeyPixelsAndOpaqueCopiesThem) {
  Surface target(5, 3, kBack);
  // At (1,1) source pixel (c,r) lands on target (c+1,r+1): the key pixel (1,0) falls on (2,1),
  // which keeps the background, and red (2,1) reaches (3,2).
  target.Draw(1, 1, KeyedSource(), kKey);
  EXPECT_EQ(target.Pixels().At(1, 1), kRed);
  EXPECT_EQ(target.Pixels().At(2, 1), kBack);  // keyed out
  EXPECT_EQ(target.Pixels().At(3, 2), kRed);
  EXPECT_EQ(target.Pixels().At(0, 0), kBack);

  Surface opaque(5, 3, kBack);
  // Without a key argument every source pixel is copied, the key colour included.
  opaque.Draw(1, 1, KeyedSource());
  EXPECT_EQ(opaque.Pixels().At(2, 1), kKey);
}

TEST(SurfaceDraw, KeyIgnoresTheTopByte) {
  // Only the top byte differs from the key, yet the target keeps its background, so the comparison
  // looks at the low 24 bits alone.
  Surface source(1, 1, 0xAA000000 | kKey);
  Surface target(1, 1, kBack);
  target.Draw(0, 0, source, kKey);
  EXPECT_EQ(target.Pixels().At(0, 0), kBack);
}

// Rects read as left, top, right, bottom with right and bottom exclusive, as the inside test in
// the loop shows.
struct ClipCase {
  const char* name;
  int32_t x, y;
  Rect from;
  // Expected: which target pixels become the source colour (target is 4x4).
  Rect painted;
};

TEST(SurfaceDraw, ClipsAgainstBothSurfaces) {
  // Worked case: from {-2,0,1,1} at (0,0) is clipped to source column 0, and the two cut-off
  // columns shift the target start to x=2, so only (2,0) is painted; in the far cases, x plus the
  // width of 3 would pass the int32_t range, and nothing is painted.
  const ClipCase cases[] = {
      {"inside", 1, 1, Rect{0, 0, 2, 2}, Rect{1, 1, 3, 3}},
      {"off the left and top", -1, -1, Rect{0, 0, 3, 3}, Rect{0, 0, 2, 2}},
      {"off the right and bottom", 3, 3, Rect{0, 0, 3, 3}, Rect{3, 3, 4, 4}},
      {"source rect beyond the source", 0, 0, Rect{2, 2, 10, 10}, Rect{0, 0, 1, 1}},
      {"source rect starting left of the source", 0, 0, Rect{-2, 0, 1, 1}, Rect{2, 0, 3, 1}},
      {"entirely outside", 10, 0, Rect{0, 0, 3, 3}, Rect{}},
      {"far negative", -2147483647, -2147483647, Rect{0, 0, 3, 3}, Rect{}},
      {"far positive", 2147483647, 2147483647, Rect{0, 0, 3, 3}, Rect{}},
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.name);
    Surface source(3, 3, kRed);
    Surface target(4, 4, kBack);
    target.Draw(c.x, c.y, source, c.from);
    for (int32_t y = 0; y < 4; ++y) {
      for (int32_t x = 0; x < 4; ++x) {
        const bool inside = x >= c.painted.left && x < c.painted.right && y >= c.painted.top && y < c.painted.bottom;
        EXPECT_EQ(target.Pixels().At(x, y), inside ? kRed : kBack) << x << "," << y;
      }
    }
  }
}

TEST(SurfaceFill, FillRectIsClipped) {
  Surface target(3, 3, kBack);
  // Clipped to the 3x3 target, the rect becomes columns 0 and 1 of row 2, and only those two
  // pixels turn red.
  target.FillRect(Rect{-5, 2, 2, 100}, kRed);
  EXPECT_EQ(target.Pixels().At(0, 2), kRed);
  EXPECT_EQ(target.Pixels().At(1, 2), kRed);
  EXPECT_EQ(target.Pixels().At(2, 2), kBack);
  EXPECT_EQ(target.Pixels().At(0, 1), kBack);
}

TEST(ImageListDraw, ItemsDrawWithTheirOwnTransparencyOrAGivenKey) {
  ImageList list;
  const int32_t keyed = list.Add();
  const int32_t opaque = list.Add();
  // The boolean decides whether the item's own key applies on Draw; the keyed item skips its
  // middle column and the opaque item copies it.
  list.SetPicture(keyed, KeyedSource().Pixels(), true, kKey);
  list.SetPicture(opaque, KeyedSource().Pixels(), false, kKey);

  Surface target(3, 2, kBack);
  list.Draw(target, keyed, 0, 0);
  EXPECT_EQ(target.Pixels().At(1, 0), kBack);
  list.Draw(target, opaque, 0, 0);
  EXPECT_EQ(target.Pixels().At(1, 0), kKey);

  // A part drawn with the caller's key, whatever the item says: red keyed out leaves only the middle.
  Surface part(3, 2, kBack);
  // Source row 0 goes to target row 1 with red as the key, so only the middle key pixel is copied,
  // and target row 0 is untouched.
  list.DrawPart(part, opaque, Rect{0, 0, 3, 1}, 0, 1, kRed);
  EXPECT_EQ(part.Pixels().At(0, 1), kBack);
  EXPECT_EQ(part.Pixels().At(1, 1), kKey);
  EXPECT_EQ(part.Pixels().At(1, 0), kBack);

  // Indexes outside the list draw nothing.
  list.Draw(target, -1, 0, 0);
  // With two items, index 2 is one past the end; Count staying 2 shows these calls add no items.
  list.Draw(target, 2, 0, 0);
  EXPECT_EQ(list.Count(), 2);
}

}  // namespace
}  // namespace lk
