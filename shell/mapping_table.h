// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Weight tables of the high-quality resampler: for every destination column (or row), the source
// columns (or rows) that feed it and their weights, in fixed point where 256 stands for 1.0.
#pragma once

#include <cstdint>
#include <vector>

namespace lk {

struct TClusterTap {
  int32_t SourceIndex = 0;
  int32_t Weight = 0;
};
using TCluster = std::vector<TClusterTap>;
using TMappingTable = std::vector<TCluster>;

// The cubic B-spline kernel, evaluated in single precision.
float BSplineFilter(float x);

// One cluster per destination position 0 .. destinationLength - 1, mapping onto the source span
// sourceFrom .. sourceTo; source indices are clamped to 0 .. sourceLimit - 1. Empty when sourceLimit is 0.
TMappingTable BuildMappingTable(int32_t destinationLength, int32_t sourceLimit, int32_t sourceFrom,
                                int32_t sourceTo);

// Only clusters first .. first + count - 1 of that same table (each cluster depends on its own index
// alone), for a destination that is clipped.
TMappingTable BuildMappingTableRange(int32_t destinationLength, int32_t sourceLimit, int32_t sourceFrom,
                                     int32_t sourceTo, int32_t first, int32_t count);

}  // namespace lk
