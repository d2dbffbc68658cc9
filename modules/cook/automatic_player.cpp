// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "modules/cook/automatic_player.h"

#include <array>

namespace lk {

namespace {

// Extra weight of foods 1 to 4 by Turn: the food whose turn comes soonest weighs most.
constexpr std::array<std::array<int32_t, 4>, 4> TurnBonus = {{
    {3, 1, 2, 0},
    {0, 2, 3, 1},
    {1, 3, 0, 2},
    {2, 0, 1, 3},
}};

// A food in state 7 or 0 weighs at least this much.
constexpr int32_t UrgentWeight = 28;

}  // namespace

int32_t AutomaticPlayer::Buttons(const CookGame& game) {
  const int32_t autoDelay = 250 - 10 * ((game.Score % 100) / 10) - 10 * (game.Score / 100);
  AutoTimer -= 10;
  if (AutoTimer > 0) {
    // Hold the decision for the first half of the period and release it for the second, so that the latched
    // Left and Right handlers see every press.
    return autoDelay / 2 < AutoTimer ? AutoButtons : 0;
  }
  AutoTimer = autoDelay;
  AutoButtons = game.Mode == cook::Play ? Decide(game) : 0;
  return AutoButtons;
}

void AutomaticPlayer::SaveState(StateWriter& out) const {
  out.Int(AutoTimer);
  out.Int(AutoButtons);
}

void AutomaticPlayer::LoadState(StateReader& in) {
  in.Int(AutoTimer, INT32_MIN, INT32_MAX);
  in.Int(AutoButtons, 0, LUMATIK_BUTTON_LEFT | LUMATIK_BUTTON_RIGHT);
}

int32_t AutomaticPlayer::Decide(const CookGame& game) {
  if (game.Turn < 0 || game.Turn > 3) return 0;
  const auto& bonus = TurnBonus[static_cast<size_t>(game.Turn)];
  int32_t target = 0;
  int32_t best = 0;
  for (int32_t k = 1; k <= cook::Columns; ++k) {
    const int32_t state = game.Food(k) == 0 ? 8 : game.Food(k);
    const int32_t weight = state * 4 + bonus[static_cast<size_t>(k - 1)];
    if (k == 1 || weight > best) {
      best = weight;
      target = k;
    }
  }
  if (best < UrgentWeight) return 0;
  const int32_t column = target - 1;
  if (column < game.CookPosition) return LUMATIK_BUTTON_LEFT;
  if (column > game.CookPosition) return LUMATIK_BUTTON_RIGHT;
  return 0;
}

}  // namespace lk
