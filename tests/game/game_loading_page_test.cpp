// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The game loading page: its conversions within a frame's time budget with its progress bar, Alt+Enter held
// off while it loads, no loading when the same game comes back, and a rebuilt surface reloading the held game's
// pictures.
#include "game/game_loading_page.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/keys.h"
#include "shell/picture_table.h"
#include "tests/support/game_page_fixture.h"

namespace lk {
namespace {

class GameLoadingPageTest : public test::GamePageProgram {};

// A clock that moves on by a fixed time whenever it is read: each segment conversion seems to take that long.
class SteppingClock : public Clock {
 public:
  explicit SteppingClock(uint32_t step) : step_(step) {}
  uint32_t Milliseconds() const override { return now_ += step_; }

 private:
  uint32_t step_;
  mutable uint32_t now_ = 0;
};

// Frames: one shows the page, one converts the faces, then each converts segments until the frame's budget of
// 25 ms is spent (at least one), and one hands over. A conversion of c ms thus fits ceil(25 / c) times in a
// frame (all when it takes no time).
TEST_F(GameLoadingPageTest, SegmentsConvertWhileTheFrameBudgetLastsWithTheBarGrowing) {
  struct Case {
    uint32_t conversionMs;
    int32_t perFrame;  // 0: all in one frame
  };
  const Case cases[] = {{0, 0}, {10, 3}, {12, 3}, {25, 1}, {100, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.conversionMs << " ms per conversion");
    Start();
    SteppingClock clock(c.conversionMs);
    LoadingPage().BudgetClock = &clock;
    ASSERT_EQ(LoadingPage().FrameBudgetMs, 25u);
    Play();
    ASSERT_EQ(Simulator->CurrentPage(), kGameLoadingPage);
    const auto segments = static_cast<int32_t>(Game().Segments.size());
    ASSERT_GT(segments, 3);
    const int32_t perFrame = c.perFrame == 0 ? segments : c.perFrame;

    // At 640 x 480 the bar is 160 pixels, and grows by 320 pixels times the share of the segments loaded
    // when the frame is drawn: none in the first three frames, perFrame more in every frame after. It starts
    // at the screen's left edge, on black.
    const int32_t barTop = 284 + 16;
    const Bitmap& progress = (*Simulator->Images)[ImageProgress].picture.Pixels();
    int32_t frames = 0;
    while (Simulator->CurrentPage() == kGameLoadingPage && frames < segments + 10) {
      Frame();
      ++frames;
      const int32_t loaded = std::clamp((frames - 3) * perFrame, 0, segments);
      const int32_t width = 160 + loaded * 320 / segments;
      const Bitmap& shown = platform_->GetHeadlessDisplay().ShownFrame();
      int32_t wrong = 0;
      for (int32_t x = 0; x < 640; ++x) {
        const uint32_t want = x < width ? progress.At(x, 16) : 0;
        wrong += (shown.At(x, barTop) & 0xFFFFFF) != (want & 0xFFFFFF) ? 1 : 0;
      }
      EXPECT_EQ(wrong, 0) << "frame " << frames;
    }
    EXPECT_EQ(frames, 3 + (segments + perFrame - 1) / perFrame);
    EXPECT_EQ(Simulator->CurrentPage(), kGamePage);
    EXPECT_FALSE(LoadingPage().Loading);
    EXPECT_EQ(Simulator->FaceImages->Count(), 2);
    EXPECT_EQ(Simulator->SegmentImages->Count(), segments);
    EXPECT_EQ(static_cast<int32_t>(Simulator->SegmentRects.size()), segments);
    EXPECT_FALSE(form_->FaceBackground.has_value());
    TearDown();
  }
}

TEST_F(GameLoadingPageTest, AltEnterDoesNothingWhileLoading) {
  Start();
  Play();
  Frame();
  Frame();
  const int32_t opened = platform_->GetHeadlessDisplay().OpenCount();
  form_->KeyDown(vk::kEnter, kAltHeld);
  EXPECT_EQ(platform_->GetHeadlessDisplay().OpenCount(), opened);
  EXPECT_FALSE(Configuration->Fullscreen);
  EXPECT_TRUE(LoadingPage().Loading);
}

TEST_F(GameLoadingPageTest, SameGameAgainIsNotLoadedAgain) {
  Start();
  PlayLoaded();
  const int32_t faceIndex = Game().Face1Index;
  const TGame* game = &Game();
  Simulator->SetPage(kIntroPage);
  Simulator->SetPage(kGamePage);
  EXPECT_EQ(Simulator->CurrentPage(), kGamePage);
  EXPECT_EQ(&Game(), game);
  EXPECT_EQ(Game().Face1Index, faceIndex);
}

TEST_F(GameLoadingPageTest, RebuiltSurfaceReloadsTheHeldGamesPicturesAtItsSize) {
  Start();
  PlayLoaded();
  Configuration->ScreenWidth = 800;
  Configuration->ScreenHeight = 600;
  Configuration->Apply();
  form_->ReinitializeDrawingArea();

  const Bitmap& face = (*Simulator->FaceImages)[Game().Face1Index].picture.Pixels();
  EXPECT_EQ(face.width, 800);
  EXPECT_EQ(face.height, Game().FacePixelHeight(600));
  ASSERT_EQ(Simulator->SegmentRects.size(), Game().Segments.size());
  ASSERT_EQ(Simulator->SegmentImages->Count(), static_cast<int32_t>(Game().Segments.size()));
  for (int32_t i = 0; i < Simulator->SegmentImages->Count(); ++i) {
    const Rect& rect = Simulator->SegmentRects[static_cast<size_t>(i)];
    const Bitmap& segment = (*Simulator->SegmentImages)[i].picture.Pixels();
    EXPECT_EQ(segment.width, rect.Width());
    EXPECT_EQ(segment.height, rect.Height());
    EXPECT_GE(rect.top, 600 - face.height);
  }
  EXPECT_FALSE(form_->FaceBackground.has_value());
}

}  // namespace
}  // namespace lk
