// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The Real look on its own: a square segment's ink and shadow over a plain grey face, and the crystal's
// response over time.
#include "game/lcd_look.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "game/lcd_response.h"

namespace lk {
namespace {

constexpr uint32_t kGrey = 0xC8C8C8;   // 200 in every channel
constexpr int32_t kSide = 40;          // the segment picture, kSide x kSide
constexpr Rect kMark{10, 10, 30, 30};  // its black square; white elsewhere

int32_t Channel(uint32_t pixel) { return static_cast<int32_t>(pixel & 0xFF); }

Bitmap SquareSegment() {
  Bitmap segment(kSide, kSide, 0xFFFFFF);
  for (int32_t y = kMark.top; y < kMark.bottom; ++y)
    for (int32_t x = kMark.left; x < kMark.right; ++x) segment.Set(x, y, 0x000000);
  return segment;
}

// The segment sits at (100, 50) of a grey face that starts 20 pixels down the surface.
struct Scene {
  static constexpr int32_t kLeft = 100;
  static constexpr int32_t kTop = 50;
  static constexpr int32_t kFaceTop = 20;
  Bitmap face{400, 200, kGrey};
  Rect inFace = RectOfSize(kLeft, kTop, kSide, kSide);
  // A shadow 8 right and 8 down, blurred twice by 1 pixel, darkening by 96 of 256 (37.5 %).
  ShadowShape shadow{8, 8, 1, 96};

  Bitmap Drawn(const InkLayer& layer, int32_t level) {
    Bitmap surface(400, 240, kGrey);
    DrawInkLayer(surface, layer, level);
    return surface;
  }
  // A point of the segment picture on the surface.
  static uint32_t At(const Bitmap& surface, int32_t x, int32_t y) {
    return surface.At(kLeft + x, kTop + kFaceTop + y) & 0xFFFFFF;
  }
};

TEST(LcdLook, ShadowFallsOffsetBelowTheSegmentAtItsStrengthAndNowhereElse) {
  Scene scene;
  const InkLayer ink = SegmentInk(SquareSegment(), scene.face, scene.inFace);
  const InkLayer layer = ShadowedInk(ink, scene.shadow, Scene::kFaceTop, Rect{0, 0, 400, 240});
  const Bitmap full = scene.Drawn(layer, kFullInk);

  // The square itself is black ink.
  EXPECT_EQ(Scene::At(full, 20, 20), 0u);
  // Below and right of the square, inside its shifted copy and more than the blur away from its edges: 200
  // darkened by 37.5 % is 125.
  for (const Point p : {Point{34, 34}, Point{33, 24}, Point{24, 33}}) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_NEAR(Channel(Scene::At(full, p.x, p.y)), 125, 2);
  }
  // Above and left of the square, and beyond the shifted copy with its blur: the face untouched.
  for (const Point p : {Point{5, 5}, Point{20, 5}, Point{5, 20}, Point{39, 8}, Point{8, 39}}) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
    EXPECT_EQ(Scene::At(full, p.x, p.y), kGrey);
  }
  EXPECT_EQ(full.At(Scene::kLeft + 30 + 8 + 2, Scene::kTop + Scene::kFaceTop + 20) & 0xFFFFFF, kGrey)
      << "nothing beyond the shadow's soft edge";
  // The shadow's edge is soft: between the face and the full shadow.
  const int32_t edge = Channel(Scene::At(full, 38, 24));
  EXPECT_GT(edge, 125);
  EXPECT_LT(edge, 200);

  // At half the level, half the darkening: 200 less 18.75 % is 162.5.
  const Bitmap half = scene.Drawn(layer, kFullInk / 2);
  EXPECT_NEAR(Channel(Scene::At(half, 34, 34)), 162, 2);
  EXPECT_NEAR(Channel(Scene::At(half, 20, 20)), 100, 2) << "the ink at half strength";
}

TEST(LcdLook, NothingIsDrawnOutsideTheLcdWindow) {
  Scene scene;
  const InkLayer ink = SegmentInk(SquareSegment(), scene.face, scene.inFace);
  // The window ends 4 pixels below the square: the shadow's lower part is cut off there.
  const int32_t windowBottom = Scene::kTop + Scene::kFaceTop + kMark.bottom + 4;
  const InkLayer layer = ShadowedInk(ink, scene.shadow, Scene::kFaceTop, Rect{0, 0, 400, windowBottom});
  const Bitmap full = scene.Drawn(layer, kFullInk);
  EXPECT_NEAR(Channel(Scene::At(full, 24, 33)), 125, 2) << "inside the window";
  for (int32_t y = windowBottom; y < full.height; ++y)
    for (int32_t x = 0; x < full.width; ++x) ASSERT_EQ(full.At(x, y) & 0xFFFFFF, kGrey) << x << "," << y;
}

TEST(LcdLook, TheShadowGrowsWithTheFace) {
  const ShadowShape small = ShadowForFaceWidth(640);
  const ShadowShape large = ShadowForFaceWidth(1920);
  EXPECT_GT(small.dy, 0);
  EXPECT_GT(small.radius, 0);
  EXPECT_NEAR(large.dx, 3 * small.dx, 1);
  EXPECT_NEAR(large.dy, 3 * small.dy, 1);
  EXPECT_NEAR(large.radius, 3 * small.radius, 1);
  EXPECT_EQ(large.strength, small.strength) << "a thicker glass on a larger face is not darker";
  // About a millimetre on a face some ten centimetres wide.
  EXPECT_GE(large.dy, 1920 / 200);
  EXPECT_LE(large.dy, 1920 / 50);
}

TEST(LcdLook, UnlitSegmentsAreBakedIntoTheFaceFaintly) {
  Scene scene;
  LcdLook look;
  look.Begin(Rect{0, 0, 400, 240}, scene.shadow);
  look.AddSegment(0, SquareSegment(), scene.face, scene.inFace, Scene::kFaceTop);
  Bitmap face = scene.face;
  look.BakeGhosts(face);
  // About 4 % of the way from the face to the ink: 200 less 4 % is 192.
  const int32_t ghost = Channel(face.At(Scene::kLeft + 20, Scene::kTop + 20));
  EXPECT_GE(ghost, 188);
  EXPECT_LE(ghost, 196);
  EXPECT_EQ(face.At(Scene::kLeft + 34, Scene::kTop + 34), kGrey) << "an unlit segment casts no shadow";
  EXPECT_EQ(face.At(Scene::kLeft + 5, Scene::kTop + 5), kGrey);
}

// Every coverage, colour and level, in rows of every length (the wide and the one-pixel paths alike): each channel
// is the pixel under it kept by what the coverage leaves at that level, plus the colour at that level, at most 255.
TEST(LcdLook, ALayerPixelDarkensByItsCoverageAndAddsItsColourAtTheLevel) {
  std::mt19937 random(7);
  for (int32_t width = 1; width <= 9; ++width) {
    for (const int32_t level : {1, 10, 128, 255, kFullInk}) {
      InkLayer layer;
      layer.at = Rect{0, 0, width, 1};
      layer.rows = {{0, width}};
      Bitmap target(width, 1);
      for (int32_t x = 0; x < width; ++x) {
        const uint32_t coverage = x == 0 ? 255 : random() & 0xFF;
        layer.pixels.push_back((coverage << 24) | (random() & 0xFFFFFF));
        target.pixels[static_cast<size_t>(x)] = random() & 0xFFFFFF;
      }
      const Bitmap before = target;
      DrawInkLayer(target, layer, level);
      for (int32_t x = 0; x < width; ++x) {
        const uint32_t ink = layer.pixels[static_cast<size_t>(x)];
        const int32_t coverage = static_cast<int32_t>(ink >> 24);
        const int32_t keep = 256 - (coverage * 256 / 255) * level / 256;
        for (int shift : {0, 8, 16}) {
          const int32_t under = static_cast<int32_t>((before.At(x, 0) >> shift) & 0xFF);
          const int32_t colour = static_cast<int32_t>((ink >> shift) & 0xFF);
          const int32_t expected = std::min(255, under * keep / 256 + colour * level / 256);
          EXPECT_NEAR(static_cast<int32_t>((target.At(x, 0) >> shift) & 0xFF), expected, 1)
              << "width " << width << ", level " << level << ", pixel " << x << ", bits " << shift;
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------------------
// The crystal's response

TEST(LcdResponse, ASegmentSwitchedOnDarkensWithinFortyMilliseconds) {
  LcdResponse response;
  std::vector<uint8_t> segments{0, 0};
  EXPECT_FALSE(response.Follow(segments, 1000)) << "the first state is taken as settled";
  segments[1] = 1;
  EXPECT_TRUE(response.Follow(segments, 1000));
  response.Follow(segments, 1010);
  const int32_t at10 = response.Levels()[1];
  response.Follow(segments, 1040);
  const int32_t at40 = response.Levels()[1];
  EXPECT_GT(at10, 0);
  EXPECT_GT(at40, at10);
  EXPECT_FALSE(response.Follow(segments, 1050));
  EXPECT_EQ(response.Levels()[1], kFullInk);
  EXPECT_EQ(response.Levels()[0], 0);
}

TEST(LcdResponse, ASegmentSwitchedOffFadesOverAboutAHundredAndTwentyMilliseconds) {
  LcdResponse response;
  std::vector<uint8_t> segments{1};
  response.Follow(segments, 0xFFFFFFF0u);  // across the clock's wrap
  segments[0] = 0;
  EXPECT_TRUE(response.Follow(segments, 0xFFFFFFF0u));
  response.Follow(segments, 0xFFFFFFF0u + 60);
  EXPECT_GT(response.Levels()[0], 0) << "still showing at 60 ms";
  EXPECT_LT(response.Levels()[0], kFullInk);
  EXPECT_FALSE(response.Follow(segments, 0xFFFFFFF0u + 150));
  EXPECT_EQ(response.Levels()[0], 0);
}

TEST(LcdResponse, TheLevelEasesOutAndASwitchBackStartsFromWhereItStood) {
  LcdResponse response;
  std::vector<uint8_t> segments{0};
  response.Follow(segments, 0);
  segments[0] = 1;
  response.Follow(segments, 0);
  int32_t last = 0;
  int32_t lastStep = kFullInk;
  for (uint32_t t = 5; t <= 40; t += 5) {
    response.Follow(segments, t);
    const int32_t level = response.Levels()[0];
    EXPECT_GT(level, last) << t;
    EXPECT_LE(level - last, lastStep) << "eased: no step larger than the one before, at " << t;
    lastStep = level - last;
    last = level;
  }
  // Switched off at once after 10 ms on: it clears from the level it had reached, sooner than a full swing.
  LcdResponse quick;
  std::vector<uint8_t> one{0};
  quick.Follow(one, 0);
  one[0] = 1;
  quick.Follow(one, 0);
  quick.Follow(one, 10);
  const int32_t reached = quick.Levels()[0];
  one[0] = 0;
  quick.Follow(one, 10);
  EXPECT_EQ(quick.Levels()[0], reached) << "no jump when it switches back";
  quick.Follow(one, 10 + 120);
  EXPECT_EQ(quick.Levels()[0], 0);
}

TEST(LcdResponse, ANewSegmentCountStartsSettled) {
  LcdResponse response;
  std::vector<uint8_t> segments{1, 0};
  response.Follow(segments, 0);
  std::vector<uint8_t> other{0, 1, 1};
  EXPECT_FALSE(response.Follow(other, 5));
  EXPECT_EQ(response.Levels()[0], 0);
  EXPECT_EQ(response.Levels()[1], kFullInk);
  EXPECT_EQ(response.Levels()[2], kFullInk);
}

}  // namespace
}  // namespace lk
