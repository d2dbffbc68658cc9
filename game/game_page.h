// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Page 5: the game being played. The device's face fills the width of the screen on its bottom edge with the
// lit LCD segments over it; four page buttons run along the top (Back, Game A, Game B, Pause). Every 10 ms the
// game's timer runs Tick: the held keys, the device buttons held with the mouse and a one-shot Game A/B go to
// the module, whose segments and sound come back. The key legend (game/key_legend.h) sits above the face.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/shortcut.h"
#include "controls/dx_button.h"
#include "game/game.h"
#include "game/help_overlay.h"
#include "game/key_legend.h"
#include "modules/contract/module_contract.h"
#include "platform/input.h"
#include "shell/simulator_page.h"

namespace lk {

class TDXDeviceButton;

// Whether the shortcut's key is down now with every modifier it includes (others may be down or up). The
// shortcut 0 is never held.
bool ShortCutHeld(const Input& input, TShortCut shortCut);
// The button mask of the configured shortcuts held now.
uint32_t HeldShortCutButtons(const Input& input);
// The button mask of the configured shortcuts that a press of `key` with `shift` held completes.
uint32_t PressedShortCutButtons(int32_t key, ShiftState shift);
// The configured shortcut of the device button with this mask; 0 for a mask no setting has.
TShortCut ButtonShortCut(uint32_t mask);

class TGamePage : public TSimulatorPage {
 public:
  TGamePage();
  // The game goes first (its timer stops, its module is unloaded), then the controls.
  ~TGamePage() override;

  // For another game than the one held: creates it, starts its timer, loads its sounds and hands over to the
  // game loading page, then builds the device buttons. For the game held: the game goes on.
  void Activate() override;
  void Draw() override;
  // No focus until Tab gives the page buttons one: the device's buttons are what the player holds here.
  TDXControl* DefaultFocus() const override { return nullptr; }
  // The help covers the page buttons and their mark with them.
  void DrawFocusMark() override {
    if (!Help.Visible()) TSimulatorPage::DrawFocusMark();
  }
  // Escape leaves, Pause pauses, F1 opens or closes the help (which then takes every key), Z zooms onto the LCD
  // and back, Tab, Shift+Tab and Enter work the focus on the page buttons where no device button has them; no
  // key reaches the controls. A press of a
  // shortcut key is kept for the next tick, so that a tap between two ticks still reaches the game.
  void KeyDown(uint16_t& key, ShiftState shift) override;
  // Likewise a controller button's press: the device buttons it holds are kept for the next tick.
  void GamepadPressed() override;

  // The game timer's handler.
  void Tick();
  void BackClick();
  void GameAClick();
  void GameBClick();
  void PauseClick();

  bool HasGame() const { return Game != nullptr; }
  // The top of the face on the surface: SH - FP.
  int32_t FaceScreenTop() const;

  TDXButton* BackButton = nullptr;
  TDXButton* GameAButton = nullptr;
  TDXButton* GameBButton = nullptr;
  TDXButton* PauseButton = nullptr;
  std::vector<TDXDeviceButton*> DeviceButtons;  // owned as controls
  std::unique_ptr<TGame> Game;
  uint32_t KeyButtons = 0;
  uint32_t HeldButtons = 0;
  uint32_t OneShotButtons = 0;
  // Bits pressed since the latest tick, by key or with the mouse: the next tick sees them even when they were
  // let go before it (slow frames deliver a whole tap between two ticks).
  uint32_t PressedKeyButtons = 0;
  uint32_t PressedHeldButtons = 0;
  std::vector<uint8_t> SegmentBuffer;
  int32_t LastSoundCode = LUMATIK_NO_SOUND;
  bool Paused = false;
  bool StepOnce = false;
  bool Busy = false;
  int32_t LoadedGameIndex = -1;
  int32_t AutomaticButtons = 0;
  TKeyLegend Legend;
  HelpOverlay Help;

 private:
  void DrawKeyLegend();
  // Saves the loaded game's device for the next time it is played (when it has run since).
  void KeepDevice();
  void DrawHelp();
  void CreateGame();
  void RemoveDeviceButtons();
  void CreateDeviceButtons();
};

// A button of the device: drawn pressed while the mouse is over it or its bit came from the keyboard, held
// while a mouse button is down on it. Only the game page makes them.
class TDXDeviceButton : public TDXControl {
 public:
  // faceImageRef is the game's Face2Index (the face with every button pressed), read at every drawing.
  TDXDeviceButton(TSimulatorPage& page, const int32_t& faceImageRef, int32_t buttonIndex, int32_t left, int32_t top,
                int32_t width, int32_t height);

  void Draw() override;
  void MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) override;
  void MouseUp(MouseButton button, ShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(ShiftState shift, int32_t x, int32_t y) override;
  // The device's buttons are held with their keys, not through the focus.
  bool CanFocus() const override { return false; }

  // 1 << Bit; 0 for an Index outside 1 to 32, which has no bit (Bit, a byte, wraps for Index 257 on).
  uint32_t Mask() const;

  const int32_t ButtonIndex;
  const uint8_t Bit;  // ButtonIndex - 1, as a byte: Index 0 gives 255

 private:
  bool FaceZoomed() const;

  TGamePage& gamePage_;
  const int32_t& faceImageRef_;
};

}  // namespace lk
