// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The framework class chain every game object derives from: clock, score and misses (TLCDGAME), the selected
// game (TDUALGAME), the alarm (TALARMGAME) and the high scores (TSCOREGAME).
#pragma once

#include <cstdint>

namespace lk {

enum AlarmStateValue : int32_t {
  AlarmOff = 0,
  AlarmArmed = 1,
  AlarmRinging1 = 2,
  AlarmRinging2 = 3,
  AlarmSilenced = 4,
};

class TLCDGAME {
 public:
  virtual ~TLCDGAME() = default;

  virtual void SetMisses(int32_t n);
  // The device's power-on state. Not called by the constructor (a virtual call there would not reach the
  // game class); whoever creates a game object calls it once, see CreateGame.
  virtual void Reset();

  void SetHours(int32_t h);
  void SetMinutes(int32_t m);
  void SetMilliseconds(int32_t ms);
  void SetScore(int32_t s);

  // Counts the current wait down by one 10 ms tick; true while the wait is still running.
  bool TimerRunning();

  int32_t Mode = 0;
  int32_t Hours = 0;
  int32_t Minutes = 0;
  int32_t Milliseconds = 0;
  int32_t Score = 0;
  int32_t Misses = 0;
  int32_t Timer = 0;
};

class TDUALGAME : public TLCDGAME {
 public:
  void Reset() override;
  int32_t Game = 0;  // 0 = game A, 1 = game B
};

class TALARMGAME : public TDUALGAME {
 public:
  void Reset() override;
  void SetAlarmHours(int32_t h);
  void SetAlarmMinutes(int32_t m);

  int32_t AlarmState = AlarmOff;
  int32_t AlarmHours = 12;
  int32_t AlarmMinutes = 0;
};

class TSCOREGAME : public TALARMGAME {
 public:
  void Reset() override;
  void SetHighScoreA(int32_t s);
  void SetHighScoreB(int32_t s);

  // The high score of the selected game, for the display and the game-over update.
  int32_t& CurrentHighScore() { return Game == 0 ? HighScoreA : HighScoreB; }

  int32_t HighScoreA = 0;
  int32_t HighScoreB = 0;
};

}  // namespace lk
