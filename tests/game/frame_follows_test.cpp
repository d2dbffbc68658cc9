// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// What the screen shows follows every change of what the game page draws, also when the device's face stays
// still: the frames are presented only when something asked for one, so whatever changes a drawn thing (the
// legend's time running out, a key that holds a device button, Paused) must ask. Played on the device as built,
// which rests in time setting with a still face at its first start, or with a module whose face never changes.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/game_page.h"
#include "modules/contract/module_contract.h"
#include "platform/keys.h"
#include "platform/main_loop.h"
#include "shell/picture_table.h"
#include "tests/support/game_page_fixture.h"

namespace lk {
namespace {

class FrameFollowsTest : public test::GamePageProgram {
 protected:
  // A loop pass between two game steps, as a key's event mostly arrives: the pass handles the event and draws
  // its frame, and the step the key changes comes in a later pass.
  void PassBetweenSteps() {
    platform_->AdvanceTime(5);
    ASSERT_TRUE(RunLoopOnce(*platform_, *form_, form_->GetFrameTimer()));
  }

  const Bitmap& Shown() { return platform_->GetHeadlessDisplay().ShownFrame(); }

  // A row through the middle of the legend's band (between the page buttons and the face).
  int32_t BandRow() { return (Simulator->ScaleY(64) + Page().FaceScreenTop()) / 2; }

  // Pixels of the row that are not black.
  int32_t LitInRow(int32_t row) {
    int32_t lit = 0;
    for (int32_t x = 0; x < Shown().width; ++x) lit += (Shown().At(x, row) & 0xFFFFFF) != 0 ? 1 : 0;
    return lit;
  }

  TDXDeviceButton* DeviceButton(uint32_t mask) {
    for (TDXDeviceButton* button : Page().DeviceButtons) {
      if (button->Mask() == mask) return button;
    }
    return nullptr;
  }

  // Inside the button, how many pixels the shown frame has as on the pressed face, and as on the plain face,
  // counting only the pixels where the two faces differ.
  struct Look {
    int32_t pressed = 0;
    int32_t plain = 0;
  };
  Look ButtonLook(const TDXDeviceButton& button) {
    const Rect screen = button.ScreenRect();
    const int32_t faceTop = Page().FaceScreenTop();
    const Bitmap& plain = (*Simulator->FaceImages)[Game().Face1Index].picture.Pixels();
    const Bitmap& pressed = (*Simulator->FaceImages)[Game().Face2Index].picture.Pixels();
    Look look;
    for (int32_t y = screen.top; y < screen.bottom; ++y) {
      for (int32_t x = screen.left; x < screen.right; ++x) {
        const uint32_t up = plain.At(x, y - faceTop) & 0xFFFFFF;
        const uint32_t down = pressed.At(x, y - faceTop) & 0xFFFFFF;
        if (up == down) continue;
        const uint32_t shown = Shown().At(x, y) & 0xFFFFFF;
        look.pressed += shown == down ? 1 : 0;
        look.plain += shown == up ? 1 : 0;
      }
    }
    return look;
  }
};

// The legend of a game's first start goes after its 15 s though the face never changes.
TEST_F(FrameFollowsTest, TheLegendLeavesTheScreenWhenItsTimeIsUp) {
  Start();
  PlayLoaded();
  Run(1000);
  ASSERT_TRUE(Page().Legend.Visible());
  const int32_t row = BandRow();
  EXPECT_EQ(LitInRow(row), Shown().width) << "the band is on the screen while the legend shows";
  Run(TKeyLegend::kFirstStartTicks * 10);
  ASSERT_FALSE(Page().Legend.Visible());
  platform_->GetHeadlessDisplay().SaveShownFrame(::testing::TempDir() + "legend_gone.png");
  EXPECT_EQ(LitInRow(row), 0) << "the band is still on the screen after its time";
}

// A device button held by its key is drawn pressed while the latest tick has its bit, and plain again once a tick
// no longer has it, with no other change on the face: the module lights every segment whatever is pressed.
// Ctrl+R is the ACL button's key.
TEST_F(FrameFollowsTest, ThePressedLookFollowsTheMaskOfTheLatestTick) {
  test::ProgramOptions options;
  options.module = "minimal";
  Start(options);
  PlayLoaded();
  Run(200);
  TDXDeviceButton* acl = DeviceButton(LUMATIK_BUTTON_RESET);
  ASSERT_NE(acl, nullptr);
  const Look before = ButtonLook(*acl);
  ASSERT_GT(before.plain, 20) << "the button is drawn plain at rest";
  ASSERT_EQ(before.pressed, 0);

  platform_->PressKey(vk::kControl);
  platform_->PressKey('R');
  PassBetweenSteps();
  Run(30);
  ASSERT_NE(Page().KeyButtons & LUMATIK_BUTTON_RESET, 0u);
  platform_->GetHeadlessDisplay().SaveShownFrame(::testing::TempDir() + "acl_held.png");
  const Look held = ButtonLook(*acl);
  EXPECT_EQ(held.pressed, before.plain) << "drawn pressed while held";

  platform_->ReleaseKey('R');
  platform_->ReleaseKey(vk::kControl);
  PassBetweenSteps();
  Run(30);
  ASSERT_EQ(Page().KeyButtons & LUMATIK_BUTTON_RESET, 0u);
  const Look released = ButtonLook(*acl);
  EXPECT_EQ(released.plain, before.plain) << "drawn plain again after the release";
}

// A controller's button holds a device button just as its key does (Back is the Time button).
TEST_F(FrameFollowsTest, AControllerButtonIsDrawnPressedWhileHeld) {
  test::ProgramOptions options;
  options.module = "minimal";
  Start(options);
  PlayLoaded();
  platform_->ConnectGamepad(3, "Test Pad");
  Run(200);
  TDXDeviceButton* timeButton = DeviceButton(LUMATIK_BUTTON_TIME);
  ASSERT_NE(timeButton, nullptr);
  const Look before = ButtonLook(*timeButton);
  ASSERT_GT(before.plain, 20);
  platform_->PressGamepad(3, GamepadButton::Back);
  PassBetweenSteps();
  Run(50);
  EXPECT_EQ(ButtonLook(*timeButton).pressed, before.plain);
  platform_->ReleaseGamepad(3, GamepadButton::Back);
  PassBetweenSteps();
  Run(50);
  EXPECT_EQ(ButtonLook(*timeButton).plain, before.plain);
}

// Pausing and going on show at once, whoever asks (a menu of the controller's, the page's own button).
TEST_F(FrameFollowsTest, PausedShowsAndGoesAtOnce) {
  Start();
  PlayLoaded();
  Run(200);
  const Rect paused = Simulator->ImageRects[static_cast<size_t>(ImagePaused)];
  const Bitmap& picture = (*Simulator->Images)[ImagePaused].picture.Pixels();
  // A pixel of the Paused picture that the Pause button under it does not have.
  int32_t px = -1;
  int32_t py = -1;
  for (int32_t y = 0; y < picture.height && px < 0; ++y) {
    for (int32_t x = 0; x < picture.width; ++x) {
      if ((picture.At(x, y) & 0xFFFFFF) != (Shown().At(paused.left + x, paused.top + y) & 0xFFFFFF)) {
        px = x;
        py = y;
        break;
      }
    }
  }
  ASSERT_GE(px, 0);
  const uint32_t plain = Shown().At(paused.left + px, paused.top + py) & 0xFFFFFF;
  Page().PauseClick();
  Run(30);
  EXPECT_EQ(Shown().At(paused.left + px, paused.top + py) & 0xFFFFFF, picture.At(px, py) & 0xFFFFFF);
  Page().PauseClick();
  Run(30);
  EXPECT_EQ(Shown().At(paused.left + px, paused.top + py) & 0xFFFFFF, plain);
}

// The frame rate, shown in every frame, covers none of the game page's buttons.
TEST_F(FrameFollowsTest, TheFrameRateCoversNoButton) {
  auto controls = [&] {
    std::vector<uint32_t> pixels;
    for (int32_t i = 0; i < Page().ControlCount(); ++i) {
      const Rect r = Page().Controls(i).ScreenRect();
      for (int32_t y = r.top; y < r.bottom; ++y) {
        for (int32_t x = r.left; x < r.right; ++x) pixels.push_back(Shown().At(x, y));
      }
    }
    return pixels;
  };
  test::ProgramOptions options;
  options.module = "minimal";
  options.showFrameRate = true;
  Start(options);
  PlayLoaded();
  Page().PauseClick();
  Run(100);
  const Bitmap withRate = Shown();
  const std::vector<uint32_t> buttonsWithRate = controls();
  Configuration->ShowFramePerSecond = false;
  Simulator->RequestFrame();
  Run(20);
  EXPECT_NE(Shown().pixels, withRate.pixels) << "the frame rate was drawn";
  EXPECT_EQ(controls(), buttonsWithRate);
}

}  // namespace
}  // namespace lk
