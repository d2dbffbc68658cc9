// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// One line of the controls page: a device button's label and its key. A click on the line starts capturing;
// the next key other than Shift, Ctrl or Alt, with the modifiers held, becomes the line's shortcut, and
// Escape gives up keeping the old one. Keys that a capture takes are consumed, so the page does not see them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "config/shortcut.h"
#include "shell/simulator_page.h"

namespace lk {

class TDXShortCut : public TDXControl {
 public:
  // caption is the string key of the label ("SGameA"). onStartCapture runs when a click starts a capture,
  // before the line captures, so the page can stop every other line first.
  TDXShortCut(TSimulatorPage& page, int32_t left, int32_t top, int32_t width, int32_t height, std::string caption,
              TNotifyEvent onStartCapture);

  // The label and then "·?·" while capturing, or the shortcut's text in the current language (controls/key_names.h);
  // highlighted while hot or capturing.
  void Draw() override;
  void KeyDown(uint16_t& key, ShiftState shift) override;
  void MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) override;
  // With the focus, Enter and Space start a capture as a click does.
  bool FocusKey(uint16_t key, ShiftState shift) override;
  // OnStartCapture, then the line captures.
  void StartCapture();

  // The text that Draw shows.
  std::string DisplayText() const;

  // The label without the colon and the padding the line puts after it ("Game A").
  std::string ActionName() const;

  std::string Caption;
  bool Capturing = false;
  TShortCut ShortCut = 0;
  TNotifyEvent OnStartCapture;
  // Called with the captured key instead of storing it, when set: the page decides whether the line takes it.
  std::function<void(TDXShortCut& line, TShortCut captured)> OnCaptured;
};

}  // namespace lk
