// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Mode, segment and sound numbers of the egg-catching game's device, and its shell layout.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "modules/framework/device_shell.h"

namespace lk::egg {

inline constexpr int32_t SegmentCount = 74;

// Modes 0 to 4 are the shell's (TimeSet, Clock, AlarmSet, TimeKey, GameStart).
enum EggMode : int32_t {
  Resume = 5,
  ClockReturn = 6,
  Play = 7,
  Catch = 8,
  EggBreak = 9,
  BreakStep1 = 10,
  BreakStep2 = 11,
  BreakStep3 = 12,
  BreakStep4 = 13,
  MissCount = 14,
  Bonus1 = 15,
  Bonus2 = 16,
  Bonus3 = 17,
  Bonus4 = 18,
  Bonus5 = 19,
  GameOver = 20,
};

// Catcher positions; also the chute numbers and the indexes of the direction keys.
enum Position : int32_t { UpLeft = 0, UpRight = 1, DownLeft = 2, DownRight = 3 };

enum EggSegment : int32_t {
  AmMark = 0,
  BellPose1 = 5,
  BellPose2 = 6,
  RingMark1 = 7,
  RingMark2 = 8,
  LeftSceneAt1 = 12,   // left break scene positions 1 to 4: 12 to 15
  RightSceneAt1 = 16,  // right break scene positions 1 to 4: 16 to 19
  Colon = 20,
  GameAMark = 41,
  GameBMark = 42,
  LeadingOne = 43,
  PmMark = 44,
  HalfMissFigure = 45,
  Digit1 = 46,  // a to g: 46 to 52
  Digit2 = 53,  // 53 to 59
  Digit3 = 60,  // 60 to 66
  BodyFacingLeft = 67,
  BodyFacingRight = 68,
  BrokenEggLeft = 69,
  BrokenEggRight = 70,
  LeftSceneBase = 71,
  RightSceneBase = 72,
  MissLabel = 73,
};

inline constexpr std::array<int32_t, 4> CatcherArm = {3, 4, 1, 2};    // by position
inline constexpr std::array<int32_t, 4> ChuteAt1 = {31, 36, 21, 26};  // by chute; positions 2 to 5 follow
inline constexpr std::array<int32_t, 3> MissMarks = {9, 10, 11};      // first, second, third

enum EggSound : int32_t { SoundStep = 1, SoundCatch = 2, SoundTick = 3 };

inline constexpr int32_t MaxMisses = 6;  // half-points

const ShellLayout& Layout();
// Up-left and down-left set the hours, up-right and down-right the minutes.
std::vector<MovementKey> DirectionKeys();

}  // namespace lk::egg
