// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Mode and segment numbers of the cook game's device.
#pragma once

#include <cstdint>

#include "modules/framework/device_shell.h"

namespace lk::cook {

inline constexpr int32_t SegmentCount = 73;

// Modes 0 to 4 are the shell's (TimeSet, Clock, AlarmSet, TimeKey, GameStart).
enum CookMode : int32_t {
  Resume = 5,
  Ready = 6,
  ClockReturn = 7,
  ClockServe = 8,
  Play = 9,
  Catch = 10,
  ClockCatch = 11,
  Drop1 = 12,
  Drop2 = 13,
  Drop3 = 14,
  Drop4 = 15,
  TrackStep1 = 16,
  TrackStep2 = 17,
  TrackStep3 = 18,
  TrackStep4 = 19,
  MissCount = 20,
  Bonus1 = 21,
  Bonus2 = 22,
  Bonus3 = 23,
  Bonus4 = 24,
  Bonus5 = 25,
  GameOver = 26,
};

enum CookSegment : int32_t {
  HoldResting = 0,
  HoldGrabbing = 1,
  AmMark = 2,
  PmMark = 3,
  GameAMark = 4,
  GameBMark = 5,
  AlarmSymbol = 6,
  AlarmBell = 7,
  LeadingOne = 8,
  Colon = 9,
  Track0 = 10,  // track positions 0 to 5: 10 to 15
  ThirdMissMark = 16,
  SecondMissMark = 17,
  FirstMissMark = 18,
  Cook0 = 19,         // cook at column 0 to 3: 19 to 22
  ArmTossing0 = 23,   // 23 to 26
  ArmResting0 = 27,   // 27 to 30
  Digit1 = 31,        // a to g: 31 to 37
  Digit2 = 38,        // 38 to 44
  Digit3 = 45,        // 45 to 51
  Food1Height0 = 52,  // food k (1..4), height h (0..4): 52 + 5 (k - 1) + h
  MissLabel = 72,
};

inline constexpr int32_t TrackPositions = 6;
inline constexpr int32_t Columns = 4;
inline constexpr int32_t FoodHeights = 5;

constexpr int32_t TrackSegment(int32_t position) { return Track0 + position; }
constexpr int32_t CookSegmentAt(int32_t column) { return Cook0 + column; }
constexpr int32_t ArmTossingAt(int32_t column) { return ArmTossing0 + column; }
constexpr int32_t ArmRestingAt(int32_t column) { return ArmResting0 + column; }
constexpr int32_t FoodSegment(int32_t food, int32_t height) { return Food1Height0 + FoodHeights * (food - 1) + height; }

// Sound codes.
enum CookSound : int32_t {
  SoundStep = 1,
  SoundCatch = 2,
  SoundTick = 3,
  SoundServe = 4,
};

const ShellLayout& Layout();

}  // namespace lk::cook
