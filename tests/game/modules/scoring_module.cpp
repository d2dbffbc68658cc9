// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A game module whose games a test can play to any score: Game A or Game B starts a game of that mode at 0
// (also over one that has ended), each press of Left scores a point, a press of Right ends the game, which then
// shows that it is over until the next start. It reports its play (ReportPlay) and has no state exports; segment
// 0 is lit during a game, segment 1 once it is over.
#include <cstdint>

#include "modules/contract/module_contract.h"

namespace {
int32_t game = LUMATIK_PLAY_NONE;
int32_t score = 0;
bool ended = false;
uint32_t held = 0;
}  // namespace

LUMATIK_MODULE_EXPORT void Initialize() {}
LUMATIK_MODULE_EXPORT void Finalize() {}

LUMATIK_MODULE_EXPORT void Iterate(uint32_t buttons, int32_t count, uint8_t* segments, int32_t* sound) {
  const uint32_t pressed = buttons & ~held;
  held = buttons;
  if (pressed & (LUMATIK_BUTTON_GAME_A | LUMATIK_BUTTON_GAME_B)) {
    game = (pressed & LUMATIK_BUTTON_GAME_A) ? LUMATIK_PLAY_GAME_A : LUMATIK_PLAY_GAME_B;
    score = 0;
    ended = false;
  } else if (game != LUMATIK_PLAY_NONE && !ended) {
    if (pressed & LUMATIK_BUTTON_LEFT) ++score;
    if (pressed & LUMATIK_BUTTON_RIGHT) ended = true;
  }
  if (count > 0) segments[0] = game != LUMATIK_PLAY_NONE && !ended ? 1 : 0;
  if (count > 1) segments[1] = ended ? 1 : 0;
  *sound = LUMATIK_NO_SOUND;
}

LUMATIK_MODULE_EXPORT void ReportPlay(int32_t* reportedGame, int32_t* reportedScore, int32_t* reportedEnded) {
  if (reportedGame != nullptr) *reportedGame = game;
  if (reportedScore != nullptr) *reportedScore = score;
  if (reportedEnded != nullptr) *reportedEnded = ended ? 1 : 0;
}
