// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Z on the game page: the LCD filling the screen below the page buttons, resampled from the package's own
// pictures, and back to the whole device; the choice outlives the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/face_layout.h"
#include "storage/file_system.h"
#include "tests/support/game_page_fixture.h"
#include "tests/support/reference_resample.h"

namespace lk {
namespace {

class LcdZoomTest : public test::GamePageProgram {
 protected:
  void StartPaused() {
    Start();
    PlayLoaded();
    Page().PauseClick();
    Run(20);
  }
  void PressZ() {
    platform_->PressKey('Z');
    platform_->ReleaseKey('Z');
    Run(20);
  }
  static Rect Around(const std::vector<Rect>& rects) {
    Rect all = rects.at(0);
    for (const Rect& r : rects) {
      all = Rect{std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                 std::max(all.bottom, r.bottom)};
    }
    return all;
  }
};

TEST_F(LcdZoomTest, ZShowsTheLcdFillingTheScreenBelowThePageButtonsAndZAgainTheWholeDevice) {
  StartPaused();
  const std::vector<Rect> whole = Simulator->SegmentRects;
  ASSERT_FALSE(whole.empty());
  const Rect lcd = Around(whole);
  EXPECT_FALSE(Configuration->LcdZoom);

  PressZ();
  EXPECT_TRUE(Configuration->LcdZoom);
  ASSERT_EQ(Simulator->SegmentRects.size(), whole.size());
  const Rect zoomed = Around(Simulator->SegmentRects);
  const Rect area{0, Simulator->ScaleY(64), 640, 480};
  // Inside the area, filling it one way or the other (a small margin left), and centred.
  EXPECT_GE(zoomed.left, area.left);
  EXPECT_GE(zoomed.top, area.top);
  EXPECT_LE(zoomed.right, area.right);
  EXPECT_LE(zoomed.bottom, area.bottom);
  EXPECT_TRUE(zoomed.Width() >= area.Width() * 9 / 10 || zoomed.Height() >= area.Height() * 9 / 10);
  EXPECT_NEAR(zoomed.left + zoomed.right, area.left + area.right, 4);
  EXPECT_NEAR(zoomed.top + zoomed.bottom, area.top + area.bottom, 4);
  // Every segment grows by the same factor, both ways (the face keeps its proportions).
  const double factor = static_cast<double>(zoomed.Width()) / lcd.Width();
  EXPECT_GT(factor, 1.5);
  EXPECT_NEAR(static_cast<double>(zoomed.Height()) / lcd.Height(), factor, 0.05);
  for (size_t i = 0; i < whole.size(); ++i) {
    if (whole[i].Width() < 8) continue;
    EXPECT_NEAR(Simulator->SegmentRects[i].Width() / static_cast<double>(whole[i].Width()), factor, 0.2) << i;
  }

  // The face around the LCD is the package's picture resampled at the zoomed size, not the screen enlarged.
  std::fill(Page().SegmentBuffer.begin(), Page().SegmentBuffer.end(), uint8_t{0});
  Frame();
  const FaceLayout& layout = Game().Layout;
  ASSERT_TRUE(layout.zoomed);
  const Bitmap picture = TSimulatorFileSystem::LoadGraphicFrom(Game().Package, Game().Bitmap1);
  Bitmap expected(640, 480, 0);
  test::ReferenceResample(expected, RectOfSize(layout.faceLeft, layout.faceTop, layout.faceWidth, layout.faceHeight),
                          picture, Rect{0, 0, picture.width, picture.height});
  const Bitmap& frame = platform_->GetHeadlessDisplay().ShownFrame();
  int32_t differing = 0;
  for (int32_t y = zoomed.top; y < zoomed.bottom; ++y)
    for (int32_t x = zoomed.left; x < zoomed.right; ++x) differing += (frame.At(x, y) & 0xFFFFFF) != expected.At(x, y);
  EXPECT_EQ(differing, 0);

  // A lit segment is drawn at its zoomed place.
  Page().SegmentBuffer[0] = 1;
  Frame();
  const Rect& first = Simulator->SegmentRects[0];
  const Bitmap& segment = (*Simulator->SegmentImages)[0].picture.Pixels();
  int32_t inked = 0;
  for (int32_t y = 0; y < segment.height; ++y) {
    for (int32_t x = 0; x < segment.width; ++x) {
      const uint32_t pixel = segment.At(x, y) & 0xFFFFFF;
      if (pixel == 0xFFFFFF) continue;
      ++inked;
      ASSERT_EQ(platform_->GetHeadlessDisplay().ShownFrame().At(first.left + x, first.top + y) & 0xFFFFFF, pixel);
    }
  }
  EXPECT_GT(inked, 0);

  PressZ();
  EXPECT_FALSE(Configuration->LcdZoom);
  EXPECT_EQ(Simulator->SegmentRects, whole);
  EXPECT_FALSE(Game().Layout.zoomed);
}

TEST_F(LcdZoomTest, TheZoomIsRememberedForTheNextStart) {
  StartPaused();
  PressZ();
  ASSERT_TRUE(Configuration->LcdZoom);
  Shutdown();
  Launch();
  EXPECT_TRUE(Configuration->LcdZoom);
  PlayLoaded();
  EXPECT_TRUE(Game().Layout.zoomed);
  EXPECT_GE(Around(Simulator->SegmentRects).top, Simulator->ScaleY(64));
}

TEST(LcdZoomLayout, AGameWithoutSegmentsIsShownWhole) {
  DescriptionBody game;
  game.FaceWidth = 800;
  game.FaceHeight = 500;
  const FaceLayout layout = LcdZoomLayout(game, 640, 480, Rect{0, 64, 640, 480});
  EXPECT_FALSE(layout.zoomed);
  EXPECT_EQ(layout.faceWidth, 640);
  EXPECT_EQ(layout.faceTop, 480 - layout.faceHeight);
}

}  // namespace
}  // namespace lk
