// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "ui/controls_page.h"

#include "config/configuration.h"
#include "config/device_keys.h"
#include "shell/picture_table.h"
#include "shell/simulator.h"
#include "ui/gamepad_legend.h"

namespace lk {

namespace {

constexpr int32_t kLinesLeft = 192;
constexpr int32_t kLinesTop = 64;
// The controller's column, right of the longest key names.
constexpr int32_t kGamepadLeft = 492;

}  // namespace

TControlsPage::TControlsPage() {
  MarkOwnTab(ControlsTab, ImageControls1);
  for (size_t i = 0; i < kLineCount; ++i) {
    Lines[i] =
        &AddControl<TDXShortCut>(kLinesLeft, kLinesTop + kLineHeight * static_cast<int32_t>(i), kLineWidth, kLineHeight,
                                 DeviceKeys[i].captionKey, [this](TDXControl&) { StopCapturing(); });
  }
}

void TControlsPage::StopCapturing() {
  for (TDXShortCut* line : Lines) line->Capturing = false;
}

void TControlsPage::Activate() {
  TSettingsPage::Activate();
  StopCapturing();
  for (size_t i = 0; i < kLineCount; ++i) Lines[i]->ShortCut = (*Configuration).*DeviceKeys[i].setting;
}

bool TControlsPage::Changed() const {
  for (size_t i = 0; i < kLineCount; ++i) {
    if (Lines[i]->ShortCut != (*Configuration).*DeviceKeys[i].setting) return true;
  }
  return false;
}

void TControlsPage::Accept() {
  for (size_t i = 0; i < kLineCount; ++i) (*Configuration).*DeviceKeys[i].setting = Lines[i]->ShortCut;
}

void TControlsPage::Draw() {
  AcceptButton.Visible = Changed();
  TSettingsPage::Draw();
  DrawOwnTab();
  DrawGamepadLegend();
}

void TControlsPage::DrawGamepadLegend() {
  if (!Simulator) return;
  for (size_t i = 0; i < kLineCount; ++i) {
    const std::string legend = GamepadLegend(DeviceKeys[i].button);
    if (legend.empty()) continue;
    Simulator->DrawMenuText(Simulator->ScaleX(kGamepadLeft), Simulator->ScaleY(Lines[i]->Top), legend, false, false);
  }
  const int32_t below = kLinesTop + kLineHeight * static_cast<int32_t>(kLineCount);
  Simulator->DrawMenuText(Simulator->ScaleX(kLinesLeft), Simulator->ScaleY(below), GamepadPageKeysLegend(), false,
                          false);
}

}  // namespace lk
