// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Page 3: the games twelve at a time as lines of name, model and year, scrolled line by line.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "controls/dx_button.h"
#include "ui/menu_page.h"

namespace lk {

// The 64 characters of a table line: " name" padded or cut to 30, two spaces, " model" to 20, two spaces,
// and "year " right-aligned in 10 (cut at the right when longer).
std::string TableLine(const std::string& name, const std::string& model, const std::string& year);

class TTableMenuPage : public TMenuPage {
 public:
  // One row of the table: its game's line, in the third font while selected.
  class TDXGameRow : public TDXGameChoice {
   public:
    TDXGameRow(TSimulatorPage& page, int32_t top, int32_t index, TNotifyEvent onClick);
    void Draw() override;
  };

  static constexpr int32_t kRowCount = 12;

  TTableMenuPage();

  // Opens at the block of twelve that holds the selection.
  void Activate() override;
  // The number of the selected game over the base frame.
  void Draw() override;
  // Up and Down one line, Page Up and Page Down eleven, Home and End to the ends.
  void KeyDown(uint16_t& key, ShiftState shift) override;
  // Not clamped: the menu's Activate keeps GameIndex in the list. Scrolls just far enough to show it.
  void SelectGame(int32_t index) override;
  void SetFirstVisible(int32_t index) override;

  // Never shown: the table scrolls with the keys and by clicking rows.
  TDXButton& PageLeftButton;
  TDXButton& PageRightButton;
  std::array<TDXGameRow*, kRowCount> Rows{};

 private:
  void MarkSelectedRow();
};

}  // namespace lk
