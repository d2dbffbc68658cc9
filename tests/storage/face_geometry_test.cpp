// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Where the face, its segments and its device buttons go on a surface: the numbers the game page and lkpack's
// previews both draw with.
#include "storage/face_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace lk {
namespace {

TEST(FaceGeometry, TheFaceSpansTheWidthAndSitsOnTheBottomEdge) {
  struct Case {
    int32_t faceWidth, faceHeight, surfaceHeight;
    int32_t pixelHeight, top;
  };
  const std::vector<Case> cases{
      {800, 300, 768, 384, 384},   // 300 * 640 / 800 = 240 layout units: half the screen
      {1000, 500, 601, 400, 201},  // 500 * 640 * 601 / 480000 = 400.67, cut
      {640, 480, 480, 480, 0},     // the face is the screen
      {1, 65535, 30, 2621400, 30 - 2621400},  // the largest face stays exact
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.faceWidth);
    EXPECT_EQ(FacePixelHeight(c.faceWidth, c.faceHeight, c.surfaceHeight), c.pixelHeight);
    EXPECT_EQ(FaceScreenTop(c.faceWidth, c.faceHeight, c.surfaceHeight), c.top);
  }
}

TEST(FaceGeometry, DeviceButtonsSitOnTheFaceAcrossTheLayoutWidth) {
  struct Case {
    _TButton button;
    int32_t faceWidth, faceHeight;
    Rect expected;
  };
  // Face 1000 x 500: 320 layout units high, its top at 160; a face pixel is 0.64 units.
  const std::vector<Case> cases{
      {{1, 100, 50, 200, 100}, 1000, 500, Rect{62, 190, 62 + 134, 190 + 70}},
      {{1, 0, 0, 1, 1}, 1000, 500, Rect{-2, 158, 4, 164}},          // fractions cut toward zero
      {{1, 999, 499, 1, 1}, 1000, 500, Rect{637, 477, 643, 483}},   // 639.36 and 319.36 + 160
      {{2, 10, 10, 20, 20}, 640, 480, Rect{8, 8, 34, 34}},          // a face of 640 x 480 is the layout
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DeviceButtonLayoutRect(c.button, c.faceWidth, c.faceHeight), c.expected)
        << c.button.Left << "," << c.button.Top;
  }
}

TEST(FaceGeometry, LayoutRectanglesScaleToTheSurfaceCutTowardZero) {
  struct Case {
    Rect layout;
    int32_t surfaceWidth, surfaceHeight;
    Rect expected;
  };
  const std::vector<Case> cases{
      {Rect{-2, 158, 4, 164}, 1024, 768, Rect{-3, 252, 6, 262}},  // -3.2, 252.8, 6.4, 262.4
      {Rect{62, 190, 196, 260}, 640, 480, Rect{62, 190, 196, 260}},
      {Rect{0, 0, 640, 480}, 1920, 1080, Rect{0, 0, 1920, 1080}},
  };
  for (const Case& c : cases) EXPECT_EQ(LayoutRectOnSurface(c.layout, c.surfaceWidth, c.surfaceHeight), c.expected);
}

TEST(FaceGeometry, SegmentsScaleWithTheSurfaceFromTheFaceOrigin) {
  struct Case {
    _TSegment segment;
    int32_t faceLeft, faceTop, faceWidth, surfaceWidth, surfaceHeight;
    Rect expected;
  };
  // 1024 x 768 over a face 1000 wide: 1.024 pixels per face pixel both ways.
  const std::vector<Case> cases{
      {{0, 90, 30, 100, 50, "S"}, 10, 20, 1000, 1024, 768, RectOfSize(102, 51, 102, 51)},
      {{0, 0, 0, 1000, 500, "S"}, 0, 0, 1000, 1024, 768, RectOfSize(0, 0, 1024, 512)},
      // 640 x 480 over a face of 640: one to one.
      {{0, 5, 6, 7, 8, "S"}, 1, 2, 640, 640, 480, RectOfSize(6, 8, 7, 8)},
      // The largest numbers a description holds stay exact.
      {{0, 65535, 65535, 65535, 65535, "S"}, 0, 0, 1, 1920, 1080,
       RectOfSize(125827200, 94370400, 125827200, 94370400)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SegmentFaceRect(c.segment, c.faceLeft, c.faceTop, c.faceWidth, c.surfaceWidth, c.surfaceHeight),
              c.expected);
  }
}

}  // namespace
}  // namespace lk
