// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The pictures of the cook game's modes, over the shell's part of the picture.
#include "modules/cook/cook_game.h"

namespace lk {

using namespace cook;

namespace {

// Height segment (0 bottom .. 4 top) lit by a flight state.
int32_t HeightOf(int32_t state) { return state <= 4 ? state : 8 - state; }

}  // namespace

// Only the modes that call ClearPlayfield start from a blank picture. GameStart, Clock,
// ClockReturn, ClockServe, Catch, ClockCatch, the Drop, TrackStep and Bonus modes, and MissCount
// set just the segments they name, and every other segment keeps its last value.
void CookGame::DrawPlayfield() {
  switch (Mode) {
    case Clock:
      ShowHoldFigure();
      // In Clock the track shows LostMask: bit p lights track position p. Bit 0 is the first mark,
      // which ResetPlayfieldForClock sets.
      for (int32_t p = 0; p < TrackPositions; ++p) Set(TrackSegment(p), (LostMask & (1 << p)) != 0);
      Set(CookSegmentAt(CookPosition), true);
      Set(ArmRestingAt(CookPosition), true);
      ShowFoods();
      return;
    case GameStart:
      ShowServingLine(ColumnsInUse(), false, 0);
      return;
    case Resume:
    case Ready:
      ClearPlayfield();
      ShowAlarm();
      ShowNumber(Score);
      ShowGameMark();
      // Ready draws the arms tossing and the foods one height up. Resume draws them resting at
      // height 0.
      ShowServingLine(ColumnsInUse(), Mode == Ready, Mode == Ready ? 1 : 0);
      ShowMissMarks(true);
      return;
    case ClockReturn:
    case ClockServe:
      ShowServingLine(Columns, Mode == ClockServe, Mode == ClockServe ? 1 : 0);
      return;
    case Play:
      ClearPlayfield();
      ShowAlarm();
      ShowNumber(Score);
      ShowHoldFigure();
      Set(TrackSegment(0), true);
      Set(CookSegmentAt(CookPosition), true);
      ShowMissMarks(true);
      ShowGameMark();
      Set(ArmRestingAt(CookPosition), true);
      ShowFoods();
      return;
    case Catch:
    case ClockCatch:
      ShowAlarm();
      // Both arm shapes are turned off in every column, so only the tossing arm at the cook's
      // column stays lit.
      for (int32_t c = 0; c < Columns; ++c) {
        Set(ArmTossingAt(c), false);
        Set(ArmRestingAt(c), false);
      }
      Set(ArmTossingAt(CookPosition), true);
      ShowFoods();
      if (Mode == Catch) {
        ShowNumber(Score);
      } else {
        ShowTime(Hours, Minutes);
      }
      return;
    case Drop1:
    case Drop2:
    case Drop3:
    case Drop4:
      ShowAlarm();
      // This relies on the Drop and TrackStep modes being consecutive values. Drop1..Drop4 light
      // track positions 1..4, and TrackStep1..TrackStep4 light 2..5, so Drop3 lights 3 and
      // TrackStep3 lights 4.
      ShowOnlyTrack(Mode - Drop1 + 1);
      return;
    case TrackStep1:
    case TrackStep2:
    case TrackStep3:
    case TrackStep4:
      ShowAlarm();
      ShowOnlyTrack(Mode - TrackStep1 + 2);
      return;
    case MissCount:
      ShowAlarm();
      // -1 matches no position, so the whole track goes dark.
      ShowOnlyTrack(-1);
      ShowMissMarks(true);
      return;
    case Bonus1:
    case Bonus3:
    case Bonus5:
      ShowAlarm();
      // Bonus1, 3 and 5 hide the miss marks and Bonus2 and 4 show them, so stepping through the
      // five modes makes the marks blink.
      ShowMissMarks(false);
      return;
    case Bonus2:
    case Bonus4:
      ShowAlarm();
      ShowMissMarks(true);
      return;
    case GameOver:
      ClearPlayfield();
      ShowAlarm();
      ShowNumber(Score);
      Set(CookSegmentAt(CookPosition), true);
      ShowHoldFigure();
      ShowGameMark();
      Set(ArmRestingAt(CookPosition), true);
      ShowMissMarks(true);
      ShowFoods();
      return;
    default:
      return;
  }
}

void CookGame::ShowHoldFigure() {
  Set(HoldResting, !HoldActive);
  Set(HoldGrabbing, HoldActive);
}

void CookGame::ShowFoods() {
  for (int32_t k = 1; k <= Columns; ++k) {
    const int32_t state = Food(k);
    // Each food lights at most one height. States 0..4 rise through heights 0..4, and states 5..7
    // fall back through 3..1 by 8 - state, so state 6 lights height 2. A lost food (-1) lights
    // none.
    for (int32_t h = 0; h < FoodHeights; ++h) Set(FoodSegment(k, h), state >= 0 && HeightOf(state) == h);
  }
}

void CookGame::ShowMissMarks(bool shown) {
  Set(FirstMissMark, shown && Misses >= 1);
  Set(SecondMissMark, shown && Misses >= 2);
  Set(ThirdMissMark, shown && Misses >= 3);
  // The label appears together with the first mark.
  Set(MissLabel, shown && Misses >= 1);
}

// position -1 turns the whole track off.
void CookGame::ShowOnlyTrack(int32_t position) {
  for (int32_t p = 0; p < TrackPositions; ++p) Set(TrackSegment(p), p == position);
}

// The cooks, their arms and the foods of the first `columns` columns, with the hold figure at rest and the
// first track mark: the picture of serving.
void CookGame::ShowServingLine(int32_t columns, bool tossing, int32_t foodHeight) {
  // This only turns segments on, so it adds to the picture already shown.
  Set(HoldResting, true);
  Set(TrackSegment(0), true);
  for (int32_t c = 0; c < columns; ++c) {
    Set(CookSegmentAt(c), true);
    Set(tossing ? ArmTossingAt(c) : ArmRestingAt(c), true);
    Set(FoodSegment(c + 1, foodHeight), true);
  }
}

}  // namespace lk
