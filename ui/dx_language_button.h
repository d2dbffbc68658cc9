// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// One flag of the languages page: language FirstVisible + Index of the page, its second flag while selected,
// else its first, with the language's name under it.
#pragma once

#include <cstdint>

#include "shell/simulator_page.h"

namespace lk {

class TDXLanguageButton : public TDXControl {
 public:
  static constexpr int32_t kWidth = 144;
  static constexpr int32_t kHeight = 120;

  // page is the languages page; index is the button's place among its six flags.
  TDXLanguageButton(TSimulatorPage& page, int32_t left, int32_t top, int32_t index, TNotifyEvent onClick);

  // The mouse over a flag changes nothing, neither look nor sound.
  void Select() override {}
  void Draw() override;
  // The page's handler selects the language; then the mark, the focus and the click sound.
  void Click() override;
  // Only the selected flag holds the focus: Enter there accepts its language.
  bool CanFocus() const override { return Visible && Selected; }

  const int32_t Index;
  bool Selected = false;
};

}  // namespace lk
