// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The Real look in the whole program on the headless platform and its clock: a segment's ink over time, frames
// only while a segment is changing, and nothing changed outside the LCD.
#include "game/real_lcd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/main_loop.h"
#include "platform/png_file.h"
#include "tests/support/game_page_fixture.h"

namespace lk {
namespace {

int32_t Brightness(uint32_t pixel) {
  return static_cast<int32_t>(((pixel >> 16) & 0xFF) * 77 + ((pixel >> 8) & 0xFF) * 150 + (pixel & 0xFF) * 29) >> 8;
}

class RealLcdTest : public test::GamePageProgram {
 protected:
  // The fire game in the chosen look, paused (the test sets the segments), every segment off and settled.
  void StartGame(int32_t look) {
    test::ProgramOptions options;
    options.lcdLook = look;
    Start(options);
    PlayLoaded();
    Page().PauseClick();
    Run(20);
    SetAll(0);
    Settle();
  }

  void SetAll(uint8_t on) { std::fill(Page().SegmentBuffer.begin(), Page().SegmentBuffer.end(), on); }
  // A frame that takes in the segments as they are now, and another once any change they started has ended.
  void Settle() {
    Frame();
    platform_->AdvanceTime(500);
    Frame();
  }
  // A frame `ms` of the clock after the last one.
  void FrameAfter(uint32_t ms) {
    platform_->AdvanceTime(ms);
    Frame();
  }
  const Bitmap& Shown() { return platform_->GetHeadlessDisplay().ShownFrame(); }
  int32_t Presents() { return platform_->GetHeadlessDisplay().PresentCount(); }
  // One pass of the program's loop after 10 ms.
  void Pass() {
    platform_->AdvanceTime(10);
    ASSERT_TRUE(RunLoopOnce(*platform_, *form_, form_->GetFrameTimer()));
  }

  // The darkest point of the segment with the most dark pixels, on the surface.
  size_t Segment() const {
    size_t best = 0;
    int32_t mostDark = -1;
    for (size_t i = 0; i < Simulator->SegmentRects.size(); ++i) {
      const Bitmap& picture = (*Simulator->SegmentImages)[static_cast<int32_t>(i)].picture.Pixels();
      int32_t dark = 0;
      for (uint32_t pixel : picture.pixels) dark += Brightness(pixel) < 64 ? 1 : 0;
      if (dark > mostDark) {
        mostDark = dark;
        best = i;
      }
    }
    return best;
  }
  Point DarkestPoint(size_t segment) const {
    const Bitmap& picture = (*Simulator->SegmentImages)[static_cast<int32_t>(segment)].picture.Pixels();
    Point darkest{};
    int32_t least = 256;
    for (int32_t y = 0; y < picture.height; ++y) {
      for (int32_t x = 0; x < picture.width; ++x) {
        const int32_t b = Brightness(picture.At(x, y));
        if (b < least) {
          least = b;
          darkest = {x, y};
        }
      }
    }
    const Rect& at = Simulator->SegmentRects[segment];
    return {at.left + darkest.x, at.top + darkest.y};
  }
  // The segment's part of the shown frame.
  std::vector<uint32_t> SegmentPixels(size_t segment) {
    const Rect& at = Simulator->SegmentRects[segment];
    std::vector<uint32_t> pixels;
    for (int32_t y = at.top; y < at.bottom; ++y)
      for (int32_t x = at.left; x < at.right; ++x) pixels.push_back(Shown().At(x, y) & 0xFFFFFF);
    return pixels;
  }
};

TEST_F(RealLcdTest, ASegmentSwitchedOnIsDarkerAt40msThanAt10msAndFullyInkedBy50ms) {
  StartGame(kLcdLookReal);
  const size_t k = Segment();
  const Point p = DarkestPoint(k);
  const int32_t off = Brightness(Shown().At(p.x, p.y));

  Page().SegmentBuffer[k] = 1;
  Frame();
  FrameAfter(10);
  const int32_t at10 = Brightness(Shown().At(p.x, p.y));
  FrameAfter(30);
  const int32_t at40 = Brightness(Shown().At(p.x, p.y));
  FrameAfter(10);
  const std::vector<uint32_t> at50 = SegmentPixels(k);
  Settle();
  const int32_t on = Brightness(Shown().At(p.x, p.y));

  EXPECT_LT(at10, off) << "darkening after 10 ms";
  EXPECT_LT(at40, at10);
  EXPECT_LT(on, off);
  EXPECT_EQ(at50, SegmentPixels(k)) << "the whole segment at full ink by 50 ms";
}

TEST_F(RealLcdTest, ASegmentSwitchedOffStillShowsAt60msAndIsGoneBy150ms) {
  StartGame(kLcdLookReal);
  const size_t k = Segment();
  const Point p = DarkestPoint(k);
  const std::vector<uint32_t> unlit = SegmentPixels(k);
  const int32_t off = Brightness(Shown().At(p.x, p.y));
  Page().SegmentBuffer[k] = 1;
  Settle();
  const int32_t on = Brightness(Shown().At(p.x, p.y));

  Page().SegmentBuffer[k] = 0;
  Frame();
  FrameAfter(60);
  const int32_t at60 = Brightness(Shown().At(p.x, p.y));
  EXPECT_LT(at60, off) << "still showing at 60 ms";
  EXPECT_GT(at60, on) << "and clearing";
  FrameAfter(90);
  EXPECT_EQ(SegmentPixels(k), unlit) << "gone by 150 ms";
}

// A change is drawn at about 30 frames a second (one each 33 ms or so), not at every 10 ms pass of the loop,
// and nothing is presented once it has settled.
TEST_F(RealLcdTest, FramesArePresentedAtAboutThirtyASecondWhileASegmentChangesAndNotOnceItHasSettled) {
  StartGame(kLcdLookReal);
  const size_t k = Segment();
  Page().SegmentBuffer[k] = 1;
  Simulator->RequestFrame();
  const int32_t before = Presents();
  // 60 ms: the change takes about 40; the frame that starts it and one more at least.
  for (int i = 0; i < 6; ++i) Pass();
  EXPECT_GE(Presents() - before, 2) << "the segment darkens frame by frame";
  EXPECT_LE(Presents() - before, 3) << "not a frame at every pass";
  for (int i = 0; i < 5; ++i) Pass();
  const int32_t settled = Presents();
  for (int i = 0; i < 100; ++i) Pass();
  EXPECT_EQ(Presents(), settled) << "nothing presented at rest";

  Page().SegmentBuffer[k] = 0;
  Simulator->RequestFrame();
  const int32_t fading = Presents();
  // 160 ms: the change takes about 120, drawn in four to six frames (at 0, about 33, 66, 99 and at its end).
  for (int i = 0; i < 16; ++i) Pass();
  EXPECT_GE(Presents() - fading, 4) << "the segment clears frame by frame";
  EXPECT_LE(Presents() - fading, 6) << "not a frame at every pass";
  const int32_t cleared = Presents();
  for (int i = 0; i < 100; ++i) Pass();
  EXPECT_EQ(Presents(), cleared);
}

// F12 halfway through a segment's fading saves the frame on the screen, the half-faded segment and all.
TEST_F(RealLcdTest, F12SavesTheFrameOnTheScreenWhileASegmentFades) {
  StartGame(kLcdLookReal);
  const char* const oldPictures = std::getenv("XDG_PICTURES_DIR");
  const std::string keptPictures = oldPictures ? oldPictures : "";
  setenv("XDG_PICTURES_DIR", (root_ / "pictures").c_str(), 1);
  const size_t k = Segment();
  const Point p = DarkestPoint(k);
  const int32_t off = Brightness(Shown().At(p.x, p.y));
  Page().SegmentBuffer[k] = 1;
  Settle();
  const int32_t on = Brightness(Shown().At(p.x, p.y));
  Page().SegmentBuffer[k] = 0;
  Frame();
  FrameAfter(40);
  const Bitmap shown = Shown();
  platform_->PressKey(vk::kF1 + 11);
  platform_->ReleaseKey(vk::kF1 + 11);
  // The key is taken in the loop's next pass, before its frame.
  ASSERT_TRUE(RunLoopOnce(*platform_, *form_, form_->GetFrameTimer()));
  form_->Screenshots().Wait();
  if (oldPictures) {
    setenv("XDG_PICTURES_DIR", keptPictures.c_str(), 1);
  } else {
    unsetenv("XDG_PICTURES_DIR");
  }

  std::vector<std::filesystem::path> shots;
  for (const auto& entry : std::filesystem::directory_iterator(root_ / "pictures" / "Lumatik")) {
    shots.push_back(entry.path());
  }
  ASSERT_EQ(shots.size(), 1u);
  const std::optional<Bitmap> saved = LoadPng(shots[0].string());
  ASSERT_TRUE(saved.has_value());
  EXPECT_TRUE(saved->pixels == shown.pixels);
  const int32_t fading = Brightness(saved->At(p.x, p.y));
  EXPECT_GT(fading, on);
  EXPECT_LT(fading, off);
}

// With every segment lit and settled, Real changes only the LCD: the face around it is Plain's, pixel for pixel,
// and the segments with their shadows differ. The switch comes with a rebuilt display, as the graphics page's.
TEST_F(RealLcdTest, RealChangesOnlyTheLcdWindow) {
  StartGame(kLcdLookPlain);
  SetAll(1);
  Settle();
  const Bitmap plain = Shown();
  EXPECT_TRUE(Game().Look.Window().Empty()) << "Plain makes no Real pictures";

  Configuration->LcdLook = kLcdLookReal;
  form_->ReinitializeDrawingArea();
  Run(20);
  SetAll(1);
  Settle();
  const Bitmap& real = Shown();
  const Rect window = Game().Look.Window();
  ASSERT_FALSE(window.Empty());
  ASSERT_EQ(real.width, plain.width);
  int32_t outsideDiffering = 0;
  int32_t insideDiffering = 0;
  for (int32_t y = Simulator->ScaleY(64); y < real.height; ++y) {
    for (int32_t x = 0; x < real.width; ++x) {
      const bool inside = x >= window.left && x < window.right && y >= window.top && y < window.bottom;
      const bool differs = (real.At(x, y) & 0xFFFFFF) != (plain.At(x, y) & 0xFFFFFF);
      (inside ? insideDiffering : outsideDiffering) += differs ? 1 : 0;
    }
  }
  EXPECT_EQ(outsideDiffering, 0);
  EXPECT_GT(insideDiffering, 0);
  // Every window pixel of the segments' union stays inside the face.
  for (const Rect& segment : Simulator->SegmentRects) {
    EXPECT_GE(segment.left, window.left);
    EXPECT_LE(segment.right, window.right);
    EXPECT_GE(segment.top, window.top);
    EXPECT_LE(segment.bottom, window.bottom);
  }
}

}  // namespace
}  // namespace lk
