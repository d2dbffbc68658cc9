// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/png_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace lk {
namespace {

// Each test gets a folder of its own under the temporary directory, named after the test, made
// before it runs and removed afterwards with all it holds.
class PngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("lk_png_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(PngTest, SavedFrameReadsBackPixelForPixel) {
  Bitmap picture(3, 2);
  // Three by two pixels in row order, the last one zero; the loaded pixels are compared with these
  // as whole 32-bit values.
  picture.pixels = {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(1, 2, 3), Rgb(250, 249, 246), 0};
  const std::string path = (folder / "frame.png").string();
  ASSERT_TRUE(SavePng(picture, path));
  const auto loaded = LoadPng(path);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->width, 3);
  EXPECT_EQ(loaded->height, 2);
  EXPECT_EQ(loaded->pixels, picture.pixels);
}

TEST_F(PngTest, FailuresAreAnswersNotCrashes) {
  // The subfolder is never created, so the save has nowhere to write; an empty bitmap is refused,
  // and a missing file loads as no value.
  EXPECT_FALSE(SavePng(Bitmap(2, 2), (folder / "missing" / "frame.png").string()));
  EXPECT_FALSE(SavePng(Bitmap(), (folder / "empty.png").string()));
  EXPECT_FALSE(LoadPng((folder / "nothing.png").string()).has_value());
  const auto junk = folder / "junk.png";
  // Only the eight-byte PNG signature is right here; the rest must make the load answer no value.
  std::ofstream(junk) << "\x89PNG\r\n\x1a\n but not really";
  EXPECT_FALSE(LoadPng(junk.string()).has_value());
}

}  // namespace
}  // namespace lk
