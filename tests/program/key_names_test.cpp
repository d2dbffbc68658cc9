// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Keys in the settings file, as the started program reads and writes them: every key that SDL reports, with or
// without a name of the settings file's own table, comes back from the file as the same key.
#include <SDL_keyboard.h>
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "config/configuration.h"
#include "config/shortcut.h"
#include "platform/keys.h"
#include "tests/support/game_page_fixture.h"

namespace lk {
namespace {

// Keys that SDL reports without giving them a name.
bool UnnamedButReported(int32_t scancode) {
  return scancode == SDL_SCANCODE_NONUSBACKSLASH ||
         (scancode >= SDL_SCANCODE_INTERNATIONAL1 && scancode <= SDL_SCANCODE_LANG9);
}

class ProgramKeyNames : public test::GamePageProgram {};

TEST_F(ProgramKeyNames, EveryKeySdlReportsRoundTripsThroughTheSettingsFile) {
  Start();
  const std::string fileName = SettingsFileName(root_.string() + "/");
  int32_t keys = 0;
  for (int32_t scancode = 1; scancode < SDL_NUM_SCANCODES; ++scancode) {
    const std::string sdlName = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    if (sdlName.empty() && !UnnamedButReported(scancode)) continue;
    ++keys;
    SCOPED_TRACE(std::to_string(scancode) + " " + sdlName);
    const int32_t code = VirtualKeyFromScancode(scancode);
    ASSERT_GE(code, 8);
    ASSERT_LE(code, 255);
    // The keypad digits are written as digits and so come back as the main digit keys.
    const int32_t expected = code >= vk::kNumpad0 && code <= vk::kNumpad0 + 9 ? code - vk::kNumpad0 + '0' : code;
    for (TShortCut modifiers : {TShortCut{0}, TShortCut{CtrlModifier | ShiftModifier}}) {
      Configuration->LeftShortCut = MakeShortCut(code, modifiers);
      Configuration->Save();
      TSimulatorConfiguration reread(fileName);
      reread.Load();
      EXPECT_NE(ShortCutToText(Configuration->LeftShortCut), "");
      EXPECT_EQ(reread.LeftShortCut, MakeShortCut(expected, modifiers));
    }
  }
  // The letters, digits, F keys, cursor block and keypad alone are more than a hundred.
  EXPECT_GT(keys, 200);
}

// The names of keys outside the fixed table are the platform's: a settings file that names them is read so.
TEST_F(ProgramKeyNames, SettingsFileKeysOutsideTheFixedTableAreRead) {
  struct Case {
    const char* text;
    TShortCut shortCut;
  };
  const Case cases[] = {
      {";", 186},          {",", 188},          {".", 190},           {"-", 189},
      {"'", 222},          {"[", 219},          {"]", 221},           {"Keypad *", 106},
      {"Keypad +", 107},   {"CapsLock", 20},    {"Numlock", 144},     {"Ctrl+Keypad /", 111 | CtrlModifier},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    PrepareFolder({});
    // The file names the key; the program reads it at its start and keeps it to its end.
    const std::string fileName = SettingsFileName(root_.string() + "/");
    std::string content = test::ReadBytes(fileName);
    const std::string defaultLine = "RightShortCut = \"Right\"";
    const size_t at = content.find(defaultLine);
    ASSERT_NE(at, std::string::npos);
    content.replace(at, defaultLine.size(), "RightShortCut = \"" + std::string(c.text) + "\"");
    std::ofstream(fileName, std::ios::binary | std::ios::trunc) << content;
    Launch();
    EXPECT_EQ(Configuration->RightShortCut, c.shortCut);
    Shutdown();
    // The program writes the key's name back at its end.
    EXPECT_NE(test::ReadBytes(fileName).find("RightShortCut = \"" + std::string(c.text) + "\"\r\n"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace lk
