// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Saving and restoring a device's whole state, as the host does when a game page is left and opened again, for
// every game module of the build: StateSize and SaveState into a buffer, then RestoreState of those bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "build_games.h"
#include "modules/contract/module_contract.h"
#include "tests/support/module_harness.h"

namespace {

// A device in the middle of a game: started, then some ticks of play with the movement buttons pressed.
void Prepare(lk::test::LoadedModule& module) {
  module.Run(3, LUMATIK_BUTTON_GAME_A);
  for (int i = 0; i < 3000; ++i)
    module.Tick(i % 40 < 3 ? (i % 80 < 40 ? LUMATIK_BUTTON_LEFT : LUMATIK_BUTTON_RIGHT) : 0);
}

void BM_SaveState(benchmark::State& state, const std::string& name, int32_t segmentCount) {
  try {
    lk::test::LoadedModule module(name, segmentCount);
    if (!module.HasState()) {
      state.SkipWithError("the module has no state exports");
      return;
    }
    Prepare(module);
    size_t bytes = 0;
    for (auto _ : state) {
      const std::vector<uint8_t> saved = module.SaveState();
      bytes = saved.size();
      benchmark::DoNotOptimize(saved.data());
    }
    state.counters["state_bytes"] = static_cast<double>(bytes);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}

void BM_RestoreState(benchmark::State& state, const std::string& name, int32_t segmentCount) {
  try {
    lk::test::LoadedModule module(name, segmentCount);
    if (!module.HasState()) {
      state.SkipWithError("the module has no state exports");
      return;
    }
    Prepare(module);
    const std::vector<uint8_t> saved = module.SaveState();
    for (auto _ : state) {
      if (!module.RestoreState(saved)) {
        state.SkipWithError("the module refused its own state");
        return;
      }
    }
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (const lk::build::BuiltGame& game : lk::build::Games) {
    const std::string module = game.module;
    const int32_t segments = game.segments;
    benchmark::RegisterBenchmark(("BM_SaveState/" + module).c_str(), [module, segments](benchmark::State& state) {
      BM_SaveState(state, module, segments);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_RestoreState/" + module).c_str(), [module, segments](benchmark::State& state) {
      BM_RestoreState(state, module, segments);
    })->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
