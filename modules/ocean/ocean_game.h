// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// OceanGame: the diver who carries gold from the treasure to the boat past five tentacles.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "modules/framework/device_shell.h"
#include "modules/ocean/ocean_layout.h"

namespace lk {

class OceanGame : public DeviceShell {
 public:
  static constexpr int32_t SegmentCount = ocean::SegmentCount;

  explicit OceanGame(std::span<uint8_t> segments);

  void Reset() override;
  void SaveState(StateWriter& out) const override;
  void LoadState(StateReader& in) override;

  // Whose saved state this is, and the layout's version: a new field or a new meaning means a new version.
  static constexpr StateTag SavedStateTag = {'O', 'C', 'E', 'A'};
  static constexpr uint32_t SavedStateVersion = 1;

  // Milliseconds between two play steps at the current score and game.
  int32_t StepDelay() const;

  int32_t DiverPos = 0;  // 0 = in the boat, 1 to 5 = on the way, 5 = at the treasure
  int32_t BoatTimer = 0;
  bool Carrying = false;
  std::array<int32_t, ocean::TentacleCount> Tentacles{};  // length counters of tentacles 1 to 5
  bool GameOverBlink = false;
  int32_t TentacleTurn = 0;
  int32_t GrabCooldown = 0;

 protected:
  void DrawPlayfield() override;
  void Move(int key) override;
  void RunGameMode() override;
  void DemoStep() override;
  void ResetPlayfieldForClock() override;
  void ResetPlayfieldForGame() override;
  void LeaveGameStart() override;

 private:
  enum Key : int { LeftKey = 0, RightKey = 1 };

  void DoPlay();
  void DoReady();
  void DoDemoNewDiver();
  void DoGrab();
  void DoDeposit();
  void DoDemoSequence(int32_t lastMode, bool carryingAfter);
  void DoCaught();
  void DoDemoCaught();
  void DoBonus();
  void DoGameOver();

  void MoveLeft();
  void MoveRight();
  void PlayStep();
  void HideTentacles();
  // One pass over the five tentacles; true when the diver was caught (the mode is then caughtMode).
  bool TentaclePass(int32_t caughtMode);
  bool MoveTentacle(int32_t index, bool move);
  static int32_t Cycle(int32_t index);
  static int32_t FullLength(int32_t index) { return Cycle(index) / 2 + 1; }
  bool BonusDue(int32_t first, int32_t last) const;

  // DrawPlayfield's pieces.
  void ShowDiver();
  void ShowBag();
  void ShowReserves();
  void HideReserves();
  void ShowTentacles();
  void ShowTentacle(int32_t index, std::span<const int32_t> segments);
  void ShowScenery();
  void ShowScore();
  void ShowClockTime();
  void ShowScoreOrTime(bool demo);  // the demonstration shows the time where play shows the score
  void ShowBoardingFrame(bool emptying);
  void ShowLostDiverPose();
  void ShowLostDiverFrame(bool second);
  void ShowCaughtPicture(bool demo);
};

}  // namespace lk
