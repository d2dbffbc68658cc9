// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The whole program on a 16:9 mode: the pages draw on a 4:3 surface of the mode's height, so a round button
// stays round, and everything placed from the surface's width (the sound slider, the device's face) stays on it.
#include <gtest/gtest.h>

#include "game/game_page.h"
#include "ui/sound_page.h"
#include "tests/support/game_page_fixture.h"

namespace lk {
namespace {

class WideScreenTest : public test::GamePageProgram {};

TEST_F(WideScreenTest, PagesKeepTheirShapeOnA16To9Mode) {
  test::ProgramOptions options;
  options.width = 1920;
  options.height = 1080;
  Start(options);
  const Surface& surface = platform_->GetDisplay().BackSurface();
  EXPECT_EQ(surface.Width(), 1440);
  EXPECT_EQ(surface.Height(), 1080);
  // One layout unit is as wide as it is high.
  EXPECT_EQ(Simulator->ScaleX(640), 1440);
  EXPECT_EQ(Simulator->ScaleY(480), 1080);
  EXPECT_EQ(Simulator->ScaleX(128), Simulator->ScaleY(128));

  PlayLoaded();
  const TGamePage& page = Page();
  EXPECT_EQ(page.PauseButton->ScreenRect().right, Simulator->ScaleX(624));
  EXPECT_LE(page.PauseButton->ScreenRect().right, surface.Width());
  EXPECT_EQ(page.FaceScreenTop() + Game().FacePixelHeight(1080), 1080);
  Run(30);
  EXPECT_EQ(platform_->GetHeadlessDisplay().ShownFrame().width, 1440);
}

TEST_F(WideScreenTest, TheVolumeSliderEndsOnTheSurface) {
  test::ProgramOptions options;
  options.width = 1920;
  options.height = 1080;
  Start(options);
  Simulator->SetPage(kSoundPage);
  Run(20);
  auto& page = dynamic_cast<TSoundPage&>(*Simulator->Page(kSoundPage));
  // A click near the right end of the row, 24 layout units before the surface's edge: the track ends 16 units
  // before it, so this is close to its end and sets a value near the top.
  const Rect row = page.VolumeSlider.ScreenRect();
  const int32_t x = Simulator->ScaleX(640 - 24);
  ASSERT_LT(x, row.right);
  platform_->PressMouse(MouseButton::Left, x, (row.top + row.bottom) / 2);
  platform_->ReleaseMouse(MouseButton::Left, x, (row.top + row.bottom) / 2);
  Run(20);
  EXPECT_GE(page.VolumeSlider.Value(), 90);
}

}  // namespace
}  // namespace lk
