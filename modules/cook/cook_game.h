// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// CookGame: the cook who tosses up to four foods, game A with three, game B with four.
#pragma once

#include <cstdint>
#include <span>

#include "modules/cook/cook_layout.h"
#include "modules/framework/device_shell.h"

namespace lk {

class CookGame : public DeviceShell {
 public:
  static constexpr int32_t SegmentCount = cook::SegmentCount;

  explicit CookGame(std::span<uint8_t> segments);

  void Reset() override;
  void SaveState(StateWriter& out) const override;
  void LoadState(StateReader& in) override;

  // Whose saved state this is, and the layout's version: a new field or a new meaning means a new version.
  static constexpr StateTag SavedStateTag = {'C', 'O', 'O', 'K'};
  static constexpr uint32_t SavedStateVersion = 1;

  // Milliseconds between two steps of play at the current score.
  int32_t StepDelay() const;

  // Flight state of food k (1..4): -1 none, 0 bottom (caught here), 1..3 rising, 4 top, 5..7 falling.
  int32_t& Food(int32_t k);
  int32_t Food(int32_t k) const;
  // The food that moves when Turn has this value: 1, 3, 2, 4.
  static int32_t FoodOfTurn(int32_t turn);

  int32_t CookPosition = 0;
  int32_t Food1 = 0;
  int32_t Food2 = 0;
  int32_t Food3 = 0;
  int32_t Food4 = 0;
  bool HoldActive = false;
  int32_t HoldCounter = 0;
  int32_t LostMask = 0;  // demonstration only; Reset leaves it
  int32_t Turn = 0;

 protected:
  void DrawPlayfield() override;
  void Move(int key) override;
  void RunGameMode() override;
  void DemoStep() override;
  void ResetPlayfieldForClock() override;
  void ResetPlayfieldForGame() override;
  void LeaveGameStart() override;
  void AfterResetButton() override;
  void DoClockReturn() override;

 private:
  void DoClockServe();
  void DoResume();
  void DoReady();
  void DoPlay();
  void DoCatch();
  void DoClockCatch();
  void DoMissSequence();
  void DoMissCount();
  void DoBonus();
  void DoGameOver();

  bool HandleLeft() { return HandleMove(0); }
  bool HandleRight() { return HandleMove(1); }
  bool IsTurnOf(int32_t k) const { return FoodOfTurn(Turn) == k; }
  bool AtCook(int32_t k) const { return CookPosition == k - 1; }
  int32_t& FoodAboveCook() { return Food(CookPosition + 1); }
  int32_t ColumnsInUse() const { return Game == 0 ? 3 : 4; }

  void StepFood(int32_t k, int32_t missMode);
  void StepFoodDemo(int32_t k);
  // The part of a food's step that play and demonstration share once a miss is ruled out.
  void FlyFood(int32_t k);
  void DemoCookMove();

  // DrawPlayfield's pieces.
  void ShowHoldFigure();
  void ShowFoods();
  void ShowMissMarks(bool shown);
  void ShowOnlyTrack(int32_t position);
  void ShowServingLine(int32_t columns, bool tossing, int32_t foodHeight);
};

}  // namespace lk
