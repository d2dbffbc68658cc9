// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "shell/mapping_table.h"

#include <algorithm>
#include <cmath>

namespace lk {

// Evaluates the cubic B-spline: 0.5|x|³ − x² + 2/3 inside |x| < 1 and (2 − |x|)³/6 up to |x| = 2,
// zero beyond; at x = 0 it gives 2/3 and at x = 1 it gives 1/6.
float BSplineFilter(float x) {
  const float a = std::fabs(x);
  if (a < 1.0f) return 0.5f * (a * a * a) - a * a + 2.0f / 3.0f;
  if (a < 2.0f) {
    const float t = 2.0f - a;
    return t * t * t / 6.0f;
  }
  return 0.0f;
}

namespace {

// Nearest integer, ties to even (the default rounding mode).
int32_t RoundWeight(float value) { return static_cast<int32_t>(std::nearbyint(value)); }

// Widened to 64 bits so that limit − 1 and far-off tap indices cannot overflow; taps beyond either
// edge repeat the first or last source index. The caller guarantees limit > 0.
int32_t ClampIndex(int64_t index, int32_t limit) {
  return static_cast<int32_t>(std::clamp<int64_t>(index, 0, static_cast<int64_t>(limit) - 1));
}

TCluster EnlargingCluster(float centre, int32_t limit) {
  TCluster cluster;
  // The kernel is zero from |x| = 2 on, so floor(c − 1) .. ceil(c + 1) holds every tap it can
  // weigh. For centre 0.5 that is j = −1 .. 2, with weights 5, 123, 123 and 5 (sum 256), and j =
  // −1 is clamped to source index 0.
  const auto first = static_cast<int64_t>(std::floor(centre - 1.0f));
  const auto last = static_cast<int64_t>(std::ceil(centre + 1.0f));
  for (int64_t j = first; j <= last; ++j) {
    const int32_t weight = RoundWeight(BSplineFilter(centre - static_cast<float>(j)) * 256.0f);
    // Taps that round to zero are dropped. Enlarging clusters are not renormalized: for centre 0
    // the weights are 43, 171 and 43, which sum to 257.
    if (weight != 0) cluster.push_back({ClampIndex(j, limit), weight});
  }
  return cluster;
}

// The kernel is stretched by the step, so every tap is scaled down; the rounded weights are then
// brought back to a sum of one.
TCluster ShrinkingCluster(float centre, float scale, float support, int32_t limit) {
  TCluster cluster;
  float sum = 0.0f;
  const auto first = static_cast<int64_t>(std::floor(centre - support));
  const auto last = static_cast<int64_t>(std::ceil(centre + support));
  for (int64_t j = first; j <= last; ++j) {
    // Example with scale 0.5 (support 2) and centre 0: the taps at d = 0, ±1 and ±2 get 85, 61 and
    // 21. Their sum is 249/256, which the step below rescales to 87, 63 and 22.
    const int32_t weight = RoundWeight(BSplineFilter(scale * (centre - static_cast<float>(j))) * 256.0f * scale);
    if (weight != 0) {
      cluster.push_back({ClampIndex(j, limit), weight});
      sum = sum + static_cast<float>(weight) / 256.0f;
    }
  }
  // The sum is zero only when every tap was dropped, which also avoids a division by zero.
  // Rounding after rescaling can still leave the sum a unit away from 256.
  if (sum > 0.0f && sum != 1.0f) {
    const float factor = 1.0f / sum;
    for (TClusterTap& tap : cluster) tap.Weight = RoundWeight(static_cast<float>(tap.Weight) * factor);
  }
  return cluster;
}

}  // namespace

TMappingTable BuildMappingTable(int32_t destinationLength, int32_t sourceLimit, int32_t sourceFrom,
                                int32_t sourceTo) {
  return BuildMappingTableRange(destinationLength, sourceLimit, sourceFrom, sourceTo, 0, destinationLength);
}

TMappingTable BuildMappingTableRange(int32_t destinationLength, int32_t sourceLimit, int32_t sourceFrom,
                                     int32_t sourceTo, int32_t first, int32_t count) {
  // With no source or no destination there is nothing to map, so the table is empty.
  if (sourceLimit <= 0 || destinationLength <= 0) return {};
  first = std::clamp(first, 0, destinationLength);
  count = std::clamp(count, 0, destinationLength - first);
  TMappingTable table(static_cast<size_t>(count));
  // A reversed span or a one-pixel destination still yields count clusters, all of them empty.
  if (sourceTo < sourceFrom || destinationLength <= 1) return table;

  // The span is subtracted in 64 bits to avoid int32 overflow. For example, 200 destination pixels
  // over a span of 100 give scale 2 and step 0.5 (enlarging); 50 over 100 give scale 0.5 and step
  // 2 (shrinking).
  const float scale = static_cast<float>(destinationLength) /
                      static_cast<float>(static_cast<int64_t>(sourceTo) - sourceFrom);
  const float step = 1.0f / scale;
  const auto from = static_cast<float>(sourceFrom);
  for (int32_t k = 0; k < count; ++k) {
    // The absolute index first + k is used, so a clipped range equals that slice of the whole
    // table. For example, sourceFrom 10, step 0.5 and index 3 give a centre of 11.5.
    const float centre = from + static_cast<float>(first + k) * step;
    table[static_cast<size_t>(k)] =
        scale >= 1.0f ? EnlargingCluster(centre, sourceLimit) : ShrinkingCluster(centre, scale, step, sourceLimit);
  }
  return table;
}

}  // namespace lk
