// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "controls/dx_setting_line.h"

#include <utility>

#include "platform/keys.h"

namespace lk {

SettingLine::SettingLine(TSimulatorPage& page, int32_t left, int32_t top, int32_t width, int32_t height,
                               int32_t line, ChangeEvent onChange)
    : TDXControl(page, left, top, width, height), Line(line), OnChange(std::move(onChange)) {}

bool SettingLine::FocusKey(uint16_t key, ShiftState /*shift*/) {
  int32_t step = 0;
  // Enter, Space and Right step +1 and Left steps -1; held modifiers make no difference.
  if (key == vk::kEnter || key == vk::kSpace || key == vk::kRight) {
    step = 1;
  } else if (key == vk::kLeft) {
    step = -1;
  } else {
    // Any other key returns false, leaving it to the caller.
    return false;
  }
  // The key counts as handled even when no OnChange is set.
  if (OnChange) OnChange(step);
  return true;
}

}  // namespace lk
