// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "ui/sound_page.h"

#include <array>

#include "config/configuration.h"
#include "shell/picture_table.h"
#include "shell/simulator.h"
#include "storage/simulator_strings.h"

namespace lk {

namespace {

// Runs the sound settings: a volume slider and two on/off lines at three fixed layout corners, 24
// apart (kLineHeight), so their rectangles touch without overlapping. The slider writes
// Configuration->SoundVolume as it moves, and ToggleLine flips the Configuration flags directly,
// which is why Draw hides Accept. HotLine holds the line under the mouse, 1 to 3 or 0 for none,
// and it drives both the highlight and what a mouse press toggles.
constexpr std::array<Point, 3> kLines{{{192, 152}, {192, 176}, {192, 200}}};

}  // namespace

TSoundPage::TSoundPage()
    : VolumeSlider(AddControl<TDXSlider>(kLines[0].x, kLines[0].y, kLineWidth, kLineHeight)),
      SoundInGameLine(AddControl<SettingLine>(kLines[1].x, kLines[1].y, kLineWidth, kLineHeight, kSoundInGameLine,
                                                 [this](int32_t) { ToggleLine(kSoundInGameLine); })),
      SoundInMenuLine(AddControl<SettingLine>(kLines[2].x, kLines[2].y, kLineWidth, kLineHeight, kSoundInMenuLine,
                                                 [this](int32_t) { ToggleLine(kSoundInMenuLine); })) {
  MarkOwnTab(SoundTab, ImageSound1);
  VolumeSlider.OnChange = [this](TDXControl&) { Configuration->SoundVolume = VolumeSlider.Value(); };
}

void TSoundPage::Activate() {
  TSettingsPage::Activate();
  // Runs after the base Activate so the slider starts from the stored volume each time the page
  // opens.
  VolumeSlider.SetValue(Configuration->SoundVolume);
}

std::string TSoundPage::LineText(int32_t line) const {
  switch (line) {
    case kVolumeLine:
      return GetString("SVolume");
    case kSoundInGameLine:
      // The label is followed by the flag's on or off text, so the line changes as soon as it is
      // toggled.
      return GetString("SSoundInGame") + OnOffString(Configuration->SoundInGame);
    case kSoundInMenuLine:
      return GetString("SSoundInMenu") + OnOffString(Configuration->SoundInMenu);
    default:
      return {};
  }
}

void TSoundPage::Draw() {
  AcceptButton.Visible = false;
  TSettingsPage::Draw();
  DrawOwnTab();
  // Line numbers run from 1, as in LineAt and HotLine, so kLines is read at line - 1.
  for (int32_t line = 1; line <= static_cast<int32_t>(kLines.size()); ++line) {
    DrawLine(kLines[static_cast<size_t>(line - 1)], LineText(line), HotLine == line);
  }
}

void TSoundPage::MouseMove(ShiftState shift, int32_t x, int32_t y) {
  TSettingsPage::MouseMove(shift, x, y);
  const int32_t line = LineAt(kLines, x, y);
  // Returning when nothing changed makes the select sound play once on entering a line, not on
  // every move within it.
  if (line == HotLine) return;
  HotLine = line;
  // The volume line is the slider's, which plays its own select.
  if (line == kSoundInGameLine || line == kSoundInMenuLine) Simulator->PlaySelect();
}

void TSoundPage::MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) {
  TSettingsPage::MouseDown(button, shift, x, y);
  // Any button toggles the hot line. On the volume line or on none (1 or 0), ToggleLine does
  // nothing.
  ToggleLine(HotLine);
}

void TSoundPage::ToggleLine(int32_t line) {
  if (line == kSoundInGameLine) {
    Configuration->SoundInGame = !Configuration->SoundInGame;
  } else if (line == kSoundInMenuLine) {
    Configuration->SoundInMenu = !Configuration->SoundInMenu;
  } else {
    return;
  }
  // Reached only when a flag flipped, so a press elsewhere makes no click.
  Simulator->PlayClick();
}

}  // namespace lk
