// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// What the window reports to the program: keys, mouse, game controllers, activation and the request to close.
#pragma once

#include <cstdint>

#include "platform/gamepad.h"

namespace lk {

// Modifier keys and mouse buttons held during an event, as a set of bits.
using ShiftState = uint32_t;
inline constexpr ShiftState kShiftHeld = 0x01;
inline constexpr ShiftState kAltHeld = 0x02;
inline constexpr ShiftState kCtrlHeld = 0x04;
inline constexpr ShiftState kLeftButtonHeld = 0x08;
inline constexpr ShiftState kRightButtonHeld = 0x10;
inline constexpr ShiftState kMiddleButtonHeld = 0x20;
// On a MouseDown: the press is the second (or later) of a quick series at one place, a double-click.
inline constexpr ShiftState kDoubleClick = 0x40;

enum class MouseButton { Left, Right, Middle };

// Receives the window's events in the main thread, in the order they happened. Keys are virtual-key codes
// (platform/keys.h); mouse positions are surface pixels. Every operation does nothing unless overridden.
class EventHandler {
 public:
  virtual ~EventHandler() = default;

  // Held keys repeat KeyDown.
  virtual void KeyDown(int32_t /*key*/, ShiftState /*shift*/) {}
  virtual void KeyUp(int32_t /*key*/, ShiftState /*shift*/) {}
  virtual void MouseDown(MouseButton /*button*/, ShiftState /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
  virtual void MouseUp(MouseButton /*button*/, ShiftState /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
  virtual void MouseMove(ShiftState /*shift*/, int32_t /*x*/, int32_t /*y*/) {}
  // A game controller button (or stick direction) went down on the first controller or up on the last one
  // holding it (platform/gamepad.h). No repeats.
  virtual void GamepadButtonDown(GamepadButton /*button*/) {}
  virtual void GamepadButtonUp(GamepadButton /*button*/) {}
  // The application gained or lost the input focus.
  virtual void Activated() {}
  virtual void Deactivated() {}
  // The window's picture was lost or its size changed: it must be presented again.
  virtual void Exposed() {}
  // The user asked to close the window (its close button); the program decides what happens.
  virtual void CloseRequested() {}
};

}  // namespace lk
