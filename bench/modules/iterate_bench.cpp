// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Iterate calls per second of each game module over a long mixed run: the clock with its demonstration, setting
// the time, games A and B with movement buttons pressed at random, misses, game over and the Reset button.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <exception>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "build_games.h"
#include "modules/contract/module_contract.h"
#include "tests/support/module_harness.h"

namespace {

// Left, Right and the four diagonals: each module ignores the bits it does not read.
constexpr uint32_t Movements[] = {LUMATIK_BUTTON_LEFT,    LUMATIK_BUTTON_RIGHT,     LUMATIK_BUTTON_UP_LEFT,
                                  LUMATIK_BUTTON_UP_RIGHT, LUMATIK_BUTTON_DOWN_LEFT, LUMATIK_BUTTON_DOWN_RIGHT};

void Hold(std::vector<uint32_t>& trace, uint32_t buttons, int calls) { trace.insert(trace.end(), calls, buttons); }

// Play with short presses of random movement buttons and pauses between them. Every 20 s a game button is
// pressed: it does nothing during play and starts the next game once one is over.
void Play(std::vector<uint32_t>& trace, std::mt19937& rng, uint32_t gameButton, int calls) {
  std::uniform_int_distribution<size_t> button(0, std::size(Movements) - 1);
  std::uniform_int_distribution<int> press(1, 6);
  std::uniform_int_distribution<int> pause(0, 12);
  const size_t end = trace.size() + static_cast<size_t>(calls);
  size_t nextGame = trace.size();
  while (trace.size() < end) {
    if (trace.size() >= nextGame) {
      Hold(trace, gameButton, 3);
      nextGame += 2000;
    }
    Hold(trace, Movements[button(rng)], press(rng));
    Hold(trace, 0, pause(rng));
  }
}

// One cycle of about 17 minutes of device time, the same for every module.
std::vector<uint32_t> MixedRun() {
  std::mt19937 rng(20261213);
  std::vector<uint32_t> trace;
  Hold(trace, LUMATIK_BUTTON_RESET, 1);
  Hold(trace, Movements[0], 40);  // set the clock
  Hold(trace, Movements[1], 60);
  Hold(trace, LUMATIK_BUTTON_TIME, 3);
  Hold(trace, 0, 12000);  // clock and demonstration
  Hold(trace, LUMATIK_BUTTON_ALARM, 1);
  Hold(trace, 0, 300);
  Hold(trace, LUMATIK_BUTTON_TIME, 3);
  Hold(trace, 0, 3000);
  Play(trace, rng, LUMATIK_BUTTON_GAME_A, 40000);
  Play(trace, rng, LUMATIK_BUTTON_GAME_B, 40000);
  Hold(trace, 0, 6000);
  return trace;
}

void BM_Iterate(benchmark::State& state, const std::string& name, int32_t segmentCount) {
  static const std::vector<uint32_t> trace = MixedRun();
  try {
    lk::test::LoadedModule module(name, segmentCount);
    size_t i = 0;
    for (auto _ : state) {
      benchmark::DoNotOptimize(module.Tick(trace[i]));
      if (++i == trace.size()) i = 0;
    }
    benchmark::DoNotOptimize(module.segments.data());
    state.SetItemsProcessed(state.iterations());
    // Untimed: the sounds of one cycle from power-on, to show that the run reaches the games.
    module.Reinitialize();
    std::map<int32_t, double> sounds;
    for (uint32_t buttons : trace) ++sounds[module.Tick(buttons)];
    for (int32_t code = 1; code <= 4; ++code) state.counters["sound" + std::to_string(code)] = sounds[code];
    state.counters["calls_per_cycle"] = static_cast<double>(trace.size());
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}

}  // namespace

// One benchmark per game of the build.
int main(int argc, char** argv) {
  for (const lk::build::BuiltGame& game : lk::build::Games) {
    const std::string module = game.module;
    const int32_t segments = game.segments;
    benchmark::RegisterBenchmark(("BM_Iterate/" + module).c_str(),
                                 [module, segments](benchmark::State& state) { BM_Iterate(state, module, segments); })
        ->MinTime(2.0);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
