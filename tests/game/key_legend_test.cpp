// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The game page's key legend: its lines from the device's buttons and the configured keys in the current
// language, when it shows, and that its band stays between the page buttons and the face.
#include "game/key_legend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "storage/simulator_strings.h"

namespace lk {
namespace {

// The default keys of the settings, by button mask.
TShortCut DefaultKeys(uint32_t mask) {
  // The masks are one bit per button number, 1 << (n - 1): button 1 is 0x1 and button 13 is
  // 0x1000.
  switch (mask) {
    case 0x1: return 'A';
    case 0x2: return 'B';
    case 0x4: return 'T';
    case 0x8: return CtrlModifier | 'L';
    case 0x10: return CtrlModifier | 'R';
    case 0x20: return 37;
    case 0x40: return 39;
    case 0x200: return 36;
    case 0x400: return 33;
    case 0x800: return 35;
    case 0x1000: return 0;  // no key set
    // Button numbers the legend does not know are expected to be dropped, so this 'Z' shows up in
    // no expected line.
    default: return 'Z';
  }
}

class KeyLegendLinesTest : public ::testing::Test {
 protected:
  // A fresh set of strings for each test, so a language loaded in one test does not reach the
  // next.
  void SetUp() override { SimulatorStrings = std::make_unique<TSimulatorStrings>(); }
  void TearDown() override { SimulatorStrings.reset(); }
};

TEST_F(KeyLegendLinesTest, ModeButtonsFirstThenTheOthersEachWithItsKeyInTheCurrentLanguage) {
  // The labels carry trailing spaces. The expected lines show them cut to one space before the
  // key, so "Spiel A:   " and 'A' give "Spiel A: A".
  SimulatorStrings->LoadFromText(
      "[STRINGS]\nSGameA = \"Spiel A:   \"\nSGameB = \"Spiel B:   \"\nSTime = \"Zeit:   \"\nSAlarm = \"Alarm:  \"\n"
      "SReset = \"L\xF6schen (ACL): \"\nSLeft = \"Links:  \"\nSRight = \"Rechts: \"\nSUpLeft = \"Oben links: \"\n"
      "SUpRight = \"Oben rechts: \"\nSDownLeft = \"Unten links: \"\nSDownRight = \"Unten rechts: \"\n"
      "SKeyCtrl = \"Strg\"\nSKeyLeft = \"Pfeil links\"\nSKeyRight = \"Pfeil rechts\"\nSKeyHome = \"Pos1\"\n"
      "SKeyPgUp = \"Bild auf\"\n");
  struct Case {
    const char* device;
    std::vector<int32_t> buttons;
    std::vector<std::string> lines;
  };
  // Buttons 1 to 5 form the first line and the movement buttons the second, sorted by number
  // whatever the input order. Items are joined by three spaces. Ctrl is written with SKeyCtrl and
  // '+'. Button 13, which has no key, is shown as "-". Button 12's key, which these strings do not
  // name, is expected as "End".
  const Case cases[] = {
      {"two movement buttons",
       {1, 2, 3, 4, 5, 6, 7},
       {"Spiel A: A   Spiel B: B   Zeit: T   Alarm: Strg+L   L\xF6schen (ACL): Strg+R",
        "Links: Pfeil links   Rechts: Pfeil rechts"}},
      {"four diagonal buttons, listed out of order",
       {13, 10, 1, 11, 12, 2},
       {"Spiel A: A   Spiel B: B", "Oben links: Pos1   Oben rechts: Bild auf   Unten links: End   Unten rechts: -"}},
      {"buttons the legend does not know", {0, 8, 20, 33, -1, 3}, {"Zeit: T"}},
      {"no buttons", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    EXPECT_EQ(KeyLegendLines(c.buttons, &DefaultKeys), c.lines);
  }
}

// The buttons are named as the devices print them (GAME A, GAME B, TIME, LEFT, RIGHT), in every language.
TEST_F(KeyLegendLinesTest, TheHowToLineNamesTheDevicesOwnButtonsForTheClockAndTheGames) {
  // {time} occurs twice in the template, and both occurrences must be replaced.
  SimulatorStrings->LoadFromText(
      "[STRINGS]\nSGameA = \"Spiel A:   \"\nSGameB = \"Spiel B:   \"\nSTime = \"Zeit:   \"\n"
      "SLeft = \"Links:  \"\nSRight = \"Rechts: \"\nSUpLeft = \"Oben links: \"\nSUpRight = \"Oben rechts: \"\n"
      "SLegendHowTo = \"Uhr: {hours} Stunden, {minutes} Minuten, dann {time}. {gameA} oder {gameB}; {time}!\"\n");
  struct Case {
    const char* device;
    std::vector<int32_t> buttons;
    std::string line;
  };
  // Without buttons 6 and 7, the hours and minutes take the translated diagonal labels with the
  // colon and padding removed ("Oben links: " becomes "Oben links"). GAME A, GAME B and TIME stay
  // in English.
  const Case cases[] = {
      {"Left and Right",
       {1, 2, 3, 4, 5, 6, 7},
       "Uhr: LEFT Stunden, RIGHT Minuten, dann TIME. GAME A oder GAME B; TIME!"},
      {"four diagonal buttons, which carry no name",
       {1, 2, 3, 4, 5, 10, 11, 12, 13},
       "Uhr: Oben links Stunden, Oben rechts Minuten, dann TIME. GAME A oder GAME B; TIME!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    EXPECT_EQ(KeyLegendHowTo(c.buttons), c.line);
  }

  // The test relies on this load dropping the earlier SLegendHowTo. With no template the line is
  // empty.
  SimulatorStrings->LoadFromText("[STRINGS]\nSGameA = \"Game A: \"\n");
  EXPECT_EQ(KeyLegendHowTo({1, 2, 3, 6, 7}), "") << "a language without the line";
}

TEST(KeyLegendShowing, TheFirstStartOfEachGameShowsItForItsFirstSecondsAndF1TogglesIt) {
  TKeyLegend legend;
  EXPECT_FALSE(legend.Visible());
  legend.GameStarted(2);
  EXPECT_TRUE(legend.Visible());
  // Still visible after kFirstStartTicks - 1 ticks; the next tick hides it.
  for (int32_t i = 1; i < TKeyLegend::kFirstStartTicks; ++i) legend.Tick();
  EXPECT_TRUE(legend.Visible()) << "one tick before the end";
  legend.Tick();
  EXPECT_FALSE(legend.Visible());

  // The legend remembers which games have started, so starting game 2 again shows nothing.
  legend.GameStarted(2);
  EXPECT_FALSE(legend.Visible()) << "a second start of the same game";
  // Shown with F1, it has no time limit.
  legend.Toggle();
  EXPECT_TRUE(legend.Visible());
  for (int32_t i = 0; i < 2 * TKeyLegend::kFirstStartTicks; ++i) legend.Tick();
  EXPECT_TRUE(legend.Visible()) << "shown with F1 it stays";
  legend.Toggle();
  EXPECT_FALSE(legend.Visible());

  legend.GameStarted(3);
  EXPECT_TRUE(legend.Visible()) << "another game's first start";
  legend.Toggle();
  // Hidden with F1 during its first-start time, it stays hidden when the ticks run out.
  EXPECT_FALSE(legend.Visible()) << "F1 hides it before its time";
  for (int32_t i = 0; i < 2 * TKeyLegend::kFirstStartTicks; ++i) legend.Tick();
  EXPECT_FALSE(legend.Visible());
}

// Within the rounding of the shrinking of the font picture.
bool NearInk(uint32_t p) {
  for (int shift = 0; shift <= 16; shift += 8) {
    // Compares the three low bytes of the pixel with those of 0xE4EAF4, ±2 each. The top byte is
    // ignored.
    const int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((0xE4EAF4u >> shift) & 0xFF);
    if (d < -2 || d > 2) return false;
  }
  return true;
}

// A font picture of 16 x 14 cells whose cells are solid ink, at sizes of the three screen heights.
TEST(KeyLegendDrawing, TheBandFillsOnlyItsRowsAndTheTextStaysInside) {
  constexpr uint32_t kFace = 0x123456;
  struct Case {
    int32_t width, height, top, bottom;
  };
  // The band rows scale with the height from 64..96 at 480, rounding down: 768 gives 102.4 → 102
  // and 153.6 → 153.
  const Case cases[] = {{640, 480, 64, 96}, {1024, 768, 102, 153}, {1920, 1080, 144, 216}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    Surface screen(c.width, c.height);
    screen.Fill(kFace);
    // At 640 x 480 the picture is 160 x 336, which is 16 x 14 cells of 10 x 24 pixels each. It is
    // scaled with the screen.
    const int32_t fontWidth = c.width * 160 / 640;
    const int32_t fontHeight = c.height * 336 / 480;
    const Bitmap font(fontWidth, fontHeight, 0xE4EAF4);
    TKeyLegend legend;
    legend.Draw(screen, font, c.top, c.bottom, {"Game A: A", "Left: Left arrow", "Set the clock"});
    const Bitmap& pixels = screen.Pixels();
    int32_t faceTouched = 0;
    int32_t inkInBand = 0;
    int32_t inkInLastThird = 0;
    for (int32_t y = 0; y < c.height; ++y) {
      for (int32_t x = 0; x < c.width; ++x) {
        const bool band = y >= c.top && y < c.bottom;
        const uint32_t p = pixels.At(x, y);
        // A changed pixel outside the band, or an unpainted one inside it, counts as touching the
        // face. The band must repaint exactly its own rows.
        if (!band && p != kFace) ++faceTouched;
        if (band && p == kFace) ++faceTouched;
        if (band && NearInk(p)) ++inkInBand;
        // The last third at 480 starts at 96 - 32/3 = 86, so rows 86 to 95.
        if (band && NearInk(p) && y >= c.bottom - (c.bottom - c.top) / 3) ++inkInLastThird;
      }
    }
    EXPECT_EQ(faceTouched, 0) << "the band is exactly its rows";
    EXPECT_GT(inkInBand, 0) << "text is drawn";
    EXPECT_GT(inkInLastThird, 0) << "the third line is drawn too";
  }
}

}  // namespace
}  // namespace lk
