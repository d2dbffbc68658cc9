// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// What the fire-rescue game's LCD shows in each mode, over the shell's part of the picture.
#include "modules/fire/fire_game.h"

namespace lk {

using namespace fire;

// Ready through GameOver clear and redraw the whole playfield from the fields. The fallen and
// bonus modes only switch a few segments over what is already lit, so each blink step changes just
// the fallen figure or the miss marks. Ready leaves the jumpers out.
void FireGame::DrawPlayfield() {
  switch (Mode) {
    case Clock:
    case ClockReturn:
      ShowFiremen();
      ShowJumpers();
      ShowFallenJumper();
      ShowFlicker();
      return;
    case GameStart:
      ShowFiremen();
      return;
    case Ready:
    case Play:
    case Bounce:
    case GameOver:
      ClearPlayfield();
      ShowAlarm();
      ShowNumber(Score);
      ShowFiremen();
      ShowGameMark();
      ShowMissMarks();
      if (Mode != Ready) ShowJumpers();
      ShowFlicker();
      return;
    case Fallen1:
    case Fallen3:
      ShowAlarm();
      ShowFallenJumper();
      return;
    case Fallen2:
    case Fallen4:
      ShowAlarm();
      HideFallenJumpers();
      return;
    case MissCount:
    case Bonus2:
    case Bonus4:
      ShowAlarm();
      ShowMissMarks();
      return;
    case Bonus1:
    case Bonus3:
    case Bonus5:
      ShowAlarm();
      HideMissMarks();
      return;
    default:
      return;
  }
}

void FireGame::ShowFiremen() {
  // Exactly one of segments 41 to 43 stays lit: middle (1) lights 42.
  for (int32_t p = FiremenLeft; p <= FiremenRight; ++p) Set(FiremenAtLeft + p, p == FiremenPosition);
}

void FireGame::ShowMissMarks() {
  // The marks build up: with two misses the label, segment 10 and segment 12 are lit and segment
  // 11 is off.
  Set(MissLabel, Misses >= 1);
  Set(FirstMissMark, Misses >= 1);
  Set(SecondMissMark, Misses >= 2);
  Set(ThirdMissMark, Misses >= 3);
}

void FireGame::HideMissMarks() {
  for (int32_t s : {MissLabel, FirstMissMark, SecondMissMark, ThirdMissMark}) Set(s, false);
}

// Only switches segments on: the callers have cleared the playfield first.
void FireGame::ShowJumpers() {
  for (int32_t position : Jumpers) {
    // Empty slots (0) are skipped, and two jumpers at one position share a segment.
    if (position >= FarStart && position <= LastPosition) Set(JumperSegment(position), true);
  }
}

void FireGame::ShowFallenJumper() {
  // FallenAt 2 lights segment 39; 0 lights nothing.
  if (FallenAt >= 1 && FallenAt <= 3) Set(FallenAtLeft + FallenAt - 1, true);
}

void FireGame::HideFallenJumpers() {
  for (int32_t s = FallenAtLeft; s < FallenAtLeft + 3; ++s) Set(s, false);
}

void FireGame::ShowFlicker() {
  // Flicker[i] drives segment 34 + i.
  for (size_t i = 0; i < Flicker.size(); ++i) Set(Flicker0 + static_cast<int32_t>(i), Flicker[i]);
}

}  // namespace lk
