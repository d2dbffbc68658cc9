// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "lcd_game.h"

#include <algorithm>

namespace lk {

// Out-of-range counts are clamped to 0 to 3.
void TLCDGAME::SetMisses(int32_t n) { Misses = std::clamp<int32_t>(n, 0, 3); }

// Mode 0 is the shell's TimeSet, so power-on starts with setting the time.
void TLCDGAME::Reset() {
  Mode = 0;
  Hours = 0;
  Minutes = 0;
  Milliseconds = 0;
  Score = 0;
  Misses = 0;
  Timer = 0;
}

void TLCDGAME::SetHours(int32_t h) { Hours = std::clamp<int32_t>(h, 0, 23); }
void TLCDGAME::SetMinutes(int32_t m) { Minutes = std::clamp<int32_t>(m, 0, 59); }
// The value is clamped but not rounded to a multiple of 10.
void TLCDGAME::SetMilliseconds(int32_t ms) { Milliseconds = std::clamp<int32_t>(ms, 0, 59999); }
void TLCDGAME::SetScore(int32_t s) { Score = std::clamp<int32_t>(s, 0, 1000); }

// Each call spends one 10 ms step. For example, Timer 30 gives true, true, then false on the third
// call at 0.
bool TLCDGAME::TimerRunning() {
  Timer -= 10;
  return Timer > 0;
}

void TDUALGAME::Reset() {
  TLCDGAME::Reset();
  Game = 0;
}

void TALARMGAME::Reset() {
  TDUALGAME::Reset();
  AlarmState = AlarmOff;
  // Power-on alarm is 12:00 and off.
  AlarmHours = 12;
  AlarmMinutes = 0;
}

void TALARMGAME::SetAlarmHours(int32_t h) { AlarmHours = std::clamp<int32_t>(h, 0, 23); }
void TALARMGAME::SetAlarmMinutes(int32_t m) { AlarmMinutes = std::clamp<int32_t>(m, 0, 59); }

void TSCOREGAME::Reset() {
  TALARMGAME::Reset();
  HighScoreA = 0;
  HighScoreB = 0;
}

void TSCOREGAME::SetHighScoreA(int32_t s) { HighScoreA = std::clamp<int32_t>(s, 0, 999); }
void TSCOREGAME::SetHighScoreB(int32_t s) { HighScoreB = std::clamp<int32_t>(s, 0, 999); }

}  // namespace lk
