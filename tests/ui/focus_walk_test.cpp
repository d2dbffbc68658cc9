// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Every page without a mouse: a walk of each page by keyboard alone and by game controller alone that reaches
// every control the page shows and acts on each, over three fixture games. The table below names how many
// controls each page shows and how many of them the focus reaches by Tab (or the controller's X); a control
// added to a page without a place in the focus order breaks the count.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/log.h"
#include "config/configuration.h"
#include "controls/dx_setting_line.h"
#include "controls/dx_shortcut.h"
#include "controls/dx_slider.h"
#include "platform/keys.h"
#include "shell/gamepad_keys.h"
#include "shell/house_style.h"
#include "shell/simulator.h"
#include "storage/file_system.h"
#include "storage/simulator_strings.h"
#include "tests/support/fixture_packages.h"
#include "tests/support/simulator_fixture.h"
#include "ui/advanced_page.h"
#include "ui/exit_page.h"
#include "ui/graphics_page.h"
#include "ui/icons_menu_page.h"
#include "ui/menu_page.h"
#include "ui/page_factory.h"
#include "ui/settings_page.h"
#include "ui/table_menu_page.h"

namespace lk {
namespace {

namespace fs = std::filesystem;

// The game and loading pages are stand-ins that count their activations.
class StandInPage : public TSimulatorPage {
 public:
  void Activate() override { ++activations; }
  int activations = 0;
};

struct PageCase {
  const char* name;
  int32_t page;
  // Controls visible on the page as the walk opens it.
  int32_t shown;
  // Of those, the ones Tab reaches: all but the places of a list that are not selected, which the list's own
  // keys reach by moving the selection.
  int32_t stops;
};

// Three games, one language, cheat mode off. The menus: seven buttons and the list's places (icons: the three
// games on one page and no paging arrows; table: three rows). The information pages: Back, the other page,
// Play and the arrow to the next game (the first game is selected). Settings: Back and four tabs (Accept
// shows only with a change), and the page's lines.
const PageCase kPages[] = {
    {"icons menu", kIconsMenuPage, 7 + 3, 7 + 1},
    {"table menu", kTableMenuPage, 7 + 3, 7 + 1},
    {"information", kInformationPage, 4, 4},
    {"instructions", kInstructionPage, 4, 4},
    {"exit", kExitPage, 3, 3},
    {"credits", kCreditsPage, 1, 1},
    {"graphics", kGraphicsPage, 5 + 5, 5 + 5},
    {"sound", kSoundPage, 5 + 3, 5 + 3},
    {"controls", kControlsPage, 5 + 15, 5 + 15},
    {"advanced", kAdvancedPage, 5 + 5, 5 + 5},
    {"languages", kLanguagesPage, 2, 2},
};

// How the walk presses: the keyboard, or the controller through the keys its buttons stand for.
enum class Device { Keyboard, Controller };

class FocusWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::path(::testing::TempDir()) /
              ("focus_walk_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    test::FixtureOptions options;
    options.games = 3;
    test::WriteFixturePackages(folder_, options);
    Log = std::make_unique<TVemloLog>((folder_ / "Debug.log").string());
    sim_ = std::make_unique<test::SimulatorFixture>(640, 480, [this](int32_t index) {
      if (index != kGamePage && index != kGameLoadingPage) {
        if (auto page = CreatePage(index)) return page;
      }
      auto standIn = std::make_unique<StandInPage>();
      standIns_[index] = standIn.get();
      return std::unique_ptr<TSimulatorPage>(std::move(standIn));
    });
    FileSystem = std::make_unique<TSimulatorFileSystem>(folder_.string() + "/");
    SimulatorStrings = std::make_unique<TSimulatorStrings>();
    Configuration = std::make_unique<TSimulatorConfiguration>((folder_ / "LKConfig.cfg").string());
    Simulator->OnQuit = [this] { ++quits_; };
  }
  void TearDown() override {
    sim_.reset();
    SimulatorStrings.reset();
    FileSystem.reset();
    Configuration.reset();
    Log.reset();
    fs::remove_all(folder_);
  }

  // The page as a player finds it: from another page, its first game selected, then drawn once.
  TSimulatorPage& Open(int32_t index) {
    Configuration->GameIndex = 0;
    Simulator->SetPage(index == kExitPage ? kCreditsPage : kExitPage);
    Simulator->SetPage(index);
    Simulator->Draw();
    return Simulator->GetPage();
  }

  // Keys as the device sends them: the keyboard's own, or the controller button that stands for the key.
  void Press(Device device, uint16_t key, ShiftState shift = 0) {
    if (device == Device::Keyboard) {
      Simulator->KeyDown(key, shift);
    } else {
      const GamepadButton button = ButtonFor(key, shift);
      GamepadKeys keys;
      const int32_t sent = keys.Down(button, GamepadBit(button), false);
      ASSERT_NE(sent, 0) << "no controller button for key " << key;
      Simulator->KeyDown(static_cast<uint16_t>(sent), GamepadKeyShift(button, false));
    }
    Simulator->Draw();
  }
  static GamepadButton ButtonFor(uint16_t key, ShiftState shift) {
    switch (key) {
      case vk::kTab: return (shift & kShiftHeld) != 0 ? GamepadButton::Y : GamepadButton::X;
      case vk::kEnter: return GamepadButton::A;
      case vk::kEscape: return GamepadButton::B;
      case vk::kLeft: return GamepadButton::DpadLeft;
      case vk::kRight: return GamepadButton::DpadRight;
      case vk::kUp: return GamepadButton::DpadUp;
      case vk::kDown: return GamepadButton::DpadDown;
      case vk::kPageUp: return GamepadButton::LeftShoulder;
      case vk::kPageDown: return GamepadButton::RightShoulder;
      default: return GamepadButton::Guide;
    }
  }

  // The focused controls met walking the page with Tab from its first focus until the walk comes round.
  std::vector<TDXControl*> TabWalk(Device device, TSimulatorPage& page) {
    std::vector<TDXControl*> met;
    TDXControl* first = page.EnsureFocus();
    if (!first) return met;
    met.push_back(first);
    for (int32_t i = 0; i < 64; ++i) {
      Press(device, vk::kTab);
      TDXControl* now = page.FocusedControl();
      if (now == first || now == nullptr) break;
      met.push_back(now);
    }
    return met;
  }

  static int32_t Shown(TSimulatorPage& page) {
    int32_t shown = 0;
    for (int32_t i = 0; i < page.ControlCount(); ++i) shown += page.Controls(i).Visible ? 1 : 0;
    return shown;
  }

  // What a control has done since Watch: clicked, changed a line, a value or the page, started a capture.
  void Watch(TSimulatorPage& page) {
    clicks_.clear();
    for (int32_t i = 0; i < page.ControlCount(); ++i) {
      TDXControl& control = page.Controls(i);
      if (control.OnClick) {
        control.OnClick = [this, inner = control.OnClick](TDXControl& sender) {
          ++clicks_[&sender];
          inner(sender);
        };
      }
      if (auto* line = dynamic_cast<SettingLine*>(&control); line && line->OnChange) {
        line->OnChange = [this, line, inner = line->OnChange](int32_t step) {
          ++clicks_[line];
          inner(step);
        };
      }
    }
  }
  int32_t ClickSounds() {
    int32_t n = 0;
    for (const std::string& label : sim_->PlayedLabels()) n += label == "Sounds/Click.wav" ? 1 : 0;
    return n;
  }
  bool Acted(TDXControl& control, int32_t pageBefore, int32_t valueBefore, int32_t soundsBefore) {
    if (clicks_[&control] > 0 || Simulator->CurrentPage() != pageBefore) return true;
    if (ClickSounds() > soundsBefore) return true;
    if (auto* slider = dynamic_cast<TDXSlider*>(&control)) return slider->Value() != valueBefore;
    if (auto* line = dynamic_cast<TDXShortCut*>(&control)) return line->Capturing;
    return false;
  }

  void WalkEveryPage(Device device) {
    for (const PageCase& c : kPages) {
      SCOPED_TRACE(c.name);
      TSimulatorPage& page = Open(c.page);
      EXPECT_EQ(Shown(page), c.shown);
      const std::vector<TDXControl*> stops = TabWalk(device, page);
      EXPECT_EQ(static_cast<int32_t>(stops.size()), c.stops);
      const std::set<TDXControl*> distinct(stops.begin(), stops.end());
      EXPECT_EQ(distinct.size(), stops.size()) << "a control met twice in one round";
      for (TDXControl* stop : stops) EXPECT_TRUE(stop->Visible);

      // Each stop in turn, reached afresh by Tab from the page's first focus, acts on Enter (A); a slider on
      // Right or, at its top, Left (the D-pad).
      for (size_t k = 0; k < stops.size(); ++k) {
        SCOPED_TRACE("stop " + std::to_string(k));
        // The sound page's own switch may have silenced the menus: every stop starts with their sounds on.
        Configuration->SoundInMenu = true;
        TSimulatorPage& again = Open(c.page);
        Watch(again);
        again.SetFocus(nullptr);
        again.EnsureFocus();
        for (size_t i = 0; i < k; ++i) Press(device, vk::kTab);
        TDXControl* focused = again.FocusedControl();
        ASSERT_EQ(focused, stops[k]);
        auto* slider = dynamic_cast<TDXSlider*>(focused);
        const int32_t valueBefore = slider ? slider->Value() : 0;
        const int32_t pageBefore = Simulator->CurrentPage();
        const int32_t soundsBefore = ClickSounds();
        Press(device, !slider ? vk::kEnter : valueBefore < 100 ? vk::kRight : vk::kLeft);
        EXPECT_TRUE(Acted(*focused, pageBefore, valueBefore, soundsBefore));
        // A capture started by the walk ends with Escape, as a player would end it.
        if (auto* line = dynamic_cast<TDXShortCut*>(focused); line && line->Capturing) Press(device, vk::kEscape);
      }
    }
  }

  fs::path folder_;
  std::unique_ptr<test::SimulatorFixture> sim_;
  std::map<int32_t, StandInPage*> standIns_;
  std::map<TDXControl*, int32_t> clicks_;
  int32_t quits_ = 0;
};

TEST_F(FocusWalk, TheKeyboardAloneReachesAndWorksEveryControlOfEveryPage) { WalkEveryPage(Device::Keyboard); }

TEST_F(FocusWalk, TheControllerAloneReachesAndWorksEveryControlOfEveryPage) { WalkEveryPage(Device::Controller); }

TEST_F(FocusWalk, ShiftTabAndTheControllersYWalkTheSameRoundBackwards) {
  for (const Device device : {Device::Keyboard, Device::Controller}) {
    TSimulatorPage& page = Open(kExitPage);
    const std::vector<TDXControl*> forward = TabWalk(device, page);
    ASSERT_EQ(forward.size(), 3u);
    page.SetFocus(forward[0]);
    Press(device, vk::kTab, kShiftHeld);
    EXPECT_EQ(page.FocusedControl(), forward[2]);
    Press(device, vk::kTab, kShiftHeld);
    EXPECT_EQ(page.FocusedControl(), forward[1]);
  }
}

TEST_F(FocusWalk, ArrowsMoveTheFocusToTheNearestControlThatWay) {
  auto& exit = static_cast<TExitPage&>(Open(kExitPage));
  // Yes, Credits and No stand in one row, left to right; the focus starts on Yes, which Enter has always meant.
  EXPECT_EQ(exit.FocusedControl(), &exit.YesButton);
  Press(Device::Keyboard, vk::kRight);
  EXPECT_EQ(exit.FocusedControl(), &exit.CreditsButton);
  Press(Device::Controller, vk::kRight);
  EXPECT_EQ(exit.FocusedControl(), &exit.NoButton);
  Press(Device::Keyboard, vk::kRight);  // nothing further right: the focus stays
  EXPECT_EQ(exit.FocusedControl(), &exit.NoButton);
  Press(Device::Keyboard, vk::kEnter);
  EXPECT_EQ(quits_, 0);
  EXPECT_EQ(Simulator->CurrentPage(), kIconsMenuPage);

  // On a settings page Up and Down walk the lines (nothing lies above the first but the caption, and the tabs
  // far to the left are Left's), and Left from a line reaches the tab beside it.
  auto& advanced = static_cast<TAdvancedPage&>(Open(kAdvancedPage));
  EXPECT_EQ(advanced.FocusedControl(), advanced.LineControls[0]);
  Press(Device::Keyboard, vk::kDown);
  EXPECT_EQ(advanced.FocusedControl(), advanced.LineControls[1]);
  Press(Device::Controller, vk::kUp);
  Press(Device::Keyboard, vk::kUp);
  EXPECT_EQ(advanced.FocusedControl(), advanced.LineControls[0]);
  advanced.SetFocus(advanced.LineControls[0]);
  // Tab rather than Left: Left on a line changes its value.
  Press(Device::Keyboard, vk::kTab, kShiftHeld);
  EXPECT_EQ(advanced.FocusedControl(), &advanced.BackButton);
  Press(Device::Keyboard, vk::kUp);
  EXPECT_EQ(advanced.FocusedControl(), &advanced.LanguagesTab);
}

TEST_F(FocusWalk, OnAGameListTheArrowsKeepMovingTheSelectionAndTheFocusFollowsIt) {
  for (const int32_t index : {kIconsMenuPage, kTableMenuPage}) {
    SCOPED_TRACE(index);
    auto& menu = static_cast<TMenuPage&>(Open(index));
    EXPECT_EQ(menu.FocusedControl(), menu.SelectedChoice());
    Press(Device::Keyboard, vk::kDown);
    EXPECT_EQ(Configuration->GameIndex, 1);
    EXPECT_EQ(menu.FocusedControl(), menu.SelectedChoice());
    Press(Device::Controller, vk::kDown);
    EXPECT_EQ(Configuration->GameIndex, 2);
    // The last game: Down cannot move the selection, so the focus leaves the list for the buttons below it.
    Press(Device::Controller, vk::kDown);
    EXPECT_EQ(Configuration->GameIndex, 2);
    TDXControl* below = menu.FocusedControl();
    ASSERT_NE(below, nullptr);
    EXPECT_TRUE(below == &menu.ExitButton || below == &menu.SettingsButton || below == &menu.RandomButton ||
                below == &menu.PlayButton);
    // On a button the arrows move the focus along the row and leave the selection alone.
    Press(Device::Keyboard, vk::kLeft);
    EXPECT_EQ(Configuration->GameIndex, 2);
    EXPECT_NE(menu.FocusedControl(), below);
    // Enter on the Settings button leads to the settings, not into the game.
    menu.SetFocus(&menu.SettingsButton);
    Press(Device::Keyboard, vk::kEnter);
    EXPECT_EQ(Simulator->CurrentPage(), kGraphicsPage);
  }
}

TEST_F(FocusWalk, PageUpAndPageDownAndTheShouldersSwitchTheSettingsTabs) {
  Open(kGraphicsPage);
  Press(Device::Keyboard, vk::kPageDown);
  EXPECT_EQ(Simulator->CurrentPage(), kSoundPage);
  Press(Device::Controller, vk::kPageDown);
  EXPECT_EQ(Simulator->CurrentPage(), kControlsPage);
  Press(Device::Keyboard, vk::kPageDown);
  EXPECT_EQ(Simulator->CurrentPage(), kAdvancedPage);
  Press(Device::Controller, vk::kPageUp);
  EXPECT_EQ(Simulator->CurrentPage(), kControlsPage);
  Press(Device::Keyboard, vk::kPageUp);
  Press(Device::Keyboard, vk::kPageUp);
  Press(Device::Keyboard, vk::kPageUp);  // the first tab stays
  EXPECT_EQ(Simulator->CurrentPage(), kGraphicsPage);
  Press(Device::Controller, vk::kEscape);
  EXPECT_EQ(Simulator->CurrentPage(), kIconsMenuPage);
}

TEST_F(FocusWalk, LeftAndRightChangeTheFocusedSettingAndPointingMovesTheFocus) {
  auto& advanced = static_cast<TAdvancedPage&>(Open(kAdvancedPage));
  const bool before = advanced.Copy(TAdvancedPage::kShowFramePerSecondLine);
  Press(Device::Keyboard, vk::kRight);
  EXPECT_NE(advanced.Copy(TAdvancedPage::kShowFramePerSecondLine), before);
  Press(Device::Controller, vk::kLeft);
  EXPECT_EQ(advanced.Copy(TAdvancedPage::kShowFramePerSecondLine), before);

  // The mouse entering the Back button takes the focus with it.
  const Rect back = advanced.BackButton.ScreenRect();
  sim_->PlaceMouse(back.left + 3, back.top + 3);
  Simulator->MouseMove(0, back.left + 3, back.top + 3);
  EXPECT_EQ(advanced.FocusedControl(), &advanced.BackButton);
}

// Right takes a graphics line's next value and Left its previous one: on the video mode line, the neighbouring
// resolutions at the same depth (the list holds each resolution at 8, 16 and 32 bits, so three places away).
TEST_F(FocusWalk, LeftOnAGraphicsLineStepsBackAndRightForward) {
  auto& graphics = static_cast<TGraphicsPage&>(Open(kGraphicsPage));
  Press(Device::Keyboard, vk::kTab);  // from the quality line to the video mode line
  const auto count = static_cast<int32_t>(graphics.Modes().size());
  const int32_t start = graphics.Mode;
  ASSERT_GE(start, 0);
  ASSERT_GE(count, 9);
  Press(Device::Keyboard, vk::kRight);
  EXPECT_EQ(graphics.Mode, (start + 3) % count);
  Press(Device::Keyboard, vk::kLeft);
  EXPECT_EQ(graphics.Mode, start);
  Press(Device::Controller, vk::kLeft);
  EXPECT_EQ(graphics.Mode, (start - 3 + count) % count);
}

TEST_F(FocusWalk, TheFocusMarkIsDrawnInAmberAroundTheFocusedControl) {
  auto& exit = static_cast<TExitPage&>(Open(kExitPage));
  exit.SetFocus(&exit.NoButton);
  Simulator->Draw();
  const Rect no = exit.NoButton.ScreenRect();
  const Rect yes = exit.YesButton.ScreenRect();
  const Bitmap& pixels = sim_->Back().Pixels();
  // Just outside each edge, around the button and not over its picture.
  EXPECT_EQ(pixels.At(no.left - 1, no.top - 1), kHouseAmber);
  EXPECT_EQ(pixels.At(no.right, (no.top + no.bottom) / 2), kHouseAmber);
  EXPECT_EQ(pixels.At((no.left + no.right) / 2, no.bottom), kHouseAmber);
  EXPECT_NE(pixels.At(no.left, no.top), kHouseAmber);
  EXPECT_NE(pixels.At(yes.left - 1, yes.top - 1), kHouseAmber);
  EXPECT_NE(pixels.At((no.left + no.right) / 2, (no.top + no.bottom) / 2), kHouseAmber);
}

TEST_F(FocusWalk, ADoubleClickOnAGameInEitherListPlaysIt) {
  for (const int32_t index : {kIconsMenuPage, kTableMenuPage}) {
    SCOPED_TRACE(index);
    auto& menu = static_cast<TMenuPage&>(Open(index));
    TDXGameChoice* second = nullptr;
    for (int32_t i = 0; i < menu.ControlCount(); ++i) {
      auto* choice = dynamic_cast<TDXGameChoice*>(&menu.Controls(i));
      if (choice && choice->Game() == 1) second = choice;
    }
    ASSERT_NE(second, nullptr);
    const Rect r = second->ScreenRect();
    const int32_t x = r.left + 4;
    const int32_t y = r.top + 4;
    const int playsBefore = standIns_[kGamePage]->activations;
    sim_->PlaceMouse(x, y);
    Simulator->MouseDown(MouseButton::Left, kLeftButtonHeld, x, y);
    Simulator->MouseUp(MouseButton::Left, 0, x, y);
    // One click selects it and gives it the focus, and nothing more.
    EXPECT_EQ(Configuration->GameIndex, 1);
    EXPECT_EQ(menu.FocusedControl(), second);
    EXPECT_EQ(Simulator->CurrentPage(), index);
    Simulator->MouseDown(MouseButton::Left, kLeftButtonHeld | kDoubleClick, x, y);
    EXPECT_EQ(Simulator->CurrentPage(), kGamePage);
    EXPECT_EQ(standIns_[kGamePage]->activations, playsBefore + 1);
    EXPECT_EQ(Configuration->GameIndex, 1);
  }
}

}  // namespace
}  // namespace lk
