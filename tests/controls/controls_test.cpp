// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The picture button, the volume slider and the shortcut line on a 1024 x 768 headless surface (layout x 1.6).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/configuration.h"
#include "config/shortcut.h"
#include "controls/dx_button.h"
#include "controls/dx_shortcut.h"
#include "controls/dx_slider.h"
#include "platform/keys.h"
#include "shell/picture_table.h"
#include "shell/simulator.h"
#include "storage/simulator_strings.h"
#include "tests/support/simulator_fixture.h"

namespace lk {
namespace {

using test::SimulatorFixture;

constexpr uint32_t kNormalColour = 0x2040A0;
constexpr uint32_t kHotColour = 0xE0C020;
constexpr uint32_t kTrackColour = 0x0000FF;

// Notes the keys that are left over once the controls have had them, as a settings page does before it
// reacts to Escape.
class KeyNotingPage : public TSimulatorPage {
 public:
  void KeyDown(uint16_t& key, ShiftState shift) override {
    TSimulatorPage::KeyDown(key, shift);
    keysSeen.push_back(key);
  }
  std::vector<uint16_t> keysSeen;
};

// Page 2 is current and empty; the tests put their controls on it.
class ControlsTest : public ::testing::Test {
 protected:
  ControlsTest()
      : f(1024, 768, [](int32_t index) -> std::unique_ptr<TSimulatorPage> {
          if (index == 0) return std::make_unique<TSimulatorPage>();
          if (index == 2) return std::make_unique<KeyNotingPage>();
          return nullptr;
        }),
        page(static_cast<KeyNotingPage&>(*Simulator->Page(2))) {
    Simulator->SetPage(2);
  }

  size_t Played(const std::string& label) {
    size_t n = 0;
    for (const std::string& played : f.PlayedLabels()) n += played == label;
    return n;
  }
  uint32_t Pixel(int32_t x, int32_t y) { return f.Back().Pixels().At(x, y); }

  SimulatorFixture f;
  KeyNotingPage& page;
};

// --- TDXButton ---

TEST_F(ControlsTest, AButtonShowsThePicturesOfItsSlotsAtDrawTime) {
  // Built before its pictures exist, as the pages are. The page draws alone: the focus mark around the button
  // is not the button's.
  TDXButton& back = page.AddControl<TDXButton>(16, 416, 128, 64, ImageBack0, ImageBack1, nullptr);
  page.Draw();
  EXPECT_EQ(Pixel(25, 665), 0u) << "nothing to draw yet";

  // Pictures scaled to 128 x 64 layout units: 204 x 102 pixels. The button's corner is (25, 665).
  f.AddPicture(0, 0, 16, 16, Bitmap(25, 25, 0x777777));  // an unrelated first item shifts the indexes
  ImageBack0 = f.AddPicture(16, 416, 128, 64, Bitmap(204, 102, kNormalColour));
  ImageBack1 = f.AddPicture(16, 416, 128, 64, Bitmap(204, 102, kHotColour));
  page.Draw();
  EXPECT_EQ(Pixel(25, 665), kNormalColour);
  EXPECT_EQ(Pixel(228, 766), kNormalColour);
  EXPECT_EQ(Pixel(24, 665), 0u);

  Simulator->MouseMove(0, 100, 700);
  ASSERT_TRUE(back.Hot);
  page.Draw();
  EXPECT_EQ(Pixel(25, 665), kHotColour);

  // A reload puts the pictures at other indexes; the button follows its slots.
  Simulator->ClearImages();
  ImageBack1 = f.AddPicture(16, 416, 128, 64, Bitmap(204, 102, kNormalColour));
  ImageBack0 = f.AddPicture(16, 416, 128, 64, Bitmap(204, 102, kHotColour));
  f.Back().Fill(0);
  Simulator->MouseMove(0, 900, 100);
  page.Draw();
  EXPECT_EQ(Pixel(25, 665), kHotColour) << "the normal slot now names the other picture";
}

TEST_F(ControlsTest, AButtonActsOnAPressInsideAndSoundsOnlyAsItsHandlerSays) {
  int clicks = 0;
  page.AddControl<TDXButton>(16, 416, 128, 64, ImageBack0, ImageBack1, [&](TDXControl&) {
    ++clicks;
    Simulator->PlayClick();  // as the pages' handlers do
  });
  page.AddControl<TDXButton>(496, 416, 128, 64, ImageAccept0, ImageAccept1, nullptr);

  Simulator->MouseMove(0, 100, 700);
  Simulator->MouseMove(0, 120, 710);
  EXPECT_EQ(Played("Sounds/Select.wav"), 1u) << "once on entry";

  Simulator->MouseDown(MouseButton::Left, kLeftButtonHeld, 100, 700);
  Simulator->MouseUp(MouseButton::Left, 0, 500, 100);
  EXPECT_EQ(clicks, 1) << "the press clicks, wherever the release is";
  EXPECT_EQ(Played("Sounds/Click.wav"), 1u);

  Simulator->MouseDown(MouseButton::Left, kLeftButtonHeld, 500, 100);
  Simulator->MouseUp(MouseButton::Left, 0, 100, 700);
  EXPECT_EQ(clicks, 1) << "a release inside does not click";

  // The second button has no handler: entering it selects, pressing it makes no sound of its own.
  Simulator->MouseDown(MouseButton::Left, kLeftButtonHeld, 900, 700);
  EXPECT_EQ(Played("Sounds/Select.wav"), 3u);
  EXPECT_EQ(Played("Sounds/Click.wav"), 1u);
}

// --- TDXSlider ---
//
// At 1024 x 768 with the configured width 1024: track 409 x 38, thumb 25 x 51, margin 12;
// track left = 1024 - 409 - 25 = 590, usable length = 409 - 24 - 25 = 360.
// The value under x is (x - 12 - 590 - 12) * 100 / 360 = (x - 614) * 100 / 360.
// The slider row of the sound page, (192, 152, 448, 24), is (307, 243) to (1024, 281) on the surface.
class SliderTest : public ControlsTest {
 protected:
  SliderTest() : slider(page.AddControl<TDXSlider>(192, 152, 448, 24)) {
    ImageSlider = f.AddPicture(0, 0, 256, 24, Bitmap(409, 38, kTrackColour));
    ImageSliderThumb0 = f.AddPicture(0, 0, 16, 32, Bitmap(25, 51, kNormalColour));
    ImageSliderThumb1 = f.AddPicture(0, 0, 16, 32, Bitmap(25, 51, kHotColour));
    slider.OnChange = [this](TDXControl& sender) {
      EXPECT_EQ(&sender, &slider);
      changes.push_back(slider.Value());
    };
  }

  TDXSlider& slider;
  std::vector<int32_t> changes;
};

TEST_F(SliderTest, APressTakesTheValueUnderTheMouse) {
  struct Case {
    int32_t x;
    int32_t value;
  };
  const Case cases[] = {
      {614, 0},    {617, 0},    {618, 1},     // truncated: 400 / 360
      {794, 50},   {974, 100},  {973, 99},
      {1000, 100},                            // beyond the track's end
      {400, 0},    {307, 0},                  // in the row, left of the track
  };
  for (const Case& c : cases) {
    slider.SetValue(c.value == 50 ? 10 : 50);
    Simulator->MouseDown(MouseButton::Left, kLeftButtonHeld, c.x, 260);
    Simulator->MouseUp(MouseButton::Left, 0, c.x, 260);
    EXPECT_EQ(slider.Value(), c.value) << "x " << c.x;
  }
}

TEST_F(SliderTest, APressOutsideTheRowChangesNothing) {
  slider.SetValue(30);
  changes.clear();
  for (const Point at : {Point{794, 242}, Point{794, 281}, Point{306, 260}}) {
    Simulator->MouseDown(MouseButton::Left, kLeftButtonHeld, at.x, at.y);
    EXPECT_FALSE(slider.Dragging()) << at.x << "," << at.y;
    Simulator->MouseMove(kLeftButtonHeld, 974, 260);
    Simulator->MouseUp(MouseButton::Left, 0, 974, 260);
  }
  EXPECT_EQ(slider.Value(), 30);
  EXPECT_TRUE(changes.empty());

  slider.Visible = false;
  Simulator->MouseDown(MouseButton::Left, kLeftButtonHeld, 794, 260);
  EXPECT_EQ(slider.Value(), 30) << "a hidden slider takes no clicks";
  EXPECT_FALSE(slider.Dragging());
}

TEST_F(SliderTest, ADragFollowsTheMouseOutsideTheRowUntilAnyRelease) {
  slider.SetValue(50);
  changes.clear();
  Simulator->MouseDown(MouseButton::Left, kLeftButtonHeld, 794, 260);  // 50 again: no change
  EXPECT_TRUE(slider.Dragging());
  Simulator->MouseMove(kLeftButtonHeld, 830, 400);   // below the row: 60
  Simulator->MouseMove(kLeftButtonHeld, 100, 10);    // far left: clamped to 0
  Simulator->MouseMove(kLeftButtonHeld, 50, 600);    // still 0: no call
  Simulator->MouseMove(kLeftButtonHeld, 2000, 10);   // far right: 100
  EXPECT_EQ(changes, (std::vector<int32_t>{60, 0, 100}));

  Simulator->MouseUp(MouseButton::Right, 0, 10, 10);  // any button, anywhere
  EXPECT_FALSE(slider.Dragging());
  Simulator->MouseMove(0, 794, 260);
  EXPECT_EQ(slider.Value(), 100);
}

TEST_F(SliderTest, SetValueClampsAndReportsOnlyRealChanges) {
  slider.SetValue(-5);
  EXPECT_TRUE(changes.empty()) << "0 after creation, and -5 clamps to 0";
  slider.SetValue(250);
  slider.SetValue(100);
  slider.SetValue(37);
  EXPECT_EQ(changes, (std::vector<int32_t>{100, 37}));
}

TEST_F(SliderTest, ANewVolumeIsHeardAtTheNextClick) {
  slider.OnChange = [this](TDXControl&) { Configuration->SoundVolume = slider.Value(); };
  Simulator->MouseDown(MouseButton::Left, kLeftButtonHeld, 794, 260);
  Simulator->PlayClick();
  ASSERT_FALSE(f.platform.GetHeadlessSound().Plays().empty());
  EXPECT_EQ(f.platform.GetHeadlessSound().Plays().back().volume, 50 * 100 - 10000);
}

TEST_F(SliderTest, TheThumbSitsAtTheValueCentredOnTheTrack) {
  slider.SetValue(50);
  Simulator->MouseMove(0, 10, 10);
  Simulator->Draw();
  // Track at (590, 243), 409 x 38.
  EXPECT_EQ(Pixel(590, 280), kTrackColour);
  EXPECT_EQ(Pixel(589, 280), 0u);
  EXPECT_EQ(Pixel(998, 280), kTrackColour);
  EXPECT_EQ(Pixel(999, 280), 0u);
  // Thumb at x = 50 * 360 / 100 + 590 + 12 = 782, y = 243 + (38 - 51) / 2 = 237 (rounded toward zero).
  EXPECT_EQ(Pixel(782, 237), kNormalColour);
  EXPECT_EQ(Pixel(781, 237), 0u);
  EXPECT_EQ(Pixel(782, 236), 0u);
  EXPECT_EQ(Pixel(806, 287), kNormalColour);
  EXPECT_EQ(Pixel(807, 287), 0u);

  Simulator->MouseMove(0, 400, 260);  // over the row, away from the track: hot all the same
  f.Back().Fill(0);
  Simulator->Draw();
  EXPECT_EQ(Pixel(782, 237), kHotColour);
}

TEST_F(SliderTest, TheTrackEndsAtTheConfiguredScreenWidthWhereverTheControlLies) {
  TDXSlider& leftSlider = page.AddControl<TDXSlider>(0, 0, 100, 24);
  Simulator->MouseDown(MouseButton::Left, kLeftButtonHeld, 90, 10);
  EXPECT_EQ(leftSlider.Value(), 0) << "the press is left of the track at 590";
  Simulator->MouseUp(MouseButton::Left, 0, 90, 10);
  leftSlider.Left = 300;  // row (480, 0) to (640, 38), over the track
  Simulator->MouseDown(MouseButton::Left, kLeftButtonHeld, 632, 10);
  EXPECT_EQ(leftSlider.Value(), 5) << "(632 - 614) * 100 / 360";
}

// --- TDXShortCut ---

class ShortCutTest : public ControlsTest {
 protected:
  ShortCutTest() {
    SimulatorStrings = std::make_unique<TSimulatorStrings>();
    SimulatorStrings->LoadFromText("[STRINGS]\nSGameA = \"Game A:\"\nSAlarm = \"Alarm:\"\n");
    // The lines of the controls page: a click on one stops every line first.
    for (const auto& [caption, y] : {std::pair<const char*, int32_t>{"SGameA", 64}, {"SAlarm", 88}}) {
      lines.push_back(&page.AddControl<TDXShortCut>(192, y, 448, 24, caption, [this](TDXControl& sender) {
        starts.push_back(&sender);
        for (TDXShortCut* line : lines) line->Capturing = false;
      }));
    }
    lines[0]->ShortCut = 'A';
    lines[1]->ShortCut = CtrlModifier | 'L';
  }
  ~ShortCutTest() override {
    SimulatorStrings.reset();
    SetPlatformKeyNames({});
  }

  // A click on line i: x 400, y inside its row ((y * 1.6) .. (y + 24) * 1.6 on the surface).
  void ClickLine(size_t i) {
    const int32_t y = Simulator->ScaleY(lines[i]->Top) + 5;
    Simulator->MouseDown(MouseButton::Left, kLeftButtonHeld, 400, y);
    Simulator->MouseUp(MouseButton::Left, 0, 400, y);
  }

  std::vector<TDXShortCut*> lines;
  std::vector<TDXControl*> starts;
};

TEST_F(ShortCutTest, CtrlThenLGivesCtrlL) {
  ClickLine(0);
  ASSERT_TRUE(lines[0]->Capturing);
  EXPECT_EQ(lines[0]->DisplayText(), "Game A:\xB7?\xB7");

  Simulator->KeyDown(vk::kControl, kCtrlHeld);
  EXPECT_TRUE(lines[0]->Capturing) << "a modifier alone is waited out";
  EXPECT_EQ(lines[0]->ShortCut, 'A');
  Simulator->KeyDown('L', kCtrlHeld);
  EXPECT_FALSE(lines[0]->Capturing);
  EXPECT_EQ(lines[0]->ShortCut, CtrlModifier | 'L');
  EXPECT_EQ(lines[0]->DisplayText(), "Game A:Ctrl+L");
  EXPECT_EQ(page.keysSeen, (std::vector<uint16_t>{0, 0})) << "both keys were taken by the line";
}

TEST_F(ShortCutTest, TheCapturedKeyCarriesTheModifiersHeld) {
  struct Case {
    uint16_t key;
    ShiftState shift;
    TShortCut expected;
  };
  const Case cases[] = {
      {vk::kLeft, 0, vk::kLeft},
      {'7', kShiftHeld | kAltHeld | kLeftButtonHeld, ShiftModifier | AltModifier | '7'},
      {vk::kF1 + 12, kCtrlHeld | kShiftHeld, ShiftModifier | CtrlModifier | (vk::kF1 + 12)},
      {vk::kShift, kShiftHeld, 'A'},     // still waiting: the old key stays
      {vk::kAlt, kAltHeld, 'A'},
      {300, kCtrlHeld, 0},               // no key code of a shortcut
      {0, kCtrlHeld, 'A'},               // a key an earlier control consumed is no key
  };
  for (const Case& c : cases) {
    lines[0]->ShortCut = 'A';
    ClickLine(0);
    Simulator->KeyDown(c.key, c.shift);
    EXPECT_EQ(lines[0]->ShortCut, c.expected) << "key " << c.key;
    const bool stillWaiting = c.key == vk::kShift || c.key == vk::kAlt || c.key == 0;
    EXPECT_EQ(lines[0]->Capturing, stillWaiting) << "key " << c.key;
    EXPECT_EQ(page.keysSeen.back(), 0) << "key " << c.key;
  }
}

TEST_F(ShortCutTest, EscapeWhileCapturingKeepsTheKeyAndNeverReachesThePage) {
  ClickLine(1);
  Simulator->KeyDown(vk::kEscape, 0);
  EXPECT_FALSE(lines[1]->Capturing);
  EXPECT_EQ(lines[1]->ShortCut, CtrlModifier | 'L');
  EXPECT_EQ(page.keysSeen, (std::vector<uint16_t>{0}));

  // With no line capturing, Escape and every other key go on to the page untouched.
  Simulator->KeyDown(vk::kEscape, 0);
  Simulator->KeyDown('Q', kCtrlHeld);
  EXPECT_EQ(page.keysSeen, (std::vector<uint16_t>{0, vk::kEscape, 'Q'}));
  EXPECT_EQ(lines[0]->ShortCut, 'A');
  EXPECT_EQ(lines[1]->ShortCut, CtrlModifier | 'L');
}

TEST_F(ShortCutTest, OneLineCapturesAtATimeAndOtherClicksLeaveItCapturing) {
  ClickLine(0);
  ClickLine(1);
  EXPECT_EQ(starts, (std::vector<TDXControl*>{lines[0], lines[1]}));
  EXPECT_FALSE(lines[0]->Capturing);
  EXPECT_TRUE(lines[1]->Capturing) << "the page stops every line before the clicked one starts";

  Simulator->MouseDown(MouseButton::Left, kLeftButtonHeld, 50, 600);
  EXPECT_TRUE(lines[1]->Capturing) << "a click elsewhere does not end the capture";
  Simulator->KeyDown('Z', 0);
  EXPECT_EQ(lines[1]->ShortCut, 'Z');
  EXPECT_EQ(lines[0]->ShortCut, 'A');

  lines[0]->Visible = false;
  ClickLine(0);
  EXPECT_FALSE(lines[0]->Capturing) << "a hidden line takes no clicks";
}

TEST_F(ShortCutTest, ALineShowsItsLabelAndTheKeysName) {
  SetPlatformKeyNames([](uint8_t code) { return code == 186 ? std::string("Semicolon") : std::string(); });
  struct Case {
    TShortCut shortCut;
    const char* text;
  };
  const Case cases[] = {
      {CtrlModifier | 'L', "Game A:Ctrl+L"},
      {vk::kPageUp, "Game A:PgUp"},
      {ShiftModifier | AltModifier | 186, "Game A:Shift+Alt+Semicolon"},
      {0, "Game A:"},
      {CtrlModifier | 255, "Game A:"},  // a key without a name: the label alone
  };
  for (const Case& c : cases) {
    lines[0]->ShortCut = c.shortCut;
    EXPECT_EQ(lines[0]->DisplayText(), c.text) << c.shortCut;
  }
  lines[0]->Caption = "SNoSuchString";
  lines[0]->ShortCut = 'A';
  EXPECT_EQ(lines[0]->DisplayText(), "SNoSuchStringA");
}

// The key names come from the current language's table, each part on its own; a name the table lacks stays
// as the settings file writes it, and the settings file's text does not change with the language.
TEST_F(ShortCutTest, ALineShowsTheKeysNameInTheCurrentLanguage) {
  SetPlatformKeyNames([](uint8_t code) { return code == 186 ? std::string("Semicolon") : std::string(); });
  SimulatorStrings->LoadFromText(
      "[STRINGS]\nSGameA = \"Spiel A: \"\nSKeyCtrl = \"Strg\"\nSKeyShift = \"Umsch\"\nSKeyPgUp = \"Bild auf\"\n"
      "SKeyLeft = \"Pfeil links\"\n");
  struct Case {
    TShortCut shortCut;
    const char* shown;
    const char* stored;
  };
  const Case cases[] = {
      {CtrlModifier | 'L', "Spiel A: Strg+L", "Ctrl+L"},
      {vk::kPageUp, "Spiel A: Bild auf", "PgUp"},
      {ShiftModifier | vk::kLeft, "Spiel A: Umsch+Pfeil links", "Shift+Left"},
      {ShiftModifier | AltModifier | 186, "Spiel A: Umsch+Alt+Semicolon", "Shift+Alt+Semicolon"},
      {vk::kEnd, "Spiel A: End", "End"},
      {CtrlModifier | 255, "Spiel A: ", ""},
  };
  for (const Case& c : cases) {
    lines[0]->ShortCut = c.shortCut;
    EXPECT_EQ(lines[0]->DisplayText(), c.shown) << c.shortCut;
    EXPECT_EQ(ShortCutToText(c.shortCut), c.stored) << c.shortCut;
  }
}

TEST_F(ShortCutTest, TheLineIsDrawnHighlightedWhileHotOrCapturing) {
  // Fonts at 1024 x 768: 256 x 537 pixels, cells 16 pixels wide. Solid cells show where the text lies.
  ImageFont0 = f.AddPicture(0, 0, 160, 336, Bitmap(256, 537, kNormalColour));
  ImageFont1 = f.AddPicture(0, 0, 160, 336, Bitmap(256, 537, kHotColour));
  page.RemoveControl(*lines[1]);
  lines.pop_back();
  // Line 0 starts at (307, 102).
  const auto draw = [&] {
    f.Back().Fill(0);
    Simulator->Draw();
  };

  Simulator->MouseMove(0, 10, 10);
  draw();
  EXPECT_EQ(Pixel(307, 102), kNormalColour);
  EXPECT_EQ(Pixel(307 + 8 * 16 - 1, 102), kNormalColour) << "\"Game A:A\" is 8 cells";
  EXPECT_EQ(Pixel(307 + 8 * 16, 102), 0u);

  ClickLine(0);
  Simulator->MouseMove(0, 10, 10);
  draw();
  EXPECT_EQ(Pixel(307, 102), kHotColour) << "capturing, with the mouse away";
  EXPECT_EQ(Pixel(307 + 10 * 16 - 1, 102), kHotColour) << "the label and three marks";
  EXPECT_EQ(Pixel(307 + 10 * 16, 102), 0u);

  Simulator->KeyDown('B', 0);
  Simulator->MouseMove(0, 400, 110);
  draw();
  EXPECT_EQ(Pixel(307, 102), kHotColour) << "hot";
}

}  // namespace
}  // namespace lk
