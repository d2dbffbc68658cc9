// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Game controller buttons as the keys the pages already know, so every page works with a controller as it does
// with the keyboard. In the menus and settings the D-pad and the stick are the arrow keys, A and Start are Enter,
// B is Escape, X is Tab and Y Shift+Tab (the focus forward and back), the shoulder buttons Page Up and Page
// Down (the settings' tabs, six games or languages at a time). On the game page the device's buttons are read at every tick instead (game/gamepad_device_
// buttons.h); only Start (Pause), Guide and Back+Start (both Escape, back to the menu), Back+Y (Z, the zoom
// onto the LCD) and Back+X (F1, the help) become keys there.
#pragma once

#include <array>
#include <cstdint>

#include "platform/events.h"
#include "platform/gamepad.h"

namespace lk {

// The key a button stands for when it goes down, 0 for none. `held` includes the button itself.
int32_t GamepadKey(GamepadButton button, GamepadButtons held, bool onGamePage);

// The modifiers that go with the key of GamepadKey: Shift for Y off the game page.
ShiftState GamepadKeyShift(GamepadButton button, bool onGamePage);

// Remembers the key each button went down as, so its release lets go of that same key even when the page
// changed in between.
class GamepadKeys {
 public:
  // The key to press, 0 for none.
  int32_t Down(GamepadButton button, GamepadButtons held, bool onGamePage);
  // The key to release, 0 for none.
  int32_t Up(GamepadButton button);

 private:
  std::array<int32_t, kGamepadButtonCount> pressed_{};
};

}  // namespace lk
