// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// EggGame: the egg-catching game. Four chutes (two on each side) roll eggs towards a catcher in the
// middle, who reaches to one chute end at a time with the four diagonal keys. Misses count in half-points.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "modules/egg/egg_layout.h"
#include "modules/framework/device_shell.h"

namespace lk {

class EggGame : public DeviceShell {
 public:
  static constexpr int32_t SegmentCount = egg::SegmentCount;

  // Egg positions on a chute: 0 none, 1 to 5 rolling (5 = at the end), 6 fallen off.
  struct Chute {
    int32_t FrontEgg = 0;
    int32_t RearEgg = 0;
  };

  explicit EggGame(std::span<uint8_t> segments);

  // Misses are half-points here: 0 to 6, the game ends at 6.
  void SetMisses(int32_t n) override;
  void Reset() override;
  void SaveState(StateWriter& out) const override;
  void LoadState(StateReader& in) override;

  // Whose saved state this is, and the layout's version: a new field or a new meaning means a new version.
  static constexpr StateTag SavedStateTag = {'E', 'G', 'G', 'S'};
  static constexpr uint32_t SavedStateVersion = 1;

  int32_t CatcherPosition = egg::UpLeft;
  std::array<Chute, 4> Chutes{};
  bool HalfMiss = true;
  int32_t HalfMissTimer = 5000;
  bool BreakSide = false;  // true: the last egg broken in play fell on the left
  int32_t LeftBreak = 0;   // break scene steps of the clock demonstration, 0 = none
  int32_t RightBreak = 0;
  bool Blink = false;
  int32_t Turn = 0;  // the chute that moves at the current step

 protected:
  void DrawPlayfield() override;
  void Move(int key) override;
  void RunGameMode() override;
  void DoClock() override;
  void DemoStep() override;
  void ResetPlayfieldForClock() override;
  void ResetPlayfieldForGame() override;
  void LeaveGameStart() override;

 private:
  // Mode handlers of the game itself.
  void DoResume();
  void DoPlay();
  void DoCatch();
  void DoEggBreak();
  void DoBreakStep();
  void DoMissCount();
  void DoBonus();
  void DoGameOver();

  // Direction keys in order up-left, up-right, down-left, down-right; true at the first that acted.
  bool HandleDirectionKeys();
  void ToggleHalfMissWhenDue();

  // Chute rules.
  bool CatchCheck(int32_t c);
  bool StepChute(int32_t c);
  void StepChuteDemo(int32_t c);
  void RollEggs(Chute& chute);
  static void EnterEgg(Chute& chute);
  static void KeepGap(Chute& chute);
  static void DropFrontEgg(Chute& chute);
  static bool OnLeft(int32_t c) { return c == egg::UpLeft || c == egg::DownLeft; }
  int32_t CountEggs() const;
  int32_t CountActiveChutes() const;
  int32_t MaxEggs() const;
  int32_t StepDelay() const;

  // DrawPlayfield's pieces.
  void ShowCatcher();
  void ShowEggs();
  void ShowHalfMissFigure();
  void ShowMissMarks(bool shown);
  void ShowBreakScene(bool left, int32_t step);
};

}  // namespace lk
