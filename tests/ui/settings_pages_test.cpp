// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The four settings pages. Most cases run the pages under a page manager on the headless backend, with the
// other pages as stand-ins that count their activations and solid single-colour pictures, so that a pixel
// tells which picture or font was drawn; the accepts that rebuild the display run the whole main window over
// the fixture packages.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/log.h"
#include "config/configuration.h"
#include "config/device_keys.h"
#include "modules/contract/module_contract.h"
#include "platform/keys.h"
#include "shell/app_start.h"
#include "shell/main_form.h"
#include "shell/picture_table.h"
#include "shell/simulator.h"
#include "storage/file_system.h"
#include "storage/simulator_strings.h"
#include "tests/support/fixture_packages.h"
#include "tests/support/simulator_fixture.h"
#include "ui/advanced_page.h"
#include "ui/controls_page.h"
#include "game/gamepad_legend.h"
#include "ui/graphics_page.h"
#include "ui/page_factory.h"
#include "ui/settings_page.h"
#include "ui/sound_page.h"

namespace lk {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kSettingsPages[] = {kGraphicsPage, kSoundPage, kControlsPage, kAdvancedPage};

constexpr uint32_t kNormalFont = 0x10A040;
constexpr uint32_t kHotFont = 0xE0C020;
constexpr uint32_t kCaptionColour = 0x202080;

const char* const kClick = "Sounds/Click.wav";
const char* const kSelect = "Sounds/Select.wav";

class StandInPage : public TSimulatorPage {
 public:
  void Activate() override { ++activations; }
  int activations = 0;
};

// The five tabs: place, the slots of their two pictures, the colours the tests give them, the page they lead to.
struct Tab {
  int32_t left, top;
  int32_t* normal;
  int32_t* hot;
  uint32_t normalColour, hotColour;
  int32_t page;
};
const std::array<Tab, 5> kTabs{{
    {16, 64, &ImageGraphics0, &ImageGraphics1, 0x110000, 0x220000, kGraphicsPage},
    {16, 128, &ImageSound0, &ImageSound1, 0x001100, 0x002200, kSoundPage},
    {16, 192, &ImageControls0, &ImageControls1, 0x000011, 0x000022, kControlsPage},
    {16, 256, &ImageAdvanced0, &ImageAdvanced1, 0x111100, 0x222200, kAdvancedPage},
    {16, 320, &ImageLanguages0, &ImageLanguages1, 0x001111, 0x002222, kLanguagesPage},
}};

// The settings pages under a page manager of the given surface size; every other page a stand-in.
class SettingsPages : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) /
              ("settings_pages_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    Log = std::make_unique<TVemloLog>((folder_ / "Debug.log").string());
    SimulatorStrings = std::make_unique<TSimulatorStrings>();
  }
  void TearDown() override {
    sim_.reset();
    SimulatorStrings.reset();
    Log.reset();
    fs::remove_all(folder_);
  }

  // A page manager on a width x height surface, with the settings in a file of the test's folder. As in the
  // program, the configured screen is the surface; the display offers `modes` when given.
  void Open(int32_t width = 640, int32_t height = 480, std::optional<std::vector<DisplayMode>> modes = {}) {
    sim_.reset();
    sim_ = std::make_unique<test::SimulatorFixture>(width, height, [this](int32_t index) {
      std::unique_ptr<TSimulatorPage> page;
      if (index >= kGraphicsPage && index <= kAdvancedPage) page = CreatePage(index);
      if (page) return page;
      auto standIn = std::make_unique<StandInPage>();
      standIns_[static_cast<size_t>(index)] = standIn.get();
      return std::unique_ptr<TSimulatorPage>(std::move(standIn));
    });
    if (modes) sim_->platform.GetHeadlessDisplay().OfferModes(*modes);
    Configuration = std::make_unique<TSimulatorConfiguration>(SettingsFile().string());
    Configuration->ScreenWidth = width;
    Configuration->ScreenHeight = height;
    Configuration->ScreenDepth = 32;
    Configuration->Fullscreen = false;
    LoadPictures();
  }

  fs::path SettingsFile() const { return folder_ / "LKConfig.cfg"; }

  // Solid pictures at their scaled size: the fonts, the caption, the tabs, Back and Accept, the slider.
  void LoadPictures() {
    Picture(ImageFont0, 0, 0, 160, 336, kNormalFont);
    Picture(ImageFont1, 0, 0, 160, 336, kHotFont);
    Picture(ImageCaptionSettings, 0, 0, 640, 64, kCaptionColour);
    for (const Tab& tab : kTabs) {
      Picture(*tab.normal, tab.left, tab.top, 128, 64, tab.normalColour);
      Picture(*tab.hot, tab.left, tab.top, 128, 64, tab.hotColour);
    }
    Picture(ImageBack0, 16, 416, 128, 64, 0x303030);
    Picture(ImageBack1, 16, 416, 128, 64, 0x404040);
    Picture(ImageAccept0, 496, 416, 128, 64, 0x505050);
    Picture(ImageAccept1, 496, 416, 128, 64, 0x606060);
    Picture(ImageSlider, 0, 0, 256, 24, 0x707070);
    Picture(ImageSliderThumb0, 0, 0, 16, 32, 0x808080);
    Picture(ImageSliderThumb1, 0, 0, 16, 32, 0x909090);
  }
  void Picture(int32_t& slot, int32_t left, int32_t top, int32_t width, int32_t height, uint32_t colour) {
    slot =
        sim_->AddPicture(left, top, width, height, Bitmap(Simulator->ScaleX(width), Simulator->ScaleY(height), colour));
  }

  // Shows the page as a tab does: from another page, so that its Activate runs.
  template <typename T = TSettingsPage>
  T& Show(int32_t index) {
    Simulator->SetPage(kIntroPage);
    Simulator->SetPage(index);
    return dynamic_cast<T&>(*Simulator->Page(index));
  }

  // Surface pixels. A click comes after the mouse has moved there, as with a real mouse.
  void Move(int32_t x, int32_t y) {
    sim_->PlaceMouse(x, y);
    Simulator->MouseMove(0, x, y);
  }
  void Click(int32_t x, int32_t y) {
    Move(x, y);
    Simulator->MouseDown(MouseButton::Left, kLeftButtonHeld, x, y);
    Simulator->MouseUp(MouseButton::Left, 0, x, y);
  }
  // Inside a text line whose top-left corner is (left, top) in layout units.
  void ClickLine(int32_t left, int32_t top) { Click(Simulator->ScaleX(left + 8), Simulator->ScaleY(top + 5)); }
  void Key(uint16_t key, ShiftState shift = 0) { Simulator->KeyDown(key, shift); }

  int32_t Played(const std::string& label) {
    int32_t n = 0;
    for (const std::string& played : sim_->PlayedLabels()) n += played == label ? 1 : 0;
    return n;
  }
  const std::vector<SoundPlay>& Plays() { return sim_->platform.GetHeadlessSound().Plays(); }
  int Activations(int32_t page) { return standIns_[static_cast<size_t>(page)]->activations; }
  uint32_t Pixel(int32_t x, int32_t y) { return sim_->Back().Pixels().At(x, y); }
  // The colour at a point inside the picture placed at (left, top) in layout units.
  uint32_t PixelAt(int32_t left, int32_t top) { return Pixel(Simulator->ScaleX(left + 4), Simulator->ScaleY(top + 4)); }

  // "key = text" lines, texts quoted as the string files hold them.
  void Strings(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string table = "[STRINGS]\n";
    for (const auto& [key, text] : entries) table += key + " = \"" + text + "\"\n";
    SimulatorStrings->LoadFromText(table);
  }

  fs::path folder_;
  std::unique_ptr<test::SimulatorFixture> sim_;
  std::array<StandInPage*, kPageCount> standIns_{};
};

// The graphics lines' top-left corners, 1 to 4; the sound lines, 1 to 3; the advanced lines, 1 to 7.
constexpr Point kGraphicsLines[] = {{}, {192, 152}, {192, 200}, {192, 224}, {192, 248}};
constexpr Point kSoundLines[] = {{}, {192, 152}, {192, 176}, {192, 200}};
Point AdvancedLine(int32_t i) { return {192, 152 + 24 * (i - 1)}; }
Point ShortCutLine(int32_t i) { return {192, 64 + 24 * i}; }

TEST(PageTable, BuildsTheSettingsPagesOfTheirNumbers) {
  EXPECT_NE(dynamic_cast<TGraphicsPage*>(CreatePage(kGraphicsPage).get()), nullptr);
  EXPECT_NE(dynamic_cast<TSoundPage*>(CreatePage(kSoundPage).get()), nullptr);
  EXPECT_NE(dynamic_cast<TControlsPage*>(CreatePage(kControlsPage).get()), nullptr);
  EXPECT_NE(dynamic_cast<TAdvancedPage*>(CreatePage(kAdvancedPage).get()), nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// The shared frame

TEST_F(SettingsPages, EachPageHidesItsOwnTabDrawsItsHotPictureAndTheOtherTabsLeadOn) {
  Open();
  for (const int32_t index : kSettingsPages) {
    SCOPED_TRACE(index);
    TSettingsPage& page = Show(index);
    Move(400, 20);  // over none of the buttons
    page.Draw();
    EXPECT_EQ(PixelAt(300, 10), kCaptionColour);
    EXPECT_EQ(PixelAt(16, 416), 0x303030u) << "Back";
    const std::array<TDXButton*, 5> tabs{&page.GraphicsTab, &page.SoundTab, &page.ControlsTab, &page.AdvancedTab,
                                         &page.LanguagesTab};
    for (size_t t = 0; t < kTabs.size(); ++t) {
      const bool own = kTabs[t].page == index;
      EXPECT_EQ(tabs[t]->Visible, !own) << "tab " << t;
      EXPECT_EQ(PixelAt(kTabs[t].left, kTabs[t].top), own ? kTabs[t].hotColour : kTabs[t].normalColour) << "tab " << t;
    }
    // A click on the own tab's place does nothing; every other tab leads to its page with a click.
    const int32_t clicks = Played(kClick);
    const Tab& ownTab = *std::find_if(kTabs.begin(), kTabs.end(), [&](const Tab& t) { return t.page == index; });
    Click(ownTab.left + 10, ownTab.top + 10);
    EXPECT_EQ(Simulator->CurrentPage(), index);
    EXPECT_EQ(Played(kClick), clicks);
    int32_t expectedClicks = clicks;
    for (const Tab& tab : kTabs) {
      if (tab.page == index) continue;
      Show(index);
      Click(tab.left + 10, tab.top + 10);
      EXPECT_EQ(Simulator->CurrentPage(), tab.page) << "tab to " << tab.page;
      EXPECT_EQ(Played(kClick), ++expectedClicks);
    }
  }
  EXPECT_EQ(Activations(kLanguagesPage), 4);
}

TEST_F(SettingsPages, TheHotTabPictureFollowsTheMouseOnTheOtherTabs) {
  Open();
  TSettingsPage& page = Show(kAdvancedPage);
  Move(20, 70);  // over the graphics tab
  page.Draw();
  EXPECT_EQ(PixelAt(16, 64), kTabs[0].hotColour);
  EXPECT_EQ(PixelAt(16, 128), kTabs[1].normalColour);
  EXPECT_EQ(Played(kSelect), 1);
}

// The tab that led away is lit while the mouse is over it; on the way back the mouse is elsewhere, and only
// the tab now under it may be lit.
TEST_F(SettingsPages, ComingBackToAPageLightsOnlyTheTabUnderTheMouse) {
  Open();
  for (const int32_t index : kSettingsPages) {
    SCOPED_TRACE(index);
    Show(index);
    const Tab& languages = kTabs[4];
    Click(Simulator->ScaleX(languages.left + 10), Simulator->ScaleY(languages.top + 10));
    ASSERT_EQ(Simulator->CurrentPage(), kLanguagesPage);
    const Tab& other = index == kSoundPage ? kTabs[0] : kTabs[1];
    Move(Simulator->ScaleX(other.left + 10), Simulator->ScaleY(other.top + 10));  // seen by the languages page
    Simulator->SetPage(index);
    Simulator->Page(index)->Draw();
    EXPECT_EQ(PixelAt(languages.left, languages.top), languages.normalColour);
    EXPECT_EQ(PixelAt(other.left, other.top), other.hotColour);
  }
}

TEST_F(SettingsPages, BackAndEscapeReturnToTheMenuViewInUse) {
  Open();
  struct Case {
    int32_t menuIndex;
    int32_t expected;  // -1: no menu view, the page stays
  };
  for (const int32_t index : kSettingsPages) {
    for (const Case c : {Case{0, kIconsMenuPage}, Case{1, kTableMenuPage}, Case{7, -1}}) {
      SCOPED_TRACE(testing::Message() << "page " << index << " MenuIndex " << c.menuIndex);
      const int32_t expected = c.expected < 0 ? index : c.expected;
      Configuration->MenuIndex = c.menuIndex;
      int32_t clicks = Played(kClick);
      Show(index);
      Click(20, 420);
      EXPECT_EQ(Simulator->CurrentPage(), expected) << "Back";
      EXPECT_EQ(Played(kClick), ++clicks);
      Show(index);
      Key(vk::kEscape);
      EXPECT_EQ(Simulator->CurrentPage(), expected) << "Escape";
      EXPECT_EQ(Played(kClick), ++clicks);
    }
  }
}

TEST_F(SettingsPages, AnEscapeTakenByACapturingShortcutLineDoesNotLeave) {
  Open();
  auto& page = Show<TControlsPage>(kControlsPage);
  ClickLine(ShortCutLine(3).x, ShortCutLine(3).y);
  ASSERT_TRUE(page.Lines[3]->Capturing);
  Key(vk::kEscape);
  EXPECT_EQ(Simulator->CurrentPage(), kControlsPage);
  EXPECT_FALSE(page.Lines[3]->Capturing);
  EXPECT_EQ(page.Lines[3]->ShortCut, Configuration->AlarmShortCut) << "Escape keeps the old key";
  EXPECT_EQ(Played(kClick), 0);
  Key(vk::kEscape);
  EXPECT_EQ(Simulator->CurrentPage(), kIconsMenuPage);
  EXPECT_EQ(Played(kClick), 1);
}

TEST_F(SettingsPages, AcceptShowsOnlyWhileThePageHoldsAChange) {
  Open();
  struct Case {
    int32_t page;
    Point line;                   // a click there changes something...
    std::optional<uint16_t> key;  // ...after which this key is pressed (a shortcut line captures it)
    bool shown;                   // with the change made
  };
  const Case cases[] = {
      {kGraphicsPage, kGraphicsLines[4], {}, true},  // full screen
      {kSoundPage, kSoundLines[2], {}, false},       // sound in game: in effect at once, nothing to accept
      {kControlsPage, ShortCutLine(0), 'Q', true},
      {kAdvancedPage, AdvancedLine(1), {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    TSettingsPage& page = Show(c.page);
    page.Draw();
    EXPECT_FALSE(page.AcceptButton.Visible) << "nothing changed yet";
    ClickLine(c.line.x, c.line.y);
    if (c.key) Key(*c.key);
    page.Draw();
    EXPECT_EQ(page.AcceptButton.Visible, c.shown);
    EXPECT_EQ(PixelAt(496, 416), c.shown ? 0x505050u : 0u);
    // The same change again undoes it (the shortcut line gets its old key back).
    ClickLine(c.line.x, c.line.y);
    if (c.key) Key('A');
    page.Draw();
    EXPECT_FALSE(page.AcceptButton.Visible);
  }
}

// ---------------------------------------------------------------------------------------------------------
// The graphics page

// The default headless list: 640x480, 800x600, 1024x768 and 1280x1024, each at 8, 16 and 32 bits.
constexpr int32_t k640x480x8 = 0, k640x480x16 = 1, k640x480x32 = 2, k800x600x8 = 3, k800x600x16 = 4, k800x600x32 = 5,
                  k1024x768x16 = 7, k1024x768x32 = 8, k1280x1024x16 = 10;

// A click on a line and the page's mode, depth and preset after it.
struct Step {
  int32_t line;  // 1 preset, 2 video mode, 3 colour depth; 0 for the state after Activate
  int32_t mode, depth;
  uint8_t preset;
};
struct WalkCase {
  const char* name;
  std::optional<std::vector<DisplayMode>> modes;  // none: the default list
  DisplayMode configured;                         // ScreenWidth x ScreenHeight x ScreenDepth, windowed
  Step start;
  std::vector<Step> steps;
};

TEST_F(SettingsPages, GraphicsLinesWalkPresetsModesAndDepthsOverTheDisplaysModeList) {
  const WalkCase cases[] = {
      {"high quality, then custom keeping the mode, then each preset the display offers",
       {},
       {1024, 768, 32},
       {0, k1024x768x32, 32, kPresetHighQuality},
       {{1, k1024x768x32, 32, kPresetCustom},
        {1, k640x480x8, 8, kPresetFastest},
        {1, k640x480x16, 16, kPresetFast},
        {1, k800x600x32, 32, kPresetNormal},
        {1, k1024x768x32, 32, kPresetHighQuality}}},
      {"without 640x480x8 custom goes straight to fast, and a missing preset is passed over",
       std::vector<DisplayMode>{{640, 480, 16}, {640, 480, 32}, {1024, 768, 32}},
       {1024, 768, 32},
       {0, 2, 32, kPresetHighQuality},
       {{1, 2, 32, kPresetCustom}, {1, 0, 16, kPresetFast}, {1, 2, 32, kPresetHighQuality}}},
      {"only 32-bit modes: the depth line changes nothing, the video mode line walks through all",
       std::vector<DisplayMode>{{640, 480, 32}, {800, 600, 32}, {1024, 768, 32}},
       {640, 480, 32},
       {0, 0, 32, kPresetCustom},
       {{3, 0, 32, kPresetCustom},
        {2, 1, 32, kPresetNormal},
        {2, 2, 32, kPresetHighQuality},
        {2, 0, 32, kPresetCustom}}},
      {"first mode with no other depth of its size: the next mode of another depth, any size",
       std::vector<DisplayMode>{{640, 480, 32}, {800, 600, 32}, {800, 600, 16}, {1024, 768, 8}},
       {640, 480, 32},
       {0, 0, 32, kPresetCustom},
       {{3, 2, 16, kPresetCustom}, {3, 1, 32, kPresetNormal}}},
      {"another depth of the same size comes first; the video mode keeps the depth and wraps around",
       {},
       {800, 600, 32},
       {0, k800x600x32, 32, kPresetNormal},
       {{3, k800x600x8, 8, kPresetCustom},
        {3, k800x600x16, 16, kPresetCustom},
        {2, k1024x768x16, 16, kPresetCustom},
        {2, k1280x1024x16, 16, kPresetCustom},
        {2, k640x480x16, 16, kPresetFast}}},
      {"a video mode with no other mode of its depth stays",
       std::vector<DisplayMode>{{640, 480, 8}, {640, 480, 32}},
       {640, 480, 8},
       {0, 0, 8, kPresetFastest},
       {{2, 0, 8, kPresetFastest}, {3, 1, 32, kPresetCustom}, {2, 1, 32, kPresetCustom}}},
      {"a display without any preset mode stays custom",
       std::vector<DisplayMode>{{1280, 1024, 32}},
       {1280, 1024, 32},
       {0, 0, 32, kPresetCustom},
       {{1, 0, 32, kPresetCustom}, {2, 0, 32, kPresetCustom}, {3, 0, 32, kPresetCustom}}},
      {"a configured mode the list lacks stays as it is; the walks start at the first, and its depth counts",
       {},
       {640, 480, 24},
       {0, TGraphicsPage::kModeNotListed, 24, kPresetCustom},
       {{2, TGraphicsPage::kModeNotListed, 24, kPresetCustom}, {3, k640x480x8, 8, kPresetFastest}}},
      {"a display that lists no modes: the lines change nothing but the preset, which ends at custom",
       std::vector<DisplayMode>{},
       {800, 600, 32},
       {0, TGraphicsPage::kModeNotListed, 32, kPresetNormal},
       {{1, TGraphicsPage::kModeNotListed, 32, kPresetCustom},
        {1, TGraphicsPage::kModeNotListed, 32, kPresetCustom},
        {2, TGraphicsPage::kModeNotListed, 32, kPresetCustom},
        {3, TGraphicsPage::kModeNotListed, 32, kPresetCustom}}},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.name);
    Open(640, 480, c.modes);
    Configuration->ScreenWidth = c.configured.width;
    Configuration->ScreenHeight = c.configured.height;
    Configuration->ScreenDepth = c.configured.bitsPerPixel;
    auto& page = Show<TGraphicsPage>(kGraphicsPage);
    EXPECT_EQ(page.Mode, c.start.mode);
    EXPECT_EQ(page.Depth, c.start.depth);
    EXPECT_EQ(page.Preset, c.start.preset);
    EXPECT_FALSE(page.Changed());
    int32_t clicks = 0;
    for (size_t s = 0; s < c.steps.size(); ++s) {
      const Step& step = c.steps[s];
      SCOPED_TRACE(testing::Message() << "step " << s << " on line " << step.line);
      ClickLine(kGraphicsLines[step.line].x, kGraphicsLines[step.line].y);
      EXPECT_EQ(page.Mode, step.mode);
      EXPECT_EQ(page.Depth, step.depth);
      EXPECT_EQ(page.Preset, step.preset);
      EXPECT_EQ(Played(kClick), ++clicks) << "every line click clicks, whether or not it changes anything";
    }
    // Nothing reaches the settings before Accept.
    EXPECT_EQ(Configuration->ScreenWidth, c.configured.width);
    EXPECT_EQ(Configuration->ScreenDepth, c.configured.bitsPerPixel);
  }
}

TEST_F(SettingsPages, GraphicsPageStartsFromTheDisplaysPresentModeInFullScreen) {
  struct Case {
    const char* name;
    bool fullscreen;
    DisplayMode shown;       // the display is open in this mode
    DisplayMode configured;  // ScreenWidth x ScreenHeight x ScreenDepth
    int32_t mode, depth;
    uint8_t preset;
  };
  const Case cases[] = {
      {"full screen in a high-quality mode",
       true,
       {1024, 768, 32},
       {1024, 768, 32},
       k1024x768x32,
       32,
       kPresetHighQuality},
      {"full screen: the present mode, with the configured depth",
       true,
       {1024, 768, 32},
       {640, 480, 16},
       k1024x768x32,
       16,
       kPresetCustom},
      // The display cannot switch to a mode it lacks: the picture drawn at the settings' size is shown scaled.
      {"full screen in a mode the list lacks",
       true,
       {1280, 960, 32},
       {1280, 960, 32},
       TGraphicsPage::kModeNotListed,
       32,
       kPresetCustom},
      {"windowed: the configured mode", false, {1024, 768, 32}, {800, 600, 16}, k800x600x16, 16, kPresetCustom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    sim_->platform.GetDisplay().Open({c.shown, c.fullscreen, true});
    Configuration->Fullscreen = c.fullscreen;
    Configuration->ScreenWidth = c.configured.width;
    Configuration->ScreenHeight = c.configured.height;
    Configuration->ScreenDepth = c.configured.bitsPerPixel;
    auto& page = Show<TGraphicsPage>(kGraphicsPage);
    EXPECT_EQ(page.Mode, c.mode);
    EXPECT_EQ(page.Depth, c.depth);
    EXPECT_EQ(page.Preset, c.preset);
    EXPECT_EQ(page.FullScreen, c.fullscreen);
    EXPECT_FALSE(page.Changed());
    // The mode the picture is drawn in: the display's in full screen (switched or shown scaled); shown scaled,
    // the desktop's mode too (the headless desktop is 1280 x 1024).
    const DisplayMode drawn = c.fullscreen ? c.shown : c.configured;
    const std::string scaledOnto =
        c.fullscreen && c.mode == TGraphicsPage::kModeNotListed ? GetString("SShownOn") + "1280x1024" : "";
    EXPECT_EQ(page.LineText(TGraphicsPage::kVideoModeLine), GetString("SVideoMode") + std::to_string(drawn.width) +
                                                                "x" + std::to_string(drawn.height) + scaledOnto);
  }
}

TEST_F(SettingsPages, GraphicsLinesJoinTheirLabelsAndValues) {
  Open();
  Strings({{"SGraphicsSettings", "Quality: "},
           {"SNormal", "normal"},
           {"SCustom", "custom"},
           {"SVideoMode", "Mode: "},
           {"SColorDepth", "Colours: "},
           {"SBit", " bit"},
           {"SFullscreen", "Full screen: "},
           {"SOn", "on"},
           {"SOff", "off"}});
  Configuration->ScreenWidth = 800;
  Configuration->ScreenHeight = 600;
  auto& page = Show<TGraphicsPage>(kGraphicsPage);
  EXPECT_EQ(page.LineText(1), "Quality: normal");
  EXPECT_EQ(page.LineText(2), "Mode: 800x600");
  EXPECT_EQ(page.LineText(3), "Colours: 32 bit");
  EXPECT_EQ(page.LineText(4), "Full screen: off");
  ClickLine(kGraphicsLines[3].x, kGraphicsLines[3].y);
  ClickLine(kGraphicsLines[4].x, kGraphicsLines[4].y);
  EXPECT_EQ(page.LineText(1), "Quality: custom");
  EXPECT_EQ(page.LineText(3), "Colours: 8 bit");
  EXPECT_EQ(page.LineText(4), "Full screen: on");
}

// The LCD look's line, below the four others: a click switches Plain and Real, Accept keeps the choice in the
// settings file, and the page shows the file's choice when it comes back.
TEST_F(SettingsPages, LcdLookLineSwitchesTheLookAndAcceptKeepsItInTheSettingsFile) {
  Open();
  Strings({{"SLcdLook", "LCD: "}, {"SLcdPlain", "plain"}, {"SLcdReal", "real"}});
  const Point lookLine{192, 272};
  for (const int32_t look : {kLcdLookPlain, kLcdLookReal}) {
    SCOPED_TRACE(look);
    const int32_t other = look == kLcdLookReal ? kLcdLookPlain : kLcdLookReal;
    const auto text = [](int32_t shown) { return std::string("LCD: ") + (shown == kLcdLookReal ? "real" : "plain"); };
    Configuration->LcdLook = look;
    auto& page = Show<TGraphicsPage>(kGraphicsPage);
    EXPECT_EQ(page.LineText(TGraphicsPage::kLcdLookLine), text(look));
    page.Draw();
    EXPECT_FALSE(page.AcceptButton.Visible);
    ClickLine(lookLine.x, lookLine.y);
    EXPECT_EQ(page.LineText(TGraphicsPage::kLcdLookLine), text(other));
    EXPECT_EQ(Configuration->LcdLook, look) << "only Accept takes it";
    page.Draw();
    EXPECT_TRUE(page.AcceptButton.Visible);
    page.Accept();
    EXPECT_EQ(Configuration->LcdLook, other);

    TSimulatorConfiguration fromFile(SettingsFile().string());
    fromFile.Load();
    EXPECT_EQ(fromFile.LcdLook, other);
    auto& again = Show<TGraphicsPage>(kGraphicsPage);
    EXPECT_EQ(again.LineText(TGraphicsPage::kLcdLookLine), text(other));
  }
}

// A line is drawn in the normal font, and in the highlighted one while the mouse is over it; entering a line
// plays the select sound once.
TEST_F(SettingsPages, TheLineUnderTheMouseIsHighlightedAndSelectedOnEntry) {
  Open();
  struct Case {
    int32_t page;
    Point line;   // a line that takes the mouse
    Point other;  // another line
  };
  const Case cases[] = {
      {kGraphicsPage, kGraphicsLines[1], kGraphicsLines[4]},
      {kSoundPage, kSoundLines[2], kSoundLines[3]},
      {kAdvancedPage, AdvancedLine(2), AdvancedLine(5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    TSettingsPage& page = Show(c.page);
    const int32_t selects = Played(kSelect);
    Move(c.line.x + 8, c.line.y + 5);
    Move(c.line.x + 300, c.line.y + 20);  // still inside: no second select
    page.Draw();
    EXPECT_EQ(PixelAt(c.line.x, c.line.y), kHotFont);
    EXPECT_EQ(PixelAt(c.other.x, c.other.y), kNormalFont);
    EXPECT_EQ(Played(kSelect), selects + 1);
    Move(c.other.x + 8, c.other.y + 5);
    EXPECT_EQ(Played(kSelect), selects + 2);
    Move(400, 30);  // onto nothing: silent
    page.Draw();
    EXPECT_EQ(PixelAt(c.line.x, c.line.y), kNormalFont);
    EXPECT_EQ(PixelAt(c.other.x, c.other.y), kNormalFont);
    EXPECT_EQ(Played(kSelect), selects + 2);
  }
}

// ---------------------------------------------------------------------------------------------------------
// The sound page

TEST_F(SettingsPages, TheSliderSetsTheVolumeAtOnceForTheNextClick) {
  Open();
  Configuration->SoundVolume = 100;
  auto& page = Show<TSoundPage>(kSoundPage);
  EXPECT_EQ(page.VolumeSlider.Value(), 100);
  // The track: 256 wide, ending 16 before the screen's right edge (368..624); the thumb 16 wide, 8 of margin
  // at each end: the value is (x - 8 - 368 - 8) * 100 / 224.
  Move(496, 160);
  EXPECT_EQ(Played(kSelect), 1) << "the slider's own select, not a second one from the page";
  Click(496, 160);
  EXPECT_EQ(Configuration->SoundVolume, 50);
  EXPECT_EQ(Played(kClick), 0) << "the slider's line has no click of its own";
  ClickLine(kSoundLines[2].x, kSoundLines[2].y);  // sound in game
  ASSERT_FALSE(Plays().empty());
  EXPECT_EQ(Plays().back(), (SoundPlay{kClick, 50 * 100 - 10000}));
  // Far left is silence; still no Accept, and the settings hold it already.
  Click(200, 160);
  EXPECT_EQ(Configuration->SoundVolume, 0);
  Click(20, 420);  // Back
  EXPECT_EQ(Plays().back(), (SoundPlay{kClick, -10000}));
  EXPECT_EQ(Configuration->SoundVolume, 0);
}

TEST_F(SettingsPages, SoundLinesToggleAtOnceAndTheClickAfterSwitchingMenuSoundsOffIsSilent) {
  Open();
  Show<TSoundPage>(kSoundPage);
  ClickLine(kSoundLines[2].x, kSoundLines[2].y);
  EXPECT_FALSE(Configuration->SoundInGame);
  EXPECT_EQ(Played(kClick), 1);
  ClickLine(kSoundLines[2].x, kSoundLines[2].y);
  EXPECT_TRUE(Configuration->SoundInGame);
  EXPECT_EQ(Played(kClick), 2);

  Move(kSoundLines[3].x + 8, kSoundLines[3].y + 5);
  const size_t plays = Plays().size();
  Simulator->MouseDown(MouseButton::Left, kLeftButtonHeld, kSoundLines[3].x + 8, kSoundLines[3].y + 5);
  EXPECT_FALSE(Configuration->SoundInMenu);
  EXPECT_EQ(Plays().size(), plays) << "nothing, not even the click of the switch itself";
  Move(kSoundLines[2].x + 8, kSoundLines[2].y + 5);
  EXPECT_EQ(Plays().size(), plays) << "nor the select";
  ClickLine(kSoundLines[3].x, kSoundLines[3].y);
  EXPECT_TRUE(Configuration->SoundInMenu);
  EXPECT_EQ(Played(kClick), 3);
  EXPECT_FALSE(fs::exists(SettingsFile())) << "written only with the next save";
}

// ---------------------------------------------------------------------------------------------------------
// The controls page

struct ShortCutSetting {
  const char* caption;
  TShortCut TSimulatorConfiguration::*setting;
  const char* gamepad;  // the controller's buttons beside the line
};
const ShortCutSetting kShortCutSettings[] = {
    {"SGameA", &TSimulatorConfiguration::GameAShortCut, "LB"},
    {"SGameB", &TSimulatorConfiguration::GameBShortCut, "RB"},
    {"STime", &TSimulatorConfiguration::TimeShortCut, "Back"},
    {"SAlarm", &TSimulatorConfiguration::AlarmShortCut, ""},
    {"SReset", &TSimulatorConfiguration::ResetShortCut, ""},
    {"SLeft", &TSimulatorConfiguration::LeftShortCut, "D-pad left"},
    {"SRight", &TSimulatorConfiguration::RightShortCut, "D-pad right"},
    {"SUpLeft", &TSimulatorConfiguration::UpLeftShortCut, "X, stick UL"},
    {"SUpRight", &TSimulatorConfiguration::UpRightShortCut, "Y, stick UR"},
    {"SDownLeft", &TSimulatorConfiguration::DownLeftShortCut, "A, stick DL"},
    {"SDownRight", &TSimulatorConfiguration::DownRightShortCut, "B, stick DR"},
    {"SGameAB", &TSimulatorConfiguration::GameABShortCut, ""},
    {"SUp", &TSimulatorConfiguration::UpShortCut, ""},
    {"SDown", &TSimulatorConfiguration::DownShortCut, ""},
    {"SFire", &TSimulatorConfiguration::FireShortCut, ""},
};

// The controller's column follows the device button of each line, not the line's place.
TEST(ControlsPageGamepadColumn, EachLineShowsTheControllerButtonsOfItsDeviceButton) {
  ASSERT_EQ(DeviceKeys.size(), std::size(kShortCutSettings));
  for (size_t i = 0; i < DeviceKeys.size(); ++i) {
    SCOPED_TRACE(kShortCutSettings[i].caption);
    EXPECT_STREQ(DeviceKeys[i].captionKey, kShortCutSettings[i].caption);
    EXPECT_EQ(GamepadLegend(DeviceKeys[i].button), kShortCutSettings[i].gamepad);
  }
}

// A language that has the controller's texts shows them; the buttons the controller prints (LB, RB, Back) stay.
TEST(ControlsPageGamepadColumn, TheLanguagesTextsWhereItHasThem) {
  SimulatorStrings = std::make_unique<TSimulatorStrings>();
  SimulatorStrings->LoadFromText(
      "[STRINGS]\nSPadLeft = \"Kreuz links\"\nSPadPageKeys = \"Pad: Start=Pause  Guide, Back+Start=Men\xfc\"\n");
  EXPECT_EQ(GamepadLegend(LUMATIK_BUTTON_LEFT), "Kreuz links");
  EXPECT_EQ(GamepadLegend(LUMATIK_BUTTON_RIGHT), "D-pad right") << "a text the language lacks stays English";
  EXPECT_EQ(GamepadLegend(LUMATIK_BUTTON_TIME), "Back");
  EXPECT_EQ(GamepadPageKeysLegend(), "Pad: Start=Pause  Guide, Back+Start=Men\xfc");
  SimulatorStrings.reset();
}

TEST_F(SettingsPages, FifteenShortcutLinesEachEditTheirOwnSetting) {
  Open();
  for (size_t i = 0; i < std::size(kShortCutSettings); ++i) {
    (*Configuration).*kShortCutSettings[i].setting = static_cast<TShortCut>(vk::kF1 + i);
  }
  auto& page = Show<TControlsPage>(kControlsPage);
  ASSERT_EQ(std::size(page.Lines), std::size(kShortCutSettings));
  for (size_t i = 0; i < std::size(kShortCutSettings); ++i) {
    SCOPED_TRACE(kShortCutSettings[i].caption);
    EXPECT_EQ(page.Lines[i]->Caption, kShortCutSettings[i].caption);
    EXPECT_EQ(page.Lines[i]->ShortCut, vk::kF1 + static_cast<int32_t>(i));
    EXPECT_EQ(page.Lines[i]->Left, 192);
    EXPECT_EQ(page.Lines[i]->Top, 64 + 24 * static_cast<int32_t>(i));
  }
  // Each line in turn takes Ctrl with a letter; Accept stores it into its own setting only.
  for (size_t i = 0; i < std::size(kShortCutSettings); ++i) {
    SCOPED_TRACE(kShortCutSettings[i].caption);
    const Point line = ShortCutLine(static_cast<int32_t>(i));
    ClickLine(line.x, line.y);
    Key(static_cast<uint16_t>('A' + i), kCtrlHeld);
    page.Draw();
    ASSERT_TRUE(page.AcceptButton.Visible);
    Click(500, 420);
    for (size_t j = 0; j < std::size(kShortCutSettings); ++j) {
      const auto expected = static_cast<TShortCut>(j <= i ? CtrlModifier | ('A' + j) : vk::kF1 + j);
      EXPECT_EQ((*Configuration).*kShortCutSettings[j].setting, expected) << "setting " << j;
    }
  }
  EXPECT_EQ(Played(kClick), 0) << "the controls page accepts without a sound";
  EXPECT_FALSE(fs::exists(SettingsFile())) << "written only with the next save";
}

TEST_F(SettingsPages, StartingACaptureStopsTheOthersAndShowingThePageStopsAll) {
  Open();
  auto& page = Show<TControlsPage>(kControlsPage);
  auto capturing = [&] {
    std::vector<size_t> lines;
    for (size_t i = 0; i < page.Lines.size(); ++i) {
      if (page.Lines[i]->Capturing) lines.push_back(i);
    }
    return lines;
  };
  ClickLine(ShortCutLine(0).x, ShortCutLine(0).y);
  EXPECT_EQ(capturing(), std::vector<size_t>{0});
  ClickLine(ShortCutLine(14).x, ShortCutLine(14).y);
  EXPECT_EQ(capturing(), std::vector<size_t>{14});
  Click(400, 30);  // elsewhere: the capture goes on
  EXPECT_EQ(capturing(), std::vector<size_t>{14});
  // Leaving by a tab and coming back drops both the capture and the key that was not accepted.
  Key('Z');
  EXPECT_EQ(page.Lines[14]->ShortCut, 'Z');
  ClickLine(ShortCutLine(2).x, ShortCutLine(2).y);
  Click(20, 140);  // the sound tab
  ASSERT_EQ(Simulator->CurrentPage(), kSoundPage);
  Click(20, 200);  // the controls tab
  ASSERT_EQ(Simulator->CurrentPage(), kControlsPage);
  EXPECT_EQ(capturing(), std::vector<size_t>{});
  EXPECT_EQ(page.Lines[14]->ShortCut, Configuration->FireShortCut);
  EXPECT_EQ(Configuration->FireShortCut, vk::kSpace);
}

TEST_F(SettingsPages, WhileALineWaitsForItsKeyThePageSaysForWhichActionAndHowToCancel) {
  Open();
  Strings({{"SGameB", "Game B:       "},
           {"SPressKeyFor", "Press a key for {action}"},
           {"SEscapeCancels", "(Escape cancels)"},
           {"SPadPageKeys", "Pad: Start=Pause  Guide, Back+Start=Menu"}});
  auto& page = Show<TControlsPage>(kControlsPage);
  using Lines = std::array<std::string, 2>;
  EXPECT_EQ(page.MessageLines(), (Lines{"Pad: Start=Pause", "Guide, Back+Start=Menu"}));
  ClickLine(ShortCutLine(1).x, ShortCutLine(1).y);
  EXPECT_EQ(page.MessageLines(), (Lines{"Press a key for Game B", "(Escape cancels)"}));
  Key(vk::kEscape);
  EXPECT_EQ(page.MessageLines()[0], "Pad: Start=Pause");
  EXPECT_EQ(page.Lines[1]->ShortCut, Configuration->GameBShortCut);
  EXPECT_EQ(Simulator->CurrentPage(), kControlsPage) << "the Escape ended the capture only";
}

// A key another line holds: a warning that names that line's action, then Enter swaps the two keys and
// Escape keeps both; the keyboard and the controller's A and B answer alike.
TEST_F(SettingsPages, AKeyAlreadyBoundIsWarnedAboutAndSwappedOrKeptAtTheChoice) {
  Open();
  Strings({{"SGameA", "Game A:       "},
           {"STime", "Time:         "},
           {"SKeyTaken", "{key} is already {action}"},
           {"SSwapOrCancel", "Enter: swap keys   Escape: cancel"}});
  Configuration->GameAShortCut = 'A';
  Configuration->TimeShortCut = 'T';
  auto& page = Show<TControlsPage>(kControlsPage);
  struct Case {
    const char* what;
    uint16_t answer;
    TShortCut gameA, time;
  };
  const Case cases[] = {
      {"Escape keeps both keys", vk::kEscape, 'A', 'T'},
      {"Enter swaps them", vk::kEnter, 'T', 'A'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    page.Lines[0]->ShortCut = 'A';
    page.Lines[2]->ShortCut = 'T';
    ClickLine(ShortCutLine(0).x, ShortCutLine(0).y);
    Key('T');
    ASSERT_EQ(page.Conflict.line, page.Lines[0]);
    EXPECT_EQ(page.Conflict.holder, page.Lines[2]);
    EXPECT_EQ(page.MessageLines()[0], "T is already Time");
    EXPECT_EQ(page.MessageLines()[1], "Enter: swap keys   Escape: cancel");
    EXPECT_EQ(page.Lines[0]->ShortCut, 'A') << "nothing changes before the answer";
    // Other keys and clicks wait for the answer.
    Key('Q');
    Click(20, 140);
    EXPECT_EQ(Simulator->CurrentPage(), kControlsPage);
    EXPECT_NE(page.Conflict.line, nullptr);
    Key(c.answer);
    EXPECT_EQ(page.Conflict.line, nullptr);
    EXPECT_EQ(page.Lines[0]->ShortCut, c.gameA);
    EXPECT_EQ(page.Lines[2]->ShortCut, c.time);
    EXPECT_EQ(Simulator->CurrentPage(), kControlsPage);
  }
  // A key no other line holds is taken without a word.
  ClickLine(ShortCutLine(0).x, ShortCutLine(0).y);
  Key('Q');
  EXPECT_EQ(page.Conflict.line, nullptr);
  EXPECT_EQ(page.Lines[0]->ShortCut, 'Q');
}

// After a rebind Accept shows: the message lines stay between Back and Accept and draw into neither; while a
// line waits for its key Accept gives way to the message.
TEST_F(SettingsPages, TheControlsPagesMessagesNeverCoverBackOrAccept) {
  for (const auto& [width, height] : {std::pair{640, 480}, std::pair{1024, 768}, std::pair{1280, 800}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    Open(width, height);
    Strings({{"SPadPageKeys", "Pad: Start=Pause  Guide, Back+Start=Menu"},
             {"SPressKeyFor", "Press a key for {action}"},
             {"SEscapeCancels", "(Escape cancels)"}});
    auto& page = Show<TControlsPage>(kControlsPage);
    ClickLine(ShortCutLine(14).x, ShortCutLine(14).y);
    page.Draw();
    EXPECT_FALSE(page.AcceptButton.Visible) << "a capture holds the page";
    Key('Q');
    page.SetFocus(page.Lines[0]);
    page.Draw();
    ASSERT_TRUE(page.AcceptButton.Visible);
    for (const TDXButton* button : {&page.BackButton, &page.AcceptButton}) {
      const Rect r = button->ScreenRect();
      for (int32_t y = r.top; y < r.bottom; ++y) {
        for (int32_t x = r.left; x < r.right; ++x) {
          const uint32_t pixel = Pixel(x, y);
          ASSERT_TRUE(pixel != kNormalFont && pixel != kHotFont) << "text over a button at " << x << "," << y;
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------------------
// The advanced page

TEST_F(SettingsPages, AdvancedLinesToggleTheirCopiesAndAcceptStoresAndWritesThem) {
  Open();
  auto& page = Show<TAdvancedPage>(kAdvancedPage);
  // Lines 1 to 4 and their settings; cheat mode is off, so 6 and 7 take no clicks.
  bool TSimulatorConfiguration::*const settings[] = {
      &TSimulatorConfiguration::ShowFramePerSecond, &TSimulatorConfiguration::HighQualityScaling,
      &TSimulatorConfiguration::SyncEveryFrame, &TSimulatorConfiguration::SystemTime};
  for (int32_t line = 1; line <= 4; ++line) ClickLine(AdvancedLine(line).x, AdvancedLine(line).y);
  EXPECT_EQ(Played(kClick), 4);
  for (int32_t line : {6, 7}) ClickLine(AdvancedLine(line).x, AdvancedLine(line).y);
  EXPECT_EQ(Played(kClick), 4);
  EXPECT_FALSE(page.Copy(6) || page.Copy(7));
  for (auto setting : settings) {
    EXPECT_EQ((*Configuration).*setting, TSimulatorConfiguration().*setting) << "nothing stored before Accept";
  }

  page.Draw();
  ASSERT_TRUE(page.AcceptButton.Visible);
  Click(500, 420);
  EXPECT_EQ(Played(kClick), 5);
  for (auto setting : settings) EXPECT_NE((*Configuration).*setting, TSimulatorConfiguration().*setting);
  // The file holds them.
  TSimulatorConfiguration written(SettingsFile().string());
  written.Load();
  for (auto setting : settings) EXPECT_EQ(written.*setting, (*Configuration).*setting);

  // Accept without a change does nothing, even when asked directly.
  fs::remove(SettingsFile());
  page.Draw();
  EXPECT_FALSE(page.AcceptButton.Visible);
  page.Accept();
  EXPECT_EQ(Played(kClick), 5);
  EXPECT_FALSE(fs::exists(SettingsFile()));
}

TEST_F(SettingsPages, CheatModeOffSwitchesGodAndAutomaticModeOffAndHidesTheirLines) {
  Open();
  Configuration->CheatMode = Configuration->GodMode = Configuration->AutomaticMode = true;
  auto& page = Show<TAdvancedPage>(kAdvancedPage);
  Move(400, 30);
  page.Draw();
  EXPECT_EQ(page.LineCount(), 7);
  EXPECT_EQ(PixelAt(AdvancedLine(6).x, AdvancedLine(6).y), kNormalFont);
  EXPECT_EQ(PixelAt(AdvancedLine(7).x, AdvancedLine(7).y), kNormalFont);
  // God mode off and on again: its line takes clicks while cheat mode is on.
  ClickLine(AdvancedLine(6).x, AdvancedLine(6).y);
  EXPECT_FALSE(page.Copy(TAdvancedPage::kGodModeLine));
  ClickLine(AdvancedLine(6).x, AdvancedLine(6).y);
  EXPECT_TRUE(page.Copy(TAdvancedPage::kGodModeLine));

  ClickLine(AdvancedLine(5).x, AdvancedLine(5).y);
  EXPECT_FALSE(page.Copy(TAdvancedPage::kCheatModeLine));
  EXPECT_FALSE(page.Copy(TAdvancedPage::kGodModeLine));
  EXPECT_FALSE(page.Copy(TAdvancedPage::kAutomaticModeLine));
  EXPECT_EQ(page.LineCount(), 5);
  Move(400, 30);
  page.Draw();
  EXPECT_EQ(PixelAt(AdvancedLine(6).x, AdvancedLine(6).y), 0u);
  EXPECT_EQ(PixelAt(AdvancedLine(7).x, AdvancedLine(7).y), 0u);
  // The hidden lines are not hit: no select on entry, no click.
  const size_t plays = Plays().size();
  ClickLine(AdvancedLine(7).x, AdvancedLine(7).y);
  EXPECT_EQ(page.HotLine, 0);
  EXPECT_EQ(Plays().size(), plays);
  EXPECT_FALSE(page.Copy(TAdvancedPage::kAutomaticModeLine));

  Click(500, 420);  // Accept stores all three
  EXPECT_FALSE(Configuration->CheatMode);
  EXPECT_FALSE(Configuration->GodMode);
  EXPECT_FALSE(Configuration->AutomaticMode);
  TSimulatorConfiguration written(SettingsFile().string());
  written.CheatMode = written.GodMode = written.AutomaticMode = true;
  written.Load();
  EXPECT_FALSE(written.CheatMode || written.GodMode || written.AutomaticMode);

  // Cheat mode on again offers the two lines, both off.
  ClickLine(AdvancedLine(5).x, AdvancedLine(5).y);
  EXPECT_EQ(page.LineCount(), 7);
  EXPECT_FALSE(page.Copy(TAdvancedPage::kGodModeLine) || page.Copy(TAdvancedPage::kAutomaticModeLine));
}

// ---------------------------------------------------------------------------------------------------------
// A surface of another size: every hit test goes through the scaled rectangles.

TEST_F(SettingsPages, MouseHitsUseTheRectanglesScaledToTheSurface) {
  Open(1024, 768);
  // Layout x 192 is surface 307; the advanced line 1 (y 152..176) is surface 243..281, line 2 begins at 281.
  auto& advanced = Show<TAdvancedPage>(kAdvancedPage);
  struct Hit {
    int32_t x, y;
    int32_t line;
  };
  for (const Hit& hit : {Hit{307, 243, 1}, Hit{306, 243, 0}, Hit{307, 242, 0}, Hit{1023, 280, 1}, Hit{307, 281, 2},
                         Hit{307, 320, 3}, Hit{307, 434, 5}, Hit{307, 435, 0}}) {
    Move(hit.x, hit.y);
    EXPECT_EQ(advanced.HotLine, hit.line) << hit.x << "," << hit.y;
  }
  // The graphics full-screen line (layout 248..272) is surface 396..435.
  auto& graphics = Show<TGraphicsPage>(kGraphicsPage);
  Click(307, 396);
  EXPECT_TRUE(graphics.FullScreen);
  Click(307, 435);
  EXPECT_TRUE(graphics.FullScreen) << "below the line";
  // The sound tab (layout 16..144 x 128..192) is surface 25..230 x 204..307.
  Click(24, 204);
  EXPECT_EQ(Simulator->CurrentPage(), kGraphicsPage);
  Click(25, 204);
  EXPECT_EQ(Simulator->CurrentPage(), kSoundPage);
  // The slider at this size: the track 409 wide (256 x 1.6, truncated) ends 25 before the right edge
  // (590..999), the margins 12, the thumb 25 wide: the value is (x - 12 - 590 - 12) * 100 / (409 - 24 - 25).
  Click(794, 250);
  EXPECT_EQ(Configuration->SoundVolume, 50);
  // A shortcut line (layout y 64 + 24 * 5 = 184 .. 208) is surface 294..332.
  auto& controls = Show<TControlsPage>(kControlsPage);
  Click(307, 294);
  EXPECT_TRUE(controls.Lines[5]->Capturing);
  Click(307, 332);
  EXPECT_TRUE(controls.Lines[6]->Capturing);
  EXPECT_FALSE(controls.Lines[5]->Capturing);
}

// ---------------------------------------------------------------------------------------------------------
// The whole program: the graphics page's Accept shuts the display down and starts it again.

class SettingsProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(::testing::TempDir()) /
            ("settings_program_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    test::WriteFixturePackages(root_);
    if (!FirstStart()) {
      Log = std::make_unique<TVemloLog>((root_ / "settings.log").string());
      TSimulatorConfiguration settings(SettingsFileName(root_.string() + "/"));
      settings.ScreenWidth = 640;
      settings.ScreenHeight = 480;
      settings.ScreenDepth = 32;
      settings.Fullscreen = false;
      settings.Save();
      Log.reset();
    }

    Log = std::make_unique<TVemloLog>((root_ / "Debug.log").string());
    CreateFileSystem(root_.string() + "/");
    platform_ = std::make_unique<HeadlessPlatform>(Options());
    InitializeApplication();
    form_ = CreateMainForm(*platform_, CreatePage);
    BeginSimulation(*form_);
    ASSERT_TRUE(Run(50));
  }
  void TearDown() override {
    form_.reset();
    ReleaseGlobals();
    platform_.reset();
    fs::remove_all(root_);
  }

  // A window of 640 x 480 on the default display, unless a test's fixture says otherwise.
  virtual bool FirstStart() const { return false; }
  virtual HeadlessOptions Options() const { return {}; }

  bool Run(uint32_t ms) { return platform_->RunFor(ms, *form_, form_->GetFrameTimer()); }
  void Click(int32_t x, int32_t y) {
    platform_->MoveMouse(x, y);
    platform_->PressMouse(MouseButton::Left, x, y);
    platform_->ReleaseMouse(MouseButton::Left, x, y);
    ASSERT_TRUE(Run(20));
  }
  int32_t Clicks() {
    int32_t n = 0;
    for (const SoundPlay& play : platform_->GetHeadlessSound().Plays()) n += play.label == kClick ? 1 : 0;
    return n;
  }
  fs::path SettingsFile() const { return SettingsFileName(root_.string() + "/"); }
  HeadlessDisplay& Display() { return platform_->GetHeadlessDisplay(); }

  fs::path root_;
  std::unique_ptr<HeadlessPlatform> platform_;
  std::unique_ptr<TMainForm> form_;
};

TEST_F(SettingsProgram, GraphicsAcceptStoresTheModeRebuildsTheDisplayAndWritesTheSettings) {
  Simulator->SetPage(kGraphicsPage);
  ASSERT_TRUE(Run(20));
  auto& page = dynamic_cast<TGraphicsPage&>(*Simulator->Page(kGraphicsPage));
  EXPECT_EQ(page.Preset, kPresetCustom) << "640x480x32 is no preset";
  EXPECT_FALSE(page.AcceptButton.Visible);

  // Accept's place while the button is hidden: nothing happens.
  fs::remove(SettingsFile());
  Click(500, 420);
  EXPECT_EQ(Display().OpenCount(), 1);
  EXPECT_EQ(Clicks(), 0);
  EXPECT_FALSE(fs::exists(SettingsFile()));

  // Custom, fastest, fast, normal: 800x600x32.
  for (int i = 0; i < 3; ++i) Click(200, 160);
  EXPECT_EQ(page.Preset, kPresetNormal);
  EXPECT_EQ(Display().OpenCount(), 1) << "nothing before Accept";
  EXPECT_TRUE(page.AcceptButton.Visible);
  Click(500, 420);
  EXPECT_EQ(Clicks(), 4);

  EXPECT_EQ(Configuration->ScreenWidth, 800);
  EXPECT_EQ(Configuration->ScreenHeight, 600);
  EXPECT_EQ(Configuration->ScreenDepth, 32);
  EXPECT_FALSE(Configuration->Fullscreen);
  EXPECT_EQ(Display().OpenCount(), 2);
  EXPECT_EQ(Display().Settings().mode, (DisplayMode{800, 600, 32}));
  EXPECT_EQ(form_->Images[ImageIntro].picture.Width(), 800) << "every picture reloaded at the new size";
  EXPECT_EQ(Display().ShownFrame().width, 800);
  EXPECT_EQ(Simulator->CurrentPage(), kGraphicsPage);
  EXPECT_FALSE(page.AcceptButton.Visible) << "the page now holds what the settings hold";

  ASSERT_TRUE(fs::exists(SettingsFile()));
  TSimulatorConfiguration written(SettingsFile().string());
  written.Load();
  EXPECT_EQ(written.ScreenWidth, 800);
  EXPECT_EQ(written.ScreenHeight, 600);
  EXPECT_EQ(written.ScreenDepth, 32);
  EXPECT_FALSE(written.Fullscreen);
}

TEST_F(SettingsProgram, GraphicsAcceptOfFullScreenShowsThePageModeFullScreen) {
  Simulator->SetPage(kGraphicsPage);
  ASSERT_TRUE(Run(20));
  auto& page = dynamic_cast<TGraphicsPage&>(*Simulator->Page(kGraphicsPage));
  Click(200, 230);  // colour depth: 640x480 in 8 bits comes first
  Click(200, 255);  // full screen
  EXPECT_EQ(page.Depth, 8);
  EXPECT_TRUE(page.FullScreen);
  Click(500, 420);

  EXPECT_TRUE(Display().Settings().fullscreen);
  EXPECT_EQ(Display().Settings().mode, (DisplayMode{640, 480, 8}));
  EXPECT_EQ(Display().OpenCount(), 2);
  EXPECT_TRUE(Configuration->Fullscreen);
  EXPECT_EQ(Configuration->ScreenDepth, 8);
  // In full screen the page reads the display's present mode, which is now the accepted one.
  EXPECT_FALSE(page.Changed());
  Simulator->SetPage(kSoundPage);
  Simulator->SetPage(kGraphicsPage);
  EXPECT_EQ(page.Mode, 0);
  EXPECT_EQ(page.Preset, kPresetFastest);
}

// A first start on a display that offers only its wide desktop mode: full screen in the default 1024 x 768
// cannot switch the display, and the picture is shown scaled on the desktop.
class SettingsProgramOnAWideDesktop : public SettingsProgram {
 protected:
  bool FirstStart() const override { return true; }
  HeadlessOptions Options() const override {
    HeadlessOptions options;
    options.resolutions = {{1920, 1080}};
    options.desktop = {1920, 1080, 32};
    return options;
  }
  // A page point (640 x 480) on the surface.
  void ClickPage(int32_t x, int32_t y) { Click(Simulator->ScaleX(x), Simulator->ScaleY(y)); }
};

TEST_F(SettingsProgramOnAWideDesktop, GraphicsPageShowsTheModeDrawnInAndAcceptHidesAfterAccepting) {
  ASSERT_TRUE(Configuration->Fullscreen);
  ASSERT_EQ(Display().Settings().mode.width, 1024);
  EXPECT_FALSE(Display().ModeSwitched());
  Simulator->SetPage(kGraphicsPage);
  ASSERT_TRUE(Run(20));
  auto& page = dynamic_cast<TGraphicsPage&>(*Simulator->Page(kGraphicsPage));
  const std::string inWindow = GetString("SVideoMode") + "1024x768";
  const std::string scaled = inWindow + GetString("SShownOn") + "1920x1080";
  EXPECT_EQ(page.LineText(TGraphicsPage::kVideoModeLine), scaled) << "the screen is at the desktop's mode";
  EXPECT_FALSE(page.AcceptButton.Visible);

  // Full screen off, accepted: a 1024 x 768 window; then on again, accepted: scaled on the desktop once more.
  for (bool fullScreen : {false, true}) {
    SCOPED_TRACE(fullScreen);
    ClickPage(200, 255);
    EXPECT_EQ(page.FullScreen, fullScreen);
    EXPECT_EQ(page.LineText(TGraphicsPage::kVideoModeLine), inWindow) << "a choice not yet accepted";
    EXPECT_TRUE(page.AcceptButton.Visible);
    ClickPage(500, 420);
    ASSERT_TRUE(Run(20));
    EXPECT_EQ(Configuration->Fullscreen, fullScreen);
    EXPECT_EQ(Display().Settings().mode, (DisplayMode{1024, 768, 32}));
    EXPECT_EQ(page.LineText(TGraphicsPage::kVideoModeLine), fullScreen ? scaled : inWindow);
    EXPECT_FALSE(page.Changed());
    EXPECT_FALSE(page.AcceptButton.Visible) << "accepted: nothing left to store";
  }

  // The desktop's own mode, the only one offered, accepted: the display switches, and the line names just that
  // mode.
  ClickPage(200, 207);
  ASSERT_TRUE(Run(20));
  EXPECT_TRUE(page.AcceptButton.Visible);
  EXPECT_EQ(page.LineText(TGraphicsPage::kVideoModeLine), GetString("SVideoMode") + "1920x1080");
  ClickPage(500, 420);
  ASSERT_TRUE(Run(20));
  EXPECT_TRUE(Display().ModeSwitched());
  EXPECT_EQ(page.LineText(TGraphicsPage::kVideoModeLine), GetString("SVideoMode") + "1920x1080");
}

}  // namespace
}  // namespace lk
