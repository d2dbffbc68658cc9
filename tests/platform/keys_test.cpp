// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/keys.h"

#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include "platform/keyboard_state.h"

namespace lk {
namespace {

// The keypad digits 96 to 105 share the names of the main digits, and F13 to F24 follow on from
// F12.
TEST(KeyName, SettingsNamesAreFixed) {
  struct Case {
    int32_t code;
    const char* name;
  };
  const Case cases[] = {
      {8, "BkSp"},   {9, "Tab"},    {13, "Enter"},  {27, "Esc"},  {32, "Space"}, {33, "PgUp"},
      {34, "PgDn"},  {35, "End"},   {36, "Home"},   {37, "Left"}, {38, "Up"},    {39, "Right"},
      {40, "Down"},  {45, "Ins"},   {46, "Del"},    {48, "0"},    {57, "9"},     {65, "A"},
      {76, "L"},     {90, "Z"},     {96, "0"},      {105, "9"},   {112, "F1"},   {123, "F12"},
      {124, "F13"},  {135, "F24"},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyName(c.code), c.name) << c.code;
}

// Codes outside the fixed names take SDL's key name. Codes 0, 1 and 7, and 256, 597 and -1, give
// an empty name.
TEST(KeyName, OtherKeysTakeSdlsNameAndUnknownCodesNone) {
  EXPECT_EQ(KeyName(19), "Pause");
  EXPECT_EQ(KeyName(20), "CapsLock");
  EXPECT_EQ(KeyName(106), "Keypad *");
  EXPECT_EQ(KeyName(186), ";");
  EXPECT_EQ(KeyName(222), "'");
  for (int32_t code : {0, 1, 7, 256, 597, -1}) EXPECT_EQ(KeyName(code), "") << code;
}

TEST(KeyMapping, ScancodesMapToVirtualKeys) {
  struct Case {
    SDL_Scancode scancode;
    int32_t code;
  };
  // The mapping is many-to-one: both Enter keys give 13, both Shift keys 16. Unknown scancodes
  // give 0, as do the out-of-range values after the table.
  const Case cases[] = {
      {SDL_SCANCODE_RETURN, 13},  {SDL_SCANCODE_KP_ENTER, 13}, {SDL_SCANCODE_ESCAPE, 27},
      {SDL_SCANCODE_LEFT, 37},    {SDL_SCANCODE_UP, 38},       {SDL_SCANCODE_RIGHT, 39},
      {SDL_SCANCODE_DOWN, 40},    {SDL_SCANCODE_A, 65},        {SDL_SCANCODE_Z, 90},
      {SDL_SCANCODE_0, 48},       {SDL_SCANCODE_1, 49},        {SDL_SCANCODE_KP_0, 96},
      {SDL_SCANCODE_KP_9, 105},   {SDL_SCANCODE_F1, 112},      {SDL_SCANCODE_F12, 123},
      {SDL_SCANCODE_F13, 124},    {SDL_SCANCODE_LSHIFT, 16},   {SDL_SCANCODE_RSHIFT, 16},
      {SDL_SCANCODE_RCTRL, 17},   {SDL_SCANCODE_LALT, 18},     {SDL_SCANCODE_PAUSE, 19},
      {SDL_SCANCODE_PAGEUP, 33},  {SDL_SCANCODE_HOME, 36},     {SDL_SCANCODE_SPACE, 32},
      {SDL_SCANCODE_UNKNOWN, 0},  {SDL_SCANCODE_AUDIOMUTE, 173},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromScancode(c.scancode), c.code) << c.scancode;
  EXPECT_EQ(VirtualKeyFromScancode(-3), 0);
  EXPECT_EQ(VirtualKeyFromScancode(100000), 0);
  // Every code with a main key maps back to itself.
  for (int32_t code = 1; code < 256; ++code) {
    const int32_t scancode = ScancodeFromVirtualKey(code);
    if (scancode != 0) {
      EXPECT_EQ(VirtualKeyFromScancode(scancode), code) << code;
    }
  }
}

// A code stays down until every scancode pressed with it is released. A repeated press of the same
// scancode counts once, since a single release lets go of Left.
TEST(KeyboardStateTest, ACodeStaysDownWhileAnyOfItsKeysIs) {
  KeyboardState keys;
  keys.Press(SDL_SCANCODE_LSHIFT, vk::kShift);
  keys.Press(SDL_SCANCODE_RSHIFT, vk::kShift);
  keys.Press(SDL_SCANCODE_LEFT, vk::kLeft);
  keys.Press(SDL_SCANCODE_LEFT, vk::kLeft);  // repeat
  EXPECT_EQ(keys.Modifiers(), kShiftHeld);
  keys.Release(SDL_SCANCODE_LSHIFT);
  EXPECT_TRUE(keys.IsDown(vk::kShift));
  keys.Release(SDL_SCANCODE_RSHIFT);
  EXPECT_FALSE(keys.IsDown(vk::kShift));
  keys.Release(SDL_SCANCODE_LEFT);
  EXPECT_FALSE(keys.IsDown(vk::kLeft));
  keys.Press(SDL_SCANCODE_LCTRL, vk::kControl);
  keys.Press(SDL_SCANCODE_RALT, vk::kAlt);
  EXPECT_EQ(keys.Modifiers(), kCtrlHeld | kAltHeld);
  // ReleaseAll lets go of every key, so no modifier stays held.
  keys.ReleaseAll();
  EXPECT_EQ(keys.Modifiers(), 0u);
}

}  // namespace
}  // namespace lk
