// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "shell/resample_rows.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <numeric>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// Set only for x86-64 builds by GCC or Clang, whose target attributes and __builtin_cpu_supports
// the vector kernels use. Without it only the Portable set is compiled and listed.
#define LK_HAVE_AVX2_KERNELS 1
#endif

namespace lk {

// Turns the sparse table (a cluster of source-index and weight taps per destination x) into a
// rectangle: every x gets taps consecutive weights starting at source index first + start[x], with
// zeros in gaps and padding. Example: clusters {5:a, 7:b} and {6:c} give first 5, taps 4, start 0
// and 1, weights a 0 b 0 and c 0 0 0. The kernels index their source with start[x] directly, so
// the row they get must begin at source index first.
DenseTable MakeDenseTable(const TMappingTable& table) {
  DenseTable dense;
  dense.count = table.size();
  // Start at the opposite extremes so the first tap seen sets both bounds.
  dense.first = std::numeric_limits<int32_t>::max();
  dense.last = std::numeric_limits<int32_t>::min();
  // Starts at 1, so even a table with no taps ends with taps 2, one full pair.
  size_t taps = 1;
  for (const TCluster& cluster : table) {
    for (const TClusterTap& tap : cluster) {
      dense.first = std::min(dense.first, tap.SourceIndex);
      dense.last = std::max(dense.last, tap.SourceIndex);
    }
  }
  // No taps at all (an empty table, or only empty clusters) leaves last below first; both become 0
  // so no sentinel reaches the offsets.
  if (dense.last < dense.first) dense.first = dense.last = 0;
  std::vector<int32_t> lows(table.size(), 0);
  for (size_t x = 0; x < table.size(); ++x) {
    // An empty cluster keeps start 0 and a row of zero weights, so every kernel sums nothing for
    // it.
    if (table[x].empty()) continue;
    const auto [low, high] = std::minmax_element(
        table[x].begin(), table[x].end(),
        [](const TClusterTap& a, const TClusterTap& b) { return a.SourceIndex < b.SourceIndex; });
    lows[x] = low->SourceIndex - dense.first;
    // The span counts the holes between taps: sources 5 and 7 need 3 taps.
    taps = std::max(taps, static_cast<size_t>(high->SourceIndex - low->SourceIndex) + 1);
  }
  // Rounded up to even (3 → 4, 1 → 2) because the vector kernels take weights two at a time;
  // padding taps weigh 0.
  dense.taps = (taps + 1) & ~size_t{1};
  dense.start = std::move(lows);
  dense.weight.assign(dense.count * dense.taps, 0);
  for (size_t x = 0; x < table.size(); ++x) {
    for (const TClusterTap& tap : table[x]) {
      const auto k = static_cast<size_t>(tap.SourceIndex - dense.first - dense.start[x]);
      // Added, not stored, so two taps on the same source index merge into one weight.
      dense.weight[x * dense.taps + k] += tap.Weight;
    }
  }
  // Tests whether every weight, padding included, fits a non-negative signed 16-bit operand, as
  // the 16-bit multiply-add kernels need. Excluding negatives also keeps every sum non-negative.
  dense.narrow =
      std::all_of(dense.weight.begin(), dense.weight.end(), [](int32_t w) { return w >= 0 && w <= 32767; });
  // Each int32 of pairs packs weight 2i (low half) and 2i + 1 (high half). Since taps is even, no
  // pair straddles two destinations, and x's pairs start at x * taps / 2. Example: 100 and 200
  // give 100 | 200 << 16 = 13107300. Halves are cut to 16 bits, so they are exact only when narrow
  // holds.
  dense.pairs.resize(dense.weight.size() / 2);
  for (size_t i = 0; i < dense.pairs.size(); ++i) {
    const auto low = static_cast<uint32_t>(dense.weight[2 * i]) & 0xFFFF;
    const auto high = static_cast<uint32_t>(dense.weight[2 * i + 1]) & 0xFFFF;
    dense.pairs[i] = static_cast<int32_t>(low | (high << 16));
  }
  // sums[x] is the weight total of destination x. The short kernels multiply it by kShortBias to
  // restore the bias taken off every lane: Σ w (s − bias) + bias Σ w = Σ w s.
  dense.sums.resize(dense.count);
  for (size_t x = 0; x < dense.count; ++x) {
    const auto weights = dense.weight.begin() + static_cast<std::ptrdiff_t>(x * dense.taps);
    dense.sums[x] = std::accumulate(weights, weights + static_cast<std::ptrdiff_t>(dense.taps), 0);
  }
  // 0 for an empty table.
  dense.maxSum = dense.sums.empty() ? 0 : *std::max_element(dense.sums.begin(), dense.sums.end());
  return dense;
}

namespace {

// Lane 0 is the lowest byte: for pixel 0x112233, lane 0 is 0x33 and lane 2 is 0x11.
int32_t Channel(uint32_t pixel, size_t lane) { return static_cast<int32_t>((pixel >> (8 * lane)) & 255); }

// Sums never fall below 0 (the weights are not negative), so the clamp only needs an upper bound.
uint32_t ChannelOf(int32_t sum) { return sum > 255 * 65536 ? 255u : static_cast<uint32_t>(sum >> 16); }

// Sums carry 16 fraction bits. Lanes 0, 1 and 2 become bytes 0, 1 and 2 while lane 3 is dropped,
// so the top byte is 0. Example: sums[0] = 128 * 65536 gives byte 0 = 128.
uint32_t PixelOf(const int32_t* sums) {
  return (ChannelOf(sums[2]) << 16) | (ChannelOf(sums[1]) << 8) | ChannelOf(sums[0]);
}

// Overloads on the pointer type, so IsShort(static_cast<Lane*>(nullptr)) tells int16_t lanes from
// int32_t ones at compile time, usable in if constexpr.
constexpr bool IsShort(const int16_t*) { return true; }
constexpr bool IsShort(const int32_t*) { return false; }

// A first-pass sum as a lane, and back.
template <typename Lane>
Lane ToLane(int32_t sum) {
  // Short lanes store the sum less kShortBias so a first-pass sum fits int16_t; wide lanes store
  // it unchanged.
  return static_cast<Lane>(IsShort(static_cast<Lane*>(nullptr)) ? sum - kShortBias : sum);
}
template <typename Lane>
int32_t FromLane(Lane lane) {
  // Undoes ToLane by widening first and then adding kShortBias back.
  return IsShort(static_cast<Lane*>(nullptr)) ? int32_t{lane} + kShortBias : int32_t{lane};
}

// Shared loop of both portable horizontal passes. For each destination x it takes the dot product
// of taps weights with source elements start[x] .. start[x] + taps − 1, one sum per lane, then
// hands the sums to finish. read takes a relative source index and a lane, so one loop serves
// pixels and lane arrays.
template <typename Read, typename Finish>
void HorizontalPortable(const DenseTable& table, Read&& read, Finish&& finish) {
  for (size_t x = 0; x < table.count; ++x) {
    const auto start = static_cast<size_t>(table.start[x]);
    const int32_t* weight = table.weight.data() + x * table.taps;
    int32_t sums[kLanes] = {0, 0, 0, 0};
    for (size_t k = 0; k < table.taps; ++k) {
      for (size_t lane = 0; lane < kLanes; ++lane) sums[lane] += read(start + k, lane) * weight[k];
    }
    finish(x, sums);
  }
}

// Writes kLanes lanes per destination, so out needs count * kLanes of them.
template <typename Lane>
void HorizontalFromPixelsPortable(const uint32_t* pixels, const DenseTable& table, Lane* out) {
  HorizontalPortable(
      table, [pixels](size_t i, size_t lane) { return Channel(pixels[i], lane); },
      [out](size_t x, const int32_t* sums) {
        for (size_t lane = 0; lane < kLanes; ++lane) out[x * kLanes + lane] = ToLane<Lane>(sums[lane]);
      });
}

// lanes holds kLanes lanes per source element, element i starting at lanes[i * kLanes].
template <typename Lane>
void HorizontalToPixelsPortable(const Lane* lanes, const DenseTable& table, uint32_t* out) {
  HorizontalPortable(
      table, [lanes](size_t i, size_t lane) { return FromLane(lanes[i * kLanes + lane]); },
      [out](size_t x, const int32_t* sums) { out[x] = PixelOf(sums); });
}

// rows[k] is the source row weighed by weights[k]. Each of the count pixels is summed down the
// taps rows into kLanes lanes.
template <typename Lane>
void VerticalFromPixelsPortable(const uint32_t* const* rows, const int32_t* weights, size_t taps, size_t count,
                                Lane* out) {
  for (size_t i = 0; i < count; ++i) {
    int32_t sums[kLanes] = {0, 0, 0, 0};
    for (size_t k = 0; k < taps; ++k) {
      for (size_t lane = 0; lane < kLanes; ++lane) sums[lane] += Channel(rows[k][i], lane) * weights[k];
    }
    for (size_t lane = 0; lane < kLanes; ++lane) out[i * kLanes + lane] = ToLane<Lane>(sums[lane]);
  }
}

// The reverse of the pass above: lane rows weighed down the taps, finished into pixels by PixelOf.
template <typename Lane>
void VerticalToPixelsPortable(const Lane* const* rows, const int32_t* weights, size_t taps, size_t count,
                              uint32_t* out) {
  for (size_t i = 0; i < count; ++i) {
    int32_t sums[kLanes] = {0, 0, 0, 0};
    for (size_t k = 0; k < taps; ++k) {
      for (size_t lane = 0; lane < kLanes; ++lane) sums[lane] += FromLane(rows[k][i * kLanes + lane]) * weights[k];
    }
    out[i] = PixelOf(sums);
  }
}

#ifdef LK_HAVE_AVX2_KERNELS

// Two taps' weights, each spread over the four lanes of its pixel.
__attribute__((target("avx2"))) inline __m256i TwoWeights(const int32_t* weights) {
  // Loads two int32 weights (8 bytes) and spreads them as w0 ×4 | w1 ×4, one tap per 128-bit half.
  // Given pairs, each int32 is itself a 16-bit pair, so the halves get pairs k / 2 and k / 2 + 1.
  return _mm256_permutevar8x32_epi32(
      _mm256_castsi128_si256(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(weights))),
      _mm256_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1));
}

// Channel sums (non-negative, below 2^31) / 65536 to bytes: the unsigned saturation of the two packs is
// exactly the clamp at 255. Lane 3 carried the sources' unused top byte along; it is dropped.
__attribute__((target("avx2"))) inline uint32_t StoreOne(__m128i sums) {
  // After the shift each sum is at most 32767, so this pack passes it unchanged; only the byte
  // pack clamps.
  const __m128i words = _mm_packus_epi32(_mm_srli_epi32(sums, 16), _mm_setzero_si128());
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words))) & 0x00FFFFFFu;
}

__attribute__((target("avx2"))) inline __m128i FoldPair(__m256i sums) {
  // Adds the two 128-bit halves, which hold the same pixel's four lanes summed over different
  // taps.
  return _mm_add_epi32(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
}

// Wide lanes less the bias, as short lanes: the sums lie in 0 .. 65535 (see kShortBias), so nothing saturates.
__attribute__((target("avx2"))) inline __m128i ShortOf(__m128i low, __m128i high) {
  const __m128i bias = _mm_set1_epi32(kShortBias);
  return _mm_packs_epi32(_mm_sub_epi32(low, bias), _mm_sub_epi32(high, bias));
}

// Pairs of neighbouring source pixels: their channels interleaved as 16-bit pairs against the pair of
// weights, so that one multiply-add covers both taps; two pairs per 256-bit step.
__attribute__((target("avx2"))) inline __m128i HorizontalSumAvx2(const uint32_t* source, const int32_t* pairs,
                                                                   size_t taps) {
  // A shuffle index with its top bit set writes a zero byte, which zero-extends each channel to 16
  // bits.
  constexpr char z = -128;  // a zero byte
  // In each half, byte pairs 0, 4 then 1, 5 and so on pair one channel of two neighbouring pixels:
  // the low half pairs loaded pixels 0, 1, the high half pixels 2, 3.
  const __m256i interleave = _mm256_setr_epi8(0, z, 4, z, 1, z, 5, z, 2, z, 6, z, 3, z, 7, z,  //
                                              8, z, 12, z, 9, z, 13, z, 10, z, 14, z, 11, z, 15, z);
  __m256i sums = _mm256_setzero_si256();
  size_t k = 0;
  // Four taps a step: each half's multiply-add gives c0 w0 + c1 w1 per channel for its pair of
  // taps.
  for (; k + 4 <= taps; k += 4) {
    const __m256i four = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + k)));
    sums = _mm256_add_epi32(sums, _mm256_madd_epi16(_mm256_shuffle_epi8(four, interleave), TwoWeights(pairs + k / 2)));
  }
  __m128i total = FoldPair(sums);
  // taps is even, so exactly two taps can remain. Example: taps 6 runs one step at k = 0, then k =
  // 4 here with pair 2, using the low half of the mask.
  if (k < taps) {
    const __m128i two = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(source + k));
    const __m128i words = _mm_shuffle_epi8(two, _mm256_castsi256_si128(interleave));
    total = _mm_add_epi32(total, _mm_madd_epi16(words, _mm_set1_epi32(pairs[k / 2])));
  }
  return total;
}

// Destination pixels x onwards (from `from`).
template <typename Lane>
__attribute__((target("avx2"))) void HorizontalFromPixelsAvx2From(const uint32_t* pixels, const DenseTable& table,
                                                                   Lane* out, size_t from) {
  // x's pairs start at x * pairsPerPixel.
  const size_t pairsPerPixel = table.taps / 2;
  const int32_t* pairs = table.pairs.data();
  size_t x = from;
  if constexpr (IsShort(static_cast<Lane*>(nullptr))) {
    if (table.taps == 4) {
      // The usual enlarging cluster: four pixels at a time, their sums folded two by two in whole vectors.
      constexpr char z = -128;  // a zero byte
      const __m256i interleave = _mm256_setr_epi8(0, z, 4, z, 1, z, 5, z, 2, z, 6, z, 3, z, 7, z,  //
                                                  8, z, 12, z, 9, z, 13, z, 10, z, 14, z, 11, z, 15, z);
      const __m256i bias = _mm256_set1_epi32(kShortBias);
      // sums(at) puts pixel at's lanes over taps 0, 1 in the low half and over taps 2, 3 in the
      // high half. It uses pairs + at * 2 because four taps give two pairs per pixel.
      auto sums = [&](size_t at) __attribute__((always_inline, target("avx2"))) {
        const __m256i four = _mm256_broadcastsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + table.start[at])));
        return _mm256_madd_epi16(_mm256_shuffle_epi8(four, interleave), TwoWeights(pairs + at * 2));
      };
      // Permute 0x20 joins the low halves of a and b and 0x31 the high halves, so the add yields
      // whole-cluster sums of pixel a | pixel b, then drops the bias.
      auto folded = [&](__m256i a, __m256i b) __attribute__((always_inline, target("avx2"))) {
        const __m256i both =
            _mm256_add_epi32(_mm256_permute2x128_si256(a, b, 0x20), _mm256_permute2x128_si256(a, b, 0x31));
        return _mm256_sub_epi32(both, bias);
      };
      for (; x + 4 <= table.count; x += 4) {
        // Packing within halves gives pixels x, x + 2 | x + 1, x + 3.
        const __m256i packed = _mm256_packs_epi32(folded(sums(x), sums(x + 1)), folded(sums(x + 2), sums(x + 3)));
        // 0xD8 picks 64-bit quarters 0, 2, 1, 3, reordering x, x + 2, x + 1, x + 3 into x .. x +
        // 3.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x * kLanes),
                            _mm256_permute4x64_epi64(packed, 0xD8));
      }
    }
    // The remaining pixels go two at a time as eight short lanes, and a last odd one as four short
    // lanes (64 bits).
    for (; x + 2 <= table.count; x += 2) {
      const __m128i first = HorizontalSumAvx2(pixels + table.start[x], pairs + x * pairsPerPixel, table.taps);
      const __m128i second =
          HorizontalSumAvx2(pixels + table.start[x + 1], pairs + (x + 1) * pairsPerPixel, table.taps);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x * kLanes), ShortOf(first, second));
    }
    if (x < table.count) {
      const __m128i last = HorizontalSumAvx2(pixels + table.start[x], pairs + x * pairsPerPixel, table.taps);
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x * kLanes), ShortOf(last, last));
    }
  } else {
    // Wide lanes: one 128-bit store of four int32 lanes per pixel.
    for (; x < table.count; ++x) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x * kLanes),
                       HorizontalSumAvx2(pixels + table.start[x], pairs + x * pairsPerPixel, table.taps));
    }
  }
}

// Starts at x = 0; the AVX-512 pass enters HorizontalFromPixelsAvx2From further along.
template <typename Lane>
__attribute__((target("avx2"))) void HorizontalFromPixelsAvx2(const uint32_t* pixels, const DenseTable& table,
                                                               Lane* out) {
  HorizontalFromPixelsAvx2From(pixels, table, out, 0);
}

// Two taps a step: eight int32 lanes (two source elements) times w_k ×4 | w_k+1 ×4 with 32-bit
// multiplies, using the plain weights rather than pairs.
__attribute__((target("avx2"))) void HorizontalToPixelsAvx2(const int32_t* lanes, const DenseTable& table,
                                                             uint32_t* out) {
  for (size_t x = 0; x < table.count; ++x) {
    const int32_t* source = lanes + static_cast<size_t>(table.start[x]) * kLanes;
    const int32_t* weight = table.weight.data() + x * table.taps;
    __m256i sums = _mm256_setzero_si256();
    for (size_t k = 0; k < table.taps; k += 2) {
      const __m256i pair = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + k * kLanes));
      sums = _mm256_add_epi32(sums, _mm256_mullo_epi32(pair, TwoWeights(weight + k)));
    }
    out[x] = StoreOne(FoldPair(sums));
  }
}

// Short lanes of two neighbouring pixels interleaved channel by channel against the pair of weights, so that
// one multiply-add covers both taps; two pairs per 256-bit step. The bias comes back with the cluster's sum.
__attribute__((target("avx2"))) void HorizontalToPixelsShortAvx2(const int16_t* lanes, const DenseTable& table,
                                                                  uint32_t* out) {
  // Within each half, bytes 0, 1 and 8, 9 are lane 0 of the half's two pixels. The mask
  // interleaves each lane of source k with the same lane of source k + 1 as 16-bit pairs.
  const __m256i interleave = _mm256_setr_epi8(0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15,  //
                                              0, 1, 8, 9, 2, 3, 10, 11, 4, 5, 12, 13, 6, 7, 14, 15);
  const size_t pairsPerPixel = table.taps / 2;
  for (size_t x = 0; x < table.count; ++x) {
    const int16_t* source = lanes + static_cast<size_t>(table.start[x]) * kLanes;
    const int32_t* pairs = table.pairs.data() + x * pairsPerPixel;
    __m256i sums = _mm256_setzero_si256();
    size_t k = 0;
    for (; k + 4 <= table.taps; k += 4) {
      const __m256i four = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + k * kLanes));
      sums = _mm256_add_epi32(sums,
                              _mm256_madd_epi16(_mm256_shuffle_epi8(four, interleave), TwoWeights(pairs + k / 2)));
    }
    // Added once per destination rather than per tap, scaled by the cluster's weight sum.
    __m128i total = _mm_add_epi32(FoldPair(sums), _mm_set1_epi32(kShortBias * table.sums[x]));
    // Two taps left (taps is even): 16 bytes hold their eight short lanes.
    if (k < table.taps) {
      const __m128i two = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + k * kLanes));
      const __m128i words = _mm_shuffle_epi8(two, _mm256_castsi256_si128(interleave));
      total = _mm_add_epi32(total, _mm_madd_epi16(words, _mm_set1_epi32(pairs[k / 2])));
    }
    out[x] = StoreOne(total);
  }
}

// Four stored pixels from the sums of pixels 0, 2 (even) and 1, 3 (odd).
__attribute__((target("avx2"))) inline __m128i StoreFourInterleaved(__m256i even, __m256i odd) {
  // Packing works within 128-bit halves: words come out as pixels 0, 1 | 2, 3, bytes as 0, 1, 0, 1 | 2, 3, 2, 3.
  const __m256i words = _mm256_packus_epi32(_mm256_srli_epi32(even, 16), _mm256_srli_epi32(odd, 16));
  const __m256i bytes = _mm256_packus_epi16(words, words);
  // Indices 0, 1, 4, 5 keep the first copy of pixels 0, 1 and of 2, 3; the mask clears the top
  // byte carried from lane 3.
  const __m256i ordered = _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 1, 4, 5, 0, 0, 0, 0));
  return _mm_and_si128(_mm256_castsi256_si128(ordered), _mm_set1_epi32(0x00FFFFFF));
}

// Four stored pixels from the sums of pixels 0, 1 (low) and 2, 3 (high).
__attribute__((target("avx2"))) inline __m128i StoreFour(__m256i low, __m256i high) {
  // Packing works within 128-bit halves: words come out as pixels 0, 2 | 1, 3, bytes likewise.
  const __m256i words = _mm256_packus_epi32(_mm256_srli_epi32(low, 16), _mm256_srli_epi32(high, 16));
  const __m256i bytes = _mm256_packus_epi16(words, _mm256_setzero_si256());
  // Indices 0, 4, 1, 5 take pixel 0, pixel 1 from the high half, then 2 and 3.
  const __m256i ordered = _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 0, 0, 0, 0));
  return _mm_and_si128(_mm256_castsi256_si128(ordered), _mm_set1_epi32(0x00FFFFFF));
}

// The weights of taps k and k + 1 as one pair of 16-bit weights (a missing second tap weighs nothing).
inline int32_t WeightPair(const int32_t* weights, size_t k, size_t taps) {
  // Valid for weights in 0 .. 32767 only, since weights[k] goes in without a mask.
  const uint32_t second = k + 1 < taps ? static_cast<uint32_t>(weights[k + 1]) : 0u;
  return static_cast<int32_t>(static_cast<uint32_t>(weights[k]) | (second << 16));
}

// The rows of a vertical pass two by two with their pairs of 16-bit weights, for 16-bit multiply-adds that
// cover two rows at once; an odd last row pairs with itself at weight zero. Held on the stack for the usual
// clusters, on the heap for very long ones.
template <typename Row>
class RowPairs {
 public:
  // Example: taps 5 gives 3 pairs, (r0, r1), (r2, r3), (r4, r4), with weight pairs (w0, w1), (w2,
  // w3), (w4, 0). More than kOnStack pairs move both arrays to the heap.
  RowPairs(const Row* const* rows, const int32_t* weights, size_t taps) : count_((taps + 1) / 2) {
    if (count_ > kOnStack) {
      heapRows_.resize(2 * count_);
      heapWeights_.resize(count_);
      rows_ = heapRows_.data();
      weights_ = heapWeights_.data();
    }
    for (size_t j = 0; j < count_; ++j) {
      rows_[2 * j] = rows[2 * j];
      rows_[2 * j + 1] = 2 * j + 1 < taps ? rows[2 * j + 1] : rows[2 * j];
      weights_[j] = WeightPair(weights, 2 * j, taps);
    }
  }
  // No copies: rows_ and weights_ may point into this object's own stack arrays, so a copy would
  // keep pointing at the original's.
  RowPairs(const RowPairs&) = delete;
  RowPairs& operator=(const RowPairs&) = delete;

  size_t Count() const { return count_; }
  const Row* const* Rows() const { return rows_; }
  const int32_t* Weights() const { return weights_; }

 private:
  // 32 pairs, so clusters of up to 64 taps stay on the stack.
  static constexpr size_t kOnStack = 32;
  size_t count_;
  const Row* stackRows_[2 * kOnStack];
  int32_t stackWeights_[kOnStack];
  std::vector<const Row*> heapRows_;
  std::vector<int32_t> heapWeights_;
  const Row** rows_ = stackRows_;
  int32_t* weights_ = stackWeights_;
};

// Calls body.template operator()<kPairs>() with the number of row pairs when it is a small one (so that the
// loops over them unroll), else with 0, meaning any number.
template <typename Body>
inline void WithPairCount(size_t pairs, Body&& body) {
  switch (pairs) {
    case 1:
      return body.template operator()<1>();
    case 2:
      return body.template operator()<2>();
    case 3:
      return body.template operator()<3>();
    // Counts above 3, and 0, take the general loops driven by pairCount.
    default:
      return body.template operator()<0>();
  }
}

// Stores the lanes of four pixels from the sums of pixels 0, 2 (even) and 1, 3 (odd).
template <typename Lane>
__attribute__((target("avx2"))) inline void StoreFourSums(__m256i even, __m256i odd, Lane* out) {
  if constexpr (IsShort(static_cast<Lane*>(nullptr))) {
    // Packing within halves puts pixels 0, 1 | 2, 3: in order.
    const __m256i bias = _mm256_set1_epi32(kShortBias);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                        _mm256_packs_epi32(_mm256_sub_epi32(even, bias), _mm256_sub_epi32(odd, bias)));
  } else {
    // Wide: 0x20 joins the low halves (pixels 0, 1), 0x31 the high halves (pixels 2, 3).
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permute2x128_si256(even, odd, 0x20));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 2 * kLanes), _mm256_permute2x128_si256(even, odd, 0x31));
  }
}

template <size_t kPairs, typename Lane>
__attribute__((target("avx2"))) void VerticalFromPixelsPairs(const uint32_t* const* rows, const int32_t* weights,
                                                             size_t pairCount, size_t count, Lane* __restrict out) {
  // A nonzero kPairs is a constant, so the loops over j can unroll; 0 falls back to the run-time
  // count.
  const size_t pairs = kPairs != 0 ? kPairs : pairCount;
  size_t i = 0;
  // Channels of two rows interleaved as 16-bit pairs against the pair of weights, so that one multiply-add
  // covers both rows. Weights and channels fit 16 bits (see DenseTable::narrow). Eight pixels a step share the
  // loads of row addresses and weights, then four.
  for (; i + 8 <= count; i += 8) {
    __m256i sums[4] = {};  // pixels i, i + 2 | i + 1, i + 3 | i + 4, i + 6 | i + 5, i + 7
    for (size_t j = 0; j < pairs; ++j) {
      const __m256i w = _mm256_set1_epi32(weights[j]);
      for (size_t half = 0; half < 2; ++half) {
        const size_t at = i + 4 * half;
        // 16 bytes are four pixels of row 2j, widened to 16-bit channels. unpacklo pairs each with
        // row 2j + 1's channel for pixels at | at + 2, unpackhi for at + 1 | at + 3.
        const __m256i a = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[2 * j] + at)));
        const __m256i b =
            _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[2 * j + 1] + at)));
        sums[2 * half] = _mm256_add_epi32(sums[2 * half], _mm256_madd_epi16(_mm256_unpacklo_epi16(a, b), w));
        sums[2 * half + 1] = _mm256_add_epi32(sums[2 * half + 1], _mm256_madd_epi16(_mm256_unpackhi_epi16(a, b), w));
      }
    }
    for (size_t half = 0; half < 2; ++half) {
      StoreFourSums(sums[2 * half], sums[2 * half + 1], out + (i + 4 * half) * kLanes);
    }
  }
  // Then four pixels a step with the same scheme.
  for (; i + 4 <= count; i += 4) {
    __m256i even = _mm256_setzero_si256();  // pixels i, i + 2
    __m256i odd = _mm256_setzero_si256();   // pixels i + 1, i + 3
    for (size_t j = 0; j < pairs; ++j) {
      const __m256i a = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[2 * j] + i)));
      const __m256i b = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[2 * j + 1] + i)));
      const __m256i w = _mm256_set1_epi32(weights[j]);
      even = _mm256_add_epi32(even, _mm256_madd_epi16(_mm256_unpacklo_epi16(a, b), w));
      odd = _mm256_add_epi32(odd, _mm256_madd_epi16(_mm256_unpackhi_epi16(a, b), w));
    }
    StoreFourSums(even, odd, out + i * kLanes);
  }
  // The last up to three pixels go one by one; each pixel's bytes widen into the low four words.
  for (; i < count; ++i) {
    __m128i sums = _mm_setzero_si128();
    for (size_t j = 0; j < pairs; ++j) {
      const __m128i a = _mm_cvtepu8_epi16(_mm_cvtsi32_si128(static_cast<int>(rows[2 * j][i])));
      const __m128i b = _mm_cvtepu8_epi16(_mm_cvtsi32_si128(static_cast<int>(rows[2 * j + 1][i])));
      sums = _mm_add_epi32(sums, _mm_madd_epi16(_mm_unpacklo_epi16(a, b), _mm_set1_epi32(weights[j])));
    }
    if constexpr (IsShort(static_cast<Lane*>(nullptr))) {
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i * kLanes), ShortOf(sums, sums));
    } else {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i * kLanes), sums);
    }
  }
}

template <typename Lane>
__attribute__((target("avx2"))) void VerticalFromPixelsAvx2(const uint32_t* const* rows, const int32_t* weights,
                                                             size_t taps, size_t count, Lane* out) {
  // Builds the row pairs once per call, then dispatches on their count.
  const RowPairs<uint32_t> pairs(rows, weights, taps);
  WithPairCount(pairs.Count(), [&]<size_t kPairs>() {
    VerticalFromPixelsPairs<kPairs>(pairs.Rows(), pairs.Weights(), pairs.Count(), count, out);
  });
}

__attribute__((target("avx2"))) void VerticalToPixelsAvx2(const int32_t* const* rows, const int32_t* weights,
                                                           size_t taps, size_t count, uint32_t* out) {
  size_t i = 0;
  // Four pixels a step: low takes pixels i, i + 1 (eight int32 lanes) and high pixels i + 2, i +
  // 3, each times the row's weight.
  for (; i + 4 <= count; i += 4) {
    __m256i low = _mm256_setzero_si256();
    __m256i high = _mm256_setzero_si256();
    for (size_t k = 0; k < taps; ++k) {
      const int32_t* row = rows[k] + i * kLanes;
      const __m256i w = _mm256_set1_epi32(weights[k]);
      low = _mm256_add_epi32(low, _mm256_mullo_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row)), w));
      high = _mm256_add_epi32(high,
                              _mm256_mullo_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + 8)), w));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), StoreFour(low, high));
  }
  for (; i < count; i += 2) {  // rows hold LanePixels(count) pixels
    __m256i sums = _mm256_setzero_si256();
    for (size_t k = 0; k < taps; ++k) {
      const __m256i pair = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[k] + i * kLanes));
      sums = _mm256_add_epi32(sums, _mm256_mullo_epi32(pair, _mm256_set1_epi32(weights[k])));
    }
    out[i] = StoreOne(_mm256_castsi256_si128(sums));
    // The second pixel of the pair is stored only if it exists.
    if (i + 1 < count) out[i + 1] = StoreOne(_mm256_extracti128_si256(sums, 1));
  }
}

// Two rows of short lanes at a time, interleaved as 16-bit pairs against the pair of weights; the bias comes
// back with the row's weight sum.
template <size_t kPairs>
__attribute__((target("avx2"))) void VerticalToPixelsShortPairs(const int16_t* const* rows, const int32_t* weights,
                                                                 size_t pairCount, int32_t weightSum, size_t count,
                                                                 uint32_t* __restrict out) {
  const size_t pairs = kPairs != 0 ? kPairs : pairCount;
  // Starting both accumulators at kShortBias times the weight sum restores the bias of every tap
  // at once.
  const __m256i bias = _mm256_set1_epi32(kShortBias * weightSum);
  for (size_t i = 0; i < count; i += 4) {  // rows hold LanePixels(count) pixels
    __m256i even = bias;  // pixels i, i + 2
    __m256i odd = bias;   // pixels i + 1, i + 3
    for (size_t j = 0; j < pairs; ++j) {
      // 16 short lanes are four pixels; unpacklo pairs rows 2j and 2j + 1 lane by lane for pixels
      // i | i + 2, unpackhi for i + 1 | i + 3.
      const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[2 * j] + i * kLanes));
      const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[2 * j + 1] + i * kLanes));
      const __m256i w = _mm256_set1_epi32(weights[j]);
      even = _mm256_add_epi32(even, _mm256_madd_epi16(_mm256_unpacklo_epi16(a, b), w));
      odd = _mm256_add_epi32(odd, _mm256_madd_epi16(_mm256_unpackhi_epi16(a, b), w));
    }
    const __m128i four = StoreFourInterleaved(even, odd);
    if (i + 4 <= count) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), four);
    } else {
      // With fewer than four pixels left, the vector goes to a local buffer and only count − i
      // pixels are copied, so out is not written past count.
      alignas(16) uint32_t last[4];
      _mm_store_si128(reinterpret_cast<__m128i*>(last), four);
      std::copy(last, last + (count - i), out + i);
    }
  }
}

__attribute__((target("avx2"))) void VerticalToPixelsShortAvx2(const int16_t* const* rows, const int32_t* weights,
                                                                size_t taps, size_t count, uint32_t* out) {
  const RowPairs<int16_t> pairs(rows, weights, taps);
  // Summed over the original taps only; the zero weight of a self-paired last row adds nothing.
  const int32_t weightSum = std::accumulate(weights, weights + taps, 0);
  WithPairCount(pairs.Count(), [&]<size_t kPairs>() {
    VerticalToPixelsShortPairs<kPairs>(pairs.Rows(), pairs.Weights(), pairs.Count(), weightSum, count, out);
  });
}

// The four-tap short horizontal pass with 512-bit vectors: two destination pixels per vector, four per step.
__attribute__((target("avx512f,avx512bw,avx512vl"))) void HorizontalFromPixelsShortAvx512(const uint32_t* pixels,
                                                                                         const DenseTable& table,
                                                                                         int16_t* out) {
  size_t x = 0;
  if (table.taps == 4) {
    constexpr char z = -128;  // a zero byte
    // Each 128-bit quarter interleaves two taps' pixels channel by channel: taps 0, 1 and 2, 3 of pixel x,
    // then of pixel x + 1.
    const __m512i interleave = _mm512_broadcast_i64x4(_mm256_setr_epi8(0, z, 4, z, 1, z, 5, z, 2, z, 6, z, 3, z, 7,
                                                                       z, 8, z, 12, z, 9, z, 13, z, 10, z, 14, z, 11,
                                                                       z, 15, z));
    // Gives each 128-bit quarter one pair: pairs 0, 1 belong to pixel at, pairs 2, 3 to at + 1.
    const __m512i spread = _mm512_setr_epi32(0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3);
    const __m512i bias = _mm512_set1_epi32(kShortBias);
    const int32_t* pairs = table.pairs.data();
    auto sums = [&](size_t at) __attribute__((always_inline, target("avx512f,avx512bw,avx512vl"))) {
      const __m256i first = _mm256_broadcastsi128_si256(
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + table.start[at])));
      const __m256i second = _mm256_broadcastsi128_si256(
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + table.start[at + 1])));
      // The quarters hold pixel at's taps 0, 1 and 2, 3, then at + 1's. Each pixel's four loaded
      // sources fill both its quarters, and the mask's upper half picks taps 2, 3.
      const __m512i both = _mm512_inserti64x4(_mm512_castsi256_si512(first), second, 1);
      const __m512i weights = _mm512_permutexvar_epi32(
          spread, _mm512_castsi128_si512(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pairs + at * 2))));
      return _mm512_madd_epi16(_mm512_shuffle_epi8(both, interleave), weights);
    };
    for (; x + 4 <= table.count; x += 4) {
      const __m512i a = sums(x);      // pixel x: taps 0, 1 | taps 2, 3; then pixel x + 1
      const __m512i b = sums(x + 2);  // pixels x + 2, x + 3
      // (2, 0, 2, 0) takes quarters 0, 2 of a and of b, the taps 0, 1 sums of x .. x + 3. (3, 1,
      // 3, 1) takes the taps 2, 3 sums, so the add gives each pixel's total in order.
      const __m512i total = _mm512_add_epi32(_mm512_shuffle_i64x2(a, b, _MM_SHUFFLE(2, 0, 2, 0)),
                                             _mm512_shuffle_i64x2(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
      // Signed narrowing to int16 after removing the bias; four pixels of four short lanes fill
      // 256 bits.
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x * kLanes),
                          _mm512_cvtsepi32_epi16(_mm512_sub_epi32(total, bias)));
    }
  }
  // Leftover pixels, or every pixel when taps is not 4, go to the AVX2 loops from x.
  HorizontalFromPixelsAvx2From(pixels, table, out, x);
}

// The same with 512-bit vectors, eight pixels at a time.
template <size_t kPairs>
__attribute__((target("avx512f,avx512bw,avx512vl"))) void VerticalToPixelsShortAvx512Pairs(
    const int16_t* const* rows, const int32_t* weights, size_t pairCount, int32_t weightSum, size_t count,
    uint32_t* __restrict out) {
  const size_t pairs = kPairs != 0 ? kPairs : pairCount;
  const __m512i bias = _mm512_set1_epi32(kShortBias * weightSum);
  const __m256i colour = _mm256_set1_epi32(0x00FFFFFF);
  for (size_t i = 0; i < count; i += 8) {  // rows hold LanePixels(count) pixels
    __m512i even = bias;                   // pixels i, i + 2, i + 4, i + 6
    __m512i odd = bias;                    // pixels i + 1, i + 3, i + 5, i + 7
    for (size_t j = 0; j < pairs; ++j) {
      // 32 short lanes are eight pixels; within each quarter unpacklo takes the first of its two
      // pixels, unpackhi the second.
      const __m512i a = _mm512_loadu_si512(rows[2 * j] + i * kLanes);
      const __m512i b = _mm512_loadu_si512(rows[2 * j + 1] + i * kLanes);
      const __m512i w = _mm512_set1_epi32(weights[j]);
      even = _mm512_add_epi32(even, _mm512_madd_epi16(_mm512_unpacklo_epi16(a, b), w));
      odd = _mm512_add_epi32(odd, _mm512_madd_epi16(_mm512_unpackhi_epi16(a, b), w));
    }
    // Packing within 128-bit quarters puts the pixels in order; the narrowing saturates at 255 as the clamp.
    const __m512i words = _mm512_packus_epi32(_mm512_srli_epi32(even, 16), _mm512_srli_epi32(odd, 16));
    const __m256i eight = _mm256_and_si256(_mm512_cvtusepi16_epi8(words), colour);
    const size_t left = count - i;
    // Example: 3 pixels left gives mask 0b111, so only pixels i .. i + 2 are written.
    const auto mask = static_cast<__mmask8>(left >= 8 ? 0xFF : (1u << left) - 1);
    _mm256_mask_storeu_epi32(out + i, mask, eight);
  }
}

__attribute__((target("avx512f,avx512bw,avx512vl"))) void VerticalToPixelsShortAvx512(const int16_t* const* rows,
                                                                                      const int32_t* weights,
                                                                                      size_t taps, size_t count,
                                                                                      uint32_t* out) {
  const RowPairs<int16_t> pairs(rows, weights, taps);
  const int32_t weightSum = std::accumulate(weights, weights + taps, 0);
  WithPairCount(pairs.Count(), [&]<size_t kPairs>() {
    VerticalToPixelsShortAvx512Pairs<kPairs>(pairs.Rows(), pairs.Weights(), pairs.Count(), weightSum, count, out);
  });
}

// Wide kernels (int32 lanes) first, short (int16 lanes) second, each ordered
// horizontal-from-pixels, vertical-from-pixels, horizontal-to-pixels, vertical-to-pixels.
constexpr RowKernels kAvx2Kernels{
    {HorizontalFromPixelsAvx2<int32_t>, VerticalFromPixelsAvx2<int32_t>, HorizontalToPixelsAvx2, VerticalToPixelsAvx2},
    {HorizontalFromPixelsAvx2<int16_t>, VerticalFromPixelsAvx2<int16_t>, HorizontalToPixelsShortAvx2,
     VerticalToPixelsShortAvx2}};

// Reuses the AVX2 wide set and the AVX2 short vertical-from and horizontal-to kernels; only two
// short passes have 512-bit versions.
constexpr RowKernels kAvx512Kernels{kAvx2Kernels.wide,
                                    {HorizontalFromPixelsShortAvx512, VerticalFromPixelsAvx2<int16_t>,
                                     HorizontalToPixelsShortAvx2, VerticalToPixelsShortAvx512}};

#endif

// One portable pass set per lane type, built from the templates above.
template <typename Lane>
constexpr PassKernels<Lane> kPortablePasses{HorizontalFromPixelsPortable<Lane>, VerticalFromPixelsPortable<Lane>,
                                            HorizontalToPixelsPortable<Lane>, VerticalToPixelsPortable<Lane>};

constexpr RowKernels kPortableKernels{kPortablePasses<int32_t>, kPortablePasses<int16_t>};

}  // namespace

// The portable set, whatever the CPU supports.
const RowKernels& PortableRowKernels() { return kPortableKernels; }

// Lists the sets this CPU can run, fastest first: Avx512 only when F, BW and VL are all reported,
// Avx2 when AVX2 is, and Portable in every case, so the list is never empty.
std::vector<NamedRowKernels> RunnableRowKernels() {
  std::vector<NamedRowKernels> sets;
#ifdef LK_HAVE_AVX2_KERNELS
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl")) {
    sets.push_back({"Avx512", &kAvx512Kernels});
  }
  if (__builtin_cpu_supports("avx2")) sets.push_back({"Avx2", &kAvx2Kernels});
#endif
  sets.push_back({"Portable", &kPortableKernels});
  return sets;
}

const RowKernels& SelectedRowKernels() {
  // Chosen on the first call by thread-safe static initialisation; later calls return the same
  // set. The pointer targets a namespace-scope constant, so it outlives the temporary list.
  static const RowKernels* const fastest = RunnableRowKernels().front().kernels;
  return *fastest;
}

}  // namespace lk
