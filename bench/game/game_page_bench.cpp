// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The game's two costs on the headless platform: one frame of the game page with every segment lit at 1920 x
// 1080, present included, in the Plain and the Real look of the LCD, and a whole load of the game's pictures with high-quality scaling (both faces and
// every segment), as a rebuilt surface does it, at 1920 x 1080 and 2560 x 1440.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "base/log.h"
#include "config/configuration.h"
#include "game/game_images.h"
#include "game/game_loading_page.h"
#include "game/game_page.h"
#include "platform/geometry.h"
#include "platform/headless/headless_platform.h"
#include "shell/app_start.h"
#include "shell/main_form.h"
#include "shell/simulator.h"

namespace lk {
namespace {

// The two game pages; plain pages stand for the others.
std::unique_ptr<TSimulatorPage> GamePages(int32_t index) {
  if (index == kGameLoadingPage) return std::make_unique<TGameLoadingPage>();
  if (index == kGamePage) return std::make_unique<TGamePage>();
  return std::make_unique<TSimulatorPage>();
}

// The program with the fire game loaded and paused. One at a time: the program's state is global.
class RunningGame {
 public:
  RunningGame(int32_t width, int32_t height, int32_t lcdLook)
      : root_(std::filesystem::temp_directory_path() / ("lumatik_game_page_bench_" + std::to_string(width))) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "Base");
    std::filesystem::create_directories(root_ / "Games");
    const std::filesystem::path built(LUMATIK_APP_DIR);
    for (const char* file : {"Base/Base.lkp", "Base/TrustedModules.txt", "Games/fire.lkp"})
      std::filesystem::copy_file(built / file, root_ / file);

    Log = std::make_unique<TVemloLog>((root_ / "settings.log").string());
    TSimulatorConfiguration settings(SettingsFileName(root_.string() + "/"));
    settings.ScreenWidth = width;
    settings.ScreenHeight = height;
    settings.Fullscreen = false;
    settings.HighQualityScaling = true;
    settings.LcdLook = lcdLook;
    settings.Save();

    Log = std::make_unique<TVemloLog>((root_ / "Debug.log").string());
    CreateFileSystem(root_.string() + "/");
    InitializeApplication();
    form_ = CreateMainForm(platform_, GamePages);
    BeginSimulation(*form_);
    platform_.MoveMouse(960, 10);
    Simulator->SetPage(kGamePage);
    while (Simulator->CurrentPage() != kGamePage) form_->DXTimerTimer();
    Page().PauseClick();
    platform_.RunFor(20, *form_, form_->GetFrameTimer());
  }

  ~RunningGame() {
    form_.reset();
    ReleaseGlobals();
    std::filesystem::remove_all(root_);
  }

  TMainForm& Form() { return *form_; }
  // Every segment lit and, in Real, at full ink: the clock moves on past the crystal's response.
  void LightEverySegment() {
    std::fill(Page().SegmentBuffer.begin(), Page().SegmentBuffer.end(), uint8_t{1});
    form_->DXTimerTimer();
    platform_.AdvanceTime(500);
    form_->DXTimerTimer();
  }
  TGamePage& Page() { return dynamic_cast<TGamePage&>(*Simulator->Page(kGamePage)); }

 private:
  std::filesystem::path root_;
  HeadlessPlatform platform_;
  std::unique_ptr<TMainForm> form_;
};

// The program at that screen size and LCD look, kept across the benchmark's calls (Google Benchmark calls a case
// several times while it settles the iteration count) and made anew only for another size or look.
RunningGame& Program(int32_t width, int32_t height, int32_t lcdLook = kLcdLookPlain) {
  static std::unique_ptr<RunningGame> program;
  static Size size;
  static int32_t look = kLcdLookPlain;
  if (!program || size.width != width || size.height != height || look != lcdLook) {
    program.reset();  // one at a time: the program's state is global
    program = std::make_unique<RunningGame>(width, height, lcdLook);
    size = Size{width, height};
    look = lcdLook;
  }
  return *program;
}

// Both looks in one run, so that the difference is measured under the same load.
void BM_GamePageFrameAllSegmentsLit1920x1080(benchmark::State& state, int32_t lcdLook) {
  RunningGame& program = Program(1920, 1080, lcdLook);
  program.LightEverySegment();
  for (auto _ : state) program.Form().DXTimerTimer();
  state.counters["segments"] = static_cast<double>(program.Page().SegmentBuffer.size());
}
BENCHMARK_CAPTURE(BM_GamePageFrameAllSegmentsLit1920x1080, plain, kLcdLookPlain)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GamePageFrameAllSegmentsLit1920x1080, real, kLcdLookReal)->Unit(benchmark::kMillisecond);

void BM_GameLoadHighQuality(benchmark::State& state) {
  const int32_t width = static_cast<int32_t>(state.range(0));
  const int32_t height = static_cast<int32_t>(state.range(1));
  RunningGame& program = Program(width, height);
  for (auto _ : state) {
    LoadGameImages(program.Form(), program.Page().Game.get());
    benchmark::DoNotOptimize(program.Form().SegmentImages.Count());
  }
  // The surface's pixels: what the per-pixel cost of a larger screen is compared by.
  const Surface* back = Simulator->BackSurface();
  state.counters["surface_Mpix"] = back ? static_cast<double>(back->Width()) * back->Height() / 1e6 : 0.0;
}
BENCHMARK(BM_GameLoadHighQuality)
    ->Args({1920, 1080})
    ->Args({2560, 1440})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The same load in the Real look: what making the shadows and the faint segments adds to entering a game.
void BM_GameLoadHighQualityRealLook(benchmark::State& state) {
  RunningGame& program = Program(1920, 1080, kLcdLookReal);
  for (auto _ : state) {
    LoadGameImages(program.Form(), program.Page().Game.get());
    benchmark::DoNotOptimize(program.Form().SegmentImages.Count());
  }
}
BENCHMARK(BM_GameLoadHighQualityRealLook)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
}  // namespace lk

BENCHMARK_MAIN();
