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
  // Space and Enter answer Yes, Escape No; the buttons get no keys.
  void KeyDown(uint16_t& key, ShiftState shift) override;

  TDXButton& YesButton;
  TDXButton& NoButton;
  TDXButton& CreditsButton;

 private:
  static void Yes();
  static void No();
};

}  // namespace lk
