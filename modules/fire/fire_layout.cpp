// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "modules/fire/fire_layout.h"

namespace lk::fire {

namespace {

// Everything outside the digit group: what the clock-setting picture lights and the other pictures clear.
std::vector<int32_t> PlayfieldSegments() {
  std::vector<int32_t> segments;
  for (int32_t s = 0; s < SegmentCount; ++s) {
    // Segments 2 to 5 and 13 to 33 form the clock group. The rest (0, 1, 6 to 12 and 34 to 66)
    // make 42 playfield segments.
    const bool digitGroup = (s >= AmMark && s <= Colon) || (s >= Digit1 && s < Flicker0);
    if (!digitGroup) segments.push_back(s);
  }
  return segments;
}

}  // namespace

const ShellLayout& Layout() {
  // Built once on first call as a function-local static and shared through the returned reference.
  // The alarm rows are indexed by alarm state, and ringing alternates bell 1 and bell 2.
  static const ShellLayout layout{
      .segmentCount = SegmentCount,
      .clockReturnMode = ClockReturn,
      .idleModes = Modes({TimeSet, Clock, AlarmSet, ClockReturn, GameOver}),
      .playModes = Modes({Ready, Play}),
      .movementModes = Modes({Play, GameOver}),
      .digits = {AmMark, PmMark, LeadingOne, Colon, DigitSegmentsFrom(Digit1), DigitSegmentsFrom(Digit2),
                 DigitSegmentsFrom(Digit3)},
      .alarm = {.segments = {AlarmSymbol, AlarmBell1, AlarmBell2},
                .lit = {{
                    {},                         // AlarmOff
                    {AlarmSymbol, AlarmBell1},  // AlarmArmed
                    {AlarmSymbol, AlarmBell1},  // AlarmRinging1
                    {AlarmSymbol, AlarmBell2},  // AlarmRinging2
                    {AlarmSymbol, AlarmBell1},  // AlarmSilenced
                }}},
      .gameAMark = GameAMark,
      .gameBMark = GameBMark,
      .gameSegments = PlayfieldSegments(),
      .gameOverMode = GameOver,
  };
  return layout;
}

std::vector<MovementKey> MovementKeys() {
  // Order matters: the first entry is movement key index 0 (LeftKey) and the second is index 1
  // (RightKey), the numbers Move compares.
  return {MovementKey{LUMATIK_BUTTON_LEFT, ClockSetting::Hours},
          MovementKey{LUMATIK_BUTTON_RIGHT, ClockSetting::Minutes}};
}

}  // namespace lk::fire
