// The program's resampler against the literal one, on the conversions a surface initialization does.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>

#include "platform/bitmap.h"
#include "shell/resampler.h"
#include "tests/shell/reference_resample.h"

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

template <void (*Resampler)(Bitmap&, const Rect&, const Bitmap&, const Rect&)>
void Run(benchmark::State& state) {
  const Bitmap src = Picture(static_cast<int32_t>(state.range(0)), static_cast<int32_t>(state.range(1)));
  Bitmap dst(static_cast<int32_t>(state.range(2)), static_cast<int32_t>(state.range(3)));
  for (auto _ : state) {
    Resampler(dst, Rect{0, 0, dst.width, dst.height}, src, Rect{0, 0, src.width, src.height});
    benchmark::DoNotOptimize(dst.pixels.data());
    benchmark::ClobberMemory();
  }
  state.counters["dst_Mpix/s"] = benchmark::Counter(static_cast<double>(dst.pixels.size()) * 1e-6,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

void Cases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"sw", "sh", "dw", "dh"});
  b->Args({640, 480, 1920, 1440});   // interface picture, 3x up
  b->Args({2048, 1024, 1920, 960});  // game face, slightly down
  b->Args({512, 448, 1536, 1344});   // font picture, 3x up
  b->Args({1920, 1440, 384, 288});   // 5x shrink
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(Run<test::ReferenceResample>)->Name("Reference")->Apply(Cases);
BENCHMARK(Run<Resample>)->Name("Fast")->Apply(Cases);

}  // namespace
}  // namespace lk

BENCHMARK_MAIN();
