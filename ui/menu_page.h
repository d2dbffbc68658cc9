// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The frame both game selection views share: the caption, the seven buttons that lead to the other pages,
// Escape and Enter, and the selected game, which is Configuration->GameIndex. A view shows the selection
// through SelectGame and SetFirstVisible.
#pragma once

#include <cstdint>
#include <string>

#include "controls/dx_button.h"
#include "shell/simulator_page.h"

namespace lk {

// A place in a game selection view that stands for one game: game FirstVisible + Index of its page. A click
// runs the page's handler (which selects the game), then marks the place and plays the click sound. The mouse
// over it changes nothing, neither look nor sound. Each view draws its own.
class TDXGameChoice : public TDXControl {
 public:
  TDXGameChoice(TSimulatorPage& page, int32_t left, int32_t top, int32_t width, int32_t height, int32_t index,
                TNotifyEvent onClick);
  void Select() override {}
  // The click then gives the place the focus.
  void Click() override;
  // A double-click plays the game.
  void MouseDown(MouseButton button, ShiftState shift, int32_t x, int32_t y) override;
  // The list holds the focus on its selected place only: Enter there plays the selected game.
  bool CanFocus() const override { return Visible && Selected; }
  // FirstVisible + Index of the page; past the end of the game list where the view has more places than games.
  int32_t Game() const;

  const int32_t Index;
  bool Selected = false;
};

class TMenuPage : public TSimulatorPage {
 public:
  // The seven buttons, first in the control list; a view's own controls follow them.
  TMenuPage();

  // The control under the mouse becomes hot; a GameIndex outside the game list falls back to the first
  // game; the view then selects it.
  void Activate() override;
  // Black screen, the caption, the controls.
  void Draw() override;
  // Escape leads to the exit page; Enter plays, or presses a focused button (as Space does); Tab and Shift+Tab
  // move the focus, and the arrows too while it is off the list. Otherwise the controls get no keys.
  void KeyDown(uint16_t& key, ShiftState shift) override;
  // The selected game's place; none while it is out of view.
  TDXControl* DefaultFocus() const override;
  // The place of the selected game, null while it is not in view.
  TDXGameChoice* SelectedChoice() const;
  // The focus is on the list (or nowhere yet): the view's keys move the selection.
  bool FocusOnList();
  // After the view's keys: the focus follows the selection, or leaves the list where it could not move.
  void AfterListKey(int32_t before, uint16_t key);

  // GameIndex := index. The views mark and scroll to the game.
  virtual void SelectGame(int32_t index);
  // The game shown by the view's first icon or row.
  virtual void SetFirstVisible(int32_t index);

  int32_t SelectedGame() const;
  // " <GameIndex + 1>/<GameCount>", as the views show it at the top left.
  std::string GameNumberText() const;
  // The length of the file system's game list (0 while there is none).
  static int32_t GameCount();

  TDXButton& ExitButton;
  TDXButton& SettingsButton;
  TDXButton& RandomButton;
  TDXButton& PlayButton;
  TDXButton& InformationButton;
  TDXButton& InstructionButton;
  TDXButton& ViewButton;
  int32_t FirstVisible = 0;

 protected:
  void GoExit();
  void GoSettings();
  // Any game of the list, each as likely; its click is the one GoPlay plays.
  void GoRandom();

 public:
  void GoPlay();

 protected:
  void GoInformation();
  void GoInstruction();
  // The other view; the setting is written with the others when the settings are saved.
  void ToggleView();

  // GameNumberText at the top left.
  void DrawGameNumberText();
};

// A number from 0 to count - 1, each as likely, from the program's seeded C generator. count > 0.
int32_t RandomIndexBelow(int32_t count);

}  // namespace lk
