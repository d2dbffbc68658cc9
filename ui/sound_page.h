// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Page 11: the volume and which sounds play. Unlike the other settings pages it changes the settings at once;
// they reach the file with the next save.
#pragma once

#include <cstdint>
#include <string>

#include "controls/dx_setting_line.h"
#include "controls/dx_slider.h"
#include "ui/settings_page.h"

namespace lk {

class TSoundPage : public TSettingsPage {
 public:
  // The lines, 1 to 3; the slider lies on the first.
  static constexpr int32_t kVolumeLine = 1;
  static constexpr int32_t kSoundInGameLine = 2;
  static constexpr int32_t kSoundInMenuLine = 3;

  TSoundPage();

  // The slider shows the stored volume.
  void Activate() override;
  // Never with Accept.
  void Draw() override;
  void MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(ShiftState shift, int32_t x, int32_t y) override;

  std::string LineText(int32_t line) const;
  // A click on a switch line, or Enter, Space, Left or Right on it: the switch flips at once.
  void ToggleLine(int32_t line);

  int32_t HotLine = 0;
  TDXSlider& VolumeSlider;
  SettingLine& SoundInGameLine;
  SettingLine& SoundInMenuLine;
};

}  // namespace lk
