// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The pictures of the egg game: what it draws in each mode over the shell's part of the picture.
#include "modules/egg/egg_game.h"

namespace lk {

using namespace egg;

void EggGame::DrawPlayfield() {
  switch (Mode) {
    case Clock:
      ShowHalfMissFigure();
      ShowCatcher();
      ShowEggs();
      ShowBreakScene(true, LeftBreak);
      ShowBreakScene(false, RightBreak);
      break;
    case Resume:
    case Play:
      ClearPlayfield();
      ShowNumber(Score);
      ShowHalfMissFigure();
      ShowCatcher();
      ShowMissMarks(true);
      ShowGameMark();
      ShowEggs();
      break;
    case ClockReturn:
      ShowCatcher();
      break;
    case Catch:
      ShowAlarm();
      ShowEggs();
      ShowNumber(Score);
      break;
    case EggBreak:
      ShowAlarm();
      ShowEggs();
      ShowBreakScene(BreakSide, 1);
      break;
    case BreakStep1:
    case BreakStep2:
    case BreakStep3:
    case BreakStep4:
      ShowAlarm();
      ShowBreakScene(BreakSide, Mode - BreakStep1 + 2);
      break;
    case MissCount:
      ShowAlarm();
      ShowBreakScene(BreakSide, 0);
      ShowMissMarks(true);
      break;
    case Bonus1:
    case Bonus3:
    case Bonus5:
      ShowAlarm();
      ShowMissMarks(false);
      break;
    case Bonus2:
    case Bonus4:
      ShowAlarm();
      ShowMissMarks(true);
      break;
    case GameOver:
      ClearPlayfield();
      ShowNumber(Score);
      ShowCatcher();
      ShowHalfMissFigure();
      ShowGameMark();
      ShowMissMarks(true);
      ShowEggs();
      break;
    default:
      break;
  }
}

void EggGame::ShowCatcher() {
  const bool facesLeft = CatcherPosition == UpLeft || CatcherPosition == DownLeft;
  Set(BodyFacingLeft, facesLeft);
  Set(BodyFacingRight, !facesLeft);
  for (int32_t p = UpLeft; p <= DownRight; ++p) Set(CatcherArm[static_cast<size_t>(p)], p == CatcherPosition);
}

void EggGame::ShowEggs() {
  for (size_t c = 0; c < Chutes.size(); ++c) {
    for (int32_t p = 1; p <= 5; ++p) {
      Set(ChuteAt1[c] + p - 1, Chutes[c].FrontEgg == p || Chutes[c].RearEgg == p);
    }
  }
}

// The figure also flashes while the alarm rings.
void EggGame::ShowHalfMissFigure() {
  Set(HalfMissFigure, HalfMiss || AlarmState == AlarmRinging1 || AlarmState == AlarmRinging2);
}

// One mark per whole miss; an odd half-point makes the highest lit mark blink.
void EggGame::ShowMissMarks(bool shown) {
  std::array<bool, 3> lit = {Misses > 0, Misses > 2, Misses > 4};
  if (Misses % 2 == 1 && !Blink) lit[static_cast<size_t>(Misses / 2)] = false;
  for (size_t i = 0; i < lit.size(); ++i) Set(MissMarks[i], shown && lit[i]);
  Set(MissLabel, shown && lit[0]);
}

// Step 1: the broken egg; steps 2 to 5: the scene's positions 1 to 4; any other step: nothing.
void EggGame::ShowBreakScene(bool left, int32_t step) {
  const bool showing = step >= 1 && step <= 5;
  Set(left ? LeftSceneBase : RightSceneBase, showing);
  Set(left ? BrokenEggLeft : BrokenEggRight, step == 1);
  const int32_t first = left ? LeftSceneAt1 : RightSceneAt1;
  for (int32_t p = 1; p <= 4; ++p) Set(first + p - 1, step == p + 1);
}

}  // namespace lk
