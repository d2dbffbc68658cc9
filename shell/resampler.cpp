// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "shell/resampler.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

#include "shell/mapping_table.h"
#include "shell/resample_rows.h"

// Each channel of a destination pixel is sum_y wy * sum_x wx * p over the pixel's 2D footprint, clamped and
// cut once at the end. It is computed in two passes, one per axis, that keep every partial sum whole: integer
// arithmetic makes that exactly the same sum. Bound: after rounding, the weights of one cluster add up to at
// most 512, so a sum stays below 512 * 512 * 255 and fits an int32 at every stage. Whichever order does less
// work goes first: enlarging, the horizontal pass over the few source rows; shrinking, the vertical one.
// The first pass's rows are kept in short lanes whenever its sums fit them (see kShortBias).

namespace lk {

namespace {

// Rows computed by the first pass, each kept in a ring for as long as later destination rows may need it.
// The rows of one cluster lie within `taps` of each other, so they never take each other's slot.
template <typename Lane>
class RowRing {
 public:
  RowRing(size_t slots, size_t lanesPerRow)
      : lanesPerRow_(lanesPerRow), rows_(slots, -1), lanes_(slots * lanesPerRow, 0) {}

  // The lanes of source row `row`, filled by fill(lanes) the first time they are asked for.
  template <typename Fill>
  const Lane* Get(int32_t row, Fill&& fill) {
    const size_t slot = static_cast<size_t>(row) % rows_.size();
    Lane* lanes = lanes_.data() + slot * lanesPerRow_;
    if (rows_[slot] != row) {
      fill(lanes);
      rows_[slot] = row;
    }
    return lanes;
  }

 private:
  size_t lanesPerRow_;
  std::vector<int32_t> rows_;  // source row held by each slot, -1 for none
  std::vector<Lane> lanes_;
};

// Work below which a thread does not pay for itself, in pixel-taps (one tap of one pass for one pixel): about
// a quarter of a millisecond.
constexpr size_t kPixelTapsPerThread = size_t{1} << 20;

size_t BandThreads() {
  static const size_t threads = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 4);
  return threads;
}

// One resampling, worked out for the clipped destination; any band of its rows is computed on its own.
struct Job {
  Bitmap& dst;
  const Bitmap& src;
  int32_t left;
  int32_t top;
  DenseTable xTable;
  DenseTable yTable;
  bool horizontalFirst;

  // Destination rows [from, to): bands of rows give the same pixels in any order.
  template <typename Lane>
  void Band(const PassKernels<Lane>& kernels, size_t from, size_t to) const {
    const size_t width = xTable.count;
    const size_t sourceColumns = static_cast<size_t>(xTable.last - xTable.first + 1);
    // Source rows: the vertical pass reads them in place; the horizontal pass reads a zero-padded copy.
    std::vector<uint32_t> sourceCopy(horizontalFirst ? xTable.SourceSpan() : 0, 0);
    auto sourceRow = [&](int32_t row) { return src.Row(row) + xTable.first; };
    // The first pass's rows, when it is the horizontal one.
    RowRing<Lane> ring(horizontalFirst ? yTable.taps : 0, LanePixels(width) * kLanes);
    auto filteredRow = [&](int32_t row) {
      return ring.Get(row, [&](Lane* lanes) {
        std::copy_n(sourceRow(row), sourceColumns, sourceCopy.begin());
        kernels.horizontalFromPixels(sourceCopy.data(), xTable, lanes);
      });
    };
    std::vector<Lane> columnSums(horizontalFirst ? 0 : LanePixels(xTable.SourceSpan()) * kLanes, 0);
    std::vector<const Lane*> filteredRows(yTable.taps);
    std::vector<const uint32_t*> sourceRows(yTable.taps);
    std::vector<int32_t> weights(yTable.taps);

    for (size_t y = from; y < to; ++y) {
      size_t taps = 0;
      for (size_t k = 0; k < yTable.taps; ++k) {
        const int32_t weight = yTable.weight[y * yTable.taps + k];
        if (weight == 0) continue;
        const int32_t row = yTable.first + yTable.start[y] + static_cast<int32_t>(k);
        if (horizontalFirst) {
          filteredRows[taps] = filteredRow(row);
        } else {
          sourceRows[taps] = sourceRow(row);
        }
        weights[taps++] = weight;
      }
      uint32_t* out = dst.Row(top + static_cast<int32_t>(y)) + left;
      if (horizontalFirst) {
        kernels.verticalToPixels(filteredRows.data(), weights.data(), taps, width, out);
      } else {
        kernels.verticalFromPixels(sourceRows.data(), weights.data(), taps, sourceColumns, columnSums.data());
        kernels.horizontalToPixels(columnSums.data(), xTable, out);
      }
    }
  }
};

// Runs band(from, to) over rows 0 .. height - 1 on `threads` threads. The rows go in several bands per thread,
// taken in turn as each thread comes free: on a busy machine a helper thread may wait long for a core, and then
// the caller takes on the bands the helper has not started, instead of waiting for it at the end.
template <typename Band>
void RunBands(size_t threads, size_t height, const Band& band) {
  if (threads <= 1) {
    band(0, height);
    return;
  }
  constexpr size_t kBandsPerThread = 4;
  const size_t bands = std::min(threads * kBandsPerThread, height);
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t taken = next++; taken < bands; taken = next++) {
      band(height * taken / bands, height * (taken + 1) / bands);
    }
  };
  struct Helpers {
    std::vector<std::thread> threads;
    ~Helpers() {
      for (std::thread& thread : threads) thread.join();
    }
  } helpers;
  try {
    for (size_t started = 1; started < threads; ++started) helpers.threads.emplace_back(work);
  } catch (const std::system_error&) {
    // No thread to be had: the threads there are take every band.
  }
  work();
}

}  // namespace

void Resample(Bitmap& dst, const Rect& dstRect, const Bitmap& src, const Rect& srcRect) {
  ResampleWith(SelectedRowKernels(), dst, dstRect, src, srcRect);
}

void ResampleWith(const RowKernels& chosenKernels, Bitmap& dst, const Rect& dstRect, const Bitmap& src,
                  const Rect& srcRect) {
  // Spans in 64 bits: a hostile rectangle must not overflow the subtraction.
  const int64_t dstWidth = static_cast<int64_t>(dstRect.right) - dstRect.left;
  const int64_t dstHeight = static_cast<int64_t>(dstRect.bottom) - dstRect.top;
  const int64_t srcWidth = static_cast<int64_t>(srcRect.right) - srcRect.left;
  const int64_t srcHeight = static_cast<int64_t>(srcRect.bottom) - srcRect.top;
  if (srcWidth <= 1 || srcHeight <= 1 || dstWidth <= 1 || dstHeight <= 1) return;
  constexpr int64_t kMaxLength = std::numeric_limits<int32_t>::max();
  if (dstWidth > kMaxLength || dstHeight > kMaxLength) return;
  if (src.Empty()) return;  // no source pixels: the tables would be empty

  const int32_t left = std::max(dstRect.left, 0);
  const int32_t top = std::max(dstRect.top, 0);
  const int32_t right = std::min(dstRect.right, dst.width);
  const int32_t bottom = std::min(dstRect.bottom, dst.height);
  if (left >= right || top >= bottom) return;

  // Only the clusters of the clipped part: each cluster depends on its own position alone.
  Job job{dst,
          src,
          left,
          top,
          MakeDenseTable(BuildMappingTableRange(static_cast<int32_t>(dstWidth), src.width, srcRect.left, srcRect.right,
                                                static_cast<int32_t>(left - static_cast<int64_t>(dstRect.left)),
                                                right - left)),
          MakeDenseTable(
              BuildMappingTableRange(static_cast<int32_t>(dstHeight), src.height, srcRect.top, srcRect.bottom,
                                     static_cast<int32_t>(top - static_cast<int64_t>(dstRect.top)), bottom - top)),
          false};
  const DenseTable& xTable = job.xTable;
  const DenseTable& yTable = job.yTable;

  const RowKernels& kernels = xTable.narrow && yTable.narrow ? chosenKernels : PortableRowKernels();
  const size_t width = xTable.count;
  const size_t height = yTable.count;
  const size_t sourceColumns = static_cast<size_t>(xTable.last - xTable.first + 1);
  const size_t sourceRowCount = static_cast<size_t>(yTable.last - yTable.first + 1);
  // Work of either order in pixel-taps, and weighted by the kernels' cost per pixel-tap: instructions per
  // pixel-tap, in tenths, counted with the usual tables (a quick pass over a few taps costs more per tap).
  const size_t horizontalFirstTaps = sourceRowCount * width * xTable.taps + height * width * yTable.taps;
  const size_t verticalFirstTaps = height * sourceColumns * yTable.taps + height * width * xTable.taps;
  // Short lanes where the first pass's sums fit them and the kernels have them.
  const bool shortKernels = kernels.shortLanes.verticalToPixels != nullptr;
  const bool xShort = shortKernels && xTable.ShortSums();
  const bool yShort = shortKernels && yTable.ShortSums();
  job.horizontalFirst =
      sourceRowCount * width * xTable.taps * (xShort ? 26 : 49) + height * width * yTable.taps * (xShort ? 23 : 35) <=
      height * sourceColumns * yTable.taps * (yShort ? 15 : 25) + height * width * xTable.taps * (yShort ? 98 : 62);

  // A large picture is shared among the cores in bands of rows; a small one is not worth a thread.
  const size_t work = job.horizontalFirst ? horizontalFirstTaps : verticalFirstTaps;
  const size_t threads = std::clamp<size_t>(work / kPixelTapsPerThread, 1, std::min(BandThreads(), height));
  if (job.horizontalFirst ? xShort : yShort) {
    RunBands(threads, height, [&](size_t from, size_t to) { job.Band(kernels.shortLanes, from, to); });
  } else {
    RunBands(threads, height, [&](size_t from, size_t to) { job.Band(kernels.wide, from, to); });
  }
}

}  // namespace lk
