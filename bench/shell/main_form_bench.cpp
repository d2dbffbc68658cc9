// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The main window's two costs: a whole surface initialization at 1920 x 1080 with high-quality scaling (every
// shared picture, preview and flag decoded and converted from sources three times their layout size), and
// one frame of the intro page with its present, on the headless platform.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/log.h"
#include "config/configuration.h"
#include "platform/headless/headless_platform.h"
#include "shell/app_start.h"
#include "shell/main_form.h"
#include "tests/support/fixture_packages.h"
#include "ui/page_factory.h"

namespace lk {
namespace {

// One program, started once for every benchmark of the run.
class RunningProgram {
 public:
  RunningProgram() : root_(std::filesystem::temp_directory_path() / "lumatik_main_form_bench") {
    std::filesystem::remove_all(root_);
    test::FixtureOptions options;
    options.pictureScale = 3.0;
    test::WriteFixturePackages(root_, options);

    Log = std::make_unique<TVemloLog>((root_ / "settings.log").string());
    TSimulatorConfiguration settings(SettingsFileName(root_.string() + "/"));
    settings.ScreenWidth = 1920;
    settings.ScreenHeight = 1080;
    settings.Fullscreen = false;
    settings.HighQualityScaling = true;
    settings.Save();

    Log = std::make_unique<TVemloLog>((root_ / "Debug.log").string());
    CreateFileSystem(root_.string() + "/");
    InitializeApplication();
    form_ = CreateMainForm(platform_, CreatePage);
    BeginSimulation(*form_);
    platform_.MoveMouse(960, 540);
    platform_.RunFor(20, *form_, form_->GetFrameTimer());
  }

  ~RunningProgram() {
    form_.reset();
    ReleaseGlobals();
    std::filesystem::remove_all(root_);
  }

  TMainForm& Form() { return *form_; }

 private:
  std::filesystem::path root_;
  HeadlessPlatform platform_;
  std::unique_ptr<TMainForm> form_;
};

RunningProgram& Program() {
  static RunningProgram program;
  return program;
}

void BM_SurfaceInitialization1920x1080(benchmark::State& state) {
  TMainForm& form = Program().Form();
  for (auto _ : state) {
    form.ReinitializeDrawingArea();
    benchmark::DoNotOptimize(form.Images.Count());
  }
}
BENCHMARK(BM_SurfaceInitialization1920x1080)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(3.0);

void BM_IntroFrame1920x1080(benchmark::State& state) {
  TMainForm& form = Program().Form();
  for (auto _ : state) form.DXTimerTimer();
}
BENCHMARK(BM_IntroFrame1920x1080)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lk

BENCHMARK_MAIN();
