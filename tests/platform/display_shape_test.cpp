// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The pages keep their 4:3 shape on wide modes unless stretched, and the window's size kept between runs is read
// back exactly and refused when it is not ours.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/display.h"
#include "platform/headless/headless_platform.h"
#include "platform/window_size_file.h"

namespace lk {
namespace {

TEST(SurfaceSize, WideModesDrawOnFourThirdsOfTheirHeightUnlessStretched) {
  struct Case {
    DisplayMode mode;
    bool stretch;
    Size expected;
  };
  const Case cases[] = {
      {{1920, 1080, 32}, false, {1440, 1080}},  // 16:9
      {{1920, 1080, 32}, true, {1920, 1080}},
      {{1366, 768, 32}, false, {1024, 768}},
      {{1280, 800, 16}, false, {1066, 800}},    // 16:10; 1066.67 cut
      {{2560, 1080, 32}, false, {1440, 1080}},  // 21:9
      {{1024, 768, 32}, false, {1024, 768}},    // 4:3 as it is
      {{1280, 1024, 32}, false, {1280, 1024}},  // narrower than 4:3: as it is
      {{640, 480, 8}, true, {640, 480}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SurfaceSizeFor(c.mode, c.stretch), c.expected)
        << c.mode.width << "x" << c.mode.height << (c.stretch ? " stretched" : "");
  }
}

TEST(SurfaceSize, TheHeadlessDisplayOpensTheSurfaceOfTheShape) {
  for (const bool stretch : {false, true}) {
    HeadlessOptions options;
    options.resolutions = {{1920, 1080}};
    options.stretch = stretch;
    HeadlessPlatform platform(options);
    platform.GetDisplay().Open(DisplaySettings{{1920, 1080, 32}, true, false});
    EXPECT_EQ(platform.GetDisplay().BackSurface().Width(), stretch ? 1920 : 1440);
    EXPECT_EQ(platform.GetDisplay().PrimarySurface().Height(), 1080);
  }
}

TEST(SurfaceSize, AClickOnTheScaledPictureLandsOnTheSamePictureSpot) {
  // A 1440 x 1080 surface in a 1920 x 1080 screen, and a 640 x 480 one in a window the user made 1000 x 600.
  struct Case {
    Size picture;
    Size screen;
    Point click;
    Point expected;
  };
  const Case cases[] = {
      {{1440, 1080}, {1920, 1080}, {240, 0}, {0, 0}},
      {{1440, 1080}, {1920, 1080}, {960, 540}, {720, 540}},
      {{1440, 1080}, {1920, 1080}, {100, 10}, {-140, 10}},  // on the bar: outside the picture
      {{640, 480}, {1000, 600}, {100, 0}, {0, 0}},           // 800 x 600 shown from x = 100
      {{640, 480}, {1000, 600}, {500, 300}, {320, 240}},
      {{640, 480}, {1000, 600}, {899, 599}, {639, 479}},
  };
  for (const Case& c : cases) {
    const Rect shown = FitKeepingAspect(c.picture, c.screen);
    const Point at = ScreenToPicture(c.click, shown, c.picture);
    EXPECT_EQ(at.x, c.expected.x) << c.click.x << "," << c.click.y;
    EXPECT_EQ(at.y, c.expected.y) << c.click.x << "," << c.click.y;
  }
}

TEST(HighDpi, PagesAreDrawnAtTheScreensPixelsAndClicksLandOnTheSameSpot) {
  // A 1024 x 768 mode in a window measured in points, at the scales desktops offer. The surface has the
  // drawable's pixels; a click in points lands on the same spot of the page as at a scale of 1.
  struct Case {
    const char* what;
    Size window;    // points
    Size drawable;  // pixels
    Size surface;   // the mode in pixels
  };
  const Case cases[] = {
      {"scale 1", {1024, 768}, {1024, 768}, {1024, 768}},
      {"scale 1.25", {1024, 768}, {1280, 960}, {1280, 960}},
      {"scale 1.5", {1024, 768}, {1536, 1152}, {1536, 1152}},
      {"scale 2", {1024, 768}, {2048, 1536}, {2048, 1536}},
      {"scale 2, a window the user made 800 x 600", {800, 600}, {1600, 1200}, {2048, 1536}},
      {"no window size yet", {0, 0}, {2048, 1536}, {1024, 768}},
  };
  const DisplayMode mode{1024, 768, 16};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DisplayMode pixels = ModeInPixels(mode, c.window, c.drawable);
    EXPECT_EQ((Size{pixels.width, pixels.height}), c.surface);
    EXPECT_EQ(pixels.bitsPerPixel, 16);
    if (c.window.width == 0) continue;
    // The page's centre and its lower right pixel, clicked in points.
    const Size surface = SurfaceSizeFor(pixels, false);
    const Rect shown = FitKeepingAspect(surface, c.drawable);
    const Point centre = ScreenToPicture(
        WindowToPixels({c.window.width / 2, c.window.height / 2}, c.window, c.drawable), shown, surface);
    EXPECT_EQ(centre.x, surface.width / 2);
    EXPECT_EQ(centre.y, surface.height / 2);
    const Point corner = ScreenToPicture(
        WindowToPixels({c.window.width - 1, c.window.height - 1}, c.window, c.drawable), shown, surface);
    EXPECT_GE(corner.x, surface.width - surface.width / c.window.width - 1);
    EXPECT_LT(corner.x, surface.width);
    EXPECT_LT(corner.y, surface.height);
  }
}

class WindowSizeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = (std::filesystem::path(::testing::TempDir()) /
             ("window_size_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                .string();
    std::filesystem::remove(path_);
  }
  void TearDown() override { std::filesystem::remove(path_); }
  void WriteText(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
  std::string path_;
};

TEST_F(WindowSizeFileTest, WrittenSizeReadsBack) {
  EXPECT_FALSE(ReadWindowSize(path_).has_value());
  const WindowSizeRecord record{{1024, 768}, {1500, 900}};
  ASSERT_TRUE(WriteWindowSize(path_, record));
  EXPECT_EQ(ReadWindowSize(path_), record);
  const WindowSizeRecord smaller{{640, 480}, {320, 240}};
  ASSERT_TRUE(WriteWindowSize(path_, smaller));
  EXPECT_EQ(ReadWindowSize(path_), smaller);
}

TEST_F(WindowSizeFileTest, AnythingElseIsNotASize) {
  const char* texts[] = {
      "",
      "1024x768",
      "1024x768 0x600",
      "1024x768 -5x600",
      "1024x768 99999x600",
      "1024x768 800y600",
      "1024x768 800x600 extra",
      "1024x768 800x600x",
      "big 800x600",
      "1024x768 800x600000000000000000000",
      "\x01\x02\x03",
      "1024x768 800x600                                                                                        ",
  };
  for (const char* text : texts) {
    WriteText(text);
    EXPECT_FALSE(ReadWindowSize(path_).has_value()) << "'" << text << "'";
  }
}

TEST_F(WindowSizeFileTest, AFolderThatIsNotThereIsAFailure) {
  EXPECT_FALSE(WriteWindowSize(path_ + "/missing/WindowSize.txt", WindowSizeRecord{{640, 480}, {640, 480}}));
}

}  // namespace
}  // namespace lk
