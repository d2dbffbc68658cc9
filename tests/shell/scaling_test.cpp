// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/bitmap.h"
#include "shell/mapping_table.h"
#include "shell/picture_convert.h"
#include "shell/plain_stretch.h"
#include "shell/resample_rows.h"
#include "shell/resampler.h"
#include "tests/support/reference_resample.h"

namespace lk {
namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kMarker = 0x00123456;

Bitmap Pattern(std::initializer_list<std::initializer_list<uint32_t>> rows) {
  Bitmap bitmap(static_cast<int32_t>(rows.begin()->size()), static_cast<int32_t>(rows.size()));
  int32_t y = 0;
  for (const auto& row : rows) {
    int32_t x = 0;
    for (uint32_t p : row) bitmap.Set(x++, y, p);
    ++y;
  }
  return bitmap;
}

Bitmap RandomPicture(std::mt19937& random, int32_t width, int32_t height) {
  Bitmap bitmap(width, height);
  for (uint32_t& p : bitmap.pixels) p = random() & 0x00FFFFFF;
  return bitmap;
}

// Pixels with a top byte too, which the resampler must ignore.
Bitmap RandomWords(std::mt19937& random, int32_t width, int32_t height) {
  Bitmap bitmap(width, height);
  for (uint32_t& p : bitmap.pixels) p = random();
  return bitmap;
}

Rect WholeOf(const Bitmap& bitmap) { return Rect{0, 0, bitmap.width, bitmap.height}; }

std::vector<std::pair<int32_t, int32_t>> Taps(const TCluster& cluster) {
  std::vector<std::pair<int32_t, int32_t>> taps;
  for (const TClusterTap& tap : cluster) taps.emplace_back(tap.SourceIndex, tap.Weight);
  return taps;
}

// ---- kernel and weight tables ----

TEST(BSplineFilter, FollowsTheCubicBSpline) {
  struct Case {
    float x;
    float expected;
  };
  // 0.5 a^3 - a^2 + 2/3 below 1, (2 - a)^3 / 6 below 2, zero beyond; symmetric.
  const Case cases[] = {{0.0f, 2.0f / 3.0f},   {0.5f, 23.0f / 48.0f}, {-0.5f, 23.0f / 48.0f},
                        {1.0f, 1.0f / 6.0f},   {-1.0f, 1.0f / 6.0f},  {1.5f, 1.0f / 48.0f},
                        {-1.5f, 1.0f / 48.0f}, {2.0f, 0.0f},          {-2.5f, 0.0f},
                        {0.25f, 0.5f / 64.0f - 1.0f / 16.0f + 2.0f / 3.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(BSplineFilter(c.x), c.expected) << "x = " << c.x;
}

TEST(BuildMappingTable, EnlargesTwoToFourWithClampedEdgeTaps) {
  const TMappingTable table = BuildMappingTable(4, 2, 0, 2);
  ASSERT_EQ(table.size(), 4u);
  using Expected = std::vector<std::pair<int32_t, int32_t>>;
  // Centres 0, 0.5, 1, 1.5; weights rnd(256 B(centre - j)): B(0) 171, B(0.5) 123, B(1) 43, B(1.5) 5.
  EXPECT_EQ(Taps(table[0]), (Expected{{0, 43}, {0, 171}, {1, 43}}));
  EXPECT_EQ(Taps(table[1]), (Expected{{0, 5}, {0, 123}, {1, 123}, {1, 5}}));
  EXPECT_EQ(Taps(table[2]), (Expected{{0, 43}, {1, 171}, {1, 43}}));
  EXPECT_EQ(Taps(table[3]), (Expected{{0, 5}, {1, 123}, {1, 123}, {1, 5}}));
}

TEST(BuildMappingTable, ShrinksFourToTwoAndRenormalises) {
  // Scale 0.5, support 2: raw weights rnd(128 B(j / 2)) = 21, 61, 85, 61, 21, summing to 249 / 256;
  // times 256 / 249 they round to 22, 63, 87, 63, 22.
  const TMappingTable table = BuildMappingTable(2, 4, 0, 4);
  ASSERT_EQ(table.size(), 2u);
  using Expected = std::vector<std::pair<int32_t, int32_t>>;
  EXPECT_EQ(Taps(table[0]), (Expected{{0, 22}, {0, 63}, {0, 87}, {1, 63}, {2, 22}}));
  EXPECT_EQ(Taps(table[1]), (Expected{{0, 22}, {1, 63}, {2, 87}, {3, 63}, {3, 22}}));
}

TEST(BuildMappingTable, DegenerateSpansGiveEmptyTablesOrClusters) {
  EXPECT_TRUE(BuildMappingTable(4, 0, 0, 2).empty());  // no source at all
  for (const TMappingTable& table : {BuildMappingTable(4, 2, 2, 0), BuildMappingTable(1, 2, 0, 2)}) {
    EXPECT_FALSE(table.empty());
    for (const TCluster& cluster : table) EXPECT_TRUE(cluster.empty());
  }
  EXPECT_EQ(BuildMappingTable(4, 2, 2, 0).size(), 4u);
}

TEST(BuildMappingTable, RangeMatchesTheWholeTable) {
  const TMappingTable whole = BuildMappingTable(37, 11, 1, 10);
  const TMappingTable part = BuildMappingTableRange(37, 11, 1, 10, 5, 20);
  ASSERT_EQ(part.size(), 20u);
  for (size_t i = 0; i < part.size(); ++i) EXPECT_EQ(Taps(part[i]), Taps(whole[i + 5])) << i;
}

TEST(MakeDenseTable, AddsUpClampedTapsAndTellsWhetherSumsFitShortLanes) {
  // Taps sharing a clamped source index become one; a cluster's sum decides whether 255 times it fits 16 bits.
  struct Case {
    TMappingTable table;
    std::vector<int32_t> weights;  // dense, taps padded to even
    std::vector<int32_t> sums;
    bool shortSums;
  };
  const Case cases[] = {
      {{{{0, 43}, {0, 171}, {1, 43}}, {{0, 5}, {0, 123}, {1, 123}, {1, 5}}}, {214, 43, 128, 128}, {257, 256}, true},
      {{{{0, 200}, {1, 57}}}, {200, 57}, {257}, true},
      {{{{0, 200}, {1, 58}}}, {200, 58}, {258}, false},  // 255 * 258 is past 65535
      {{{{2, 100}, {3, 100}, {4, 56}}, {{3, 256}}}, {100, 100, 56, 0, 256, 0, 0, 0}, {256, 256}, true},
  };
  for (const Case& c : cases) {
    const DenseTable dense = MakeDenseTable(c.table);
    EXPECT_EQ(dense.weight, c.weights);
    EXPECT_EQ(dense.sums, c.sums);
    EXPECT_EQ(dense.ShortSums(), c.shortSums) << c.sums.front();
  }
}

// ---- the resampler ----

uint32_t Grey(uint32_t v) { return Rgb(v, v, v); }

TEST(Resample, UniformPictureComesOutScaledByTheClusterSums) {
  // Even clusters of the 2 -> 4 table sum to 257, odd ones to 256: a channel becomes
  // floor(v * sumX * sumY / 65536), at most 255.
  for (uint32_t v : {0u, 1u, 100u, 200u, 254u, 255u}) {
    Bitmap dst(4, 4, kMarker);
    Resample(dst, WholeOf(dst), Bitmap(2, 2, Grey(v)), Rect{0, 0, 2, 2});
    for (int32_t y = 0; y < 4; ++y) {
      for (int32_t x = 0; x < 4; ++x) {
        const uint64_t sum = (x % 2 == 0 ? 257 : 256) * (y % 2 == 0 ? 257 : 256);
        const auto channel = static_cast<uint32_t>(std::min<uint64_t>(v * sum / 65536, 255));
        EXPECT_EQ(dst.At(x, y), Grey(channel)) << "v " << v << " at " << x << "," << y;
      }
    }
  }
}

TEST(Resample, WeighsEachChannelSeparatelyAndCutsTowardZero) {
  // Red only in the right column, blue only in the bottom row.
  const Bitmap src = Pattern({{0x000000, 0xFF0000}, {0x0000FF, 0xFF00FF}});
  Bitmap dst(4, 4);
  Resample(dst, WholeOf(dst), src, WholeOf(src));
  // Column 1 takes 128 / 256 from each source column, row 1 likewise: 255 / 2 = 127.5 -> 127.
  EXPECT_EQ(dst.At(1, 1), Rgb(127, 0, 127));
  // Column 0 takes 43 of 257 from the right column; row 1 sums to 256: 255 * 43 * 256 / 65536 = 42.8.
  EXPECT_EQ(dst.At(0, 1), Rgb(42, 0, 127));
  // Row 0 takes 43 of 257 from the bottom row; column 1 sums to 256.
  EXPECT_EQ(dst.At(1, 0), Rgb(127, 0, 42));
}

TEST(Resample, ClippedDestinationUsesTheWeightsOfTheWholeRectangle) {
  std::mt19937 random(7);
  const Bitmap src = RandomPicture(random, 5, 4);
  Bitmap whole(12, 10);
  Resample(whole, WholeOf(whole), src, WholeOf(src));

  struct Case {
    Rect rect;  // where the 12 x 10 result lands in a 8 x 6 destination
  };
  for (const Case& c : {Case{{-3, -2, 9, 8}}, Case{{4, 1, 16, 11}}, Case{{-6, 3, 6, 13}}}) {
    Bitmap dst(8, 6, kMarker);
    Resample(dst, c.rect, src, WholeOf(src));
    for (int32_t y = 0; y < dst.height; ++y) {
      for (int32_t x = 0; x < dst.width; ++x) {
        const bool inside = x >= c.rect.left && x < c.rect.right && y >= c.rect.top && y < c.rect.bottom;
        const uint32_t expected = inside ? whole.At(x - c.rect.left, y - c.rect.top) : kMarker;
        ASSERT_EQ(dst.At(x, y), expected) << "rect left " << c.rect.left << " at " << x << "," << y;
      }
    }
  }
}

TEST(Resample, NarrowRectanglesDrawNothing) {
  const Bitmap src(6, 6, 0x00808080);
  struct Case {
    std::string name;
    Rect dstRect;
    Bitmap source;
    Rect srcRect;
  };
  const Case cases[] = {
      {"source width 1", {0, 0, 8, 8}, src, {2, 0, 3, 6}},
      {"source height 1", {0, 0, 8, 8}, src, {0, 2, 6, 3}},
      {"source reversed", {0, 0, 8, 8}, src, {6, 0, 0, 6}},
      {"destination width 1", {3, 0, 4, 8}, src, {0, 0, 6, 6}},
      {"destination height 0", {0, 3, 8, 3}, src, {0, 0, 6, 6}},
      {"empty source bitmap", {0, 0, 8, 8}, Bitmap(), {0, 0, 6, 6}},
      {"entirely outside", {20, 20, 28, 28}, src, {0, 0, 6, 6}},
  };
  for (const Case& c : cases) {
    Bitmap dst(8, 8, kMarker);
    Resample(dst, c.dstRect, c.source, c.srcRect);
    EXPECT_EQ(dst.pixels, Bitmap(8, 8, kMarker).pixels) << c.name;
  }
}

// Every kernel set this processor runs, each also with wide lanes only, so that both kinds of lanes are
// checked whatever the tables' sums.
struct KernelSet {
  std::string name;
  RowKernels kernels;
};

void PrintTo(const KernelSet& set, std::ostream* os) { *os << set.name; }

std::vector<KernelSet> KernelSets() {
  std::vector<KernelSet> sets;
  for (const NamedRowKernels& set : RunnableRowKernels()) {
    sets.push_back({set.name, *set.kernels});
    RowKernels wideOnly = *set.kernels;
    wideOnly.shortLanes = {};
    sets.push_back({std::string(set.name) + "Wide", wideOnly});
  }
  return sets;
}

class ResampleKernels : public ::testing::TestWithParam<KernelSet> {
 protected:
  const RowKernels& Kernels() const { return GetParam().kernels; }
};

INSTANTIATE_TEST_SUITE_P(Kernels, ResampleKernels, ::testing::ValuesIn(KernelSets()),
                         [](const auto& param) { return param.param.name; });

TEST(RunnableRowKernels, PortableLastAndTheFastestSelected) {
  const std::vector<NamedRowKernels> sets = RunnableRowKernels();
  ASSERT_FALSE(sets.empty());
  EXPECT_EQ(sets.back().kernels, &PortableRowKernels());
  EXPECT_EQ(sets.front().kernels, &SelectedRowKernels());
}

TEST_P(ResampleKernels, MatchLiteralResamplerOnRandomCases) {
  std::mt19937 random(20261213);
  auto between = [&random](int32_t low, int32_t high) {
    return std::uniform_int_distribution<int32_t>(low, high)(random);
  };
  for (int round = 0; round < 300; ++round) {
    const Bitmap src = RandomWords(random, between(1, 40), between(1, 40));
    // Source rectangles inside, overlapping the edge (edge pixels repeat) or reversed.
    const int32_t sl = between(-3, src.width - 1);
    const int32_t st = between(-3, src.height - 1);
    const Rect srcRect{sl, st, sl + between(-1, src.width + 4), st + between(-1, src.height + 4)};
    Bitmap expected = RandomPicture(random, between(1, 60), between(1, 60));
    Bitmap actual = expected;
    // Enlarging and shrinking, whole or partly outside the destination.
    const int32_t dl = between(-20, expected.width);
    const int32_t dt = between(-20, expected.height);
    const Rect dstRect{dl, dt, dl + between(0, 90), dt + between(0, 90)};
    test::ReferenceResample(expected, dstRect, src, srcRect);
    ResampleWith(Kernels(), actual, dstRect, src, srcRect);
    ASSERT_EQ(actual.pixels, expected.pixels)
        << "round " << round << ": " << src.width << "x" << src.height << " -> " << dstRect.left << ","
        << dstRect.top << "," << dstRect.right << "," << dstRect.bottom;
  }
}

TEST_P(ResampleKernels, MatchLiteralResamplerOnLargeShrinks) {
  std::mt19937 random(5);
  const Bitmap src = RandomWords(random, 203, 157);
  for (const Rect dstRect : {Rect{0, 0, 40, 31}, Rect{-3, 2, 9, 8}, Rect{0, 0, 2, 150}, Rect{5, 0, 25, 2}}) {
    Bitmap expected(30, 30, kMarker);
    Bitmap actual = expected;
    test::ReferenceResample(expected, dstRect, src, WholeOf(src));
    ResampleWith(Kernels(), actual, dstRect, src, WholeOf(src));
    ASSERT_EQ(actual.pixels, expected.pixels) << dstRect.right;
  }
}

// Pictures whose channels sit at the extremes give the largest sums each pass can hold: white everywhere
// reaches 255 times a cluster's sum, the most a short lane must keep (65535 for a cluster of 257); stripes
// and checks put full and empty channels side by side within one cluster. Sizes enlarge, shrink and mix,
// odd and even, down to two pixels, with the top byte set or clear.
TEST_P(ResampleKernels, MatchLiteralResamplerOnExtremePictures) {
  struct Size2 {
    int32_t width, height;
  };
  const std::pair<Size2, Size2> sizes[] = {
      {{2, 2}, {4, 4}},   {{2, 3}, {7, 5}},    {{3, 2}, {64, 2}},  {{5, 7}, {2, 2}},   {{40, 30}, {121, 91}},
      {{31, 17}, {9, 4}}, {{64, 48}, {13, 47}}, {{50, 9}, {11, 33}}, {{16, 16}, {15, 17}}, {{101, 3}, {20, 5}},
  };
  using Paint = uint32_t (*)(int32_t x, int32_t y);
  const std::pair<const char*, Paint> pictures[] = {
      {"white", [](int32_t, int32_t) { return 0x00FFFFFFu; }},
      {"white with top byte", [](int32_t, int32_t) { return 0xFFFFFFFFu; }},
      {"columns", [](int32_t x, int32_t) { return x % 2 == 0 ? 0xFFFFFFFFu : 0u; }},
      {"rows", [](int32_t, int32_t y) { return y % 3 == 0 ? 0u : 0x00FFFFFFu; }},
      {"checks of channels", [](int32_t x, int32_t y) { return (x + y) % 2 == 0 ? 0x00FF00FFu : 0xFF00FF00u; }},
  };
  for (const auto& [from, to] : sizes) {
    for (const auto& [name, paint] : pictures) {
      Bitmap src(from.width, from.height);
      for (int32_t y = 0; y < src.height; ++y) {
        for (int32_t x = 0; x < src.width; ++x) src.Set(x, y, paint(x, y));
      }
      Bitmap expected(to.width, to.height, kMarker);
      Bitmap actual = expected;
      test::ReferenceResample(expected, WholeOf(expected), src, WholeOf(src));
      ResampleWith(Kernels(), actual, WholeOf(actual), src, WholeOf(src));
      ASSERT_EQ(actual.pixels, expected.pixels)
          << name << ", " << from.width << "x" << from.height << " -> " << to.width << "x" << to.height;
    }
  }
}

// Pictures of more than a few million pixel-taps of work are shared among threads in bands of rows; every
// band must come out as the literal resampler has it, whatever way round the passes go and wherever the
// picture is clipped.
TEST_P(ResampleKernels, MatchLiteralResamplerOnPicturesLargeEnoughForBands) {
  std::mt19937 random(7);
  struct Case {
    int32_t srcWidth, srcHeight;
    Rect dstRect;
  };
  const Case cases[] = {
      {97, 61, Rect{0, 0, 1024, 768}},      // enlarging
      {1500, 1300, Rect{0, 0, 900, 700}},   // shrinking
      {120, 90, Rect{-17, -5, 1100, 801}},  // clipped on every side
      {64, 700, Rect{0, 0, 1000, 1000}},    // tall source
  };
  for (const Case& c : cases) {
    const Bitmap src = RandomWords(random, c.srcWidth, c.srcHeight);
    Bitmap expected(1024, 768, kMarker);
    Bitmap actual = expected;
    test::ReferenceResample(expected, c.dstRect, src, WholeOf(src));
    ResampleWith(Kernels(), actual, c.dstRect, src, WholeOf(src));
    ASSERT_EQ(actual.pixels, expected.pixels) << c.srcWidth << "x" << c.srcHeight;
  }
}

// ---- plain stretching ----

TEST(StretchDraw, TakesThePixelUnderEachCentre) {
  const Bitmap src = Pattern({{1, 2, 3, 4}});
  EXPECT_EQ(StretchedCopy(src, 2, 1).pixels, (std::vector<uint32_t>{2, 4}));
  EXPECT_EQ(StretchedCopy(src, 8, 1).pixels, (std::vector<uint32_t>{1, 1, 2, 2, 3, 3, 4, 4}));
  EXPECT_EQ(StretchedCopy(Pattern({{1}, {2}}), 1, 4).pixels, (std::vector<uint32_t>{1, 1, 2, 2}));
  EXPECT_TRUE(StretchedCopy(src, -5, 3).Empty());
}

TEST(StretchDraw, AndModeKeepsTheCommonBits) {
  Bitmap target = Pattern({{0x00FFFFFF, 0x00000000}, {0x00F0F0F0, 0x00FFFFFF}});
  StretchDraw(target, Bitmap(1, 1, 0x00336699), Rect{0, 0, 1, 1}, StretchMode::And);
  EXPECT_EQ(target.pixels, (std::vector<uint32_t>{0x00336699, 0, 0x00306090, 0x00336699}));
}

// ---- conversion of whole pictures ----

const ScalingOptions kHighQuality{true};
const ScalingOptions kPlain{false};

TEST(ConvertPicture, CursorIsNeverScaled) {
  std::mt19937 random(3);
  const Bitmap cursor = RandomPicture(random, 24, 24);
  for (const ScalingOptions& options : {kHighQuality, kPlain}) {
    const Bitmap result = ConvertPicture(cursor, 96, 96, true, false, nullptr, Rect{}, options);
    EXPECT_EQ(result.width, 24);
    EXPECT_EQ(result.height, 24);
    EXPECT_EQ(result.pixels, cursor.pixels);
  }
}

TEST(ConvertPicture, OpaquePicturesAreResampledOrStretched) {
  std::mt19937 random(11);
  const Bitmap face = RandomPicture(random, 13, 9);
  Bitmap expected(40, 21);
  test::ReferenceResample(expected, WholeOf(expected), face, WholeOf(face));
  EXPECT_EQ(ConvertPicture(face, 40, 21, false, false, nullptr, Rect{}, kHighQuality).pixels, expected.pixels);
  EXPECT_EQ(ConvertPicture(face, 40, 21, false, false, nullptr, Rect{}, kPlain).pixels,
            StretchedCopy(face, 40, 21).pixels);
}

TEST(ConvertPicture, DamagedSizesGiveAnEmptyPictureOrAnError) {
  const Bitmap picture(4, 4, kWhite);
  const Bitmap face(10, 10, 0x00336699);
  EXPECT_TRUE(ConvertPicture(picture, -3, 5, false, false, nullptr, Rect{}, kHighQuality).Empty());
  EXPECT_TRUE(ConvertPicture(picture, 5, -3, true, true, &face, Rect{0, 0, 5, -3}, kHighQuality).Empty());
  // Sizes no screen has: refused before anything is reserved.
  EXPECT_THROW(ConvertPicture(picture, 2'000'000'000, 2, false, false, nullptr, Rect{}, kPlain), std::length_error);
  EXPECT_THROW(ConvertPicture(picture, 10'000, 10'000, true, true, &face, Rect{0, 0, 10'000, 10'000}, kHighQuality),
               std::length_error);
}

// An 8 x 8 segment: white with a dark 2 x 2 mark at (3, 3); shown at 16 x 16 over a uniform face.
class SegmentTest : public ::testing::Test {
 protected:
  static constexpr uint32_t kFace = 0x00336699;
  SegmentTest() : segment(8, 8, kWhite), face(40, 30, kFace) {
    for (int32_t y = 3; y < 5; ++y) {
      for (int32_t x = 3; x < 5; ++x) segment.Set(x, y, 0x00202020);
    }
  }
  Bitmap segment;
  Bitmap face;
  const Rect rect{10, 5, 26, 21};
};

TEST_F(SegmentTest, HighQualityShadesWithTheFaceInsideAOnePixelBorder) {
  const Bitmap result = ConvertPicture(segment, 16, 16, true, true, &face, rect, kHighQuality);

  // White takes the face's colour, the mark keeps the bits it shares with it; then resampled.
  Bitmap shaded = segment;
  for (uint32_t& p : shaded.pixels) p &= kFace;
  Bitmap expected(16, 16);
  test::ReferenceResample(expected, WholeOf(expected), shaded, WholeOf(shaded));
  // Stretched, the mark covers 6..9 on both axes; one pixel around it stays, the rest turns white.
  for (int32_t y = 0; y < 16; ++y) {
    for (int32_t x = 0; x < 16; ++x) {
      if (x < 5 || x > 10 || y < 5 || y > 10) expected.Set(x, y, kWhite);
    }
  }
  ASSERT_EQ(result.width, 16);
  ASSERT_EQ(result.height, 16);
  EXPECT_EQ(result.pixels, expected.pixels);
  // The border shows no white fringe: it is no brighter than the face in any channel.
  for (uint32_t p : {result.At(5, 5), result.At(10, 7), result.At(7, 10)}) {
    EXPECT_LE(p & 0xFF0000, kFace & 0xFF0000);
    EXPECT_LE(p & 0x00FF00, kFace & 0x00FF00);
    EXPECT_LE(p & 0x0000FF, kFace & 0x0000FF);
  }
}

TEST_F(SegmentTest, ShadingComesFromTheSegmentsOwnRectangleOfTheFace) {
  // Red face left of x = 18, green right of it: the segment's left half is shaded red, its right half green.
  for (int32_t y = 0; y < face.height; ++y) {
    for (int32_t x = 0; x < face.width; ++x) face.Set(x, y, x < 18 ? 0x00FF0000 : 0x0000FF00);
  }
  Bitmap allWhite(8, 8, kWhite);
  allWhite.Set(0, 0, 0);  // one dark pixel keeps the corner from being whitened
  const Bitmap result = ConvertPicture(allWhite, 16, 16, true, true, &face, rect, kHighQuality);
  EXPECT_EQ(result.At(1, 1) & 0x0000FF00, 0u);
  EXPECT_NE(result.At(1, 1) & 0x00FF0000, 0u);
  EXPECT_EQ(result.At(15, 15), kWhite);
}

TEST_F(SegmentTest, PlainScalingKeepsPureWhiteAndDoesNotBlend) {
  const Bitmap result = ConvertPicture(segment, 16, 16, true, true, &face, rect, kPlain);
  EXPECT_EQ(result.pixels, StretchedCopy(segment, 16, 16).pixels);
  EXPECT_EQ(result.At(0, 0), kWhite);
  EXPECT_EQ(result.At(6, 9), 0x00202020u);
}

TEST_F(SegmentTest, OnePixelWideSegmentKeepsOnlyItsMarks) {
  // Too narrow to resample: the bitmap keeps its initial black, and only the mark's neighbourhood survives.
  const Bitmap result = ConvertPicture(segment, 1, 16, true, true, &face, Rect{10, 5, 11, 21}, kHighQuality);
  ASSERT_EQ(result.width, 1);
  for (int32_t y = 0; y < 16; ++y) EXPECT_EQ(result.At(0, y), y >= 5 && y <= 10 ? 0u : kWhite) << y;
}

}  // namespace
}  // namespace lk
