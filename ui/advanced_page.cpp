// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "ui/advanced_page.h"

#include <span>

#include "config/configuration.h"
#include "shell/picture_table.h"
#include "shell/simulator.h"
#include "storage/simulator_strings.h"

namespace lk {

namespace {

// One switch: the string key of its caption, a pointer to its bool in the configuration, and the
// line's top-left corner.
struct SwitchLine {
  const char* caption;
  bool TSimulatorConfiguration::*setting;
  Point at;
};

// Entry i is line i + 1 and must match the kXxxLine numbers; Copies[i] holds its switch. The lines
// step 24 down from 152.
constexpr std::array<SwitchLine, TAdvancedPage::kLineCount> kSwitchLines{{
    {"SShowFramePerSecond", &TSimulatorConfiguration::ShowFramePerSecond, {192, 152}},
    {"SHighQualityImageScale", &TSimulatorConfiguration::HighQualityScaling, {192, 176}},
    {"SSyncEveryFrame", &TSimulatorConfiguration::SyncEveryFrame, {192, 200}},
    {"SSystemTime", &TSimulatorConfiguration::SystemTime, {192, 224}},
    {"SCheatMode", &TSimulatorConfiguration::CheatMode, {192, 248}},
    {"SGodMode", &TSimulatorConfiguration::GodMode, {192, 272}},
    {"SAutomaticMode", &TSimulatorConfiguration::AutomaticMode, {192, 296}},
}};

// The positions alone, built at compile time, so that hit testing and drawing can take them as a
// span of points.
constexpr std::array<Point, TAdvancedPage::kLineCount> kLines = [] {
  std::array<Point, TAdvancedPage::kLineCount> lines{};
  for (size_t i = 0; i < lines.size(); ++i) lines[i] = kSwitchLines[i].at;
  return lines;
}();

}  // namespace

TAdvancedPage::TAdvancedPage() {
  MarkOwnTab(AdvancedTab, ImageAdvanced1);
  for (size_t i = 0; i < kLineCount; ++i) {
    // Control i carries line number i + 1, and its callback flips that line through ToggleLine,
    // which ignores lines that are hidden.
    LineControls[i] = &AddControl<SettingLine>(kLines[i].x, kLines[i].y, kLineWidth, kLineHeight,
                                                  static_cast<int32_t>(i) + 1,
                                                  [this, i](int32_t) { ToggleLine(static_cast<int32_t>(i) + 1); });
  }
  // The copies start all false, so only the first five lines show until Activate loads the
  // settings.
  ShowLines();
}

void TAdvancedPage::Activate() {
  TSettingsPage::Activate();
  // Reads through member pointers; for example entry 4 copies the configuration's CheatMode into
  // Copies[4].
  for (size_t i = 0; i < kLineCount; ++i) Copies[i] = (*Configuration).*kSwitchLines[i].setting;
  ShowLines();
}

void TAdvancedPage::ShowLines() {
  // For example, with the copy of cheat mode off LineCount is 5, so controls 6 and 7 are hidden.
  for (SettingLine* line : LineControls) line->Visible = line->Line <= LineCount();
}

bool TAdvancedPage::Changed() const {
  for (size_t i = 0; i < kLineCount; ++i) {
    // All seven copies are compared, including those of hidden lines.
    if (Copies[i] != (*Configuration).*kSwitchLines[i].setting) return true;
  }
  return false;
}

int32_t TAdvancedPage::LineCount() const {
  // Copies[4] holds cheat mode: on gives 7 lines, off gives 5.
  return Copies[kCheatModeLine - 1] ? static_cast<int32_t>(kLineCount) : kCheatModeLine;
}

std::string TAdvancedPage::LineText(int32_t line) const {
  // Lines outside 1 to 7 give empty text.
  if (line < 1 || line > static_cast<int32_t>(kLineCount)) return {};
  const auto i = static_cast<size_t>(line - 1);
  return GetString(kSwitchLines[i].caption) + OnOffString(Copies[i]);
}

void TAdvancedPage::Draw() {
  // Set before TSettingsPage::Draw runs, so Accept shows only while some copy differs from the
  // settings.
  AcceptButton.Visible = Changed();
  TSettingsPage::Draw();
  DrawOwnTab();
  // Only the lines that exist are drawn, with the hot one highlighted.
  for (int32_t line = 1; line <= LineCount(); ++line) {
    DrawLine(kLines[static_cast<size_t>(line - 1)], LineText(line), HotLine == line);
  }
}

void TAdvancedPage::MouseMove(ShiftState shift, int32_t x, int32_t y) {
  TSettingsPage::MouseMove(shift, x, y);
  const int32_t line = LineAt(std::span(kLines).first(static_cast<size_t>(LineCount())), x, y);
  // The select sound plays only when the hot line changes, not on every move.
  if (line == HotLine) return;
  HotLine = line;
  if (line != 0) Simulator->PlaySelect();
}

void TAdvancedPage::MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) {
  TSettingsPage::MouseDown(button, shift, x, y);
  // A line that does not exist now takes no click, whatever the last move left behind.
  ToggleLine(HotLine);
}

void TAdvancedPage::ToggleLine(int32_t line) {
  if (line < 1 || line > LineCount()) return;
  Simulator->PlayClick();
  Copy(line) = !Copy(line);
  // Turning cheat mode off also clears god and automatic mode, so a hidden line never keeps an
  // "on" value.
  if (line == kCheatModeLine && !Copy(kCheatModeLine)) {
    Copy(kGodModeLine) = false;
    Copy(kAutomaticModeLine) = false;
  }
  ShowLines();
}

void TAdvancedPage::Accept() {
  if (!Changed()) return;
  Simulator->PlayClick();
  // Every copy is written back, then the settings are applied and saved, in that order.
  for (size_t i = 0; i < kLineCount; ++i) (*Configuration).*kSwitchLines[i].setting = Copies[i];
  Configuration->Apply();
  Configuration->Save();
}

}  // namespace lk
