// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The real window on a wide virtual screen (1920 x 1080): full screen keeps the pages' 4:3 shape with black bars
// unless stretched, a window the user resizes shows the picture scaled and centred with mouse positions mapped
// back exactly, and SDL's virtual joystick arrives as a game controller, plugged in and out while running.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/main_loop.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/window_size_file.h"

namespace lk {
namespace {

// The fill of every frame; screen pixels are compared with it whole, and bars outside the picture
// read as 0.
constexpr uint32_t kColour = 0x3C78C8;

// Asks the shell whether a program is on the path; tests that drive the X server with xdotool skip
// without it.
bool HaveCommand(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Keeps each click's position as delivered and each gamepad press and release in order; every
// other event goes to EventHandler's own handlers.
class Recorder : public EventHandler {
 public:
  void MouseDown(MouseButton, ShiftState, int32_t x, int32_t y) override { clicks.push_back(Point{x, y}); }
  void GamepadButtonDown(GamepadButton button) override { pressed.push_back(button); }
  void GamepadButtonUp(GamepadButton button) override { released.push_back(button); }
  std::vector<Point> clicks;
  std::vector<GamepadButton> pressed;
  std::vector<GamepadButton> released;
};

// Each test starts its platform itself because the options differ; log collects every line the
// platform logs from then on.
class SdlSofaTest : public ::testing::Test {
 protected:
  void StartPlatform(bool stretch) {
    SdlOptions options;
    options.stretch = stretch;
    options.showMessageBoxes = false;
    try {
      platform = std::make_unique<SdlPlatform>(options);
    } catch (const std::runtime_error& error) {
      GTEST_SKIP() << "no X server to show a window on: " << error.what();
    }
    // The sink is set after construction, so lines logged while the platform starts are not in
    // log.
    platform->SetLogSink([this](const std::string& line) { log.push_back(line); });
  }

  // Opens the display and draws filled frames until the window has the focus and `count` were drawn.
  int32_t ShowFrames(const DisplaySettings& settings, int32_t count) {
    Display& display = platform->GetDisplay();
    // The display is opened before the frame timer is made; the loop stops at `count` frames,
    // after a minute, or once RunLoopOnce answers false.
    display.Open(settings);
    FrameTimer frames(platform->GetClock());
    int32_t drawn = 0;
    frames.SetHandler([&] {
      display.BackSurface().Fill(kColour);
      display.Flip();
      ++drawn;
    });
    const uint32_t start = platform->GetClock().Milliseconds();
    while (drawn < count && platform->GetClock().Milliseconds() - start < 60000) {
      if (!RunLoopOnce(*platform, events, frames)) break;
    }
    return drawn;
  }

  // Runs the loop until `done` holds or `ms` went by; answers `done`.
  template <typename Condition>
  bool PumpUntil(Condition done, uint32_t ms = 15000) {
    const uint32_t start = platform->GetClock().Milliseconds();
    while (!done() && platform->GetClock().Milliseconds() - start < ms) {
      // Events are handed over before each wait of at most 5 ms, so `done` is looked at again
      // after every batch.
      platform->ProcessEvents(events);
      platform->WaitForEvents(5);
    }
    return done();
  }

  std::unique_ptr<SdlPlatform> platform;
  Recorder events;
  std::vector<std::string> log;
};

// Unstretched, a 1920 x 1080 screen gets a 4:3 picture of 1080 * 4 / 3 = 1440 x 1080, with (1920 -
// 1440) / 2 = 240 black columns each side: x 245 and 1675 are inside, 230 and 1690 in the bars.
TEST_F(SdlSofaTest, FullScreenOnAWideScreenKeepsTheShapeWithBlackBars) {
  StartPlatform(false);
  ASSERT_GT(ShowFrames(DisplaySettings{{1920, 1080, 32}, true, false}, 3), 0);
  // The program is given the 4:3 size to draw on, not the 1920 it asked for.
  EXPECT_EQ(platform->GetDisplay().BackSurface().Width(), 1440);
  EXPECT_EQ(platform->GetDisplay().BackSurface().Height(), 1080);
  const Bitmap screen = platform->GetSdlDisplay().ReadBack();
  ASSERT_EQ(screen.width, 1920);
  ASSERT_EQ(screen.height, 1080);
  EXPECT_EQ(screen.At(960, 540), kColour);
  EXPECT_EQ(screen.At(245, 10), kColour);
  EXPECT_EQ(screen.At(1675, 1070), kColour);
  EXPECT_EQ(screen.At(230, 540), 0u) << "black bar left";
  EXPECT_EQ(screen.At(1690, 540), 0u) << "black bar right";
}

// Stretched, the program draws on the full 1920 and the picture reaches within 5 pixels of both
// edges.
TEST_F(SdlSofaTest, StretchedFullScreenFillsTheWideScreen) {
  StartPlatform(true);
  ASSERT_GT(ShowFrames(DisplaySettings{{1920, 1080, 32}, true, false}, 3), 0);
  EXPECT_EQ(platform->GetDisplay().BackSurface().Width(), 1920);
  const Bitmap screen = platform->GetSdlDisplay().ReadBack();
  ASSERT_EQ(screen.width, 1920);
  EXPECT_EQ(screen.At(5, 540), kColour);
  EXPECT_EQ(screen.At(1915, 540), kColour);
}

TEST_F(SdlSofaTest, AResizedWindowShowsThePictureCentredAndMapsClicksBack) {
  if (!HaveCommand("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  StartPlatform(false);
  ASSERT_GT(ShowFrames(DisplaySettings{{640, 480, 32}, false, false}, 1), 0);
  // The user makes the window 1000 x 600 at the screen's corner: the 4:3 picture is 800 x 600 from x = 100.
  ASSERT_EQ(std::system("xdotool search --name '^Lumatik$' windowmove --sync 0 0 windowsize --sync 1000 600 "
                        ">/dev/null 2>&1"),
            0);
  // ReadBack answers at the window's size, so a width of 1000 shows the resize has arrived.
  ASSERT_TRUE(PumpUntil([&] { return platform->GetSdlDisplay().ReadBack().width == 1000; }))
      << "the window did not take its new size";
  const Bitmap screen = platform->GetSdlDisplay().ReadBack();
  ASSERT_EQ(screen.height, 600);
  // The picture spans x 100 to 899 over the full height; x 95 and 905 fall in the bars.
  EXPECT_EQ(screen.At(500, 300), kColour);
  EXPECT_EQ(screen.At(105, 5), kColour);
  EXPECT_EQ(screen.At(95, 300), 0u) << "black bar left";
  EXPECT_EQ(screen.At(905, 300), 0u) << "black bar right";

  // Screen to picture is the offset of 100 taken off, then a scale of 640 / 800 = 0.8: (500, 300)
  // gives (320, 240) and (900, 450) gives (640, 360).
  ASSERT_EQ(std::system("xdotool mousemove 500 300 click 1 mousemove 900 450 click 1 >/dev/null 2>&1"), 0);
  ASSERT_TRUE(PumpUntil([&] { return events.clicks.size() >= 2; }));
  EXPECT_EQ(events.clicks[0], (Point{320, 240}));
  EXPECT_EQ(events.clicks[1], (Point{640, 360}));  // just right of the picture: outside it
}

TEST_F(SdlSofaTest, TheResizedWindowKeepsItsSizeForTheNextStartInItsMode) {
  if (!HaveCommand("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  const std::string file = ::testing::TempDir() + "lk_sofa_window_size.txt";
  // A file left by an earlier run would hand the first start a size, so it is removed first.
  std::remove(file.c_str());
  {
    SdlOptions options;
    options.showMessageBoxes = false;
    options.windowSizeFile = file;
    try {
      platform = std::make_unique<SdlPlatform>(options);
    } catch (const std::runtime_error& error) {
      GTEST_SKIP() << "no X server to show a window on: " << error.what();
    }
    ASSERT_GT(ShowFrames(DisplaySettings{{640, 480, 32}, false, false}, 1), 0);
    ASSERT_EQ(std::system("xdotool search --name '^Lumatik$' windowsize --sync 900 700 >/dev/null 2>&1"), 0);
    ASSERT_TRUE(PumpUntil([&] { return platform->GetSdlDisplay().ReadBack().width == 900; }));
    // The record is read only after the platform is gone, and the test expects it written by then.
    platform.reset();
  }
  const std::optional<WindowSizeRecord> kept = ReadWindowSize(file);
  ASSERT_TRUE(kept.has_value());
  // The record keeps the mode the size belongs to as well as the window's size.
  EXPECT_EQ(kept->mode, (Size{640, 480}));
  EXPECT_EQ(kept->window, (Size{900, 700}));

  SdlOptions options;
  options.showMessageBoxes = false;
  options.windowSizeFile = file;
  // No skip guard here: the first start already showed that a window can be opened.
  platform = std::make_unique<SdlPlatform>(options);
  ASSERT_GT(ShowFrames(DisplaySettings{{640, 480, 32}, false, false}, 1), 0);
  EXPECT_EQ(platform->GetSdlDisplay().ReadBack().width, 900) << "the kept size in its own mode";
  ASSERT_GT(ShowFrames(DisplaySettings{{800, 600, 32}, false, false}, 1), 0);
  EXPECT_EQ(platform->GetSdlDisplay().ReadBack().width, 800) << "another mode starts from its own size";
  platform.reset();
  std::remove(file.c_str());
}

TEST_F(SdlSofaTest, AVirtualJoystickIsAGameControllerPluggedInAndOut) {
  StartPlatform(false);
  ASSERT_GT(ShowFrames(DisplaySettings{{320, 240, 32}, false, false}, 1), 0);
  // The description is zeroed first; the axis and button counts are SDL's full controller sets, so
  // each SDL_CONTROLLER_* index used below exists on the device.
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Sofa Test Pad";
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  SDL_Joystick* joystick = SDL_JoystickOpen(device);
  ASSERT_NE(joystick, nullptr) << SDL_GetError();
  // rfind at position 0 is a starts-with test on each logged line.
  const auto connected = [&] {
    for (const std::string& line : log) {
      if (line.rfind("Game controller connected: ", 0) == 0) return true;
    }
    return false;
  };
  ASSERT_TRUE(PumpUntil(connected)) << "no connection was logged";

  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1);
  // Full negative Y on the left stick is reported as the StickUp button, the third press waited
  // for below.
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  ASSERT_TRUE(PumpUntil([&] { return events.pressed.size() >= 3; }));
  // A was never touched, so it must not show as held.
  const GamepadSnapshot held = platform->GetInput().Gamepad();
  EXPECT_TRUE(held.Holds(GamepadButton::DpadLeft));
  EXPECT_TRUE(held.Holds(GamepadButton::LeftShoulder));
  EXPECT_TRUE(held.Holds(GamepadButton::StickUp));
  EXPECT_FALSE(held.Holds(GamepadButton::A));

  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0);
  ASSERT_TRUE(PumpUntil([&] { return !events.released.empty(); }));
  EXPECT_EQ(events.released[0], GamepadButton::DpadLeft);

  SDL_JoystickClose(joystick);
  SDL_JoystickDetachVirtual(device);
  const auto disconnected = [&] {
    for (const std::string& line : log) {
      if (line.rfind("Game controller disconnected: ", 0) == 0) return true;
    }
    return false;
  };
  ASSERT_TRUE(PumpUntil(disconnected)) << "no disconnection was logged";
  // The left shoulder and the stick were never released, yet after the disconnection nothing
  // counts as held.
  EXPECT_EQ(platform->GetInput().Gamepad().held, 0u) << "what it held was let go of";
}

}  // namespace
}  // namespace lk
