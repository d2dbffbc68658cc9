// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Page 8: whether to leave the program, with Yes, No and Credits.
#pragma once

#include <cstdint>

#include "controls/dx_button.h"
#include "shell/simulator_page.h"

namespace lk {

class TExitPage : public TSimulatorPage {
 public:
  TExitPage();

  void Draw() override;
  // Space and Enter press the focused button (Yes unless the focus was moved), Escape answers No; Tab,
  // Shift+Tab and the arrows move the focus.
  void KeyDown(uint16_t& key, ShiftState shift) override;

  TDXButton& YesButton;
  TDXButton& NoButton;
  TDXButton& CreditsButton;

 private:
  static void Yes();
  static void No();
};

}  // namespace lk
