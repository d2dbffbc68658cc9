// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// FireGame: the fire-rescue catching game. Jumpers cross the screen along a fixed path with three bounce points,
// and the firemen below must be under each jumper when it comes down.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "modules/fire/fire_layout.h"
#include "modules/framework/device_shell.h"

namespace lk {

class FireGame : public DeviceShell {
 public:
  static constexpr int32_t SegmentCount = fire::SegmentCount;

  explicit FireGame(std::span<uint8_t> segments);

  void Reset() override;
  void SaveState(StateWriter& out) const override;
  void LoadState(StateReader& in) override;

  // Whose saved state this is, and the layout's version: a new field or a new meaning means a new version.
  static constexpr StateTag SavedStateTag = {'F', 'I', 'R', 'E'};
  static constexpr uint32_t SavedStateVersion = 1;

  int32_t FiremenPosition = 0;                       // 0 = left, 1 = middle, 2 = right
  std::array<int32_t, fire::JumperSlots> Jumpers{};  // path position per slot, 0 = empty
  int32_t FallenAt = 0;                              // 1..3 = bounce point of the last fall, 0 = none
  int32_t CurrentJumper = 0;                         // the slot whose turn to move is next
  std::array<bool, fire::FlickerCount> Flicker{};    // four segments that flicker at random

 protected:
  void DrawPlayfield() override;
  void Move(int key) override;
  void RunGameMode() override;
  void DemoStep() override;
  void ResetPlayfieldForClock() override;
  void ResetPlayfieldForGame() override;
  void LeaveGameStart() override;

 private:
  // Mode handlers of the game itself.
  void DoReady();
  void DoPlay();
  void PlayStep();
  void DoBounce();
  void DoFallen(int32_t next, int32_t wait);
  void DoMissCount();
  void DoBonus(int32_t next);
  void DoGameOver();

  // Game routines.
  bool IsMissAt(int32_t position) const;
  bool IsCaughtAt(int32_t position) const;
  void BounceIfCaught(int32_t slot);
  int32_t CountJumpers() const;
  bool AnyJumperBetween(int32_t first, int32_t last) const;
  bool CanLaunchDemo() const;
  bool CanLaunch() const;
  bool CanLaunchFar() const;
  void Launch(int32_t slot);
  void LaunchDemo(int32_t slot);
  void AdvanceJumper(int32_t slot, bool turn);
  void AdvanceDemoJumper(int32_t slot, bool turn);
  void Fall(int32_t& position);
  void MoveAlongPath(int32_t& position);
  void NextJumper();
  void ClearJumpers();
  void DrawFlicker();
  int32_t StepDelay() const;

  // DrawPlayfield's pieces.
  void ShowFiremen();
  void ShowMissMarks();
  void HideMissMarks();
  void ShowJumpers();
  void ShowFallenJumper();
  void HideFallenJumpers();
  void ShowFlicker();
};

}  // namespace lk
