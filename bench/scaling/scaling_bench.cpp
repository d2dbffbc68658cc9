// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The program's resampler against the literal one, on the conversions a surface initialization does.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <string>
#include <utility>

#include "platform/bitmap.h"
#include "platform/geometry.h"
#include "shell/resampler.h"
#include "tests/support/reference_resample.h"

namespace lk {
namespace {

// Smooth gradients with noise, like a photographed face rather than pure noise.
Bitmap Picture(int32_t width, int32_t height) {
  std::mt19937 random(42);
  Bitmap bitmap(width, height);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t noise = random() & 0x1F;
      bitmap.Set(x, y, Rgb((x * 255 / width) ^ noise, (y * 255 / height) ^ noise, ((x + y) & 255) ^ noise));
    }
  }
  return bitmap;
}

using Resampler = void (*)(Bitmap&, const Rect&, const Bitmap&, const Rect&);

void Run(benchmark::State& state, Resampler resample, Size from, Size to) {
  const Bitmap src = Picture(from.width, from.height);
  Bitmap dst(to.width, to.height);
  for (auto _ : state) {
    resample(dst, Rect{0, 0, dst.width, dst.height}, src, Rect{0, 0, src.width, src.height});
    benchmark::DoNotOptimize(dst.pixels.data());
    benchmark::ClobberMemory();
  }
  state.counters["dst_Mpix/s"] = benchmark::Counter(static_cast<double>(dst.pixels.size()) * 1e-6,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

struct Case {
  const char* name;
  Size from;
  Size to;
};

// The reference and the program's resampler one after the other for each case, so that both see the
// same machine load.
void RegisterAll() {
  const Case cases[] = {
      {"interface_640x480_to_1920x1440", {640, 480}, {1920, 1440}},
      {"face_2048x1024_to_1920x960", {2048, 1024}, {1920, 960}},
      {"font_512x448_to_1536x1344", {512, 448}, {1536, 1344}},
      {"shrink5x_1920x1440_to_384x288", {1920, 1440}, {384, 288}},
  };
  for (const Case& c : cases) {
    for (const auto& [kind, resample] : {std::pair{"reference", Resampler{test::ReferenceResample}},
                                         std::pair{"fast", Resampler{Resample}}}) {
      benchmark::RegisterBenchmark((std::string(c.name) + "/" + kind).c_str(), Run, resample, c.from, c.to)
          ->Unit(benchmark::kMillisecond);
    }
  }
}

}  // namespace
}  // namespace lk

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  lk::RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
