// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The whole program in a real window under a virtual X server, played with SDL's virtual joystick: Start leaves
// the intro, A plays the chosen game, the D-pad and a shoulder reach the game's ticks while held, Guide goes
// back to the menu; and a click in a window the user resized lands on the button under it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <memory>
#include <stdexcept>

#include "controls/dx_button.h"
#include "platform/main_loop.h"
#include "platform/sdl/sdl_platform.h"
#include "tests/support/game_page_fixture.h"

namespace lk {
namespace {

class GamepadWindowTest : public test::GamePageProgram {
 protected:
  void TearDown() override {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    test::GamePageProgram::TearDown();
    sdl_.reset();
  }

  // The program as its entry point starts it, on the SDL platform.
  bool LaunchInWindow() {
    test::ProgramOptions options;
    PrepareFolder(options);
    Log = std::make_unique<TVemloLog>((root_ / "Debug.log").string());
    CreateFileSystem(root_.string() + "/");
    SdlOptions sdlOptions;
    sdlOptions.showMessageBoxes = false;
    try {
      sdl_ = std::make_unique<SdlPlatform>(sdlOptions);
    } catch (const std::runtime_error&) {
      return false;
    }
    InitializeApplication();
    form_ = CreateMainForm(*sdl_, CreatePage);
    BeginSimulation(*form_);
    return true;
  }

  // Loop passes until `done` holds or ten seconds went by (a loaded machine is slow); answers `done`.
  bool RunUntil(const std::function<bool()>& done) {
    const uint32_t start = sdl_->GetClock().Milliseconds();
    while (!done() && sdl_->GetClock().Milliseconds() - start < 10000) {
      if (!RunLoopOnce(*sdl_, *form_, form_->GetFrameTimer())) break;
    }
    return done();
  }

  void AttachJoystick() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Sofa Test Pad";
    device_ = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(device_, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(device_);
    ASSERT_NE(joystick_, nullptr) << SDL_GetError();
  }

  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }

  // Presses and releases, with loop passes between so that both are seen.
  void Tap(SDL_GameControllerButton button) {
    Button(button, true);
    RunUntil([&] { return sdl_->GetInput().Gamepad().held != 0; });
    Button(button, false);
    RunUntil([&] { return sdl_->GetInput().Gamepad().held == 0; });
  }

  std::unique_ptr<SdlPlatform> sdl_;
  SDL_Joystick* joystick_ = nullptr;
  int device_ = -1;
};

TEST_F(GamepadWindowTest, AGameIsPlayedWithAVirtualController) {
  if (!LaunchInWindow()) GTEST_SKIP() << "no X server to show a window on";
  ASSERT_TRUE(RunUntil([] { return Simulator->CurrentPage() == kIntroPage && MainForm->DXDraw.CanDraw(); }));
  AttachJoystick();
  ASSERT_TRUE(RunUntil([&] {
    return test::ReadBytes(root_ / "Debug.log").find("Game controller connected: ") != std::string::npos;
  }));

  Tap(SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(RunUntil([] { return Simulator->CurrentPage() != kIntroPage; }));
  const int32_t menu = Simulator->CurrentPage();
  Tap(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(RunUntil([] { return Simulator->CurrentPage() == kGamePage; })) << "A did not start the game";

  // Held: every tick sees Right and Game A together, as long as they are down.
  Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
  EXPECT_TRUE(RunUntil([&] { return (Page().KeyButtons & 0x41) == 0x41; }));
  Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);
  EXPECT_TRUE(RunUntil([&] { return Page().KeyButtons == 0; }));

  Tap(SDL_CONTROLLER_BUTTON_GUIDE);
  EXPECT_TRUE(RunUntil([&] { return Simulator->CurrentPage() == menu; })) << "Guide did not leave the game";
}

// A click on a button of the picture in a window the user made larger, and wider than 4:3: it hits the button.
TEST_F(GamepadWindowTest, AClickOnAButtonOfAResizedWindowHitsIt) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
  if (!LaunchInWindow()) GTEST_SKIP() << "no X server to show a window on";
  ASSERT_TRUE(RunUntil([] { return MainForm->DXDraw.CanDraw() && MainForm->GetPlatform().GetWindow().Active(); }));
  Simulator->ShowMenu();
  const int32_t menu = Simulator->CurrentPage();
  // 640 x 480 made 1000 x 600 at the screen's corner: the picture is 800 x 600 from x = 100, scaled by 1.25.
  ASSERT_EQ(std::system("xdotool search --name '^Lumatik$' windowmove --sync 0 0 windowsize --sync 1000 600 "
                        ">/dev/null 2>&1"),
            0);
  ASSERT_TRUE(RunUntil([&] { return sdl_->GetSdlDisplay().ReadBack().width == 1000; }));
  // The last control of the menu page that leads elsewhere: its centre, mapped to the window.
  TDXControl* target = nullptr;
  for (int32_t i = 0; i < Simulator->Page(menu)->ControlCount(); ++i) {
    TDXControl& control = Simulator->Page(menu)->Controls(i);
    if (control.Visible && dynamic_cast<TDXButton*>(&control)) target = &control;
  }
  ASSERT_NE(target, nullptr);
  const Rect rect = target->ScreenRect();
  const int32_t x = 100 + (rect.left + rect.right) / 2 * 800 / 640;
  const int32_t y = (rect.top + rect.bottom) / 2 * 600 / 480;
  int32_t clicks = 0;
  auto* button = static_cast<TDXButton*>(target);
  const auto original = button->OnClick;
  button->OnClick = [&clicks](TDXControl&) { ++clicks; };
  ASSERT_EQ(std::system(("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) +
                         " click 1 >/dev/null 2>&1")
                            .c_str()),
            0);
  EXPECT_TRUE(RunUntil([&] { return clicks > 0; })) << "the click at " << x << "," << y << " missed the button";
  button->OnClick = original;
}

}  // namespace
}  // namespace lk
