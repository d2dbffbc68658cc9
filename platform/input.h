// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The keyboard, mouse and game controllers as they are at this moment (events arrive through EventHandler).
#pragma once

#include <cstdint>

#include "platform/events.h"
#include "platform/geometry.h"

namespace lk {

class Input {
 public:
  virtual ~Input() = default;
  // Whether the key of this virtual-key code is down now.
  virtual bool IsKeyDown(int32_t code) const = 0;
  // Shift, Ctrl and Alt as they are held now.
  virtual ShiftState Modifiers() const = 0;
  // The mouse position in surface pixels (outside the surface when the mouse is).
  virtual Point MousePosition() const = 0;
  // What the game controllers hold now, over every connected one (none for a backend without controllers).
  virtual GamepadSnapshot Gamepad() const { return {}; }
};

}  // namespace lk
