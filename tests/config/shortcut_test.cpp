// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "config/shortcut.h"

#include <gtest/gtest.h>

namespace lk {
namespace {

TEST(ShortCut, TextOfTheFixedKeyNames) {
  struct Case {
    TShortCut shortCut;
    const char* text;
  };
  // Keypad codes 96 and 105 give the same text as the main digits '0' and '9'. Once written, they
  // can no longer be told apart.
  const Case cases[] = {
      {'A', "A"},
      {CtrlModifier | 'L', "Ctrl+L"},
      {ShiftModifier | CtrlModifier | AltModifier | 46, "Shift+Ctrl+Alt+Del"},
      {8, "BkSp"}, {9, "Tab"}, {13, "Enter"}, {27, "Esc"}, {32, "Space"}, {33, "PgUp"}, {34, "PgDn"},
      {35, "End"}, {36, "Home"}, {37, "Left"}, {38, "Up"}, {39, "Right"}, {40, "Down"}, {45, "Ins"},
      {'0', "0"}, {'9', "9"}, {96, "0"}, {105, "9"}, {112, "F1"}, {124, "F13"}, {135, "F24"},
      {AltModifier | 200, ""},  // no platform name installed: no text at all
  };
  // With no platform names installed, only the fixed table is used, so the code 200 case expects
  // empty text.
  SetPlatformKeyNames(nullptr);
  for (const Case& c : cases) EXPECT_EQ(ShortCutToText(c.shortCut), c.text) << c.shortCut;
}

TEST(ShortCut, ReadsModifiersInAnyCaseAndKeyNames) {
  struct Case {
    const char* text;
    TShortCut shortCut;
  };
  // Empty text, a modifier with no key after it, an unknown name and a function key past F24 all
  // read as 0.
  const Case cases[] = {
      {"Ctrl+L", CtrlModifier | 'L'},
      {"ctrl+l", CtrlModifier | 'L'},
      {"^L", CtrlModifier | 'L'},
      {"alt+SHIFT+pgdn", AltModifier | ShiftModifier | 34},
      {"F13", 124},
      {"f24", 135},
      {"7", '7'},  // a keypad digit comes back as the main digit
      {"Ctrl+", 0},
      {"", 0},
      {"NoSuchKey", 0},
      {"F25", 0},
  };
  SetPlatformKeyNames(nullptr);
  for (const Case& c : cases) EXPECT_EQ(TextToShortCut(c.text), c.shortCut) << c.text;
}

TEST(ShortCut, KeysOutsideTheTableTakeThePlatformNames) {
  // The platform names supply text for codes outside the table and are used when reading text too,
  // in any case. An empty string, as returned for 187, leaves the key without text.
  SetPlatformKeyNames([](uint8_t code) { return code == 186 ? std::string("Semicolon") : std::string(); });
  EXPECT_EQ(ShortCutToText(CtrlModifier | 186), "Ctrl+Semicolon");
  EXPECT_EQ(TextToShortCut("ctrl+semicolon"), CtrlModifier | 186);
  EXPECT_EQ(ShortCutToText(187), "");
  // Restored so that later tests see no platform names.
  SetPlatformKeyNames(nullptr);
}

TEST(ShortCut, MakingOneFromACodeAbove255GivesNone) {
  // A code above 255 gives 0 whatever the modifiers, while 76 gives the shortcut.
  EXPECT_EQ(MakeShortCut(256, CtrlModifier), 0);
  EXPECT_EQ(MakeShortCut(76, CtrlModifier), CtrlModifier | 76);
}

}  // namespace
}  // namespace lk
