// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The game page: the keys of the configured shortcuts, the device buttons' places and the mouse on them, the
// one-shot Game A/B buttons, pause, when ticks run at all, and the frame with the face and the lit segments.
#include "game/game_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>
#include <set>

#include "game/game_images.h"
#include "platform/keys.h"
#include "shell/picture_table.h"
#include "storage/face_geometry.h"
#include "tests/support/game_page_fixture.h"

namespace lk {
namespace {

// A keyboard whose keys are down as the test says; Shift, Ctrl and Alt count as modifiers while down.
class FakeKeyboard : public Input {
 public:
  explicit FakeKeyboard(std::set<int32_t> down) : down_(std::move(down)) {}
  bool IsKeyDown(int32_t code) const override { return down_.count(code) != 0; }
  ShiftState Modifiers() const override {
    return (IsKeyDown(vk::kShift) ? kShiftHeld : 0) | (IsKeyDown(vk::kControl) ? kCtrlHeld : 0) |
           (IsKeyDown(vk::kAlt) ? kAltHeld : 0);
  }
  Point MousePosition() const override { return {}; }

 private:
  std::set<int32_t> down_;
};

TEST(ShortCutKeys, HeldWhenTheKeyAndEveryModifierItIncludesAreDown) {
  struct Case {
    TShortCut shortCut;
    std::set<int32_t> down;
    bool held;
  };
  const int32_t l = 'L';
  const std::vector<Case> cases{
      {CtrlModifier | 'L', {l}, false},
      {CtrlModifier | 'L', {vk::kControl, l}, true},
      {CtrlModifier | 'L', {vk::kControl, vk::kShift, l}, true},  // modifiers it leaves out may be down
      {CtrlModifier | 'L', {vk::kControl}, false},
      {vk::kLeft, {vk::kShift, vk::kLeft}, true},
      {vk::kLeft, {}, false},
      {ShiftModifier | AltModifier | (vk::kF1 + 4), {vk::kShift, vk::kF1 + 4}, false},
      {ShiftModifier | AltModifier | (vk::kF1 + 4), {vk::kShift, vk::kAlt, vk::kF1 + 4}, true},
      {0, {0, vk::kShift}, false},  // no shortcut is never held
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ShortCutToText(c.shortCut));
    EXPECT_EQ(ShortCutHeld(FakeKeyboard(c.down), c.shortCut), c.held);
  }
}

TEST(ShortCutKeys, DefaultKeysSetTheirBitsOfTheButtonMask) {
  Configuration = std::make_unique<TSimulatorConfiguration>();
  struct Case {
    std::set<int32_t> down;
    uint32_t mask;
  };
  const std::vector<Case> cases{
      {{'A'}, 0x1},
      {{'B'}, 0x2},
      {{'T'}, 0x4},
      {{vk::kControl, 'L'}, 0x8},
      {{vk::kControl, 'R'}, 0x10},
      {{vk::kLeft}, 0x20},
      {{vk::kRight}, 0x40},
      {{vk::kHome}, 0x200},
      {{vk::kPageUp}, 0x400},
      {{vk::kEnd}, 0x800},
      {{vk::kPageDown}, 0x1000},
      // Game A+B, Up, Down and Fire have keys but no bit.
      {{'C'}, 0},
      {{vk::kUp}, 0},
      {{vk::kDown}, 0},
      {{vk::kSpace}, 0},
      {{'A', vk::kLeft, vk::kPageDown}, 0x1021},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(HeldShortCutButtons(FakeKeyboard(c.down)), c.mask);
  }
  Configuration.reset();
}

class GamePageTest : public test::GamePageProgram {
 protected:
  void StartRecording() {
    test::ProgramOptions options;
    options.recording = true;
    Start(options);
  }

  // The centre of a control on the surface.
  static Point Centre(const TDXControl& control) {
    const Rect r = control.ScreenRect();
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  void Click(const TDXControl& control) {
    const Point at = Centre(control);
    platform_->PressMouse(MouseButton::Left, at.x, at.y);
    platform_->ReleaseMouse(MouseButton::Left, at.x, at.y);
  }

  // The first device button that has a bit of the mask.
  TDXDeviceButton* ButtonWithABit() {
    for (TDXDeviceButton* button : Page().DeviceButtons) {
      if (button->Mask() != 0) return button;
    }
    return nullptr;
  }
};

TEST_F(GamePageTest, KeyHeldFor150msSetsItsBitInAbout15ConsecutiveTicks) {
  StartRecording();
  PlayLoaded();
  platform_->PressKey(vk::kLeft);
  Run(150);
  platform_->ReleaseKey(vk::kLeft);
  Run(100);
  const std::vector<uint32_t> masks = IterateMasks();
  EXPECT_EQ(masks.size(), 25u);
  EXPECT_NEAR(CountWith(masks, 0x20), 15, 1);
  const auto first = std::find_if(masks.begin(), masks.end(), [](uint32_t m) { return (m & 0x20) != 0; });
  const auto last = std::find_if(masks.rbegin(), masks.rend(), [](uint32_t m) { return (m & 0x20) != 0; });
  ASSERT_NE(first, masks.end());
  EXPECT_TRUE(std::all_of(first, last.base(), [](uint32_t m) { return (m & 0x20) != 0; }));
}

TEST_F(GamePageTest, AlarmShortCutCtrlLNeedsCtrl) {
  StartRecording();
  PlayLoaded();
  platform_->PressKey('L');
  Run(50);
  EXPECT_EQ(CountWith(IterateMasks(), 0x8), 0);
  platform_->PressKey(vk::kControl);
  Run(50);
  EXPECT_GE(CountWith(IterateMasks(), 0x8), 4);
}

TEST_F(GamePageTest, GameAReachesExactlyOneTickAndALaterGameBReplacesIt) {
  StartRecording();
  PlayLoaded();
  Click(*Page().GameAButton);
  Run(50);
  std::vector<uint32_t> masks = IterateMasks();
  EXPECT_EQ(masks.size(), 5u);
  EXPECT_EQ(CountWith(masks, 0x1), 1);

  ClearRecorded();
  Click(*Page().GameAButton);
  Click(*Page().GameBButton);
  Run(50);
  masks = IterateMasks();
  EXPECT_EQ(CountWith(masks, 0x1), 0);
  EXPECT_EQ(CountWith(masks, 0x2), 1);
}

TEST_F(GamePageTest, DeviceButtonsFollowTheDescriptionAndTheMouseHoldsThem) {
  StartRecording();
  PlayLoaded();
  TGamePage& page = Page();
  ASSERT_EQ(page.DeviceButtons.size(), Game().Buttons.size());
  ASSERT_FALSE(page.DeviceButtons.empty());
  for (size_t i = 0; i < page.DeviceButtons.size(); ++i) {
    const TDXDeviceButton& button = *page.DeviceButtons[i];
    const _TButton& described = Game().Buttons[i];
    EXPECT_EQ(&page.Controls(static_cast<int32_t>(4 + i)), &button);  // after the four page buttons
    EXPECT_EQ(button.ButtonIndex, described.Index);
    EXPECT_EQ(Rect({button.Left, button.Top, button.Left + button.Width, button.Top + button.Height}),
              DeviceButtonLayoutRect(described, Game().FaceWidth, Game().FaceHeight));
  }

  TDXDeviceButton* button = ButtonWithABit();
  ASSERT_NE(button, nullptr);
  const uint32_t bit = button->Mask();
  const Point at = Centre(*button);
  // Over it without a press: drawn pressed, no bit.
  platform_->MoveMouse(at.x, at.y);
  Run(30);
  EXPECT_EQ(CountWith(IterateMasks(), bit), 0);
  Frame();
  const int32_t faceTop = page.FaceScreenTop();
  const Bitmap& pressed = (*Simulator->FaceImages)[Game().Face2Index].picture.Pixels();
  EXPECT_EQ(platform_->GetHeadlessDisplay().ShownFrame().At(at.x + 12, at.y + 2),
            pressed.At(at.x + 12, at.y + 2 - faceTop));

  // Held while the mouse button is down inside; let go by the release and by leaving.
  ClearRecorded();
  platform_->PressMouse(MouseButton::Left, at.x, at.y);
  Run(30);
  platform_->ReleaseMouse(MouseButton::Left, at.x, at.y);
  Run(30);
  EXPECT_EQ(IterateMasks(), std::vector<uint32_t>({bit, bit, bit, 0, 0, 0}));
  ClearRecorded();
  platform_->PressMouse(MouseButton::Left, at.x, at.y);
  Run(20);
  platform_->MoveMouse(4, 4);
  Run(20);
  EXPECT_EQ(IterateMasks(), std::vector<uint32_t>({bit, bit, 0, 0}));
}

// At 2 frames a second the loop hands over a whole 5 ms tap, press and release, before the ticks of that
// half second: each tap still reaches the next tick, once, by key (with its modifier) and by mouse.
TEST_F(GamePageTest, TapsBetweenTwoTicksReachTheNextTickAtTwoFramesASecond) {
  StartRecording();
  PlayLoaded();
  TDXDeviceButton* button = ButtonWithABit();
  ASSERT_NE(button, nullptr);
  const Point at = Centre(*button);
  struct Tap {
    const char* what;
    int32_t heldKey;  // held through all ten taps; 0 for none
    std::function<void()> press;
    std::function<void()> release;
    uint32_t bits;  // what the next tick must carry; 0: nothing
  };
  const Tap taps[] = {
      {"Left", 0, [&] { platform_->PressKey(vk::kLeft); }, [&] { platform_->ReleaseKey(vk::kLeft); }, 0x20},
      {"Ctrl+L", vk::kControl, [&] { platform_->PressKey('L'); }, [&] { platform_->ReleaseKey('L'); }, 0x8},
      {"L alone", 0, [&] { platform_->PressKey('L'); }, [&] { platform_->ReleaseKey('L'); }, 0},
      {"device button", 0, [&] { platform_->PressMouse(MouseButton::Left, at.x, at.y); },
       [&] { platform_->ReleaseMouse(MouseButton::Left, at.x, at.y); }, button->Mask()},
      {"controller Game A", 0, [&] { platform_->PressGamepad(7, GamepadButton::LeftShoulder); },
       [&] { platform_->ReleaseGamepad(7, GamepadButton::LeftShoulder); }, 0x1},
      {"controller D-pad left", 0, [&] { platform_->PressGamepad(7, GamepadButton::DpadLeft); },
       [&] { platform_->ReleaseGamepad(7, GamepadButton::DpadLeft); }, 0x20},
  };
  platform_->ConnectGamepad(7, "Test Pad");
  // The mouse rests over the device button, as it does before a click.
  platform_->MoveMouse(at.x, at.y);
  for (const Tap& tap : taps) {
    SCOPED_TRACE(tap.what);
    if (tap.heldKey != 0) platform_->PressKey(tap.heldKey);
    Run(10);
    ClearRecorded();
    for (int32_t i = 0; i < 10; ++i) {
      // Ticks fall on the 10 ms grid: the tap lies between two of them.
      platform_->AdvanceTime(2);
      tap.press();
      platform_->AdvanceTime(5);
      tap.release();
      platform_->RunFor(493, *form_, form_->GetFrameTimer(), 493);
    }
    if (tap.heldKey != 0) platform_->ReleaseKey(tap.heldKey);
    const std::vector<uint32_t> masks = IterateMasks();
    ASSERT_EQ(masks.size(), 500u);
    if (tap.bits == 0) {
      EXPECT_EQ(CountWith(masks, 0x8), 0);
      continue;
    }
    EXPECT_EQ(CountWith(masks, tap.bits), 10);
    // The tick right after each tap carries it.
    for (size_t tick = 0; tick < masks.size(); tick += 50) EXPECT_EQ(masks[tick] & tap.bits, tap.bits) << tick;
  }
}

TEST_F(GamePageTest, OnlyButtonIndexesOneTo32HaveABit) {
  StartRecording();
  PlayLoaded();
  const int32_t face = 0;
  struct Case {
    int32_t index;
    uint32_t mask;
  };
  const Case cases[] = {{1, 0x1},   {2, 0x2},   {13, 0x1000}, {32, 0x80000000u}, {0, 0},   {33, 0},
                        {-1, 0},    {256, 0},   {257, 0},     {258, 0},          {288, 0}, {289, 0}};
  for (const Case& c : cases) {
    const TDXDeviceButton button(Page(), face, c.index, 0, 0, 10, 10);
    EXPECT_EQ(button.Mask(), c.mask) << c.index;
  }
}

TEST_F(GamePageTest, PauseStopsTheModuleAndANewGameWhilePausedShowsItsFirstState) {
  StartRecording();
  Page().PauseClick();  // paused before any game: kept for the game loaded next
  PlayLoaded();
  Run(100);
  EXPECT_EQ(IterateMasks().size(), 1u);

  platform_->PressKey(vk::kPause);
  platform_->ReleaseKey(vk::kPause);
  Run(30);
  EXPECT_EQ(IterateMasks().size(), 4u);
  Click(*Page().PauseButton);
  Run(100);
  EXPECT_EQ(IterateMasks().size(), 4u);
  EXPECT_TRUE(Page().Paused);
}

TEST_F(GamePageTest, NoTicksWhileAnotherPageIsCurrentOrTheApplicationIsInactive) {
  StartRecording();
  PlayLoaded();
  platform_->GetHeadlessSound().ClearPlays();
  platform_->PressKey(vk::kEscape);
  Run(100);
  EXPECT_EQ(Simulator->CurrentPage(), kIconsMenuPage);  // MenuIndex 0
  ASSERT_FALSE(platform_->GetHeadlessSound().Plays().empty());
  EXPECT_EQ(platform_->GetHeadlessSound().Plays().back().label, "Sounds/Click.wav");
  EXPECT_LE(IterateMasks().size(), 0u);

  // The same game again goes on where it stood, without loading.
  Simulator->SetPage(kGamePage);
  EXPECT_EQ(Simulator->CurrentPage(), kGamePage);
  Run(30);
  EXPECT_EQ(IterateMasks().size(), 3u);

  platform_->SetFocus(false);
  Run(100);
  EXPECT_EQ(IterateMasks().size(), 3u);
  platform_->SetFocus(true);
  Run(30);
  EXPECT_GE(IterateMasks().size(), 5u);
}

TEST_F(GamePageTest, UntrustedModuleThatNobodyAcceptsLeadsBackToTheMenu) {
  test::ProgramOptions options;
  options.trusted = false;
  Start(options);
  Play();
  EXPECT_FALSE(Page().HasGame());
  EXPECT_EQ(Simulator->CurrentPage(), kIconsMenuPage);
}

TEST_F(GamePageTest, SystemTimeAndGodModeCallTheModuleBeforeEveryIterate) {
  StartRecording();
  PlayLoaded();
  Configuration->SystemTime = true;
  Configuration->GodMode = true;
  // One tick's calls, with the computer's hours and minutes of that moment.
  auto expected = [this](std::time_t at) {
    std::tm local{};
    localtime_r(&at, &local);
    return "SetTime " + std::to_string(local.tm_hour) + ":" + std::to_string(local.tm_min) + ";ZeroMiss;Iterate 0 " +
           std::to_string(Game().Segments.size()) + ";";
  };
  const std::time_t before = std::time(nullptr);
  Run(10);
  const std::time_t after = std::time(nullptr);
  EXPECT_TRUE(Calls() == expected(before) || Calls() == expected(after)) << Calls();
}

// The line shows on the band between the page buttons and the face, within the legend while that shows, and
// never over a control: the page buttons and the device buttons look the same with it as without.
TEST_F(GamePageTest, CheaterLineShowsWithAnyOfTheThreeModesClearOfEveryControl) {
  Start();
  PlayLoaded();
  Page().PauseClick();
  Run(20);
  const int32_t top = Simulator->ScaleY(64);
  const int32_t bottom = Page().FaceScreenTop();
  ASSERT_GT(bottom, top);
  auto rows = [&](int32_t from, int32_t to) {
    const Bitmap& frame = platform_->GetHeadlessDisplay().ShownFrame();
    return std::vector<uint32_t>(frame.pixels.begin() + from * frame.width, frame.pixels.begin() + to * frame.width);
  };
  auto controls = [&] {
    std::vector<uint32_t> pixels;
    const Bitmap& frame = platform_->GetHeadlessDisplay().ShownFrame();
    for (int32_t i = 0; i < Page().ControlCount(); ++i) {
      const Rect r = Page().Controls(i).ScreenRect();
      for (int32_t y = r.top; y < r.bottom; ++y) {
        for (int32_t x = r.left; x < r.right; ++x) pixels.push_back(frame.At(x, y));
      }
    }
    return pixels;
  };
  struct Case {
    bool cheat, god, automatic;
  };
  for (const bool legend : {true, false}) {
    SCOPED_TRACE(legend ? "legend shown" : "legend hidden");
    // F1 opens the help, which the legend gives way to; a second F1 closes it again.
    if (Page().Legend.Visible() != legend) {
      Simulator->KeyDown(vk::kF1, 0);
      Simulator->KeyDown(vk::kF1, 0);
    }
    Configuration->CheatMode = Configuration->GodMode = Configuration->AutomaticMode = false;
    Frame();
    const std::vector<uint32_t> plainBand = rows(top, bottom);
    const std::vector<uint32_t> plainControls = controls();
    for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
      Configuration->CheatMode = c.cheat;
      Configuration->GodMode = c.god;
      Configuration->AutomaticMode = c.automatic;
      Frame();
      EXPECT_NE(rows(top, bottom), plainBand) << c.cheat << c.god << c.automatic;
      EXPECT_EQ(controls(), plainControls) << c.cheat << c.god << c.automatic;
    }
    Configuration->CheatMode = Configuration->GodMode = Configuration->AutomaticMode = false;
    Frame();
    EXPECT_EQ(rows(top, bottom), plainBand);
  }
}

TEST_F(GamePageTest, FrameShowsTheFaceAndEveryLitSegmentOverIt) {
  Start();
  PlayLoaded();
  Page().PauseClick();
  Run(20);
  // The key legend of the first start shows on the band above the face; F1 hides it.
  ASSERT_TRUE(Page().Legend.Visible());
  Frame();
  const int32_t bandRow = (Simulator->ScaleY(64) + Page().FaceScreenTop()) / 2;
  int32_t lit = 0;
  for (int32_t x = 0; x < 640; ++x) lit += (platform_->GetHeadlessDisplay().ShownFrame().At(x, bandRow) & 0xFFFFFF) != 0;
  EXPECT_EQ(lit, 640) << "the legend's band spans the width";
  Simulator->KeyDown(vk::kF1, 0);
  EXPECT_FALSE(Page().Legend.Visible());
  EXPECT_TRUE(Page().Help.Visible());
  Simulator->KeyDown(vk::kF1, 0);
  EXPECT_FALSE(Page().Help.Visible());
  EXPECT_TRUE(Page().Paused) << "the help gives the pause back as it found it";
  std::fill(Page().SegmentBuffer.begin(), Page().SegmentBuffer.end(), uint8_t{1});
  Frame();
  const Bitmap& frame = platform_->GetHeadlessDisplay().ShownFrame();
  platform_->GetHeadlessDisplay().SaveShownFrame(::testing::TempDir() + "game_page_all_segments.png");

  // What the frame must be under the page buttons' row: black above the face, the face, and each segment's
  // pixels other than white over it, later segments over earlier ones.
  const int32_t faceTop = Page().FaceScreenTop();
  const Bitmap& face = (*Simulator->FaceImages)[Game().Face1Index].picture.Pixels();
  ASSERT_EQ(face.width, 640);
  Bitmap expected(frame.width, frame.height, 0);
  for (int32_t y = std::max(faceTop, 0); y < frame.height; ++y) {
    for (int32_t x = 0; x < frame.width; ++x) expected.Set(x, y, face.At(x, y - faceTop));
  }
  ASSERT_EQ(Simulator->SegmentRects.size(), Game().Segments.size());
  for (size_t i = 0; i < Simulator->SegmentRects.size(); ++i) {
    const Rect& at = Simulator->SegmentRects[i];
    const Bitmap& segment = (*Simulator->SegmentImages)[static_cast<int32_t>(i)].picture.Pixels();
    for (int32_t y = 0; y < segment.height; ++y) {
      for (int32_t x = 0; x < segment.width; ++x) {
        const uint32_t pixel = segment.At(x, y) & 0xFFFFFF;
        if (pixel != 0xFFFFFF) expected.Set(at.left + x, at.top + y, pixel);
      }
    }
  }
  int32_t differing = 0;
  for (int32_t y = Simulator->ScaleY(64); y < frame.height; ++y) {
    for (int32_t x = 0; x < frame.width; ++x) differing += (frame.At(x, y) & 0xFFFFFF) != expected.At(x, y) ? 1 : 0;
  }
  EXPECT_EQ(differing, 0);

  // Paused: its picture over the Pause button.
  const Rect paused = Simulator->ImageRects[static_cast<size_t>(ImagePaused)];
  const Bitmap& picture = (*Simulator->Images)[ImagePaused].picture.Pixels();
  EXPECT_EQ(frame.At(paused.left + 5, paused.top + 5), picture.At(5, 5));
}

}  // namespace
}  // namespace lk
