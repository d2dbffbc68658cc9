// The fire-rescue catching game: jumpers cross the screen along a fixed path with three bounce points, and the
// firemen below must be under each jumper when it comes down.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "modules/framework/device_shell.h"

namespace lk {

class TFIRERESCUE : public TDeviceShell {
 public:
  static constexpr int32_t SegmentCount = 67;
  static constexpr int32_t JumperSlots = 9;

  enum FireMode : int32_t {
    Ready = 5,
    ClockReturn = 6,
    Play = 7,
    Bounce = 8,
    Fallen1 = 10,
    Fallen2 = 11,
    Fallen3 = 12,
    Fallen4 = 13,
    MissCount = 14,
    Bonus1 = 15,
    Bonus2 = 16,
    Bonus3 = 17,
    Bonus4 = 18,
    Bonus5 = 19,
    GameOver = 20,
  };

  explicit TFIRERESCUE(std::span<uint8_t> segments);

  void Reset() override;

  int32_t FiremenPosition = 0;                 // 0 = left, 1 = middle, 2 = right
  std::array<int32_t, JumperSlots> Jumpers{};  // path position per slot, 0 = empty
  int32_t FallenAt = 0;                        // 1..3 = bounce point of the last fall, 0 = none
  int32_t CurrentJumper = 0;                   // the slot whose turn to move is next
  std::array<bool, 4> Flicker{};               // four segments that flicker at random

 protected:
  void UpdateDisplay() override;
  void Move(int key) override;
  void RunGameMode() override;
  void DemoStep() override;
  void ClearPlayfieldForClock() override;
  void StartPlayfield() override;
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

  // Parts of the display.
  void ShowFiremen();
  void ShowGameMark();
  void ShowMissMarks();
  void HideMissMarks();
  void ShowJumpers();
  void ShowFallenJumper();
  void HideFallenJumpers();
  void ShowFlicker();
};

}  // namespace lk
