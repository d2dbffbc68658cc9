// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The help over the game page: its lines from the language, its wrapping, that it stands the game still and
// gives the pause back, and its letters' height measured in the frame of the whole program over the build's
// packages.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/help_overlay.h"
#include "platform/keys.h"
#include "shell/house_style.h"
#include "shell/simulator.h"
#include "tests/support/game_page_fixture.h"

namespace lk {
namespace {

TEST(HelpText, WrapsBetweenItemsFirstThenAtSpaces) {
  struct Case {
    const char* text;
    size_t width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", 10, {}},
      {"short", 10, {"short"}},
      {"one two three", 7, {"one two", "three"}},
      {"A: a   B: b   C: c", 11, {"A: a   B: b", "C: c"}},
      {"averyveryverylongword x", 8, {"averyver", "x"}},
      {"  leading and trailing  ", 40, {"leading and trailing"}},
      // An item stays whole where it fits on a line of its own.
      {"Game: A   Reset (ACL): R", 20, {"Game: A", "Reset (ACL): R"}},
      {"Long item with words   x", 9, {"Long item", "with", "words   x"}},
      {"Pad: S=P  G=M and more", 10, {"Pad: S=P", "G=M and", "more"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WrapText(c.text, c.width), c.lines);
  }
}

TEST(HelpOverlayState, OpeningStandsTheGameStillAndClosingGivesThePauseBack) {
  for (const bool pausedBefore : {false, true}) {
    SCOPED_TRACE(pausedBefore);
    HelpOverlay help;
    bool paused = pausedBefore;
    EXPECT_FALSE(help.KeyDown(vk::kF1, paused)) << "a closed help takes no keys";
    help.Toggle(paused);
    EXPECT_TRUE(help.Visible());
    EXPECT_TRUE(paused);
    EXPECT_TRUE(help.KeyDown('A', paused)) << "every key is the help's while it is open";
    EXPECT_TRUE(help.Visible());
    EXPECT_TRUE(paused);
    for (const uint16_t closing : {vk::kF1, vk::kEscape, vk::kEnter, vk::kSpace, vk::kPause}) {
      help.Open(paused);
      EXPECT_TRUE(help.KeyDown(closing, paused));
      EXPECT_FALSE(help.Visible()) << closing;
      EXPECT_EQ(paused, pausedBefore) << closing;
    }
  }
}

class HelpOverlayProgram : public test::GamePageProgram {
 protected:
  // The height in pixels of the first letter of the help's title (an upright stroke: "Help", "Hilfe"): the
  // first run of rows with ink under the frame, and in it the leftmost column with ink, whose run of ink
  // rows is the letter's height.
  int32_t TitleLetterHeight() {
    const Bitmap& frame = platform_->GetHeadlessDisplay().ShownFrame();
    const int32_t edge = FocusMarkThickness(frame.height) + 1;
    auto ink = [&](int32_t x, int32_t y) { return (frame.At(x, y) & 0xFFFFFF) != kHouseSlate; };
    auto rowHasInk = [&](int32_t y) {
      for (int32_t x = edge; x < frame.width - edge; ++x) {
        if (ink(x, y)) return true;
      }
      return false;
    };
    int32_t top = edge;
    while (top < frame.height - edge && !rowHasInk(top)) ++top;
    int32_t bottom = top;
    while (bottom < frame.height - edge && rowHasInk(bottom)) ++bottom;
    int32_t left = frame.width;
    for (int32_t y = top; y < bottom; ++y) {
      for (int32_t x = edge; x < left; ++x) {
        if (ink(x, y)) left = x;
      }
    }
    int32_t longest = 0;
    for (int32_t y = top, run = 0; y < bottom; ++y) {
      run = ink(left, y) ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    return longest;
  }

  void CheckReadableAt(int32_t width, int32_t height, int32_t atLeast) {
    test::ProgramOptions options;
    options.width = width;
    options.height = height;
    Start(options);
    PlayLoaded();
    Run(20);
    ASSERT_FALSE(Page().Paused);
    Simulator->KeyDown(vk::kF1, 0);
    EXPECT_TRUE(Page().Help.Visible());
    EXPECT_TRUE(Page().Paused) << "the game stands still under the help";
    // The cursor out of the way, into the frame's bottom right corner, so that only letters are measured.
    const Surface& surface = platform_->GetDisplay().BackSurface();
    platform_->MoveMouse(surface.Width() - 1, surface.Height() - 1);
    Run(10);
    Frame();
    platform_->GetHeadlessDisplay().SaveShownFrame(::testing::TempDir() + "help_" + std::to_string(width) + "x" +
                                                   std::to_string(height) + ".png");
    const int32_t letter = TitleLetterHeight();
    EXPECT_LT(letter, Simulator->ScaleY(24)) << "a letter, within its line of the font";
    EXPECT_GE(letter, atLeast);
    EXPECT_GE(letter * 1000, 15 * height) << "at least 1.5 % of the picture's height";
    Simulator->KeyDown(vk::kEscape, 0);
    EXPECT_FALSE(Page().Help.Visible());
    EXPECT_FALSE(Page().Paused);
    EXPECT_EQ(Simulator->CurrentPage(), kGamePage) << "Escape closed the help and stayed on the page";
  }
};

TEST_F(HelpOverlayProgram, LettersAreAtLeastTwelvePixelsTallAt1280x800) { CheckReadableAt(1280, 800, 12); }

TEST_F(HelpOverlayProgram, LettersAreAtLeastOneAndAHalfPercentOfTheHeightAt1024x768) {
  CheckReadableAt(1024, 768, 12);
}

TEST_F(HelpOverlayProgram, TheHelpNamesTheDevicesKeysAndHowToStartInLinesThatFit) {
  Start();
  PlayLoaded();
  std::vector<int32_t> numbers;
  for (const _TButton& button : Game().Buttons) numbers.push_back(button.Index);
  const std::vector<HelpLine> lines = HelpLines(numbers, &ButtonShortCut, HelpOverlay::kLineWidth);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front().Text, "Help");
  std::string all;
  for (const HelpLine& line : lines) {
    EXPECT_LE(line.Text.size(), HelpOverlay::kLineWidth) << line.Text;
    all += line.Text + "\n";
  }
  // Every line of the short legend is in the help, and so is the controller's Game A button.
  for (const std::string& legend : KeyLegendLines(numbers, &ButtonShortCut)) {
    for (const std::string& part : WrapText(legend, HelpOverlay::kLineWidth)) {
      EXPECT_NE(all.find(part), std::string::npos) << part;
    }
  }
  EXPECT_NE(all.find("Game A: LB"), std::string::npos) << all;
  EXPECT_NE(all.find("TIME"), std::string::npos) << "how to set the clock: " << all;
  // 480 layout units hold twenty lines of the menu font; the help leaves room above and below.
  EXPECT_LE(lines.size(), 18u);
}

}  // namespace
}  // namespace lk
