// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Page 2: the games six at a time as their preview pictures with their names, three columns of two,
// paged six at a time with the two arrows.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "controls/dx_button.h"
#include "ui/menu_page.h"

namespace lk {

// The name under an icon: longer than 16 characters, its first 15 and an ellipsis (133).
std::string IconCaption(const std::string& name);

class TIconsMenuPage : public TMenuPage {
 public:
  // One icon tile: its game's second preview while selected, else its first, with the name below.
  class TDXGameIcon : public TDXGameChoice {
   public:
    TDXGameIcon(TSimulatorPage& page, int32_t left, int32_t top, int32_t index, TNotifyEvent onClick);
    void Draw() override;
  };

  static constexpr int32_t kIconCount = 6;

  TIconsMenuPage();

  // Opens at the block of six that holds the selection.
  void Activate() override;
  // The number of the selected game over the base frame.
  void Draw() override;
  // Left and Right move one column, Up and Down one row, Page Up and Page Down six games, Home and End to
  // the ends; the selection stops at the first and the last game.
  void KeyDown(uint16_t& key, ShiftState shift) override;
  // Clamped into the list; the view scrolls to the block of six that holds it.
  void SelectGame(int32_t index) override;
  // Clamped into the list; shows the icons of the games that exist and the arrows that lead somewhere.
  void SetFirstVisible(int32_t index) override;

  TDXButton& PageLeftButton;
  TDXButton& PageRightButton;
  std::array<TDXGameIcon*, kIconCount> Icons{};

 private:
  void MarkSelectedIcon();
};

}  // namespace lk
