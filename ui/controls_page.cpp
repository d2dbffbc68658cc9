#include "ui/controls_page.h"

#include "config/configuration.h"
#include "shell/picture_table.h"
#include "shell/simulator.h"
#include "ui/gamepad_legend.h"

namespace lk {

namespace {

struct ShortCutLine {
  const char* caption;
  TShortCut TSimulatorConfiguration::*setting;
};

constexpr std::array<ShortCutLine, TControlsPage::kLineCount> kShortCutLines{{
    {"SGameA", &TSimulatorConfiguration::GameAShortCut},
    {"SGameB", &TSimulatorConfiguration::GameBShortCut},
    {"STime", &TSimulatorConfiguration::TimeShortCut},
    {"SAlarm", &TSimulatorConfiguration::AlarmShortCut},
    {"SReset", &TSimulatorConfiguration::ResetShortCut},
    {"SLeft", &TSimulatorConfiguration::LeftShortCut},
    {"SRight", &TSimulatorConfiguration::RightShortCut},
    {"SUpLeft", &TSimulatorConfiguration::UpLeftShortCut},
    {"SUpRight", &TSimulatorConfiguration::UpRightShortCut},
    {"SDownLeft", &TSimulatorConfiguration::DownLeftShortCut},
    {"SDownRight", &TSimulatorConfiguration::DownRightShortCut},
    {"SGameAB", &TSimulatorConfiguration::GameABShortCut},
    {"SUp", &TSimulatorConfiguration::UpShortCut},
    {"SDown", &TSimulatorConfiguration::DownShortCut},
    {"SFire", &TSimulatorConfiguration::FireShortCut},
}};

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
                                 kShortCutLines[i].caption, [this](TDXControl&) { StopCapturing(); });
  }
}

void TControlsPage::StopCapturing() {
  for (TDXShortCut* line : Lines) line->Capturing = false;
}

void TControlsPage::Activate() {
  TSettingsPage::Activate();
  StopCapturing();
  for (size_t i = 0; i < kLineCount; ++i) Lines[i]->ShortCut = (*Configuration).*kShortCutLines[i].setting;
}

bool TControlsPage::Changed() const {
  for (size_t i = 0; i < kLineCount; ++i) {
    if (Lines[i]->ShortCut != (*Configuration).*kShortCutLines[i].setting) return true;
  }
  return false;
}

void TControlsPage::Accept() {
  for (size_t i = 0; i < kLineCount; ++i) (*Configuration).*kShortCutLines[i].setting = Lines[i]->ShortCut;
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
    const std::string legend = GamepadLegend(i);
    if (legend.empty()) continue;
    Simulator->DrawMenuText(Simulator->ScaleX(kGamepadLeft), Simulator->ScaleY(Lines[i]->Top), legend, false, false);
  }
  const int32_t below = kLinesTop + kLineHeight * static_cast<int32_t>(kLineCount);
  Simulator->DrawMenuText(Simulator->ScaleX(kLinesLeft), Simulator->ScaleY(below), GamepadPageKeysLegend(), false,
                          false);
}

}  // namespace lk
