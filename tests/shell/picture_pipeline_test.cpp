// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Pictures converted in the background come out in the order they were asked for, with the pixels, the log
// and the failures of loading one picture after another.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "shell/picture_convert.h"
#include "shell/picture_pipeline.h"
#include "storage/resource_limits.h"
#include "tests/support/package_fixture.h"
#include "tools/lkpack/bmp_writer.h"

namespace lk {
namespace {

using test::AsText;

// A picture whose every pixel differs, so that a mixed-up or misplaced result shows.
std::string PatternBmp(int32_t width, int32_t height, uint32_t seed) {
  // Each pixel gets its index times a fixed odd multiplier plus the seed, masked to 24 bits, so
  // neighbouring pixels differ and each seed gives a different picture.
  Bitmap picture(width, height);
  for (size_t i = 0; i < picture.pixels.size(); ++i)
    picture.pixels[i] = (static_cast<uint32_t>(i) * 2654435761u + seed) & 0xFFFFFF;
  // The encoded file comes back as text, the form Package takes for a member's contents.
  return AsText(EncodeBmp24(picture));
}

PictureTarget Target(int32_t width, int32_t height) {
  PictureTarget target;
  target.width = width;
  target.height = height;
  // High-quality scaling is on here, and the serial comparison below uses these same options
  // through Target(0, 0).
  target.options.highQualityScaling = true;
  return target;
}

class PicturePipelineTest : public test::PackageFolder {
 protected:
  void SetUp() override {
    PackageFolder::SetUp();
    // The first picture is the slowest, so that later ones finish first unless they wait their turn.
    archive_ = std::make_unique<TZipFile>(Package("Pics.lkp", {{"Large.bmp", PatternBmp(900, 700, 1)},
                                                               {"Small.bmp", PatternBmp(16, 12, 2)},
                                                               {"Packed.BMP", test::Packed(PatternBmp(40, 30, 3))},
                                                               {"Photo.jpeg", PatternBmp(4, 4, 4)},
                                                               {"Broken.bmp", "BM not really"}}));
  }
  void TearDown() override {
    // The archive is closed before the base class tears down the folder it was opened from.
    archive_.reset();
    PackageFolder::TearDown();
  }

  // The log's texts without their time stamps.
  std::vector<std::string> LogTexts() const {
    std::vector<std::string> texts;
    std::istringstream lines(LogText());
    for (std::string line; std::getline(lines, line);) {
      // Each line is a time stamp, then "): ", then the text; for "t): abc\r", start is 1 and the
      // substring is 3 characters from index 4, giving "abc".
      const size_t start = line.find("): ");
      texts.push_back(line.substr(start + 3, line.size() - start - 4));  // without the CR
    }
    return texts;
  }

  std::unique_ptr<TZipFile> archive_;
};

TEST_F(PicturePipelineTest, PicturesAndStepsComeInTheirOrderWithThePixelsOfASerialLoad) {
  struct Asked {
    const char* name;
    int32_t width;
    int32_t height;
  };
  // Large.bmp comes first because it is the slowest. Small.bmp is asked for twice at different
  // sizes, so two requests for one member must both arrive, each at its own size.
  const Asked asked[] = {{"Large.bmp", 1280, 960}, {"Small.bmp", 64, 48}, {"Packed.BMP", 40, 30}, {"Small.bmp", 8, 6}};
  std::vector<std::string> order;
  std::vector<Bitmap> results;
  {
    PicturePipeline pipeline(3);
    for (const Asked& picture : asked) {
      pipeline.Add(*archive_, picture.name, Target(picture.width, picture.height), [&, picture](Bitmap converted) {
        order.push_back(picture.name);
        results.push_back(std::move(converted));
      });
      // The step is queued after its picture. The expected order shows it runs after that
      // picture's callback and before the next picture's, and it also writes to the log so its
      // place there can be checked.
      pipeline.Then([&order, &picture] {
        order.push_back(std::string("after ") + picture.name);
        Log->Write(std::string("after ") + picture.name);
      });
    }
    // The pipeline lives in its own block, so it is destroyed before the checks read order and
    // results.
    pipeline.Finish();
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Large.bmp", "after Large.bmp", "Small.bmp", "after Small.bmp",
                                             "Packed.BMP", "after Packed.BMP", "Small.bmp", "after Small.bmp"}));
  ASSERT_EQ(results.size(), std::size(asked));

  // The log is read before the serial loads below, so it holds only the pipeline's lines.
  const std::vector<std::string> logBefore = LogTexts();
  for (size_t i = 0; i < std::size(asked); ++i) {
    SCOPED_TRACE(asked[i].name);
    const Bitmap serial =
        ConvertPicture(TSimulatorFileSystem::LoadGraphicFrom(*archive_, asked[i].name), asked[i].width, asked[i].height,
                       false, false, nullptr, Rect{}, Target(0, 0).options);
    EXPECT_EQ(results[i].width, asked[i].width);
    EXPECT_EQ(results[i].height, asked[i].height);
    EXPECT_TRUE(results[i].pixels == serial.pixels);
  }

  // The expected log has one starting line, then four lines per picture: its opening, begin, end
  // and its step. That is 17 lines for these four requests, and no picture's loading lines may mix
  // with another's.
  std::vector<std::string> expected{"Start logging"};
  for (const Asked& picture : asked) {
    for (const std::string& text : {std::string("Open file ") + picture.name, std::string("  begin"),
                                    std::string("  end"), std::string("after ") + picture.name}) {
      expected.push_back(text);
    }
  }
  EXPECT_EQ(logBefore, expected);
}

// Each failure ends the program in its own turn: the steps before it have run, none after it.
TEST_F(PicturePipelineTest, AFailureEndsTheProgramInItsTurnWithTheTextOfASerialLoad) {
  const std::pair<const char*, std::string> cases[] = {
      {"Missing.bmp", "Cannot deflate file Missing.bmp"},
      {"Photo.jpeg", "Graphic file format undefined in file Photo.jpeg"},
      {"Broken.bmp", "Cannot load graphic-file Broken.bmp"},
      {"Small.bmp", std::string(kCannotLoadImage) + "Small.bmp"},  // asked for a size beyond any picture
  };
  for (const auto& [member, text] : cases) {
    SCOPED_TRACE(member);
    // Only the Small.bmp case fails on size; it asks for MaxPicturePixels by 2, while the other
    // cases ask for an ordinary 8 by 8.
    const bool oversized = std::string(member) == "Small.bmp";
    const auto run = [&, member = member] {
      PicturePipeline pipeline(4);
      pipeline.Add(*archive_, "Large.bmp", Target(1280, 960), [](Bitmap) { std::cerr << "large delivered\n"; });
      pipeline.Then([] { std::cerr << "step before\n"; });
      pipeline.Add(*archive_, member, oversized ? Target(MaxPicturePixels, 2) : Target(8, 8),
                   [](Bitmap) { std::cerr << "failed picture delivered\n"; });
      pipeline.Then([] { std::cerr << "step after\n"; });
      pipeline.Add(*archive_, "Small.bmp", Target(8, 8), [](Bitmap) { std::cerr << "later picture delivered\n"; });
      pipeline.Finish();
    };
    // EXPECT_EXIT runs the pipeline in a child process and expects exit code 1. Its error output
    // must show the first delivery and the step before the failure, then the failure text. It must
    // not show the step after the failure following a delivery, nor anything from the failing or
    // the later picture's callback.
    EXPECT_EXIT(
        run(), ::testing::ExitedWithCode(1),
        ::testing::AllOf(::testing::ContainsRegex("large delivered\nstep before\n(.|\n)*" + test::Literally(text)),
                         ::testing::Not(::testing::HasSubstr("delivered\nstep after")),
                         ::testing::Not(::testing::HasSubstr("failed picture")),
                         ::testing::Not(::testing::HasSubstr("later picture"))));
  }
}

}  // namespace
}  // namespace lk
