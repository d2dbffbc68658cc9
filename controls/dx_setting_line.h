// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The keyboard's stop on one text line of a settings page. The page draws its lines and takes the mouse on them
// itself; this control gives the line a place in the focus order, so that Enter, Space, Left and Right change
// the line's value and the mouse entering the line moves the focus there.
#pragma once

#include <cstdint>
#include <functional>

#include "shell/simulator_page.h"

namespace lk {

class SettingLine : public TDXControl {
 public:
  // Called with -1 (Left) or +1 (Enter, Space, Right): the page's change of its line.
  using ChangeEvent = std::function<void(int32_t step)>;

  SettingLine(TSimulatorPage& page, int32_t left, int32_t top, int32_t width, int32_t height, int32_t line,
                 ChangeEvent onChange);

  // The page plays the select sound of its lines and takes their clicks: neither happens twice.
  void Select() override {}
  void MouseDown(MouseButton /*button*/, ShiftState /*shift*/, int32_t /*x*/, int32_t /*y*/) override {}
  bool FocusKey(uint16_t key, ShiftState shift) override;

  const int32_t Line;
  ChangeEvent OnChange;
};

}  // namespace lk
