// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "ui/graphics_page.h"

#include <array>
#include <string>

#include "config/configuration.h"
#include "controls/dx_setting_line.h"
#include "shell/main_form.h"
#include "shell/picture_table.h"
#include "shell/simulator.h"
#include "storage/simulator_strings.h"

namespace lk {

namespace {

struct PresetRow {
  const char* textKey;
  DisplayMode mode;
};

// Each preset names one exact mode, width x height x bits, in the order kPresetFastest to
// kPresetHighQuality.
constexpr std::array<PresetRow, 4> kPresets{{
    {"SFastest", {640, 480, 8}},
    {"SFast", {640, 480, 16}},
    {"SNormal", {800, 600, 32}},
    {"SHighQuality", {1024, 768, 32}},
}};
constexpr const char* kCustomTextKey = "SCustom";

constexpr std::array<Point, 5> kLines{{{192, 152}, {192, 200}, {192, 224}, {192, 248}, {192, 272}}};

std::string ModeText(const DisplayMode& mode) { return std::to_string(mode.width) + "x" + std::to_string(mode.height); }

}  // namespace

// The bits compared are `depth`, not mode.bitsPerPixel: 640x480 with depth 16 gives kPresetFast
// whatever bits the mode carries, and no match gives kPresetCustom.
uint8_t PresetOf(const DisplayMode& mode, int32_t depth) {
  for (size_t i = 0; i < kPresets.size(); ++i) {
    const DisplayMode& preset = kPresets[i].mode;
    if (preset.width == mode.width && preset.height == mode.height && preset.bitsPerPixel == depth) {
      return static_cast<uint8_t>(i);
    }
  }
  return kPresetCustom;
}

TGraphicsPage::TGraphicsPage() {
  MarkOwnTab(GraphicsTab, ImageGraphics1);
  for (size_t i = 0; i < kLines.size(); ++i) {
    // Lines are numbered from 1, so each setting line's callback passes the same number ChangeLine
    // switches on.
    const auto line = static_cast<int32_t>(i) + 1;
    AddControl<SettingLine>(kLines[i].x, kLines[i].y, kLineWidth, kLineHeight, line,
                               [this, line](int32_t step) { ChangeLine(line, step); });
  }
}

const std::vector<DisplayMode>& TGraphicsPage::Modes() {
  // The list is asked for only once a display exists; before that an empty list is returned and
  // the next call asks again.
  if (!modesListed_ && Simulator && Simulator->DXDraw) {
    modes_ = Simulator->DXDraw->Modes();
    modesListed_ = true;
  }
  return modes_;
}

int32_t TGraphicsPage::ConfiguredMode() {
  const std::vector<DisplayMode>& modes = Modes();
  // The mode drawn in: where full screen could not switch the display, the picture of the settings' size is
  // shown scaled on the desktop, whose mode is not the one drawn.
  DisplayMode wanted{Configuration->ScreenWidth, Configuration->ScreenHeight, Configuration->ScreenDepth};
  if (Configuration->Fullscreen && Simulator->DXDraw && Simulator->DXDraw->ModeSwitched()) {
    wanted = Simulator->DXDraw->CurrentMode();
  }
  for (size_t i = 0; i < modes.size(); ++i) {
    if (modes[i] == wanted) return static_cast<int32_t>(i);
  }
  return kModeNotListed;
}

DisplayMode TGraphicsPage::ModeOfPage() {
  const std::vector<DisplayMode>& modes = Modes();
  // Any Mode outside the list, kModeNotListed among them, falls back to the settings' size and
  // depth.
  if (Mode >= 0 && static_cast<size_t>(Mode) < modes.size()) return modes[static_cast<size_t>(Mode)];
  return DisplayMode{Configuration->ScreenWidth, Configuration->ScreenHeight, Configuration->ScreenDepth};
}

void TGraphicsPage::Activate() {
  TSettingsPage::Activate();
  Mode = ConfiguredMode();
  Depth = Configuration->ScreenDepth;
  FullScreen = Configuration->Fullscreen;
  LcdLook = Configuration->LcdLook;
  // The preset is found with the settings' depth, matching what the depth line shows.
  Preset = PresetOf(ModeOfPage(), Depth);
}

bool TGraphicsPage::Changed() {
  if (Configuration->LcdLook != LcdLook) return true;
  // ConfiguredMode is worked out again at each call, so a display whose mode moved since Activate
  // also counts as a change.
  return ConfiguredMode() != Mode || Configuration->ScreenDepth != Depth || Configuration->Fullscreen != FullScreen;
}

std::string TGraphicsPage::LineText(int32_t line) {
  switch (line) {
    case kPresetLine:
      // Preset 0 to 3 names its preset; kPresetCustom, or any higher value, shows the custom text.
      return GetString("SGraphicsSettings") +
             GetString(Preset < kPresets.size() ? kPresets[Preset].textKey : kCustomTextKey);
    case kVideoModeLine: {
      const DisplayMode mode = ModeOfPage();
      std::string text = GetString("SVideoMode") + ModeText(mode);
      // Full screen that could not switch the display shows the picture scaled onto the desktop: say so, or
      // the line names a mode the screen is not in.
      const bool inEffect = Mode == ConfiguredMode() && FullScreen == Configuration->Fullscreen;
      // The note appears only while both lines match what is in effect: an edited mode or full
      // screen names the mode it would set, with no note.
      if (inEffect && FullScreen && Simulator->DXDraw && Simulator->DXDraw->IsOpen() &&
          !Simulator->DXDraw->ModeSwitched()) {
        const DisplayMode screen = Simulator->DXDraw->CurrentMode();
        if (screen.width > 0 && (screen.width != mode.width || screen.height != mode.height)) {
          text += GetString("SShownOn") + ModeText(screen);
        }
      }
      return text;
    }
    case kColorDepthLine:
      return GetString("SColorDepth") + std::to_string(Depth) + GetString("SBit");
    case kFullscreenLine:
      return GetString("SFullscreen") + OnOffString(FullScreen);
    case kLcdLookLine:
      return GetString("SLcdLook") + GetString(LcdLook == kLcdLookReal ? "SLcdReal" : "SLcdPlain");
    default:
      return {};
  }
}

void TGraphicsPage::Draw() {
  AcceptButton.Visible = Changed();
  TSettingsPage::Draw();
  DrawOwnTab();
  for (int32_t line = 1; line <= static_cast<int32_t>(kLines.size()); ++line) {
    DrawLine(kLines[static_cast<size_t>(line - 1)], LineText(line), HotLine == line);
  }
}

void TGraphicsPage::MouseMove(ShiftState shift, int32_t x, int32_t y) {
  TSettingsPage::MouseMove(shift, x, y);
  const int32_t line = LineAt(kLines, x, y);
  // Moving within one line or within the gaps changes nothing; entering a line plays the select
  // sound, and leaving every line plays none.
  if (line == HotLine) return;
  HotLine = line;
  if (line != 0) Simulator->PlaySelect();
}

void TGraphicsPage::MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) {
  TSettingsPage::MouseDown(button, shift, x, y);
  // The base handler runs first; then the line under the mouse steps forward, and with no hot line
  // ChangeLine does nothing.
  ChangeLine(HotLine);
}

void TGraphicsPage::ChangeLine(int32_t line, int32_t step) {
  // Any negative step becomes -1 and any other 1, so the walks move one place at a time.
  step = step < 0 ? -1 : 1;
  switch (line) {
    case kPresetLine:
      NextPreset(step);
      break;
    case kVideoModeLine:
      NextVideoMode(step);
      break;
    case kColorDepthLine:
      NextColorDepth(step);
      break;
    case kFullscreenLine:
      FullScreen = !FullScreen;
      break;
    case kLcdLookLine:
      LcdLook = LcdLook == kLcdLookReal ? kLcdLookPlain : kLcdLookReal;
      break;
    default:
      // An unknown line, 0 included, returns before the click, so only a real change sounds.
      return;
  }
  Simulator->PlayClick();
}

void TGraphicsPage::NextPreset(int32_t step) {
  const std::vector<DisplayMode>& modes = Modes();
  constexpr int32_t kChoices = kPresetCustom + 1;
  // Custom is taken without a search, so the walk ends there at the latest.
  for (;;) {
    // Five choices, the four presets and custom: from custom with step +1, (4 + 1 + 5) % 5 = 0;
    // from fastest with step -1, 4, custom. A preset whose mode the display does not list is
    // passed over.
    Preset = static_cast<uint8_t>((Preset + step + kChoices) % kChoices);
    if (Preset == kPresetCustom) return;
    for (size_t i = 0; i < modes.size(); ++i) {
      if (modes[i] == kPresets[Preset].mode) {
        Mode = static_cast<int32_t>(i);
        Depth = modes[i].bitsPerPixel;
        return;
      }
    }
  }
}

template <typename Predicate>
int32_t TGraphicsPage::FindAfterMode(Predicate wanted, int32_t step) {
  const std::vector<DisplayMode>& modes = Modes();
  const auto count = static_cast<int64_t>(modes.size());
  // A mode outside the list has no place in it: the walk then visits every mode from the first (or the last).
  const bool listed = Mode >= 0 && Mode < count;
  for (int64_t k = listed ? 1 : 0; k < count; ++k) {
    const int64_t start = listed ? Mode : (step < 0 ? count - 1 : 0);
    // The double modulo keeps a negative offset in range: with 5 modes, Mode 3 and step -1, k = 1
    // to 4 visits 2, 1, 0, 4; an unlisted Mode with step -1 starts at 4 and visits 4 down to 0.
    const auto i = static_cast<size_t>(((start + step * k) % count + count) % count);
    if (wanted(modes[i])) return static_cast<int32_t>(i);
  }
  return -1;
}

void TGraphicsPage::NextVideoMode(int32_t step) {
  // Only modes of the page's depth are offered; with no other such mode, the mode stays.
  const int32_t found = FindAfterMode([this](const DisplayMode& m) { return m.bitsPerPixel == Depth; }, step);
  if (found < 0) return;
  Mode = found;
  Preset = PresetOf(ModeOfPage(), Depth);
}

void TGraphicsPage::NextColorDepth(int32_t step) {
  const DisplayMode current = ModeOfPage();
  int32_t found = FindAfterMode(
      [&](const DisplayMode& m) {
        return m.width == current.width && m.height == current.height && m.bitsPerPixel != Depth;
      },
      step);
  // A mode of the same size with another depth is preferred; failing that, any mode of another
  // depth, which may change the size too.
  if (found < 0) found = FindAfterMode([this](const DisplayMode& m) { return m.bitsPerPixel != Depth; }, step);
  if (found < 0) return;
  Mode = found;
  // Depth follows the found mode's bits, so the depth shown is one the display lists.
  Depth = ModeOfPage().bitsPerPixel;
  Preset = PresetOf(ModeOfPage(), Depth);
}

void TGraphicsPage::Accept() {
  if (!Changed()) return;
  const DisplayMode mode = ModeOfPage();
  if (MainForm) MainForm->FinalizeDrawingArea();
  Simulator->PlayClick();
  Configuration->Fullscreen = FullScreen;
  Configuration->ScreenWidth = mode.width;
  Configuration->ScreenHeight = mode.height;
  Configuration->ScreenDepth = Depth;
  // The game's pictures are made anew for the look with the rest.
  Configuration->LcdLook = LcdLook;
  // Apply runs with every setting in place, before the display comes up again; the file is written
  // last.
  Configuration->Apply();
  if (MainForm) MainForm->InitializeDrawingArea();
  Configuration->Save();
}

}  // namespace lk
