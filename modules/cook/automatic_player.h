// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The automatic player: decides which of Left and Right to hold so that the cook stands under the food that
// comes down next.
#pragma once

#include <cstdint>

#include "modules/cook/cook_game.h"
#include "modules/framework/state_codec.h"

namespace lk {

class AutomaticPlayer {
 public:
  // The button mask to press in this tick: 0, LUMATIK_BUTTON_LEFT or LUMATIK_BUTTON_RIGHT.
  int32_t Buttons(const CookGame& game);

  // The player's timing is part of a saved device: restored play presses the same buttons at the same ticks.
  void SaveState(StateWriter& out) const;
  void LoadState(StateReader& in);

  int32_t AutoTimer = 0;
  int32_t AutoButtons = 0;

 private:
  static int32_t Decide(const CookGame& game);
};

}  // namespace lk
