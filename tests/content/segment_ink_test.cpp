// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The lit segments of every bundled handheld read as one near-black ink on screen, whatever part of the printed
// scenery lies behind them: the game page at 1024 x 768, measured where the segments are. A segment's pixels are
// those of its shape (the dark pixels of its picture in the package, plainly stretched to its size on screen),
// less a band of two pixels along the edge, where the smoothing mixes the ink with the face. Measured with every
// segment lit (the device's ink), and with each segment lit alone (so that one drawn over coloured scenery cannot
// hide in the device's mean, nor a neighbour's edge spoil it). The frames with every segment lit stay in
// segment_ink_shots/ of the build folder for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "build_games.h"
#include "platform/png_file.h"
#include "shell/plain_stretch.h"
#include "storage/file_system.h"
#include "tests/support/game_page_fixture.h"

namespace lk {
namespace {

constexpr int32_t kEdgeBand = 2;
// Near-black: no channel above this, and the channels this close to each other (a grey, not a tint).
constexpr double kDarkest = 0x20;
constexpr double kGreyness = 8;

struct InkCase {
  const char* game;
  bool highQuality;
};

std::string CaseName(const ::testing::TestParamInfo<InkCase>& info) {
  return std::string(info.param.game) + (info.param.highQuality ? "_high_quality" : "_plain");
}

void PrintTo(const InkCase& ink, std::ostream* out) { *out << CaseName({ink, 0}); }

struct MeanColour {
  double red = 0;
  double green = 0;
  double blue = 0;
  int64_t pixels = 0;

  void Add(uint32_t colour) {
    red += (colour >> 16) & 0xFF;
    green += (colour >> 8) & 0xFF;
    blue += colour & 0xFF;
    ++pixels;
  }
  double Red() const { return red / static_cast<double>(pixels); }
  double Green() const { return green / static_cast<double>(pixels); }
  double Blue() const { return blue / static_cast<double>(pixels); }
  double Brightest() const { return std::max({Red(), Green(), Blue()}); }
  double Spread() const { return Brightest() - std::min({Red(), Green(), Blue()}); }
  bool NearBlack() const { return Brightest() <= kDarkest && Spread() <= kGreyness; }
  std::string Text() const {
    char text[64];
    std::snprintf(text, sizeof text, "#%02X%02X%02X over %lld pixels", static_cast<unsigned>(Red() + 0.5),
                  static_cast<unsigned>(Green() + 0.5), static_cast<unsigned>(Blue() + 0.5),
                  static_cast<long long>(pixels));
    return text;
  }
};

// Dark enough to be ink rather than the soft edge of the drawing: every channel below half.
bool IsInk(uint32_t colour) {
  return ((colour >> 16) & 0xFF) < 0x80 && ((colour >> 8) & 0xFF) < 0x80 && (colour & 0xFF) < 0x80;
}

// The pixels of a segment's shape (stretched to its size on screen) at least kEdgeBand pixels inside it.
std::vector<bool> InnerPixels(const Bitmap& shape) {
  std::vector<bool> inner(shape.pixels.size(), false);
  for (int32_t y = kEdgeBand; y < shape.height - kEdgeBand; ++y) {
    for (int32_t x = kEdgeBand; x < shape.width - kEdgeBand; ++x) {
      bool all = true;
      for (int32_t dy = -kEdgeBand; all && dy <= kEdgeBand; ++dy) {
        for (int32_t dx = -kEdgeBand; all && dx <= kEdgeBand; ++dx) all = IsInk(shape.At(x + dx, y + dy));
      }
      inner[static_cast<size_t>(y) * static_cast<size_t>(shape.width) + static_cast<size_t>(x)] = all;
    }
  }
  return inner;
}

// Where a segment is on screen: its rectangle and its inner pixels there.
struct SegmentPlace {
  Rect rect;
  std::vector<bool> inner;

  template <typename Visit>
  void ForEachInner(const Bitmap& frame, Visit visit) const {
    for (int32_t y = 0; y < rect.Height(); ++y) {
      for (int32_t x = 0; x < rect.Width(); ++x) {
        if (!inner[static_cast<size_t>(y) * static_cast<size_t>(rect.Width()) + static_cast<size_t>(x)]) continue;
        if (frame.Contains(rect.left + x, rect.top + y)) visit(rect.left + x, rect.top + y);
      }
    }
  }
};

class SegmentInkTest : public test::GamePageProgram, public ::testing::WithParamInterface<InkCase> {};

TEST_P(SegmentInkTest, LitSegmentsAreOneNearBlackInk) {
  const InkCase& ink = GetParam();
  test::ProgramOptions options;
  options.width = 1024;
  options.height = 768;
  options.highQuality = ink.highQuality;
  options.game = ink.game;
  // The program's folder in this build tree: every worktree's builds run the same test names at once.
  std::filesystem::create_directories(SEGMENT_INK_TEMP);
  setenv("TEST_TMPDIR", SEGMENT_INK_TEMP, 1);
  Start(options);
  PlayLoaded();

  const ImageList& pictures = *Simulator->SegmentImages;
  const size_t count = Game().Segments.size();
  ASSERT_EQ(static_cast<size_t>(pictures.Count()), count);
  std::vector<SegmentPlace> places;
  for (size_t i = 0; i < count; ++i) {
    const Bitmap& picture = pictures[static_cast<int32_t>(i)].picture.Pixels();
    const Bitmap source = TSimulatorFileSystem::LoadGraphicFrom(Game().Package, Game().Segments[i].Name);
    places.push_back({Simulator->SegmentRects[i], InnerPixels(StretchedCopy(source, picture.width, picture.height))});
  }
  const Bitmap& frame = platform_->GetHeadlessDisplay().ShownFrame();

  // Every segment lit, drawn without a tick in between that could change them.
  Page().SegmentBuffer.assign(count, 1);
  Frame();
  ASSERT_EQ(frame.width, 1024);
  std::filesystem::create_directories(SEGMENT_INK_SHOTS);
  SavePng(frame, std::string(SEGMENT_INK_SHOTS) + "/" + CaseName({ink, 0}) + ".png");
  std::vector<bool> counted(frame.pixels.size(), false);
  MeanColour device;
  for (const SegmentPlace& place : places) {
    place.ForEachInner(frame, [&](int32_t x, int32_t y) {
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x);
      if (!counted[at]) device.Add(frame.At(x, y));
      counted[at] = true;
    });
  }
  std::printf("%s: lit segments %s\n", CaseName({ink, 0}).c_str(), device.Text().c_str());
  // The segments' inner parts cover a good part of the screen: a measure over a handful of pixels proves nothing.
  ASSERT_GT(device.pixels, 2000);
  EXPECT_LE(device.Brightest(), kDarkest) << device.Text();
  EXPECT_LE(device.Spread(), kGreyness) << device.Text();

  // Each segment lit alone.
  for (size_t i = 0; i < count; ++i) {
    Page().SegmentBuffer.assign(count, 0);
    Page().SegmentBuffer[i] = 1;
    Frame();
    MeanColour segment;
    places[i].ForEachInner(frame, [&](int32_t x, int32_t y) { segment.Add(frame.At(x, y)); });
    if (segment.pixels > 0) {
      EXPECT_TRUE(segment.NearBlack()) << ink.game << " segment " << i << ": " << segment.Text();
    }
  }
}

// Every game of the build, with high-quality scaling (the blend with the face) and without (the plain picture).
std::vector<InkCase> EveryHandheld() {
  std::vector<InkCase> cases;
  for (const build::BuiltGame& game : build::Games) {
    cases.push_back({game.name, true});
    cases.push_back({game.name, false});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(BundledHandhelds, SegmentInkTest, ::testing::ValuesIn(EveryHandheld()), CaseName);

}  // namespace
}  // namespace lk
