// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A new user's first two evenings with the program, on the headless platform over the bundled packages: the
// first start without a settings file through every page to the exit, the settings file that stays behind, and
// the second start that carries on where the first one ended. The chosen game (the second one) runs the
// recording module, so the test sees which device buttons reach it.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "config/configuration.h"
#include "config/shortcut.h"
#include "controls/dx_shortcut.h"
#include "platform/keys.h"
#include "storage/file_system.h"
#include "storage/simulator_strings.h"
#include "tests/support/game_page_fixture.h"
#include "ui/instruction_page.h"

namespace lk {
namespace {

namespace fs = std::filesystem;

// Device button bits as the module receives them.
constexpr uint32_t kGameABit = 0x1;
constexpr uint32_t kAlarmBit = 0x8;

class Journey : public test::GamePageProgram {
 protected:
  void FirstStart() {
    test::ProgramOptions options;
    options.game = "ocean";  // model 68: second in the sorted list
    options.recording = true;
    options.otherGames = {"fire", "cook", "egg"};
    options.firstStart = true;
    PrepareFolder(options);
    Launch();
  }

  // A key pressed and released, with modifiers held around it; a loop pass after each step.
  void Key(int32_t code, std::vector<int32_t> modifiers = {}) {
    for (int32_t modifier : modifiers) platform_->PressKey(modifier);
    platform_->PressKey(code);
    Run(10);
    platform_->ReleaseKey(code);
    for (int32_t modifier : modifiers) platform_->ReleaseKey(modifier);
    Run(10);
  }

  // A key held for a while, so the game ticks see it.
  void HoldKey(int32_t code, std::vector<int32_t> modifiers = {}) {
    for (int32_t modifier : modifiers) platform_->PressKey(modifier);
    platform_->PressKey(code);
    Run(100);
    platform_->ReleaseKey(code);
    for (int32_t modifier : modifiers) platform_->ReleaseKey(modifier);
    Run(20);
  }

  // A left click at a point of the 640 x 480 layout, wherever the surface's size puts it.
  void Click(int32_t layoutX, int32_t layoutY) {
    const int32_t x = Simulator->ScaleX(layoutX);
    const int32_t y = Simulator->ScaleY(layoutY);
    platform_->MoveMouse(x, y);
    Run(10);
    platform_->PressMouse(MouseButton::Left, x, y);
    Run(10);
    platform_->ReleaseMouse(MouseButton::Left, x, y);
    Run(10);
  }
  // The middle of a 128 x 64 button whose top-left corner is (left, top).
  void ClickButton(int32_t left, int32_t top) { Click(left + 64, top + 32); }
  // The middle of a settings line (448 x 24) whose top-left corner is (192, top).
  void ClickLine(int32_t top) { Click(192 + 224, top + 12); }

  int32_t WaitForGamePage() {
    for (int32_t pass = 1; pass <= 1000; ++pass) {
      Run(10);
      if (Simulator->CurrentPage() == kGamePage) return pass;
    }
    return 0;
  }

  // The shortcut line of the controls page with this caption.
  TDXShortCut& ShortCutLine(const std::string& caption) {
    TSimulatorPage& page = *Simulator->Page(kControlsPage);
    for (int32_t i = 0; i < page.ControlCount(); ++i) {
      auto* line = dynamic_cast<TDXShortCut*>(&page.Controls(i));
      if (line != nullptr && line->Caption == caption) return *line;
    }
    ADD_FAILURE() << "no shortcut line " << caption;
    throw std::runtime_error("missing line");
  }

  Surface& Back() { return platform_->GetDisplay().BackSurface(); }

  fs::path SettingsFile() const { return root_ / "Base" / "LKConfig.cfg"; }

  std::vector<std::string> SettingsLines() const {
    std::ifstream file(SettingsFile(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = text.find("\r\n", start);
      if (end == std::string::npos) {
        lines.push_back(text.substr(start) + " <no CR LF>");
        break;
      }
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  // German is the bundled language that is not the base package's.
  int32_t GermanIndex() const {
    EXPECT_EQ(FileSystem->LanguageCount(), 2);
    return FileSystem->LanguageCount() - 1;
  }
};

TEST_F(Journey, FirstStartThroughEveryPageThenASecondStartCarriesOn) {
  FirstStart();
  for (const auto& entry : fs::directory_iterator(root_ / "Base"))
    ASSERT_NE(entry.path().filename().string().rfind("LKConfig.cfg.", 0), 0u) << "a temporary file was left";
  EXPECT_EQ(Simulator->CurrentPage(), kIntroPage);
  // The defaults: full screen at 1024 x 768, English, the icons view.
  EXPECT_TRUE(Configuration->Fullscreen);
  EXPECT_EQ(Back().Width(), 1024);
  EXPECT_EQ(GetString("SCheatMode").rfind("Cheat mode:", 0), 0u);

  Key(vk::kEnter);
  ASSERT_EQ(Simulator->CurrentPage(), kIconsMenuPage);
  Key(vk::kDown);
  EXPECT_EQ(Configuration->GameIndex, 1);

  // Information, then the instruction page from there; its text is longer than the page and scrolls.
  ClickButton(16, 64);
  ASSERT_EQ(Simulator->CurrentPage(), kInformationPage);
  ClickButton(256, 416);
  ASSERT_EQ(Simulator->CurrentPage(), kInstructionPage);
  auto& instruction = dynamic_cast<TInstructionPage&>(*Simulator->Page(kInstructionPage));
  EXPECT_GT(instruction.LongCount, 12);
  EXPECT_EQ(instruction.ScrollTop, 0);
  Key(vk::kDown);
  EXPECT_EQ(instruction.ScrollTop, 1);
  Key(vk::kEscape);
  ASSERT_EQ(Simulator->CurrentPage(), kIconsMenuPage);

  // Play: the loading page first, then the game, and the device's keys reach the module.
  Key(vk::kEnter);
  EXPECT_EQ(Simulator->CurrentPage(), kGameLoadingPage);
  ASSERT_GT(WaitForGamePage(), 0);
  OpenRecorder();
  ClearRecorded();
  HoldKey('A');
  HoldKey('L', {vk::kControl});
  const std::vector<uint32_t> masks = IterateMasks();
  EXPECT_GT(CountWith(masks, kGameABit), 0);
  EXPECT_GT(CountWith(masks, kAlarmBit), 0);
  Key(vk::kEscape);
  ASSERT_EQ(Simulator->CurrentPage(), kIconsMenuPage);

  // The table view.
  ClickButton(496, 64);
  ASSERT_EQ(Simulator->CurrentPage(), kTableMenuPage);
  EXPECT_EQ(Configuration->MenuIndex, 1);

  // Graphics: high quality -> custom -> fastest -> fast, then accept restarts the display at 640 x 480.
  ClickButton(176, 416);
  ASSERT_EQ(Simulator->CurrentPage(), kGraphicsPage);
  for (int i = 0; i < 3; ++i) ClickLine(152);
  ClickButton(496, 416);
  EXPECT_EQ(Configuration->ScreenWidth, 640);
  EXPECT_EQ(Configuration->ScreenHeight, 480);
  EXPECT_EQ(Configuration->ScreenDepth, 16);
  EXPECT_EQ(Back().Width(), 640);
  EXPECT_EQ(Back().Height(), 480);

  // Sound: the slider sets the volume at once; the next click plays at it.
  ClickButton(16, 128);
  ASSERT_EQ(Simulator->CurrentPage(), kSoundPage);
  Click(416, 164);
  const int32_t volume = Configuration->SoundVolume;
  EXPECT_GT(volume, 0);
  EXPECT_LT(volume, 100);

  // Controls: Alarm captured as Ctrl+L, Game A moved to Q; accept stores them.
  ClickButton(16, 192);
  ASSERT_EQ(Simulator->CurrentPage(), kControlsPage);
  EXPECT_EQ(platform_->GetHeadlessSound().Plays().back().volume, volume * 100 - 10000);
  ClickLine(64 + 24 * 3);
  EXPECT_TRUE(ShortCutLine("SAlarm").Capturing);
  platform_->PressKey(vk::kControl);
  Run(10);
  EXPECT_TRUE(ShortCutLine("SAlarm").Capturing) << "Ctrl alone is no key";
  Key('L');
  platform_->ReleaseKey(vk::kControl);
  Run(10);
  EXPECT_FALSE(ShortCutLine("SAlarm").Capturing);
  EXPECT_EQ(ShortCutLine("SAlarm").ShortCut, CtrlModifier | 'L');
  ClickLine(64);
  Key('Q');
  EXPECT_EQ(ShortCutLine("SGameA").ShortCut, 'Q');
  ClickButton(496, 416);
  EXPECT_EQ(Configuration->GameAShortCut, 'Q');
  EXPECT_EQ(Configuration->AlarmShortCut, CtrlModifier | 'L');

  // Advanced: cheat mode on and accepted.
  ClickButton(16, 256);
  ASSERT_EQ(Simulator->CurrentPage(), kAdvancedPage);
  ClickLine(152 + 24 * 4);
  ClickButton(496, 416);
  EXPECT_TRUE(Configuration->CheatMode);

  // Languages: German highlighted with the keys and accepted; the interface speaks German at once.
  ClickButton(16, 320);
  ASSERT_EQ(Simulator->CurrentPage(), kLanguagesPage);
  const int32_t german = GermanIndex();
  for (int32_t i = 0; i < german; ++i) Key(vk::kDown);
  Key(vk::kEnter);
  EXPECT_EQ(Configuration->LanguageIndex, german);
  EXPECT_EQ(GetString("SCheatMode").rfind("Schummelmodus:", 0), 0u);
  EXPECT_EQ(Simulator->CurrentPage(), kLanguagesPage);

  // Back to the table view, then leave with Yes.
  Key(vk::kEscape);
  EXPECT_EQ(Simulator->CurrentPage(), kGraphicsPage);
  Key(vk::kEscape);
  EXPECT_EQ(Simulator->CurrentPage(), kTableMenuPage);
  Key(vk::kEscape);
  ASSERT_EQ(Simulator->CurrentPage(), kExitPage);
  platform_->PressKey(vk::kEnter);
  EXPECT_FALSE(platform_->RunFor(50, *form_, form_->GetFrameTimer())) << "Yes closes the window";
  platform_->ReleaseKey(vk::kEnter);

  Shutdown();
  EXPECT_FALSE(fs::exists(root_ / "Debug.log")) << "a clean run leaves no log";
  const std::vector<std::string> expected = {
      "GameIndex = 1",
      "LanguageIndex = " + std::to_string(german),
      "MenuIndex = 1",
      "ScreenWidth = 640",
      "ScreenHeight = 480",
      "ScreenDepth = 16",
      "Fullscreen = 1",
      "SoundVolume = " + std::to_string(volume),
      "SoundInGame = 1",
      "SoundInMenu = 1",
      "GameAShortCut = \"Q\"",
      "GameBShortCut = \"B\"",
      "TimeShortCut = \"T\"",
      "AlarmShortCut = \"Ctrl+L\"",
      "ResetShortCut = \"Ctrl+R\"",
      "LeftShortCut = \"Left\"",
      "RightShortCut = \"Right\"",
      "UpLeftShortCut = \"Home\"",
      "UpRightShortCut = \"PgUp\"",
      "DownLeftShortCut = \"End\"",
      "DownRightShortCut = \"PgDn\"",
      "GameABShortCut = \"C\"",
      "UpShortCut = \"Up\"",
      "DownShortCut = \"Down\"",
      "FireShortCut = \"Space\"",
      "ShowFramePerSecond = 0",
      "HighQualityScaling = 1",
      "SyncEveryFrame = 1",
      "SystemTime = 0",
      "CheatMode = 1",
      "GodMode = 0",
      "AutomaticMode = 0",
      "LcdLook = 1",
      "LcdZoom = 0",
  };
  EXPECT_EQ(SettingsLines(), expected);

  // The second start: the same game, view, language, display and keys.
  Launch();
  EXPECT_EQ(Simulator->CurrentPage(), kIntroPage);
  EXPECT_EQ(Back().Width(), 640);
  EXPECT_EQ(Configuration->LanguageIndex, german);
  EXPECT_EQ(GetString("SCheatMode").rfind("Schummelmodus:", 0), 0u);
  Key(vk::kEnter);
  ASSERT_EQ(Simulator->CurrentPage(), kTableMenuPage);
  EXPECT_EQ(Configuration->GameIndex, 1);
  Key(vk::kEnter);
  ASSERT_GT(WaitForGamePage(), 0);
  OpenRecorder();
  ClearRecorded();
  HoldKey('Q');
  const std::vector<uint32_t> again = IterateMasks();
  EXPECT_GT(CountWith(again, kGameABit), 0) << "Q is Game A now";
  // 'A' is no device key any more: after it, no pass carries Game A beyond Q's own.
  ClearRecorded();
  HoldKey('A');
  EXPECT_EQ(CountWith(IterateMasks(), kGameABit), 0);
}

}  // namespace
}  // namespace lk
