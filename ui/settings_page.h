// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The frame that the four settings pages share: the caption, a column of five tabs on the left (graphics,
// sound, controls, advanced, languages), Back and Accept. Each page hides its own tab and draws that tab's
// highlighted picture in its place instead, and shows Accept only while it holds a change to store. Each page's
// Activate starts with TSettingsPage::Activate, which finds the tab under the mouse anew: the tab that led away
// from a page must not stay lit when the page comes back.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "controls/dx_button.h"
#include "platform/geometry.h"
#include "shell/simulator_page.h"

namespace lk {

class TSettingsPage : public TSimulatorPage {
 public:
  // The seven buttons, first in the control list (and in drawing order); a page's own controls follow them.
  TSettingsPage();

  // Black screen, the caption, the visible controls.
  void Draw() override;
  // The controls first, so that a capturing shortcut line can take the key; then the focus keys; Page Up and
  // Page Down show the tab above or below; an Escape that is left over acts as Back.
  void KeyDown(uint16_t& key, ShiftState shift) override;
  // The page's own lines first, then the tabs, Accept and Back.
  std::vector<TDXControl*> FocusOrder() const override;
  // The page's tab `step` places down the column (up for a negative step), kept inside the column.
  int32_t TabPage(int32_t step) const;

  // Stores the page's copies in the settings. Nothing here.
  virtual void Accept() {}

  // Declared, and so created, in their drawing order.
  TDXButton& BackButton;
  TDXButton& GraphicsTab;
  TDXButton& SoundTab;
  TDXButton& ControlsTab;
  TDXButton& AdvancedTab;
  TDXButton& LanguagesTab;
  TDXButton& AcceptButton;

  // Every text line of the settings pages is this wide and high, in layout units.
  static constexpr int32_t kLineWidth = 448;
  static constexpr int32_t kLineHeight = 24;

 protected:
  // Called by each page's constructor: its tab is hidden, and DrawOwnTab draws hotImage at the tab's place.
  void MarkOwnTab(TDXButton& tab, const int32_t& hotImage);
  void DrawOwnTab();

  // 1 + the index of the first line (top-left corners in layout units) whose rectangle, scaled to the
  // surface, holds the point; 0 for none.
  static int32_t LineAt(std::span<const Point> lines, int32_t x, int32_t y);
  // A line's text at its top-left corner: the highlighted font while the mouse is over it.
  static void DrawLine(Point at, std::string_view text, bool hot);

 private:
  void GoBack();
  void Show(int32_t page);

  TDXButton* ownTab_ = nullptr;
  const int32_t* ownTabHotImage_ = nullptr;
};

}  // namespace lk
