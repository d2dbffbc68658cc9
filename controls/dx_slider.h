// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A horizontal slider for a value from 0 to 100 (the sound volume). The track and its thumb are the shared
// pictures "Slider.bmp" and "SliderThumb_0.bmp" / "SliderThumb_1.bmp". The track always ends 16 layout units
// before the right edge of the screen, wherever the control lies; the control's rectangle is the row that
// takes the mouse.
#pragma once

#include <cstdint>

#include "shell/simulator_page.h"

namespace lk {

class TDXSlider : public TDXControl {
 public:
  static constexpr int32_t kKeyStep = 5;

  // Value 0, not dragging.
  TDXSlider(TSimulatorPage& page, int32_t left, int32_t top, int32_t width, int32_t height);

  // The track, then the thumb at the value (the highlighted thumb while the slider is hot).
  void Draw() override;
  // A press inside the row takes the value from the mouse and starts a drag.
  void MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) override;
  // Any release ends the drag.
  void MouseUp(MouseButton button, ShiftState shift, int32_t x, int32_t y) override;
  // While dragging, the value follows the mouse, also outside the row.
  void MouseMove(ShiftState shift, int32_t x, int32_t y) override;

  // With the focus: Left and Right move the value by a step, Home and End to its ends.
  bool FocusKey(uint16_t key, ShiftState shift) override;

  // Clamped into 0..100; OnChange runs only when the value really changes.
  void SetValue(int32_t value);
  int32_t Value() const { return value_; }
  bool Dragging() const { return dragging_; }

  TNotifyEvent OnChange;

 private:
  // Surface pixels, from the pictures' present sizes and the surface's width.
  struct Geometry {
    int32_t trackLeft = 0;
    int32_t trackTop = 0;
    int32_t trackRight = 0;
    int32_t trackBottom = 0;
    int32_t thumbWidth = 0;
    int32_t thumbHeight = 0;
    int32_t margin = 0;
    int32_t usableLength = 0;
  };
  Geometry Measure() const;
  void FollowMouse(int32_t x);

  int32_t value_ = 0;
  bool dragging_ = false;
};

}  // namespace lk
