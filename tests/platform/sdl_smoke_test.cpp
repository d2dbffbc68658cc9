// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The real window under an X server: frames reach the screen, keys and mouse come back as the program's codes,
// full screen falls back to the desktop with the aspect kept, the game timer ticks, a missing audio device is
// logged.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/main_loop.h"
#include "platform/png_file.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/x_display_watch.h"
#include "platform/wave_list.h"

#include <SDL.h>
#include <SDL_syswm.h>
// Last: Xlib defines macros (None, Bool, Status) that other headers use as names.
#include <X11/Xlib.h>

namespace lk {
namespace {

constexpr uint32_t kColour = 0xC8283C;  // (200, 40, 60)
constexpr int32_t kWidth = 320;
constexpr int32_t kHeight = 240;

// SDL loads the X and GL libraries itself and unloads them when it quits, before the leak check at exit runs;
// what they keep for the life of the process then shows as leaks of unknown origin. Kept resident, they can be
// named (and their own allocations suppressed, see lsan_suppressions.txt). A library that is not there is
// simply not loaded.
const bool systemLibrariesResident = [] {
  for (const char* name : {"libX11.so.6", "libGL.so.1", "libGLX_mesa.so.0",
                           "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
    dlopen(name, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
  }
  return true;
}();

int64_t CountColour(const Bitmap& picture, uint32_t colour) {
  int64_t count = 0;
  for (uint32_t pixel : picture.pixels) count += (pixel & 0x00FFFFFF) == colour ? 1 : 0;
  return count;
}

bool HaveCommand(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

class KeyAndMouseRecorder : public EventHandler {
 public:
  void KeyDown(int32_t key, ShiftState) override { keysDown.push_back(key); }
  void MouseMove(ShiftState, int32_t x, int32_t y) override { lastMove = Point{x, y}; }
  std::vector<int32_t> keysDown;
  Point lastMove{-1, -1};
};

class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    try {
      platform = std::make_unique<SdlPlatform>();
    } catch (const std::runtime_error& error) {
      GTEST_SKIP() << "no X server to show a window on: " << error.what();
    }
  }

  // Opens the display and runs the loop, filling every frame with kColour, until `count` frames were drawn
  // (the window has to take the focus first) or a minute went by: a loaded machine is slow to hand the
  // focus over.
  int32_t ShowFrames(const DisplaySettings& settings, int32_t count) {
    Display& display = platform->GetDisplay();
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

  // Runs the loop for a while without drawing, so events sent from outside arrive.
  void Pump(uint32_t ms) {
    PumpUntil([] { return false; }, ms);
  }

  // Runs the loop until done() holds or the time is up (generous: events from another process may come late
  // on a busy machine); answers done().
  template <typename Done>
  bool PumpUntil(Done done, uint32_t ms = 15000) {
    const uint32_t start = platform->GetClock().Milliseconds();
    while (!done() && platform->GetClock().Milliseconds() - start < ms) {
      platform->ProcessEvents(events);
      platform->WaitForEvents(5);
    }
    return done();
  }

  std::unique_ptr<SdlPlatform> platform;
  KeyAndMouseRecorder events;
};

TEST_F(SdlWindowTest, AFilledFrameReachesTheScreen) {
  ASSERT_EQ(ShowFrames(DisplaySettings{{kWidth, kHeight, 32}, false, true}, 10), 10)
      << "the window did not get the input focus";
  EXPECT_TRUE(platform->GetWindow().Active());
  EXPECT_EQ(CountColour(platform->GetSdlDisplay().ReadBack(), kColour), int64_t{kWidth} * kHeight);
  // A virtual X server has no graphics hardware: OpenGL would rasterize every frame on the processor, at
  // several times the cost of SDL's own copy to the screen.
  EXPECT_EQ(platform->GetSdlDisplay().RendererName(), "software");

  // What the X server shows, where a screenshot tool exists.
  if (HaveCommand("import")) {
    const auto shot = std::filesystem::temp_directory_path() / "lk_sdl_smoke.png";
    ASSERT_EQ(std::system(("import -window root " + shot.string() + " >/dev/null 2>&1").c_str()), 0);
    const auto screen = LoadPng(shot.string());
    std::filesystem::remove(shot);
    ASSERT_TRUE(screen.has_value());
    EXPECT_GE(CountColour(*screen, kColour), int64_t{kWidth} * kHeight * 9 / 10);
  }
}

// A request for a window that is not there (as one for a window that has just gone) fails on the program's own
// connection: the error is logged, and the program goes on drawing. Xlib's own handler would end the process.
TEST_F(SdlWindowTest, AnXErrorIsLoggedAndTheProgramGoesOn) {
  std::vector<std::string> log;
  platform->SetLogSink([&log](const std::string& line) { log.push_back(line); });
  ASSERT_GT(ShowFrames(DisplaySettings{{kWidth, kHeight, 32}, false}, 1), 0);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  SDL_Window* window = SDL_GetWindowFromID(platform->GetSdlDisplay().WindowId());
  ASSERT_EQ(SDL_GetWindowWMInfo(window, &info), SDL_TRUE);
  if (info.subsystem != SDL_SYSWM_X11) GTEST_SKIP() << "not on an X display";
  ::Display* x = info.info.x11.display;
  constexpr unsigned long kNoSuchWindow = 0x1F;  // below every client's resource base: nobody's window
  XMapWindow(x, kNoSuchWindow);
  XSync(x, False);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().rfind("X error: BadWindow", 0), 0u) << log.back();
  EXPECT_NE(log.back().find("request 8.0 (X_MapWindow), resource 0x1f"), std::string::npos) << log.back();
  EXPECT_EQ(ShowFrames(DisplaySettings{{kWidth, kHeight, 32}, false}, 3), 3);
}

// SDL's X11 driver puts back the handler it found when it quits, while errors of its last requests may still be
// on their way (a wake-up from its timer thread to a window just destroyed, on a connection of its own): an
// error read after SDL quit is still written down, and nothing ends.
TEST(XDisplayWatch, AnErrorReadAfterSdlQuitEndsNothing) {
  std::unique_ptr<SdlPlatform> platform;
  try {
    platform = std::make_unique<SdlPlatform>();
  } catch (const std::runtime_error& error) {
    GTEST_SKIP() << "no X server: " << error.what();
  }
  platform.reset();
  ::Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  ::testing::internal::CaptureStderr();
  XMapWindow(other, 0x1F);
  XSync(other, False);
  const std::string written = ::testing::internal::GetCapturedStderr();
  XCloseDisplay(other);
  EXPECT_EQ(written.rfind("X error: BadWindow", 0), 0u) << written;
}

// The lines, from the codes of an error and from a display's name.
TEST(XDisplayWatch, LinesNameTheErrorTheRequestAndTheDisplay) {
  EXPECT_EQ(
      XErrorLine("BadWindow (invalid Window parameter)", 25, 0, "X_SendEvent", 0x600005, 1234),
      "X error: BadWindow (invalid Window parameter), request 25.0 (X_SendEvent), resource 0x600005, serial 1234");
  EXPECT_EQ(XErrorLine("", 140, 3, "", 0, 7), "X error: unknown error, request 140.3, resource 0x0, serial 7");
  EXPECT_EQ(DisplayLostLine(":58"), "lumatik: the connection to the X display :58 was lost; the program ends");
  EXPECT_EQ(DisplayLostLine(nullptr), "lumatik: the connection to the X display (unnamed) was lost; the program ends");
}

TEST_F(SdlWindowTest, KeysAndMouseArriveAsTheProgramsCodesAndSurfacePixels) {
  if (!HaveCommand("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  ASSERT_GT(ShowFrames(DisplaySettings{{kWidth, kHeight, 32}, false, false}, 1), 0);
  ASSERT_EQ(std::system("xdotool keydown Left keydown a >/dev/null 2>&1"), 0);
  PumpUntil([&] { return platform->GetInput().IsKeyDown(37) && platform->GetInput().IsKeyDown(65); });
  EXPECT_TRUE(platform->GetInput().IsKeyDown(37));
  EXPECT_TRUE(platform->GetInput().IsKeyDown(65));
  ASSERT_EQ(std::system("xdotool keyup Left keyup a >/dev/null 2>&1"), 0);
  PumpUntil([&] { return !platform->GetInput().IsKeyDown(37) && !platform->GetInput().IsKeyDown(65); });
  EXPECT_FALSE(platform->GetInput().IsKeyDown(37));
  // A key held longer than the X server's repeat delay (a loaded machine) repeats, as held keys do.
  std::vector<int32_t> pressed = events.keysDown;
  pressed.erase(std::unique(pressed.begin(), pressed.end()), pressed.end());
  EXPECT_EQ(pressed, (std::vector<int32_t>{37, 65}));

  // The window is centred on the 1024 x 768 screen without a frame: its client area starts at (352, 264).
  ASSERT_EQ(std::system("xdotool mousemove 362 284 >/dev/null 2>&1"), 0);
  PumpUntil([&] { return events.lastMove == Point{10, 20}; });
  EXPECT_EQ(events.lastMove, (Point{10, 20}));
  EXPECT_EQ(platform->GetInput().MousePosition(), (Point{10, 20}));
}

TEST_F(SdlWindowTest, FullScreenInAModeTheDisplayLacksScalesToTheDesktopKeepingTheAspect) {
  // 640 x 400 is not a mode of the virtual screen (1024 x 768): the window covers the desktop and the picture
  // fills it as 1024 x 640, centred, with black bars above and below. (Stretched: kept to its shape the 16:10
  // mode would draw on 533 x 400.)
  platform.reset();
  SdlOptions options;
  options.stretch = true;
  platform = std::make_unique<SdlPlatform>(options);
  ASSERT_GT(ShowFrames(DisplaySettings{{640, 400, 32}, true, false}, 3), 0);
  const Bitmap screen = platform->GetSdlDisplay().ReadBack();
  ASSERT_EQ(screen.width, 1024);
  ASSERT_EQ(screen.height, 768);
  EXPECT_EQ(screen.At(512, 384), kColour);
  EXPECT_EQ(screen.At(0, 70), kColour);
  EXPECT_EQ(screen.At(512, 10), 0u) << "black bar above";
  EXPECT_EQ(screen.At(512, 760), 0u) << "black bar below";
  EXPECT_EQ(platform->GetSdlDisplay().BackSurface().Width(), 640) << "the program still draws at its own size";
}

TEST_F(SdlWindowTest, AGameTimerTicksInTheMainThreadNeverFasterThanItsRate) {
  ASSERT_GT(ShowFrames(DisplaySettings{{160, 120, 32}, false, false}, 1), 0);
  auto timer = platform->CreateTimer();
  int ticks = 0;
  int elsewhere = 0;
  const std::thread::id mainThread = std::this_thread::get_id();
  const auto begin = std::chrono::steady_clock::now();
  timer->Start(10, [&] {
    ++ticks;
    if (std::this_thread::get_id() != mainThread) ++elsewhere;
  });
  Pump(500);
  timer.reset();
  const auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
  const int due = static_cast<int>(passed.count() / 10);
  EXPECT_EQ(elsewhere, 0);
  // One expiry per 10 ms that really passed at most: a late tick is dropped, never made up for. A busy machine
  // may keep the main thread from many of them, so below only a quarter shows a timer that is plainly slow.
  EXPECT_LE(ticks, due + 1) << passed.count() << " ms";
  EXPECT_GE(ticks, std::max(1, due / 4)) << passed.count() << " ms";
}

TEST(SdlSound, WithoutAnAudioDeviceOneLineIsLoggedAndNothingPlays) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::unique_ptr<SdlPlatform> platform;
  try {
    platform = std::make_unique<SdlPlatform>();
  } catch (const std::runtime_error& error) {
    GTEST_SKIP() << "no X server: " << error.what();
  }
  std::vector<std::string> log;
  platform->SetLogSink([&log](const std::string& line) { log.push_back(line); });
  EXPECT_FALSE(platform->GetSound().Initialize());
  EXPECT_EQ(log, std::vector<std::string>{"Cannot initialize DirectSound. Game will start without sounds"});
  Wave wave;
  wave.sampleRate = 8000;
  wave.channels = 1;
  wave.bitsPerSample = 8;
  wave.data.assign(800, 128);
  WaveList sounds(platform->GetSound());
  sounds.Play(sounds.Add(wave, "beep"));  // silently nothing
  EXPECT_EQ(log.size(), 1u);
}

}  // namespace
}  // namespace lk
