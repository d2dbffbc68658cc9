// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Page 13: seven switches. God mode and automatic mode are offered only while cheat mode is on.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "controls/dx_setting_line.h"
#include "ui/settings_page.h"

namespace lk {

class TAdvancedPage : public TSettingsPage {
 public:
  // The lines, 1 to 7, and the page's copy of each switch, in the same order.
  static constexpr int32_t kShowFramePerSecondLine = 1;
  static constexpr int32_t kHighQualityScalingLine = 2;
  static constexpr int32_t kSyncEveryFrameLine = 3;
  static constexpr int32_t kSystemTimeLine = 4;
  static constexpr int32_t kCheatModeLine = 5;
  static constexpr int32_t kGodModeLine = 6;
  static constexpr int32_t kAutomaticModeLine = 7;
  static constexpr size_t kLineCount = 7;

  TAdvancedPage();

  // Loads the copies; the control under the mouse is left as it was.
  void Activate() override;
  void Draw() override;
  void MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(ShiftState shift, int32_t x, int32_t y) override;
  // Only with a change: the settings take the copies, are applied and written.
  void Accept() override;

  bool Changed() const;
  // Lines 6 and 7 exist only while the copy of cheat mode is on.
  int32_t LineCount() const;
  std::string LineText(int32_t line) const;
  bool& Copy(int32_t line) { return Copies[static_cast<size_t>(line - 1)]; }
  // A click on the line, or Enter, Space, Left or Right on it: its switch flips.
  void ToggleLine(int32_t line);

  int32_t HotLine = 0;
  std::array<bool, kLineCount> Copies{};
  std::array<SettingLine*, kLineCount> LineControls{};

 private:
  // Only the lines that exist take the focus.
  void ShowLines();
};

}  // namespace lk
