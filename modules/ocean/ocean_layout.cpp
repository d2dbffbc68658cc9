// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "modules/ocean/ocean_layout.h"

#include <numeric>

namespace lk::ocean {

namespace {

std::vector<int32_t> GameSegments() {
  // Every segment from AlarmSymbol (25) to 67, 43 in all, counts as a game segment.
  std::vector<int32_t> segments(LastGameSegment - FirstGameSegment + 1);
  std::iota(segments.begin(), segments.end(), int32_t{FirstGameSegment});
  return segments;
}

ModeSet IdleModes() {
  // Covers the clock, alarm-setting, return and game-over modes and the whole demonstration.
  // DemoCaught1 to DemoCaught9 are added as a range because most of them have no name in the list.
  ModeSet idle = Modes({TimeSet, Clock, AlarmSet, ClockReturn, DemoNewDiver, DemoGrab1, DemoGrab2, DemoGrab3,
                        DemoDeposit1, DemoDeposit2, DemoDeposit3, GameOver});
  for (int32_t mode = DemoCaught1; mode <= DemoCaught9; ++mode) idle.set(static_cast<size_t>(mode));
  return idle;
}

}  // namespace

const ShellLayout& Layout() {
  // Built once on first call and shared after that. Only Play accepts moves, while both Play and
  // Ready count as play modes.
  static const ShellLayout layout{
      .segmentCount = SegmentCount,
      .clockReturnMode = ClockReturn,
      .idleModes = IdleModes(),
      .playModes = Modes({Play, Ready}),
      .movementModes = Modes({Play}),
      .clockPictureModes = Modes({DemoNewDiver}),
      .digits = {.am = AmMark,
                 .pm = PmMark,
                 .lead = LeadingOne,
                 .colon = Colon,
                 .d1 = DigitSegmentsFrom(Digit1),
                 .d2 = DigitSegmentsFrom(Digit2),
                 .d3 = DigitSegmentsFrom(Digit3)},
      .alarm = {.segments = {AlarmSymbol, AlarmBell},
                .lit = {{{}, {AlarmSymbol}, {AlarmSymbol}, {AlarmSymbol, AlarmBell}, {AlarmSymbol}}}},
      .gameAMark = GameAMark,
      .gameBMark = GameBMark,
      .gameSegments = GameSegments(),
      .gameOverMode = GameOver,
  };
  return layout;
}

}  // namespace lk::ocean
