// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Mode, segment and sound numbers of the fire-rescue game's device, and its shell layout.
#pragma once

#include <cstdint>
#include <vector>

#include "modules/framework/device_shell.h"

namespace lk::fire {

inline constexpr int32_t SegmentCount = 67;

// Modes 0 to 4 are the shell's (TimeSet, Clock, AlarmSet, TimeKey, GameStart).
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

enum FireSegment : int32_t {
  GameAMark = 0,
  GameBMark = 1,
  AmMark = 2,
  PmMark = 3,
  LeadingOne = 4,
  Colon = 5,
  MissLabel = 6,
  AlarmSymbol = 7,
  AlarmBell1 = 8,
  AlarmBell2 = 9,
  FirstMissMark = 10,
  ThirdMissMark = 11,
  SecondMissMark = 12,
  Digit1 = 13,  // a to g: 13 to 19
  Digit2 = 20,  // 20 to 26
  Digit3 = 27,  // 27 to 33
  Flicker0 = 34,         // four flickering segments: 34 to 37
  FallenAtLeft = 38,     // fallen jumper at the left, middle, right bounce point: 38 to 40
  FiremenAtLeft = 41,    // firemen left, middle, right: 41 to 43
  JumperAtNearStart = 44,
  JumperAtFarStart = 45,
};

// Path positions: 1 and 2 are the two start positions, 3 to 23 lead across the screen.
inline constexpr int32_t FarStart = 1;
inline constexpr int32_t NearStart = 2;
inline constexpr int32_t LastPosition = 23;
inline constexpr int32_t LeftBounce = 6;
inline constexpr int32_t MiddleBounce = 14;
inline constexpr int32_t RightBounce = 20;

enum FiremenPlace : int32_t { FiremenLeft = 0, FiremenMiddle = 1, FiremenRight = 2 };

inline constexpr int32_t JumperSlots = 9;
inline constexpr int32_t FlickerCount = 4;

// The segment of a jumper at a path position: the start positions have their own, 3 to 23 are 46 to 66.
constexpr int32_t JumperSegment(int32_t position) {
  if (position == NearStart) return JumperAtNearStart;
  if (position == FarStart) return JumperAtFarStart;
  return position + 43;
}

enum FireSound : int32_t {
  SoundStep = 1,
  SoundCatch = 2,
  SoundBeat = 3,
  SoundStart = 4,
};

// Indexes of the movement keys.
enum FireKey : int { LeftKey = 0, RightKey = 1 };

const ShellLayout& Layout();
// Left sets the hours, Right the minutes.
std::vector<MovementKey> MovementKeys();

}  // namespace lk::fire
