// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "ui/controls_page.h"

#include "config/configuration.h"
#include "config/device_keys.h"
#include "controls/key_names.h"
#include "platform/keys.h"
#include "shell/picture_table.h"
#include "shell/simulator.h"
#include "storage/simulator_strings.h"
#include "game/gamepad_legend.h"

namespace lk {

namespace {

constexpr int32_t kLinesLeft = 192;
constexpr int32_t kLinesTop = 64;
// The controller's column, right of the longest key names.
constexpr int32_t kGamepadLeft = 492;
// The two message lines, under the last shortcut line, clear of Back and Accept by this much on each side.
constexpr int32_t kMessageTop = kLinesTop + TSettingsPage::kLineHeight * static_cast<int32_t>(TControlsPage::kLineCount);
constexpr int32_t kMessageGap = 8;
constexpr int32_t kLayoutRight = 640;

// The text with its first `field` replaced by `value`.
std::string ReplaceField(std::string text, const std::string& field, const std::string& value) {
  const size_t at = text.find(field);
  if (at != std::string::npos) text.replace(at, field.size(), value);
  return text;
}

}  // namespace

TControlsPage::TControlsPage() {
  MarkOwnTab(ControlsTab, ImageControls1);
  for (size_t i = 0; i < kLineCount; ++i) {
    Lines[i] =
        &AddControl<TDXShortCut>(kLinesLeft, kLinesTop + kLineHeight * static_cast<int32_t>(i), kLineWidth, kLineHeight,
                                 DeviceKeys[i].captionKey, [this](TDXControl&) { StopCapturing(); });
    Lines[i]->OnCaptured = [this](TDXShortCut& line, TShortCut key) { Captured(line, key); };
  }
}

void TControlsPage::StopCapturing() {
  for (TDXShortCut* line : Lines) line->Capturing = false;
  Conflict = {};
}

TDXShortCut* TControlsPage::LineWithKey(TShortCut key, const TDXShortCut* except) const {
  for (TDXShortCut* line : Lines) {
    if (line != except && line->ShortCut == key && key != 0) return line;
  }
  return nullptr;
}

void TControlsPage::Captured(TDXShortCut& line, TShortCut key) {
  if (TDXShortCut* holder = LineWithKey(key, &line)) {
    Conflict = KeyConflict{&line, key, holder};
    return;
  }
  line.ShortCut = key;
}

void TControlsPage::KeyDown(uint16_t& key, ShiftState shift) {
  if (!Conflict.line) {
    TSettingsPage::KeyDown(key, shift);
    return;
  }
  if (key == vk::kEnter || key == vk::kSpace) {
    Conflict.holder->ShortCut = Conflict.line->ShortCut;
    Conflict.line->ShortCut = Conflict.key;
    Conflict = {};
  } else if (key == vk::kEscape) {
    Conflict = {};
  }
  key = 0;
}

void TControlsPage::MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) {
  if (Conflict.line) return;
  TSettingsPage::MouseDown(button, shift, x, y);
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

std::array<std::string, 2> TControlsPage::MessageLines() const {
  if (Conflict.line) {
    return {ReplaceField(ReplaceField(GetString("SKeyTaken"), "{key}", LocalShortCutText(Conflict.key)), "{action}",
                         Conflict.holder->ActionName()),
            GetString("SSwapOrCancel")};
  }
  for (const TDXShortCut* line : Lines) {
    if (line->Capturing) {
      return {ReplaceField(GetString("SPressKeyFor"), "{action}", line->ActionName()), GetString("SEscapeCancels")};
    }
  }
  // The controller's page keys, split where the legend leaves a wide gap.
  const std::string legend = GamepadPageKeysLegend();
  const size_t gap = legend.find("  ");
  if (gap == std::string::npos) return {legend, ""};
  return {legend.substr(0, gap), legend.substr(legend.find_first_not_of(' ', gap))};
}

void TControlsPage::Draw() {
  // A line waiting for its key or a warning waiting for its answer holds the page: Accept gives way to the
  // message until then.
  bool waiting = Conflict.line != nullptr;
  for (const TDXShortCut* line : Lines) waiting = waiting || line->Capturing;
  AcceptButton.Visible = Changed() && !waiting;
  TSettingsPage::Draw();
  DrawOwnTab();
  DrawGamepadLegend();
  DrawMessage();
}

void TControlsPage::DrawGamepadLegend() {
  if (!Simulator) return;
  for (size_t i = 0; i < kLineCount; ++i) {
    const std::string legend = GamepadLegend(DeviceKeys[i].button);
    if (legend.empty()) continue;
    Simulator->DrawMenuText(Simulator->ScaleX(kGamepadLeft), Simulator->ScaleY(Lines[i]->Top), legend, false, false);
  }
}

// Under the last line, right of Back: between Back and Accept, or up to the right edge while Accept gives way.
void TControlsPage::DrawMessage() {
  if (!Simulator) return;
  const bool waiting = !AcceptButton.Visible;
  const int32_t left = BackButton.Left + BackButton.Width + kMessageGap;
  const int32_t right = waiting ? kLayoutRight - kMessageGap : AcceptButton.Left - kMessageGap;
  const std::array<std::string, 2> lines = MessageLines();
  for (size_t i = 0; i < lines.size(); ++i) {
    const int32_t top = kMessageTop + kLineHeight * static_cast<int32_t>(i);
    Simulator->DrawTextCentered(Simulator->ScaleX(left), Simulator->ScaleX(right), Simulator->ScaleY(top), lines[i],
                                Conflict.line != nullptr, false);
  }
}

}  // namespace lk
