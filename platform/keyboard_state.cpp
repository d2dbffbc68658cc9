// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/keyboard_state.h"

#include "platform/keys.h"

namespace lk {

void KeyboardState::Press(int32_t physicalKey, int32_t code) {
  // Code 0, a key with no virtual-key code, is not tracked; a repeated press overwrites the same
  // entry.
  if (code != 0) down_[physicalKey] = code;
}

// Erasing a key that is not held does nothing.
void KeyboardState::Release(int32_t physicalKey) { down_.erase(physicalKey); }

bool KeyboardState::IsDown(int32_t code) const {
  // Scans every held key, so either Shift key being down makes kShift down.
  for (const auto& [physical, held] : down_) {
    if (held == code) return true;
  }
  return false;
}

ShiftState KeyboardState::Modifiers() const {
  ShiftState state = 0;
  if (IsDown(vk::kShift)) state |= kShiftHeld;
  if (IsDown(vk::kControl)) state |= kCtrlHeld;
  if (IsDown(vk::kAlt)) state |= kAltHeld;
  return state;
}

}  // namespace lk
