// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Mode, segment and sound numbers of the undersea treasure game's device, and its shell layout.
#pragma once

#include <cstdint>

#include "modules/framework/device_shell.h"

namespace lk::ocean {

inline constexpr int32_t SegmentCount = 68;

// Modes 0 to 4 are the shell's (TimeSet, Clock, AlarmSet, TimeKey, GameStart).
enum OceanMode : int32_t {
  Play = 5,
  Ready = 6,
  ClockReturn = 7,
  DemoNewDiver = 8,
  Grab1 = 9,
  Grab2 = 10,
  Deposit1 = 11,
  Deposit2 = 12,
  Deposit3 = 13,
  DemoGrab1 = 14,
  DemoGrab2 = 15,
  DemoGrab3 = 16,
  DemoDeposit1 = 17,
  DemoDeposit2 = 18,
  DemoDeposit3 = 19,
  Caught1 = 20,  // Caught1 to Caught9: 20 to 28
  Caught2 = 21,
  Caught9 = 28,
  DemoCaught1 = 29,  // DemoCaught1 to DemoCaught9: 29 to 37
  DemoCaught9 = 37,
  Bonus1 = 38,  // Bonus1 to Bonus5: 38 to 42
  Bonus5 = 42,
  GameOver = 43,
};

enum OceanSegment : int32_t {
  AmMark = 0,
  PmMark = 1,
  LeadingOne = 2,
  Digit1 = 3,   // a to g: 3 to 9
  Digit2 = 10,  // 10 to 16
  Digit3 = 17,  // 17 to 23
  Colon = 24,
  AlarmSymbol = 25,
  AlarmBell = 26,
  GameAMark = 27,
  GameBMark = 28,
  Scenery = 29,
  FirstReserve = 30,
  SecondReserve = 31,
  DiverAtBoat = 32,  // also the third reserve
  DiverEmptyingBag = 33,
  DiverBoarding = 34,
  DiverAt1 = 35,  // positions 1 to 5: 35 to 39
  BagAt1 = 40,    // positions 1 to 5: 40 to 44
  DiverReach = 45,
  GrabFrame1 = 46,
  GrabFrame2 = 47,
  LostDiver = 48,
  LostDiverFrame1 = 49,
  LostDiverFrame2 = 50,
  SharedRoot = 51,  // tentacles 1 and 2
  Tentacle1 = 52,   // 52, 53
  Tentacle2 = 54,   // 54 to 56
  Tentacle3 = 57,   // 57 to 60
  Tentacle4 = 61,   // 61 to 64
  Tentacle5 = 65,   // 65 to 67
  FirstGameSegment = AlarmSymbol,
  LastGameSegment = 67,
};

inline constexpr int32_t Positions = 5;  // on the way; 0 is the boat
inline constexpr int32_t TentacleCount = 5;

constexpr int32_t DiverSegment(int32_t position) { return DiverAt1 + position - 1; }
constexpr int32_t BagSegment(int32_t position) { return BagAt1 + position - 1; }

enum OceanSound : int32_t {
  SoundStep = 1,  // also a completed grab
  SoundGold = 2,  // a grab starts, each beat of a deposit
  SoundCaught = 3,
  SoundBeat = 4,  // the later beats of a loss and of the bonus
};

const ShellLayout& Layout();

}  // namespace lk::ocean
