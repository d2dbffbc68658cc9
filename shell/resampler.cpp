#include "shell/resampler.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "shell/mapping_table.h"

// The per-pixel sum over the 2D footprint, sum_y wy * sum_x wx * p, is computed in two passes: the
// horizontal sums of each source row are kept whole (never cut or clamped) and then weighted per row.
// Integer arithmetic makes this exactly the same sum. Bound: after rounding, the weights of one cluster add up
// to at most 512, so a channel sum stays below 512 * 512 * 255 and fits an int32 at every stage.

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define LK_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define LK_VECTOR_CLONES
#endif

namespace lk {

namespace {

constexpr int kChannels = 3;  // red, green, blue: planes of the row buffers in this order

// Horizontal sums of one source row for every clipped destination column, one plane per channel.
void SumRow(const uint32_t* __restrict source, const TMappingTable& xTable, int32_t* __restrict out, size_t width) {
  int32_t* __restrict red = out;
  int32_t* __restrict green = out + width;
  int32_t* __restrict blue = out + 2 * width;
  for (size_t x = 0; x < width; ++x) {
    int32_t r = 0;
    int32_t g = 0;
    int32_t b = 0;
    for (const TClusterTap& tap : xTable[x]) {
      const uint32_t p = source[tap.SourceIndex];
      r += static_cast<int32_t>((p >> 16) & 255) * tap.Weight;
      g += static_cast<int32_t>((p >> 8) & 255) * tap.Weight;
      b += static_cast<int32_t>(p & 255) * tap.Weight;
    }
    red[x] = r;
    green[x] = g;
    blue[x] = b;
  }
}

LK_VECTOR_CLONES
void AddWeighted(int32_t* __restrict sums, const int32_t* __restrict row, int32_t weight, size_t count) {
  for (size_t i = 0; i < count; ++i) sums[i] += row[i] * weight;
}

int32_t ChannelOf(int32_t sum) { return sum > 255 * 65536 ? 255 : sum >> 16; }

LK_VECTOR_CLONES
void StorePixels(const int32_t* __restrict sums, uint32_t* __restrict out, size_t width) {
  const int32_t* red = sums;
  const int32_t* green = sums + width;
  const int32_t* blue = sums + 2 * width;
  for (size_t x = 0; x < width; ++x) {
    out[x] = static_cast<uint32_t>((ChannelOf(red[x]) << 16) | (ChannelOf(green[x]) << 8) | ChannelOf(blue[x]));
  }
}

// Horizontal sums of the source rows, kept for as long as the destination rows still need them. The rows
// of one cluster are never further apart than the ring is long, so they never evict one another.
class RowSumCache {
 public:
  RowSumCache(const Bitmap& source, const TMappingTable& xTable, const TMappingTable& yTable, size_t width)
      : source_(source), xTable_(xTable), width_(width) {
    size_t span = 1;
    for (const TCluster& cluster : yTable) {
      if (cluster.empty()) continue;
      const auto [low, high] = std::minmax_element(
          cluster.begin(), cluster.end(),
          [](const TClusterTap& a, const TClusterTap& b) { return a.SourceIndex < b.SourceIndex; });
      span = std::max(span, static_cast<size_t>(high->SourceIndex - low->SourceIndex) + 1);
    }
    slots_.assign(span, -1);
    sums_.resize(span * kChannels * width_);
  }

  const int32_t* Row(int32_t sourceRow) {
    const size_t slot = static_cast<size_t>(sourceRow) % slots_.size();
    int32_t* sums = sums_.data() + slot * kChannels * width_;
    if (slots_[slot] != sourceRow) {
      SumRow(source_.Row(sourceRow), xTable_, sums, width_);
      slots_[slot] = sourceRow;
    }
    return sums;
  }

 private:
  const Bitmap& source_;
  const TMappingTable& xTable_;
  size_t width_;
  std::vector<int32_t> slots_;  // source row held by each slot, -1 for none
  std::vector<int32_t> sums_;
};

}  // namespace

void Resample(Bitmap& dst, const Rect& dstRect, const Bitmap& src, const Rect& srcRect) {
  const int64_t dstWidth = dstRect.Width();
  const int64_t dstHeight = dstRect.Height();
  if (srcRect.Width() <= 1 || srcRect.Height() <= 1 || dstWidth <= 1 || dstHeight <= 1) return;
  constexpr int64_t kMaxLength = std::numeric_limits<int32_t>::max();
  if (dstWidth > kMaxLength || dstHeight > kMaxLength) return;
  if (src.Empty()) return;  // no source pixels: the tables would be empty

  const int32_t left = std::max(dstRect.left, 0);
  const int32_t top = std::max(dstRect.top, 0);
  const int32_t right = std::min(dstRect.right, dst.width);
  const int32_t bottom = std::min(dstRect.bottom, dst.height);
  if (left >= right || top >= bottom) return;

  const TMappingTable xTable =
      BuildMappingTableRange(static_cast<int32_t>(dstWidth), src.width, srcRect.left, srcRect.right,
                             static_cast<int32_t>(left - static_cast<int64_t>(dstRect.left)), right - left);
  const TMappingTable yTable =
      BuildMappingTableRange(static_cast<int32_t>(dstHeight), src.height, srcRect.top, srcRect.bottom,
                             static_cast<int32_t>(top - static_cast<int64_t>(dstRect.top)), bottom - top);

  const auto width = static_cast<size_t>(right - left);
  RowSumCache rows(src, xTable, yTable, width);
  std::vector<int32_t> sums(kChannels * width);
  for (int32_t y = top; y < bottom; ++y) {
    std::fill(sums.begin(), sums.end(), 0);
    for (const TClusterTap& tap : yTable[static_cast<size_t>(y - top)]) {
      AddWeighted(sums.data(), rows.Row(tap.SourceIndex), tap.Weight, sums.size());
    }
    StorePixels(sums.data(), dst.Row(y) + left, width);
  }
}

}  // namespace lk
