// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Page 9: fourteen lines of credits from the string table, read at every draw so they follow the language.
#pragma once

#include <cstdint>
#include <string>

#include "controls/dx_button.h"
#include "shell/simulator_page.h"

namespace lk {

inline constexpr int32_t kCreditLineCount = 14;

struct TCreditLine {
  std::string Text;
  bool Highlighted;
};

// Line i (1 .. 14) from "SCredits<i>": a leading "~" is dropped and marks a line in the normal font.
TCreditLine CreditLine(int32_t i);

class TCreditsPage : public TSimulatorPage {
 public:
  TCreditsPage();

  void Draw() override;
  // Space, Enter and Escape go back to the exit page, as Back does.
  void KeyDown(uint16_t& key, ShiftState shift) override;

  TDXButton& BackButton;

 private:
  static void Back();
};

}  // namespace lk
