// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "controls/dx_shortcut.h"

#include <utility>

#include "controls/key_names.h"
#include "platform/keys.h"
#include "shell/simulator.h"
#include "storage/simulator_strings.h"

namespace lk {

namespace {

// Middle dot, "?", middle dot in the 8-bit interface character set.
constexpr char kCapturingMark[] = "\xB7?\xB7";

TShortCut ModifiersOf(ShiftState shift) {
  TShortCut modifiers = 0;
  if (shift & kShiftHeld) modifiers |= ShiftModifier;
  if (shift & kCtrlHeld) modifiers |= CtrlModifier;
  if (shift & kAltHeld) modifiers |= AltModifier;
  return modifiers;
}

}  // namespace

TDXShortCut::TDXShortCut(TSimulatorPage& page, int32_t left, int32_t top, int32_t width, int32_t height,
                         std::string caption, TNotifyEvent onStartCapture)
    : TDXControl(page, left, top, width, height),
      Caption(std::move(caption)),
      OnStartCapture(std::move(onStartCapture)) {}

std::string TDXShortCut::DisplayText() const {
  return GetString(Caption) + (Capturing ? std::string(kCapturingMark) : LocalShortCutText(ShortCut));
}

void TDXShortCut::Draw() {
  if (!Simulator) return;
  Simulator->DrawMenuText(Simulator->ScaleX(Left), Simulator->ScaleY(Top), DisplayText(), Hot || Capturing,
                          false);
}

void TDXShortCut::KeyDown(uint16_t& key, ShiftState shift) {
  // 0 is no key at all: a control before this one has consumed it.
  if (!Capturing || key == 0) return;
  if (key == vk::kShift || key == vk::kControl || key == vk::kAlt) {
    key = 0;  // a modifier on its own: wait for the key it goes with
    return;
  }
  Capturing = false;
  const uint16_t captured = key;
  key = 0;
  if (captured == vk::kEscape) return;
  const TShortCut shortCut = MakeShortCut(captured, ModifiersOf(shift));
  if (OnCaptured) {
    OnCaptured(*this, shortCut);
  } else {
    ShortCut = shortCut;
  }
}

std::string TDXShortCut::ActionName() const { return ActionLabel(Caption); }

void TDXShortCut::MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) {
  TDXControl::MouseDown(button, shift, x, y);
  if (!Visible || !IsInside(x, y)) return;
  StartCapture();
}

bool TDXShortCut::FocusKey(uint16_t key, ShiftState /*shift*/) {
  if (Capturing || (key != vk::kEnter && key != vk::kSpace)) return false;
  StartCapture();
  return true;
}

void TDXShortCut::StartCapture() {
  if (OnStartCapture) OnStartCapture(*this);
  Capturing = true;
}

}  // namespace lk
