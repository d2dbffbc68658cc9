// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "shell/gamepad_keys.h"

#include "platform/keys.h"

namespace lk {

namespace {

int32_t MenuKey(GamepadButton button) {
  switch (button) {
    case GamepadButton::DpadUp:
    case GamepadButton::StickUp: return vk::kUp;
    case GamepadButton::DpadDown:
    case GamepadButton::StickDown: return vk::kDown;
    case GamepadButton::DpadLeft:
    case GamepadButton::StickLeft: return vk::kLeft;
    case GamepadButton::DpadRight:
    case GamepadButton::StickRight: return vk::kRight;
    case GamepadButton::A:
    case GamepadButton::Start: return vk::kEnter;
    case GamepadButton::B: return vk::kEscape;
    // The focus walks forward with X and back with Y, as Tab and Shift+Tab.
    case GamepadButton::X:
    case GamepadButton::Y: return vk::kTab;
    case GamepadButton::LeftShoulder: return vk::kPageUp;
    case GamepadButton::RightShoulder: return vk::kPageDown;
    default: return 0;
  }
}

int32_t GamePageKey(GamepadButton button, GamepadButtons held) {
  if (button == GamepadButton::Guide) return vk::kEscape;
  // Back with Y: the zoom onto the LCD and back, as Z.
  if (button == GamepadButton::Y && (held & GamepadBit(GamepadButton::Back)) != 0) return 'Z';
  // Back with X: the help, as F1.
  if (button == GamepadButton::X && (held & GamepadBit(GamepadButton::Back)) != 0) return vk::kF1;
  if (button == GamepadButton::Start) {
    return (held & GamepadBit(GamepadButton::Back)) != 0 ? vk::kEscape : vk::kPause;
  }
  return 0;
}

}  // namespace

int32_t GamepadKey(GamepadButton button, GamepadButtons held, bool onGamePage) {
  return onGamePage ? GamePageKey(button, held) : MenuKey(button);
}

ShiftState GamepadKeyShift(GamepadButton button, bool onGamePage) {
  return !onGamePage && button == GamepadButton::Y ? kShiftHeld : 0;
}

int32_t GamepadKeys::Down(GamepadButton button, GamepadButtons held, bool onGamePage) {
  const auto index = static_cast<size_t>(button);
  if (index >= pressed_.size()) return 0;
  pressed_[index] = GamepadKey(button, held, onGamePage);
  return pressed_[index];
}

int32_t GamepadKeys::Up(GamepadButton button) {
  const auto index = static_cast<size_t>(button);
  if (index >= pressed_.size()) return 0;
  const int32_t key = pressed_[index];
  pressed_[index] = 0;
  return key;
}

}  // namespace lk
