// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The frame the information and instruction pages share: the arrows to the previous and next game, Back,
// the button to the other page of the pair, Play, their keys and the number of the selected game.
#pragma once

#include <cstdint>
#include <string>

#include "controls/dx_button.h"
#include "shell/simulator_page.h"

namespace lk {

class TGameInfo;

class TGameDescriptionPage : public TSimulatorPage {
 public:
  // otherPage is where the middle button leads, shown with the pictures of those two slots.
  TGameDescriptionPage(int32_t otherPage, const int32_t& otherImage0, const int32_t& otherImage1);

  // Left and Right change the game, Space and Enter press the focused button (Play unless the focus was
  // moved), Escape returns to the menu; Tab and Shift+Tab move the focus, Up and Down too where the page gives
  // them no meaning of its own.
  void KeyDown(uint16_t& key, ShiftState shift) override;
  TDXControl* DefaultFocus() const override { return &PlayButton; }

  // The click, then the game before or after the selected one (kept inside the list), then the texts again.
  void PreviousGame();
  void NextGame();
  void BackToMenu();

  // " <GameIndex + 1>/<GameCount>".
  static std::string GameNumberText();
  static int32_t GameCount();
  // The selected game; null while there is no game list or the index is outside it.
  static const TGameInfo* SelectedGame();

  TDXButton& LeftButton;
  TDXButton& RightButton;
  TDXButton& BackButton;
  TDXButton& OtherButton;
  TDXButton& PlayButton;

 protected:
  // Up and Down scroll a text of `count` lines shown `window` at a time from line `top`, kept in range; answers
  // whether the key was one of the two.
  static bool ScrollKey(uint16_t key, int32_t& top, int32_t count, int32_t window);
  // The arrows that lead somewhere, a black screen, the controls, the caption and the game's number.
  void DrawFrame(int32_t caption);

 private:
  void ChangeGame(int32_t index);
  static void Play();
};

}  // namespace lk
