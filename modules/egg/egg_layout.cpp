// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "modules/egg/egg_layout.h"

namespace lk::egg {
namespace {

// Everything outside the digit group: what the clock-setting picture lights and the other pictures clear.
std::vector<int32_t> PlayfieldSegments() {
  std::vector<int32_t> segments;
  // These two runs skip AmMark at 0 and the colon at 20, which belong to the digit layout.
  for (int32_t s = 1; s <= 19; ++s) segments.push_back(s);
  for (int32_t s = 21; s <= 42; ++s) segments.push_back(s);
  // The figure at 45 is added alone, leaving out LeadingOne and PmMark (43, 44) and the digits at
  // 46 to 66.
  segments.push_back(HalfMissFigure);
  for (int32_t s = BodyFacingLeft; s <= MissLabel; ++s) segments.push_back(s);
  return segments;
}

}  // namespace

const ShellLayout& Layout() {
  // Built once on the first call and shared by every later call.
  static const ShellLayout layout{
      .segmentCount = SegmentCount,
      .clockReturnMode = ClockReturn,
      .idleModes = Modes({TimeSet, Clock, AlarmSet, ClockReturn, GameOver}),
      .playModes = Modes({Resume, Play}),
      .movementModes = Modes({Play, GameOver}),
      .digits = {AmMark, PmMark, LeadingOne, Colon, DigitSegmentsFrom(Digit1), DigitSegmentsFrom(Digit2),
                 DigitSegmentsFrom(Digit3)},
      .alarm = {.segments = {BellPose1, BellPose2, RingMark1, RingMark2},
                .lit = {{
                    {},                         // AlarmOff
                    {BellPose1},                // AlarmArmed
                    {BellPose1, RingMark1},     // AlarmRinging1
                    {BellPose2, RingMark2},     // AlarmRinging2
                    {BellPose1},                // AlarmSilenced
                }}},
      .gameAMark = GameAMark,
      .gameBMark = GameBMark,
      .gameSegments = PlayfieldSegments(),
      .gameOverMode = GameOver,
  };
  return layout;
}

std::vector<MovementKey> DirectionKeys() {
  // The order follows Position, so the key at index p moves the catcher to position p; in the
  // clock the two left keys set the hours and the two right keys the minutes.
  return {{LUMATIK_BUTTON_UP_LEFT, ClockSetting::Hours},
          {LUMATIK_BUTTON_UP_RIGHT, ClockSetting::Minutes},
          {LUMATIK_BUTTON_DOWN_LEFT, ClockSetting::Hours},
          {LUMATIK_BUTTON_DOWN_RIGHT, ClockSetting::Minutes}};
}

}  // namespace lk::egg
