// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "game/lcd_look.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lk {

namespace {

constexpr uint32_t kSeeThrough = 0xFFFFFF;
// Below this difference in brightness a segment's pixel counts as the face itself (resampling's slight ringing
// around the marks).
constexpr int32_t kSameBrightness = 24;

int32_t Red(uint32_t pixel) { return static_cast<int32_t>((pixel >> 16) & 0xFF); }
int32_t Green(uint32_t pixel) { return static_cast<int32_t>((pixel >> 8) & 0xFF); }
int32_t Blue(uint32_t pixel) { return static_cast<int32_t>(pixel & 0xFF); }
int32_t Brightness(uint32_t pixel) { return (Red(pixel) * 77 + Green(pixel) * 150 + Blue(pixel) * 29) >> 8; }

uint32_t Packed(int32_t coverage, int32_t r, int32_t g, int32_t b) {
  return (static_cast<uint32_t>(coverage) << 24) | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
         static_cast<uint32_t>(b);
}

// The colour a pixel adds once the face under it is darkened by `coverage` (of 255).
int32_t AddedColour(int32_t segment, int32_t face, int32_t coverage) {
  return std::clamp(segment - (face * (255 - coverage) + 127) / 255, 0, 255);
}

uint32_t InkPixel(uint32_t segment, uint32_t face) {
  segment &= 0xFFFFFF;
  face &= 0xFFFFFF;
  if (segment == kSeeThrough) return 0;
  const int32_t lit = Brightness(face);
  const int32_t dark = Brightness(segment);
  if (dark >= lit) {
    // Not darker: the face itself, or a segment lighter than its backdrop, which covers it whole.
    return dark - lit < kSameBrightness ? 0 : Packed(255, Red(segment), Green(segment), Blue(segment));
  }
  const int32_t coverage = 255 - dark * 255 / lit;
  return Packed(coverage, AddedColour(Red(segment), Red(face), coverage),
                AddedColour(Green(segment), Green(face), coverage), AddedColour(Blue(segment), Blue(face), coverage));
}

Rect Intersection(const Rect& a, const Rect& b) {
  return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

// A running box blur of `radius` over `count` values `stride` apart, in place (values beyond the ends are 0).
void BoxBlur(int32_t* values, int32_t count, int32_t stride, int32_t radius, std::vector<int32_t>& scratch) {
  if (radius <= 0 || count <= 0) return;
  scratch.resize(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) scratch[static_cast<size_t>(i)] = values[static_cast<ptrdiff_t>(i) * stride];
  const int32_t width = 2 * radius + 1;
  int32_t sum = 0;
  for (int32_t i = 0; i < std::min(radius, count); ++i) sum += scratch[static_cast<size_t>(i)];
  for (int32_t i = 0; i < count; ++i) {
    if (i + radius < count) sum += scratch[static_cast<size_t>(i + radius)];
    if (i - radius - 1 >= 0) sum -= scratch[static_cast<size_t>(i - radius - 1)];
    values[static_cast<ptrdiff_t>(i) * stride] = sum / width;
  }
}

void FindRows(InkLayer& layer) {
  const int32_t width = layer.at.Width();
  layer.rows.assign(static_cast<size_t>(std::max(layer.at.Height(), 0)), {0, 0});
  for (int32_t y = 0; y < layer.at.Height(); ++y) {
    const uint32_t* row = layer.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    int32_t first = 0;
    while (first < width && (row[first] >> 24) == 0) ++first;
    int32_t last = width;
    while (last > first && (row[last - 1] >> 24) == 0) --last;
    layer.rows[static_cast<size_t>(y)] = {first, last};
  }
}

}  // namespace

ShadowShape ShadowForFaceWidth(int32_t faceWidth) {
  // Per thousand of the face's width: a millimetre of glass on a face of about a hundred millimetres.
  const auto share = [faceWidth](int32_t perThousand) { return (faceWidth * perThousand + 500) / 1000; };
  ShadowShape shadow;
  shadow.dx = share(3);
  shadow.dy = share(6);
  shadow.radius = std::max(share(2), 1);
  shadow.strength = 96;
  return shadow;
}

InkLayer SegmentInk(const Bitmap& segment, const Bitmap& face, const Rect& inFace) {
  InkLayer ink;
  ink.at = RectOfSize(inFace.left, inFace.top, segment.width, segment.height);
  ink.pixels.resize(segment.pixels.size());
  for (int32_t y = 0; y < segment.height; ++y) {
    const uint32_t* row = segment.Row(y);
    uint32_t* out = ink.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(segment.width);
    for (int32_t x = 0; x < segment.width; ++x) out[x] = InkPixel(row[x], face.At(inFace.left + x, inFace.top + y));
  }
  FindRows(ink);
  return ink;
}

InkLayer ShadowedInk(const InkLayer& ink, const ShadowShape& shadow, int32_t screenTop, const Rect& window) {
  const Rect segment{ink.at.left, ink.at.top + screenTop, ink.at.right, ink.at.bottom + screenTop};
  // Two blurs of a radius each spread the shadow by twice the radius.
  const int32_t spread = 2 * shadow.radius;
  const Rect reach{std::min(segment.left, segment.left + shadow.dx) - spread,
                   std::min(segment.top, segment.top + shadow.dy) - spread,
                   std::max(segment.right, segment.right + shadow.dx) + spread,
                   std::max(segment.bottom, segment.bottom + shadow.dy) + spread};
  const int32_t width = reach.Width();
  const int32_t height = reach.Height();
  const auto inkAt = [&](int32_t x, int32_t y) -> uint32_t {
    const int32_t sx = x - segment.left;
    const int32_t sy = y - segment.top;
    if (sx < 0 || sy < 0 || sx >= segment.Width() || sy >= segment.Height()) return 0;
    return ink.pixels[static_cast<size_t>(sy) * static_cast<size_t>(segment.Width()) + static_cast<size_t>(sx)];
  };

  std::vector<int32_t> cast(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t above = inkAt(reach.left + x - shadow.dx, reach.top + y - shadow.dy);
      cast[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] =
          static_cast<int32_t>(above >> 24);
    }
  }
  std::vector<int32_t> scratch;
  for (int pass = 0; pass < 2; ++pass) {
    for (int32_t y = 0; y < height; ++y)
      BoxBlur(&cast[static_cast<size_t>(y) * static_cast<size_t>(width)], width, 1, shadow.radius, scratch);
    for (int32_t x = 0; x < width; ++x) BoxBlur(&cast[static_cast<size_t>(x)], height, width, shadow.radius, scratch);
  }

  InkLayer layer;
  layer.at = Intersection(reach, window);
  if (layer.at.Empty()) return InkLayer{};
  layer.pixels.resize(static_cast<size_t>(layer.at.Width()) * static_cast<size_t>(layer.at.Height()));
  for (int32_t y = layer.at.top; y < layer.at.bottom; ++y) {
    for (int32_t x = layer.at.left; x < layer.at.right; ++x) {
      const uint32_t own = inkAt(x, y);
      const int32_t coverage = static_cast<int32_t>(own >> 24);
      const int32_t shade =
          cast[static_cast<size_t>(y - reach.top) * static_cast<size_t>(width) + static_cast<size_t>(x - reach.left)] *
          shadow.strength / 256;
      // The shadow darkens what the segment lets through.
      const int32_t total = 255 - (255 - shade) * (255 - coverage) / 255;
      layer.pixels[static_cast<size_t>(y - layer.at.top) * static_cast<size_t>(layer.at.Width()) +
                   static_cast<size_t>(x - layer.at.left)] = (static_cast<uint32_t>(total) << 24) | (own & 0xFFFFFF);
    }
  }
  FindRows(layer);
  return layer;
}

namespace {

// One pixel of a layer over `under`: darkened by the coverage at `level`, its colour added at `level`, each
// channel at most 255 (rounding may carry the sum just past it).
uint32_t InkOver(uint32_t under, uint32_t ink, uint32_t level) {
  const uint32_t coverage = ink >> 24;
  // 255 stands for the whole pixel: 256 in the shifts below.
  const uint32_t keep = 256 - (((coverage + (coverage >> 7)) * level) >> 8);
  // Red and blue side by side, then green: none of them reaches into its neighbour.
  const uint32_t redBlue = (((under & 0xFF00FF) * keep >> 8) & 0xFF00FF) + (((ink & 0xFF00FF) * level >> 8) & 0xFF00FF);
  const uint32_t green = (((under & 0x00FF00) * keep >> 8) & 0x00FF00) + (((ink & 0x00FF00) * level >> 8) & 0x00FF00);
  const uint32_t r = std::min((redBlue >> 16) & 0x1FF, 255u);
  const uint32_t g = std::min((green >> 8) & 0x1FF, 255u);
  const uint32_t b = std::min(redBlue & 0x1FF, 255u);
  return (under & 0xFF000000) | (r << 16) | (g << 8) | b;
}

#if defined(__SSE2__)
// The same four pixels at a time, in 16-bit lanes; packing saturates each channel at 255.
void InkRow(uint32_t* row, const uint32_t* ink, int32_t count, uint32_t level) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i levels = _mm_set1_epi16(static_cast<int16_t>(level));
  const __m128i levels32 = _mm_set1_epi32(static_cast<int32_t>(level));
  const __m128i whole = _mm_set1_epi32(256);
  const __m128i colourBits = _mm_set1_epi32(0x00FFFFFF);
  const __m128i topBits = _mm_set1_epi32(static_cast<int32_t>(0xFF000000u));
  int32_t x = 0;
  for (; x + 4 <= count; x += 4) {
    const __m128i layer = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ink + x));
    const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    const __m128i coverage = _mm_srli_epi32(layer, 24);
    const __m128i full = _mm_add_epi32(coverage, _mm_srli_epi32(coverage, 7));
    // Both factors fit the low half of their 32-bit lane, the high halves are 0: the product comes whole.
    const __m128i darken = _mm_srli_epi32(_mm_madd_epi16(full, levels32), 8);
    const __m128i keep32 = _mm_sub_epi32(whole, darken);
    const __m128i keep16 = _mm_packs_epi32(keep32, keep32);        // k0 k1 k2 k3 k0 k1 k2 k3
    const __m128i keepPairs = _mm_unpacklo_epi16(keep16, keep16);  // k0 k0 k1 k1 k2 k2 k3 k3
    const __m128i keepLow = _mm_unpacklo_epi32(keepPairs, keepPairs);
    const __m128i keepHigh = _mm_unpackhi_epi32(keepPairs, keepPairs);
    const __m128i colour = _mm_and_si128(layer, colourBits);
    const __m128i low = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(under, zero), keepLow), 8),
                                      _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(colour, zero), levels), 8));
    const __m128i high = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(under, zero), keepHigh), 8),
                                       _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(colour, zero), levels), 8));
    const __m128i mixed = _mm_packus_epi16(low, high);
    // The top byte is the surface's own, as in the one-pixel form.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                     _mm_or_si128(_mm_and_si128(mixed, colourBits), _mm_and_si128(under, topBits)));
  }
  for (; x < count; ++x) row[x] = InkOver(row[x], ink[x], level);
}
#else
void InkRow(uint32_t* row, const uint32_t* ink, int32_t count, uint32_t level) {
  for (int32_t x = 0; x < count; ++x) row[x] = InkOver(row[x], ink[x], level);
}
#endif

}  // namespace

void DrawInkLayer(Bitmap& target, const InkLayer& layer, int32_t level) {
  if (level <= 0 || layer.Empty()) return;
  const auto strength = static_cast<uint32_t>(std::min(level, kFullInk));
  const Rect onTarget = Intersection(layer.at, Rect{0, 0, target.width, target.height});
  const auto layerWidth = static_cast<size_t>(layer.at.Width());
  for (int32_t y = onTarget.top; y < onTarget.bottom; ++y) {
    const auto& [first, last] = layer.rows[static_cast<size_t>(y - layer.at.top)];
    const int32_t from = std::max(layer.at.left + first, onTarget.left);
    const int32_t to = std::min(layer.at.left + last, onTarget.right);
    if (from >= to) continue;
    const uint32_t* source = layer.pixels.data() + static_cast<size_t>(y - layer.at.top) * layerWidth;
    InkRow(target.Row(y) + from, source + (from - layer.at.left), to - from, strength);
  }
}

void LcdLook::Begin(const Rect& window, const ShadowShape& shadow) {
  window_ = window;
  shadow_ = shadow;
  layers_.clear();
  inks_.clear();
}

void LcdLook::AddSegment(size_t i, const Bitmap& segment, const Bitmap& face, const Rect& inFace, int32_t screenTop) {
  if (layers_.size() <= i) {
    layers_.resize(i + 1);
    inks_.resize(i + 1);
  }
  inks_[i] = SegmentInk(segment, face, inFace);
  layers_[i] = ShadowedInk(inks_[i], shadow_, screenTop, window_);
}

void LcdLook::BakeGhosts(Bitmap& face) const {
  for (const InkLayer& ink : inks_) DrawInkLayer(face, ink, kGhostInk);
}

void LcdLook::Draw(Surface& target, std::span<const int32_t> levels) const {
  const size_t count = std::min(levels.size(), layers_.size());
  for (size_t i = 0; i < count; ++i) DrawInkLayer(target, layers_[i], levels[i]);
}

}  // namespace lk
