// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A whole surface initialization over the real bundled packages (the base package, its languages and every
// game), as a user's first start and every display change pay it: each shared picture, preview and flag
// decoded and converted with high-quality scaling, at 1920 x 1080 and 3840 x 2160, on the headless platform.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/log.h"
#include "config/configuration.h"
#include "platform/headless/headless_platform.h"
#include "shell/app_start.h"
#include "shell/main_form.h"
#include "ui/page_factory.h"

namespace lk {
namespace {

namespace fs = std::filesystem;

// The program started in a folder of its own with copies of the build's packages.
class BundledProgram {
 public:
  BundledProgram(int32_t width, int32_t height)
      : root_(fs::temp_directory_path() / ("lumatik_surface_bench_" + std::to_string(width))) {
    fs::remove_all(root_);
    const fs::path built(LUMATIK_APP_DIR);
    for (const char* folder : {"Base", "Games"}) {
      fs::create_directories(root_ / folder);
      for (const auto& entry : fs::directory_iterator(built / folder)) {
        if (entry.path().extension() == ".lkp") fs::copy_file(entry.path(), root_ / folder / entry.path().filename());
      }
    }
    Log = std::make_unique<TVemloLog>((root_ / "settings.log").string());
    TSimulatorConfiguration settings(SettingsFileName(root_.string() + "/"));
    settings.ScreenWidth = width;
    settings.ScreenHeight = height;
    settings.Fullscreen = false;
    settings.HighQualityScaling = true;
    settings.Save();

    Log = std::make_unique<TVemloLog>((root_ / "Debug.log").string());
    Log->SetDeleteOnExit(true);
    CreateFileSystem(root_.string() + "/");
    HeadlessOptions options;
    options.resolutions = {{width, height}};
    platform_ = std::make_unique<HeadlessPlatform>(options);
    InitializeApplication();
    form_ = CreateMainForm(*platform_, CreatePage);
    BeginSimulation(*form_);
  }

  ~BundledProgram() {
    form_.reset();
    ReleaseGlobals();
    platform_.reset();
    fs::remove_all(root_);
  }

  TMainForm& Form() { return *form_; }

 private:
  fs::path root_;
  std::unique_ptr<HeadlessPlatform> platform_;
  std::unique_ptr<TMainForm> form_;
};

void BM_BundledSurfaceInitialization(benchmark::State& state) {
  BundledProgram program(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  for (auto _ : state) {
    program.Form().ReinitializeDrawingArea();
    benchmark::DoNotOptimize(program.Form().Images.Count());
  }
  state.counters["Mpixels"] = static_cast<double>(state.range(0) * state.range(1)) / 1e6;
}
BENCHMARK(BM_BundledSurfaceInitialization)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
}  // namespace lk

BENCHMARK_MAIN();
