// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Page 0: the opening picture, shown until Space, Enter, Escape or a mouse button leads to the menu.
#pragma once

#include <cstdint>

#include "shell/simulator_page.h"

namespace lk {

class TIntroPage : public TSimulatorPage {
 public:
  // "Intro.bmp" over the whole screen; the surface is not cleared first.
  void Draw() override;
  void KeyDown(uint16_t& key, ShiftState shift) override;
  void MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) override;
};

}  // namespace lk
