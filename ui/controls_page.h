// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Page 12: the keys of the device's buttons, one shortcut line per setting, with the game controller's buttons
// beside them. A click on a line captures the next key; Accept stores the lines' keys.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "config/device_keys.h"
#include "controls/dx_shortcut.h"
#include "ui/settings_page.h"

namespace lk {

class TControlsPage : public TSettingsPage {
 public:
  static constexpr size_t kLineCount = DeviceKeys.size();

  TControlsPage();

  // No line captures; the lines show the stored keys.
  void Activate() override;
  void Draw() override;
  // The lines' keys become the settings' (no sound; the file is written with the next save).
  void Accept() override;

  // A line's key differs from its setting.
  bool Changed() const;
  void StopCapturing();
  // While a warning waits for its answer, Enter (or Space) swaps the two lines' keys and Escape keeps both as
  // they were; no other key and no click reaches the page until then.
  void KeyDown(uint16_t& key, ShiftState shift) override;
  void MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) override;

  // The line, other than `except`, that holds this key; null for none.
  TDXShortCut* LineWithKey(TShortCut key, const TDXShortCut* except) const;
  // The two lines under the page: the prompt while a line waits for its key, the warning while a key taken by
  // another line waits for the choice, else the controller's keys of the game page.
  std::array<std::string, 2> MessageLines() const;

  // A captured key that another line already holds: the line that asked, the key, and the line that has it.
  struct KeyConflict {
    TDXShortCut* line = nullptr;
    TShortCut key = 0;
    TDXShortCut* holder = nullptr;
  };
  KeyConflict Conflict;

  // In the order of the device keys (config/device_keys.h).
  std::array<TDXShortCut*, kLineCount> Lines{};

 private:
  void Captured(TDXShortCut& line, TShortCut key);
  void DrawGamepadLegend();
  void DrawMessage();
};

}  // namespace lk
