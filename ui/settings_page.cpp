// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "ui/settings_page.h"

#include <algorithm>
#include <array>

#include "platform/keys.h"
#include "shell/picture_table.h"
#include "shell/simulator.h"

namespace lk {

namespace {

// Builds the frame that every settings page inherits: seven image buttons wired to Back, the five
// tabs and Accept, plus shared drawing, key and focus handling. A tab plays a click and switches
// the simulator to its page, while Back returns to the menu. A page's constructor calls MarkOwnTab
// so that its own tab is hidden and DrawOwnTab paints the tab's highlighted picture in its place.
// TabPage turns that tab's position into Page Up and Page Down targets. LineAt and DrawLine let
// the pages hit-test and draw text lines that are given in layout units and scaled through the
// simulator.
constexpr int32_t kButtonWidth = 128;
constexpr int32_t kButtonHeight = 64;

}  // namespace

// The tabs are stacked 64 apart from y 64, which is exactly the button height, so they touch.
// Initialisation follows declaration order, which puts the seven buttons at control indices 0 to
// 6, and FocusOrder relies on that.
TSettingsPage::TSettingsPage()
    : BackButton(AddControl<TDXButton>(16, 416, kButtonWidth, kButtonHeight, ImageBack0, ImageBack1,
                                       [this](TDXControl&) { GoBack(); })),
      GraphicsTab(AddControl<TDXButton>(16, 64, kButtonWidth, kButtonHeight, ImageGraphics0, ImageGraphics1,
                                        [this](TDXControl&) { Show(kGraphicsPage); })),
      SoundTab(AddControl<TDXButton>(16, 128, kButtonWidth, kButtonHeight, ImageSound0, ImageSound1,
                                     [this](TDXControl&) { Show(kSoundPage); })),
      ControlsTab(AddControl<TDXButton>(16, 192, kButtonWidth, kButtonHeight, ImageControls0, ImageControls1,
                                        [this](TDXControl&) { Show(kControlsPage); })),
      AdvancedTab(AddControl<TDXButton>(16, 256, kButtonWidth, kButtonHeight, ImageAdvanced0, ImageAdvanced1,
                                        [this](TDXControl&) { Show(kAdvancedPage); })),
      LanguagesTab(AddControl<TDXButton>(16, 320, kButtonWidth, kButtonHeight, ImageLanguages0, ImageLanguages1,
                                         [this](TDXControl&) { Show(kLanguagesPage); })),
      AcceptButton(AddControl<TDXButton>(496, 416, kButtonWidth, kButtonHeight, ImageAccept0, ImageAccept1,
                                         [this](TDXControl&) { Accept(); })) {}

// Shared by the Back button and by an Escape that no control used.
void TSettingsPage::GoBack() {
  Simulator->PlayClick();
  Simulator->ShowMenu();
}

void TSettingsPage::Show(int32_t page) {
  Simulator->PlayClick();
  Simulator->SetPage(page);
}

// The fill is skipped when there is no back surface, but the caption and the controls are still
// drawn.
void TSettingsPage::Draw() {
  if (Surface* back = Simulator->BackSurface()) back->Fill(0);
  Simulator->DrawImageAtRect(ImageCaptionSettings);
  TSimulatorPage::Draw();
}

void TSettingsPage::KeyDown(uint16_t& key, ShiftState shift) {
  TSimulatorPage::KeyDown(key, shift);
  if (FocusKeyDown(key, shift)) return;
  if (key == vk::kEscape) {
    GoBack();
  } else if (key == vk::kPageUp || key == vk::kPageDown) {
    // Page Up steps one tab up the column and Page Down one tab down.
    const int32_t page = TabPage(key == vk::kPageUp ? -1 : 1);
    // At the ends of the column the clamp returns the current page. For example, Page Up on the
    // graphics page gives kGraphicsPage again, so nothing is clicked or switched.
    if (page != Simulator->CurrentPage()) Show(page);
  }
}

std::vector<TDXControl*> TSettingsPage::FocusOrder() const {
  // The frame's seven buttons come first in the control list.
  constexpr int32_t kFrameButtons = 7;
  std::vector<TDXControl*> order;
  // Starting at 7 skips the frame buttons. They are added again below in a different order, with
  // Back last here although it is first in the control list.
  for (int32_t i = kFrameButtons; i < ControlCount(); ++i) {
    if (Controls(i).CanFocus()) order.push_back(&Controls(i));
  }
  for (TDXControl* frame : {static_cast<TDXControl*>(&GraphicsTab), static_cast<TDXControl*>(&SoundTab),
                            static_cast<TDXControl*>(&ControlsTab), static_cast<TDXControl*>(&AdvancedTab),
                            static_cast<TDXControl*>(&LanguagesTab), static_cast<TDXControl*>(&AcceptButton),
                            static_cast<TDXControl*>(&BackButton)}) {
    if (frame->CanFocus()) order.push_back(frame);
  }
  return order;
}

// The two arrays must stay parallel, tab i leading to page i. When no tab has been marked, the
// search falls back to position 0. Example: on the controls tab (position 2), a step of 1 gives 3,
// which is kAdvancedPage. On languages (position 4), a step of 1 is clamped from 5 back to 4.
int32_t TSettingsPage::TabPage(int32_t step) const {
  const std::array<const TDXButton*, 5> tabs{&GraphicsTab, &SoundTab, &ControlsTab, &AdvancedTab, &LanguagesTab};
  constexpr std::array<int32_t, 5> kTabPages{kGraphicsPage, kSoundPage, kControlsPage, kAdvancedPage,
                                             kLanguagesPage};
  const auto own = std::find(tabs.begin(), tabs.end(), ownTab_);
  const auto at = own == tabs.end() ? 0 : static_cast<int32_t>(own - tabs.begin());
  const int32_t wanted = std::clamp(at + step, 0, static_cast<int32_t>(kTabPages.size()) - 1);
  return kTabPages[static_cast<size_t>(wanted)];
}

// Only the address of hotImage is kept and read on every DrawOwnTab, so the referenced value must
// outlive the page.
void TSettingsPage::MarkOwnTab(TDXButton& tab, const int32_t& hotImage) {
  tab.Visible = false;
  ownTab_ = &tab;
  ownTabHotImage_ = &hotImage;
}

void TSettingsPage::DrawOwnTab() {
  // Draws nothing until MarkOwnTab has run.
  if (ownTab_) Simulator->DrawImage(ownTab_->Left, ownTab_->Top, *ownTabHotImage_);
}

// Each line is a kLineWidth by kLineHeight rectangle from its corner, mapped through ScreenRect
// before the test. Numbering from 1 leaves 0 free to mean none. Where rectangles overlap, the
// earlier line wins.
int32_t TSettingsPage::LineAt(std::span<const Point> lines, int32_t x, int32_t y) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const Rect line = RectOfSize(lines[i].x, lines[i].y, kLineWidth, kLineHeight);
    if (TSimulator::PointInRect(x, y, Simulator->ScreenRect(line))) return static_cast<int32_t>(i) + 1;
  }
  return 0;
}

void TSettingsPage::DrawLine(Point at, std::string_view text, bool hot) {
  Simulator->DrawMenuText(Simulator->ScaleX(at.x), Simulator->ScaleY(at.y), text, hot, false);
}

}  // namespace lk
