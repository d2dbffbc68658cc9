// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Page 10: the display mode. The page edits copies of the mode, its colour depth and full screen; Accept
// stores them and rebuilds the display in the new mode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"
#include "ui/settings_page.h"

namespace lk {

// The quality presets: fastest, fast, normal and high quality name one mode each; custom is any other.
inline constexpr uint8_t kPresetFastest = 0;
inline constexpr uint8_t kPresetFast = 1;
inline constexpr uint8_t kPresetNormal = 2;
inline constexpr uint8_t kPresetHighQuality = 3;
inline constexpr uint8_t kPresetCustom = 4;

// The preset whose width and height are the mode's and whose bits are `depth` (not the mode's own bits).
uint8_t PresetOf(const DisplayMode& mode, int32_t depth);

class TGraphicsPage : public TSettingsPage {
 public:
  // The lines, 1 to 4.
  static constexpr int32_t kPresetLine = 1;
  static constexpr int32_t kVideoModeLine = 2;
  static constexpr int32_t kColorDepthLine = 3;
  static constexpr int32_t kFullscreenLine = 4;
  static constexpr int32_t kLcdLookLine = 5;
  static constexpr int32_t kModeNotListed = -1;

  TGraphicsPage();

  // Loads the copies from the settings; the control under the mouse is left as it was.
  void Activate() override;
  void Draw() override;
  void MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(ShiftState shift, int32_t x, int32_t y) override;
  // Only with a change: the display goes down, the settings take the copies and are applied, the display
  // comes up again with every picture reloaded, and the settings are written.
  void Accept() override;

  // The mode drawn in as an index into the display's list: in full screen where the display switched, its
  // present mode, otherwise ScreenWidth x ScreenHeight x ScreenDepth; kModeNotListed when the list does not
  // hold it (the page then shows the settings' own mode).
  int32_t ConfiguredMode();
  // The copies differ from the settings.
  bool Changed();
  // The text of line 1 to 5.
  std::string LineText(int32_t line);
  // The display's full-screen modes in the platform's order, asked for once, when first needed.
  const std::vector<DisplayMode>& Modes();

  // A click on the line, or Enter, Space or Right on it (Left too: the lines only walk forward): its next value.
  // A click, Enter or Right take a line's next value (step +1), Left its previous one (step -1).
  void ChangeLine(int32_t line, int32_t step = 1);
  void NextPreset(int32_t step);
  void NextVideoMode(int32_t step);
  void NextColorDepth(int32_t step);

  int32_t HotLine = 0;
  uint8_t Preset = kPresetCustom;
  int32_t Mode = 0;
  int32_t Depth = 32;
  bool FullScreen = false;
  int32_t LcdLook = 0;  // kLcdLookPlain or kLcdLookReal

 private:
  // The page's mode; without a display list, the settings' own size.
  DisplayMode ModeOfPage();
  // The first mode after the page's one, cyclically and each other mode once (every mode, from the first,
  // when the page's mode is not listed), that `wanted` accepts; -1 for none.
  template <typename Predicate>
  int32_t FindAfterMode(Predicate wanted, int32_t step);

  std::vector<DisplayMode> modes_;
  bool modesListed_ = false;
};

}  // namespace lk
