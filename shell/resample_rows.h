// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Row kernels of the resampler. Pixels are worked on unpacked: four lanes each (blue, green, red and the unused
// top byte, their order in memory), so that every channel keeps its whole weighted sum until the pixel is
// stored. Wide lanes are int32; short lanes int16 (see kShortBias).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "shell/mapping_table.h"

namespace lk {

constexpr size_t kLanes = 4;

// Short lanes halve the memory the first pass writes and the second reads, and let the second pass multiply
// in 16 bits as well. They hold a first-pass sum less kShortBias: when every cluster of the first pass's table
// adds up to at most kMaxShortWeightSum, a sum lies in 0 .. 255 * 257 = 65535, so that the difference fits an
// int16. The second pass adds kShortBias times its own cluster's weight sum back.
constexpr int32_t kShortBias = 32768;
constexpr int32_t kMaxShortWeightSum = 257;

// A mapping table as dense kernels: destination x sums the source pixels start[x] + k, k < taps, with
// weight[x * taps + k]; taps that shared a clamped source index are added up (exact in integers).
// Source indices are counted from `first`, the lowest one used. taps is even, padded with zero weights.
struct DenseTable {
  size_t count = 0;
  size_t taps = 0;
  int32_t first = 0;  // lowest source index used
  int32_t last = -1;  // highest source index used
  std::vector<int32_t> start;
  std::vector<int32_t> weight;
  // Every weight lies in 0 .. 32767, as the 16-bit multiplies of the fast kernels need. Always so for the
  // resampler's tables, whose clusters add up to at most about 512.
  bool narrow = true;
  // Taps 2j and 2j + 1 as one pair of 16-bit weights (low, high), for 16-bit multiply-adds; when narrow.
  std::vector<int32_t> pairs;
  // The weight sum of each cluster, and the largest of them.
  std::vector<int32_t> sums;
  int32_t maxSum = 0;

  // Pixels a source row buffer must hold so that every kernel reads inside it.
  size_t SourceSpan() const { return static_cast<size_t>(last - first + 1) + taps; }
  // Whether this table's sums fit short lanes (see kShortBias), when it makes the first pass.
  bool ShortSums() const { return narrow && maxSum <= kMaxShortWeightSum; }
};

DenseTable MakeDenseTable(const TMappingTable& table);

// The two passes of the resampler, either way round, over lanes of type Lane. "Pixels" are packed 0x00RRGGBB;
// "lanes" are unpacked sums. Storing cuts each channel sum / 65536 toward zero, at most 255.
template <typename Lane>
struct PassKernels {
  // out (table.count pixels as lanes) = the table's kernels over pixels, which holds table.SourceSpan() pixels.
  void (*horizontalFromPixels)(const uint32_t* pixels, const DenseTable& table, Lane* out);
  // out (count pixels as lanes) = sum over k of weights[k] * rows[k], rows of count packed pixels.
  void (*verticalFromPixels)(const uint32_t* const* rows, const int32_t* weights, size_t taps, size_t count,
                             Lane* out);
  // out (table.count pixels) = the table's kernels over lanes (table.SourceSpan() pixels), stored.
  void (*horizontalToPixels)(const Lane* lanes, const DenseTable& table, uint32_t* out);
  // out (count pixels) = sum over k of weights[k] * rows[k], rows of LanePixels(count) pixels as lanes, stored.
  void (*verticalToPixels)(const Lane* const* rows, const int32_t* weights, size_t taps, size_t count,
                           uint32_t* out);
};

struct RowKernels {
  PassKernels<int32_t> wide;
  // Null where a set has none; then every table takes the wide lanes.
  PassKernels<int16_t> shortLanes;
};

// Lanes a buffer of `pixels` pixels holds: whole groups of eight pixels, so that every kernel reads and writes
// whole vectors; buffers are zero beyond their content.
inline size_t LanePixels(size_t pixels) { return (pixels + 7) & ~size_t{7}; }

// The fastest kernels this processor runs; all give the same results.
const RowKernels& SelectedRowKernels();
const RowKernels& PortableRowKernels();

struct NamedRowKernels {
  const char* name;
  const RowKernels* kernels;
};
// Every set this processor runs, the fastest first.
std::vector<NamedRowKernels> RunnableRowKernels();

}  // namespace lk
