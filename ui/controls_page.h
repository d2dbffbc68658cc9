// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Page 12: the keys of the device's buttons, one shortcut line per setting, with the game controller's buttons
// beside them. A click on a line captures the next key; Accept stores the lines' keys.
#pragma once

#include <array>
#include <cstdint>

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

  // In the order of the device keys (config/device_keys.h).
  std::array<TDXShortCut*, kLineCount> Lines{};

 private:
  void DrawGamepadLegend();
};

}  // namespace lk
