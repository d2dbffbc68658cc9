// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The cost of running a game module in its own process: one tick's round trip over the channel (SetTime and
// Iterate of the mixed run's buttons), back to back and at the game timer's 10 ms cadence, where every tick
// has to wake the sleeping module host first. p50 and p99 of the round trips are counters, in microseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "build_games.h"
#include "modules/contract/module_contract.h"
#include "sandbox/module_process.h"
#include "tests/support/module_harness.h"

namespace {

using Clock = std::chrono::steady_clock;

double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  const size_t at = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

void BM_ModuleRoundTrip(benchmark::State& state, const std::string& name, int32_t segmentCount, bool atCadence) {
  lk::CallOutcome outcome;
  const std::unique_ptr<lk::ModuleProcess> process =
      lk::ModuleProcess::Start(lk::test::ModulePath(name), std::chrono::seconds(2), outcome);
  if (!process || !process->Initialize().Ok()) {
    state.SkipWithError(("the module host failed: " + outcome.text + outcome.reason).c_str());
    return;
  }
  std::vector<uint8_t> segments(static_cast<size_t>(segmentCount));
  std::vector<double> roundTrips;
  auto next = Clock::now();
  uint32_t tick = 0;
  for (auto _ : state) {
    if (atCadence) {
      next += std::chrono::milliseconds(10);
      std::this_thread::sleep_until(next);
    }
    lk::TickCall call;
    call.parts = lk::kTickSetTime | lk::kTickIterate;
    call.hours = 10;
    call.minutes = 10;
    // Movement now and then, as in play.
    call.buttons = (++tick % 16 < 3) ? LUMATIK_BUTTON_LEFT : 0;
    call.count = segmentCount;
    call.segments = segments.data();
    const auto start = Clock::now();
    if (!process->Tick(call).Ok()) {
      state.SkipWithError("the module failed");
      break;
    }
    const std::chrono::duration<double> took = Clock::now() - start;
    roundTrips.push_back(took.count() * 1e6);
    if (atCadence) state.SetIterationTime(took.count());
  }
  state.counters["p50_us"] = Percentile(roundTrips, 0.50);
  state.counters["p99_us"] = Percentile(roundTrips, 0.99);
  state.SetItemsProcessed(state.iterations());
}

// What a game's start costs more than loading the library in the program: the host process started, the library
// loaded there, the process confined, Initialize called, and at the end Finalize and the process reaped.
void BM_ModuleHostStartAndEnd(benchmark::State& state, const std::string& name) {
  for (auto _ : state) {
    lk::CallOutcome outcome;
    const std::unique_ptr<lk::ModuleProcess> process =
        lk::ModuleProcess::Start(lk::test::ModulePath(name), std::chrono::seconds(2), outcome);
    if (!process || !process->Initialize().Ok() || !process->Finalize().Ok()) {
      state.SkipWithError("the module host failed");
      break;
    }
  }
}

// Saving a device in play and restoring it into the same module, each one request over the channel: what leaving
// a game page and coming back cost besides the file.
void BM_ModuleStateThroughChannel(benchmark::State& state, const std::string& name, int32_t segmentCount,
                                  bool restore) {
  lk::CallOutcome outcome;
  const std::unique_ptr<lk::ModuleProcess> process =
      lk::ModuleProcess::Start(lk::test::ModulePath(name), std::chrono::seconds(2), outcome);
  if (!process || !process->Initialize().Ok() || !process->HasStateExports()) {
    state.SkipWithError("the module host failed or the module has no state exports");
    return;
  }
  std::vector<uint8_t> segments(static_cast<size_t>(segmentCount));
  for (uint32_t tick = 0; tick < 1000; ++tick) {
    lk::TickCall call;
    call.parts = lk::kTickIterate;
    call.buttons = tick < 3 ? LUMATIK_BUTTON_GAME_A : (tick % 16 < 3 ? LUMATIK_BUTTON_LEFT : 0);
    call.count = segmentCount;
    call.segments = segments.data();
    process->Tick(call);
  }
  std::vector<uint8_t> saved;
  process->SaveState(saved);
  for (auto _ : state) {
    bool accepted = false;
    const bool ok = restore ? process->RestoreState(saved, accepted).Ok() && accepted : process->SaveState(saved).Ok();
    if (!ok || saved.empty()) {
      state.SkipWithError("the state did not travel");
      break;
    }
  }
  state.counters["state_bytes"] = static_cast<double>(saved.size());
}

}  // namespace

// Back to back for every game of the build; at the cadence for the first (the channel is the same for all).
int main(int argc, char** argv) {
  for (const lk::build::BuiltGame& game : lk::build::Games) {
    const std::string module = game.module;
    const int32_t segments = game.segments;
    benchmark::RegisterBenchmark(("BM_ModuleRoundTrip/" + module).c_str(), [module, segments](benchmark::State& s) {
      BM_ModuleRoundTrip(s, module, segments, false);
    })->MinTime(1.0);
    for (const bool restore : {false, true}) {
      benchmark::RegisterBenchmark(
          ((restore ? "BM_ModuleRestoreState/" : "BM_ModuleSaveState/") + module).c_str(),
          [module, segments, restore](benchmark::State& s) { BM_ModuleStateThroughChannel(s, module, segments, restore); })
          ->Unit(benchmark::kMicrosecond);
    }
  }
  if (!std::empty(lk::build::Games)) {
    const std::string module = lk::build::Games[0].module;
    const int32_t segments = lk::build::Games[0].segments;
    benchmark::RegisterBenchmark(
        ("BM_ModuleRoundTripAtTickCadence/" + module).c_str(),
        [module, segments](benchmark::State& s) { BM_ModuleRoundTrip(s, module, segments, true); })
        ->UseManualTime()
        ->Iterations(1000);
    benchmark::RegisterBenchmark(("BM_ModuleHostStartAndEnd/" + module).c_str(), [module](benchmark::State& s) {
      BM_ModuleHostStartAndEnd(s, module);
    })->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
