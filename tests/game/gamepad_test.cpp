// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A game controller on the game page and in the menus: which device bits its buttons and stick hold, that they
// reach the module for as long as they are held (several at once), and that Start, Guide, A and B work the
// pages as the keys they stand for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/gamepad_device_buttons.h"
#include "shell/gamepad_keys.h"
#include "platform/keys.h"
#include "tests/support/game_page_fixture.h"

namespace lk {
namespace {

// Tests the controller mapping in two layers. GamepadDeviceButtons and GamepadKey are called
// directly with snapshots that Holding builds, while GamePageProgram runs the whole program with a
// simulated pad and reads back the button masks that the recording module got on each Iterate
// call. The device cases pair each held set with whether the game has the four diagonal positions,
// which change what the face buttons and the stick mean. The program tests connect pad 7 after
// start, press and release through the platform, and advance with Run before reading masks, pages
// and the log.
GamepadSnapshot Holding(std::initializer_list<GamepadButton> buttons, StickPosition stick = {}) {
  GamepadSnapshot pad;
  for (GamepadButton button : buttons) pad.held |= GamepadBit(button);
  pad.stick = stick;
  return pad;
}

using B = GamepadButton;

struct DeviceCase {
  const char* what;
  GamepadSnapshot pad;
  bool fourPositions;
  // The OR of the device bits that GamepadDeviceButtons must return.
  uint32_t expected;
};

TEST(GamepadDeviceButtons, ButtonsAndStickHoldTheirDeviceBits) {
  // Face buttons count only on four-position devices; there a stick direction picks its diagonal
  // by the sign of the other axis, as with -30000, 2000 giving down left, and the D-pad adds its
  // plain left or right bit besides the diagonal.
  const DeviceCase cases[] = {
      {"nothing held", Holding({}), false, 0},
      {"shoulders are Game A and B, Back is Time", Holding({B::LeftShoulder, B::RightShoulder, B::Back}), false,
       0x1 | 0x2 | 0x4},
      {"D-pad left", Holding({B::DpadLeft}), false, 0x20},
      {"D-pad right", Holding({B::DpadRight}), false, 0x40},
      {"stick left", Holding({B::StickLeft}, {-30000, 0}), false, 0x20},
      {"stick right with Game A", Holding({B::StickRight, B::LeftShoulder}, {30000, 0}), false, 0x40 | 0x1},
      {"face buttons on a left-right device", Holding({B::A, B::B, B::X, B::Y}), false, 0},
      {"X is up left", Holding({B::X}), true, 0x200},
      {"Y is up right", Holding({B::Y}), true, 0x400},
      {"A is down left", Holding({B::A}), true, 0x800},
      {"B is down right", Holding({B::B}), true, 0x1000},
      {"two face buttons at once", Holding({B::X, B::B}), true, 0x200 | 0x1000},
      {"stick up left", Holding({B::StickUp, B::StickLeft}, {-25000, -25000}), true, 0x200},
      {"stick up right", Holding({B::StickUp, B::StickRight}, {25000, -25000}), true, 0x400},
      {"stick down left", Holding({B::StickDown, B::StickLeft}, {-25000, 25000}), true, 0x800},
      {"stick down right", Holding({B::StickDown, B::StickRight}, {25000, 25000}), true, 0x1000},
      {"stick mostly left, a little down", Holding({B::StickLeft}, {-30000, 2000}), true, 0x800},
      {"stick mostly up, a little left", Holding({B::StickUp}, {-3000, -30000}), true, 0x200},
      {"stick resting: no position", Holding({}, {-3000, -3000}), true, 0},
      {"D-pad up and left together", Holding({B::DpadUp, B::DpadLeft}), true, 0x200 | 0x20},
      {"D-pad down and right together", Holding({B::DpadDown, B::DpadRight}), true, 0x1000 | 0x40},
      {"Start and Guide are page keys, no bits", Holding({B::Start, B::Guide}), true, 0},
  };
  for (const DeviceCase& c : cases) {
    EXPECT_EQ(GamepadDeviceButtons(c.pad, c.fourPositions), c.expected) << c.what;
  }
}

// Four positions exist when any button has an index from 10 to 13; 9, 14, 0, 40, the usual 1, 6
// and 7, and an empty list do not count.
TEST(GamepadDeviceButtons, FourPositionsAreTheDiagonalMovementButtons) {
  EXPECT_FALSE(HasFourPositions({}));
  EXPECT_FALSE(HasFourPositions({{1, 0, 0, 1, 1}, {6, 0, 0, 1, 1}, {7, 0, 0, 1, 1}}));
  for (int32_t index : {10, 11, 12, 13}) EXPECT_TRUE(HasFourPositions({{1, 0, 0, 1, 1}, {index, 0, 0, 1, 1}}));
  EXPECT_FALSE(HasFourPositions({{9, 0, 0, 1, 1}, {14, 0, 0, 1, 1}, {0, 0, 0, 1, 1}, {40, 0, 0, 1, 1}}));
}

struct KeyCase {
  GamepadButton button;
  // held lists only the other buttons down; the loop adds the button's own bit before the call.
  GamepadButtons held;
  bool onGamePage;
  int32_t key;
};

TEST(GamepadKeys, ButtonsStandForThePagesKeys) {
  const GamepadButtons back = GamepadBit(B::Back);
  const KeyCase cases[] = {
      {B::DpadUp, 0, false, vk::kUp},       {B::StickUp, 0, false, vk::kUp},
      {B::DpadDown, 0, false, vk::kDown},   {B::StickDown, 0, false, vk::kDown},
      {B::DpadLeft, 0, false, vk::kLeft},   {B::StickLeft, 0, false, vk::kLeft},
      {B::DpadRight, 0, false, vk::kRight}, {B::StickRight, 0, false, vk::kRight},
      {B::A, 0, false, vk::kEnter},         {B::Start, 0, false, vk::kEnter},
      {B::B, 0, false, vk::kEscape},        {B::Guide, 0, false, 0},
      // X and Y walk the focus (Tab forward, with Shift back), the shoulders the settings' tabs.
      {B::X, 0, false, vk::kTab},           {B::Y, 0, false, vk::kTab},
      {B::LeftShoulder, 0, false, vk::kPageUp}, {B::RightShoulder, 0, false, vk::kPageDown},
      // On the game page the device reads the controller itself; only the page's own keys remain.
      {B::Start, 0, true, vk::kPause},      {B::Start, back, true, vk::kEscape},
      {B::Guide, 0, true, vk::kEscape},     {B::A, 0, true, 0},
      {B::B, 0, true, 0},                   {B::DpadLeft, 0, true, 0},
      {B::Back, back, true, 0},
      // Back with Y zooms onto the LCD and back; Y alone is the device's, and in the menus Back+Y is nothing.
      {B::Y, back, true, 'Z'},              {B::Y, 0, true, 0},
      // Back with X opens and closes the help; X alone is the device's.
      {B::X, back, true, vk::kF1},          {B::X, 0, true, 0},
      {B::LeftShoulder, 0, true, 0},
  };
  for (const KeyCase& c : cases) {
    // A key of 0 means the button gives the page nothing.
    EXPECT_EQ(GamepadKey(c.button, c.held | GamepadBit(c.button), c.onGamePage), c.key)
        << GamepadButtonName(c.button) << (c.onGamePage ? " on the game page" : " in the menus");
    // Only Y off the game page comes with Shift (Shift+Tab, the focus backwards).
    const bool shifted = c.button == B::Y && !c.onGamePage;
    EXPECT_EQ(GamepadKeyShift(c.button, c.onGamePage), shifted ? kShiftHeld : 0u) << GamepadButtonName(c.button);
  }
}

TEST(GamepadKeys, AReleaseLetsGoOfTheKeyItsPressWasEvenAfterThePageChanged) {
  GamepadKeys keys;
  // Up takes no page, so the key it returns is the one recorded at Down; a second Up finds nothing
  // recorded and returns 0.
  EXPECT_EQ(keys.Down(B::Start, GamepadBit(B::Start), false), vk::kEnter);
  EXPECT_EQ(keys.Up(B::Start), vk::kEnter);
  EXPECT_EQ(keys.Up(B::Start), 0);
  EXPECT_EQ(keys.Down(B::A, GamepadBit(B::A), true), 0);
  EXPECT_EQ(keys.Up(B::A), 0);
}

class GamepadProgramTest : public test::GamePageProgram {
 protected:
  // Starts the program on the given game with the recording module, connects pad 7 as Test Pad and
  // runs 10 frames before any press.
  void StartRecording(const std::string& game) {
    test::ProgramOptions options;
    options.recording = true;
    options.game = game;
    Start(options);
    platform_->ConnectGamepad(7, "Test Pad");
    Run(10);
  }

  // The connect and disconnect lines are looked for in Debug.log under the program's root.
  std::string LogText() const { return test::ReadBytes(root_ / "Debug.log"); }
};

TEST_F(GamepadProgramTest, HeldButtonsReachEveryTickWhileDownSeveralAtOnce) {
  StartRecording("fire");
  PlayLoaded();
  // fire has no diagonal buttons, so D-pad left and the left shoulder map to 0x20 and 0x1.
  ASSERT_FALSE(HasFourPositions(Game().Buttons));
  platform_->PressGamepad(7, B::DpadLeft);
  platform_->PressGamepad(7, B::LeftShoulder);
  Run(100);
  platform_->ReleaseGamepad(7, B::LeftShoulder);
  Run(50);
  platform_->ReleaseGamepad(7, B::DpadLeft);
  Run(50);
  const std::vector<uint32_t> masks = IterateMasks();
  ASSERT_EQ(masks.size(), 20u);
  // 200 run in all gives 20 Iterate calls, so the 100 with both held give about 10 masks with 0x20
  // | 0x1, give or take one for where the ticks fall.
  EXPECT_NEAR(CountWith(masks, 0x20 | 0x1), 10, 1);
  // CountWith counts masks holding all the given bits: 10 with both plus 5 with left alone make
  // 15.
  EXPECT_NEAR(CountWith(masks, 0x20), 15, 1);
  EXPECT_EQ(masks.back(), 0u);
  EXPECT_EQ(Simulator->CurrentPage(), kGamePage);

  // The stick past its threshold moves too, and letting it come back lets go.
  ClearRecorded();
  // 32767 is the stick's full push right; moving back to 0 lets go, so only the first 50 give
  // 0x40, about 5 calls.
  platform_->MoveGamepadStick(7, StickAxis::X, 32767);
  Run(50);
  platform_->MoveGamepadStick(7, StickAxis::X, 0);
  Run(50);
  EXPECT_NEAR(CountWith(IterateMasks(), 0x40), 5, 1);
  EXPECT_EQ(IterateMasks().back(), 0u);
}

TEST_F(GamepadProgramTest, FaceButtonsAndStickDiagonalsGiveTheFourPositions) {
  StartRecording("egg");
  PlayLoaded();
  ASSERT_TRUE(HasFourPositions(Game().Buttons));
  platform_->PressGamepad(7, B::X);
  platform_->PressGamepad(7, B::B);
  Run(50);
  platform_->ReleaseGamepad(7, B::X);
  platform_->ReleaseGamepad(7, B::B);
  platform_->MoveGamepadStick(7, StickAxis::X, 30000);
  platform_->MoveGamepadStick(7, StickAxis::Y, 30000);
  Run(50);
  const std::vector<uint32_t> masks = IterateMasks();
  // X and B together hold up left and down right at once, then the stick at 30000, 30000 is down
  // right, so 0x1000 shows about 10 times and 0x400 and 0x800 never.
  EXPECT_NEAR(CountWith(masks, 0x200 | 0x1000), 5, 1);
  EXPECT_NEAR(CountWith(masks, 0x1000), 10, 1);
  EXPECT_EQ(CountWith(masks, 0x400), 0);
  EXPECT_EQ(CountWith(masks, 0x800), 0);
}

TEST_F(GamepadProgramTest, DisconnectingLetsGoOfWhatTheControllerHeldAndIsLogged) {
  StartRecording("fire");
  PlayLoaded();
  platform_->PressGamepad(7, B::DpadRight);
  Run(30);
  platform_->DisconnectGamepad(7);
  Run(30);
  // Three calls with 0x40, then three empty ones: the disconnect lets go of D-pad right without
  // any release event.
  EXPECT_EQ(IterateMasks(), std::vector<uint32_t>({0x40, 0x40, 0x40, 0, 0, 0}));
  const std::string log = LogText();
  EXPECT_NE(log.find("Game controller connected: Test Pad"), std::string::npos);
  EXPECT_NE(log.find("Game controller disconnected: Test Pad"), std::string::npos);
  // A second controller plugged in later works the same.
  ClearRecorded();
  // Pad 8 joins without a restart, and its right shoulder gives 0x2 on both calls.
  platform_->ConnectGamepad(8, "Second Pad");
  platform_->PressGamepad(8, B::RightShoulder);
  Run(20);
  EXPECT_EQ(IterateMasks(), std::vector<uint32_t>({0x2, 0x2}));
}

TEST_F(GamepadProgramTest, StartPausesGuideAndBackWithStartLeaveForTheMenu) {
  StartRecording("fire");
  PlayLoaded();
  platform_->PressGamepad(7, B::Start);
  platform_->ReleaseGamepad(7, B::Start);
  Run(20);
  EXPECT_TRUE(Page().Paused);
  platform_->PressGamepad(7, B::Start);
  platform_->ReleaseGamepad(7, B::Start);
  Run(20);
  EXPECT_FALSE(Page().Paused);

  // Guide alone is Escape on the game page and leaves it.
  platform_->PressGamepad(7, B::Guide);
  platform_->ReleaseGamepad(7, B::Guide);
  Run(20);
  EXPECT_NE(Simulator->CurrentPage(), kGamePage);

  Play();
  ASSERT_GT(FramesUntilGamePage(), 0);
  // Back held with Start is Escape rather than Pause, so the page is left without the game staying
  // paused.
  platform_->PressGamepad(7, B::Back);
  platform_->PressGamepad(7, B::Start);
  Run(20);
  EXPECT_NE(Simulator->CurrentPage(), kGamePage);
  EXPECT_FALSE(Page().Paused);
}

TEST_F(GamepadProgramTest, StartLeavesTheIntroAndAPlaysFromTheMenu) {
  StartRecording("fire");
  Simulator->SetPage(kIntroPage);
  Run(10);
  // Off the game page Start is Enter, which leaves the intro; A is Enter too and starts the game
  // from the menu.
  platform_->PressGamepad(7, B::Start);
  platform_->ReleaseGamepad(7, B::Start);
  Run(10);
  const int32_t menu = Simulator->CurrentPage();
  EXPECT_NE(menu, kIntroPage);
  platform_->PressGamepad(7, B::A);
  platform_->ReleaseGamepad(7, B::A);
  Run(10);
  EXPECT_GT(FramesUntilGamePage(), 0);
  // Guide on the game page is Escape, which returns to the same menu page.
  platform_->PressGamepad(7, B::Guide);
  Run(10);
  EXPECT_EQ(Simulator->CurrentPage(), menu);
}

}  // namespace
}  // namespace lk
