// The real window under an X server: a frame of one colour must reach the screen.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/headless/png_file.h"
#include "platform/main_loop.h"
#include "platform/wave_list.h"
#include "platform/sdl/sdl_platform.h"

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

TEST(SdlSmoke, AFilledFrameReachesTheScreen) {
  std::unique_ptr<SdlPlatform> platform;
  try {
    platform = std::make_unique<SdlPlatform>();
  } catch (const std::runtime_error& error) {
    GTEST_SKIP() << "no X server to show a window on: " << error.what();
  }
  std::vector<std::string> log;
  platform->SetLogSink([&log](const std::string& line) { log.push_back(line); });
  platform->GetSound().Initialize();  // with SDL_AUDIODRIVER=dummy this succeeds; without a device it logs

  Display& display = platform->GetDisplay();
  display.Open(DisplaySettings{{kWidth, kHeight, 32}, false, true});
  EventHandler events;
  FrameTimer frames(platform->GetClock());
  int32_t drawn = 0;
  frames.SetHandler([&] {
    display.BackSurface().Fill(kColour);
    display.Flip();
    ++drawn;
  });
  // The window takes the focus itself; give it up to two seconds to arrive and to draw a few frames.
  const uint32_t start = platform->GetClock().Milliseconds();
  while (drawn < 10 && platform->GetClock().Milliseconds() - start < 2000) {
    ASSERT_TRUE(RunLoopOnce(*platform, events, frames));
  }
  EXPECT_TRUE(platform->GetWindow().Active()) << "the window did not get the input focus";
  ASSERT_GE(drawn, 10);

  const Bitmap readBack = static_cast<SdlPlatform&>(*platform).GetSdlDisplay().ReadBack();
  EXPECT_EQ(CountColour(readBack, kColour), int64_t{kWidth} * kHeight);

  // What the X server shows, where a screenshot tool exists.
  if (std::system("command -v import >/dev/null 2>&1") == 0) {
    const auto shot = std::filesystem::temp_directory_path() / "lk_sdl_smoke.png";
    const std::string command = "import -window root " + shot.string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto screen = LoadPng(shot.string());
    std::filesystem::remove(shot);
    ASSERT_TRUE(screen.has_value());
    EXPECT_GE(CountColour(*screen, kColour), int64_t{kWidth} * kHeight * 9 / 10);
  }
}

TEST(SdlSmoke, AGameTimerTicksInTheMainThreadAtItsRate) {
  std::unique_ptr<SdlPlatform> platform;
  try {
    platform = std::make_unique<SdlPlatform>();
  } catch (const std::runtime_error& error) {
    GTEST_SKIP() << "no X server to show a window on: " << error.what();
  }
  platform->GetDisplay().Open(DisplaySettings{{160, 120, 32}, false, false});
  EventHandler events;
  const uint32_t start = platform->GetClock().Milliseconds();
  while (!platform->GetWindow().Active() && platform->GetClock().Milliseconds() - start < 2000) {
    platform->ProcessEvents(events);
    platform->WaitForEvents(10);
  }
  ASSERT_TRUE(platform->GetWindow().Active());

  auto timer = platform->CreateTimer();
  int ticks = 0;
  timer->Start(10, [&] { ++ticks; });
  const uint32_t begin = platform->GetClock().Milliseconds();
  while (platform->GetClock().Milliseconds() - begin < 500) {
    platform->ProcessEvents(events);
    platform->WaitForEvents(5);
  }
  timer.reset();
  // 50 expiries in half a second; a loaded machine may lag a few behind, never run far ahead.
  EXPECT_GE(ticks, 40);
  EXPECT_LE(ticks, 51);
}

TEST(SdlSmoke, WithoutAnAudioDeviceOneLineIsLoggedAndNothingPlays) {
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
