// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "modules/cook/cook_layout.h"

namespace lk::cook {

namespace {

// Every segment outside the digit group: 0, 1, 4 to 7, 10 to 30, 52 to 72.
std::vector<int32_t> FigureSegments() {
  // The hold figure's two segments, then 4 to 7: both game marks and both alarm segments; AmMark,
  // PmMark, LeadingOne, Colon and the digits stay with the digit layout.
  std::vector<int32_t> s{HoldResting, HoldGrabbing};
  for (int32_t i = GameAMark; i <= AlarmBell; ++i) s.push_back(i);
  // The upper bound is ArmResting0 + Columns - 1 = 27 + 3 = 30, so this run covers the track, the
  // miss marks, the cook and both arm sets.
  for (int32_t i = Track0; i <= ArmResting0 + Columns - 1; ++i) s.push_back(i);
  for (int32_t i = Food1Height0; i <= MissLabel; ++i) s.push_back(i);
  return s;
}

ShellLayout MakeLayout() {
  ShellLayout l;
  l.segmentCount = SegmentCount;
  l.clockReturnMode = ClockReturn;
  l.idleModes = Modes({TimeSet, Clock, AlarmSet, ClockReturn, ClockServe, GameOver});
  l.playModes = Modes({Resume, Ready, Play});
  l.movementModes = Modes({Play, GameOver});
  l.clockPictureModes = Modes({ClockServe});
  l.digits = DigitLayout{AmMark, PmMark, LeadingOne, Colon, DigitSegmentsFrom(Digit1), DigitSegmentsFrom(Digit2),
                         DigitSegmentsFrom(Digit3)};
  l.alarm.segments = {AlarmSymbol, AlarmBell};
  // One list per alarm state; only the fourth entry adds the bell, so the bell alternates while
  // the symbol stays lit.
  l.alarm.lit = {{{}, {AlarmSymbol}, {AlarmSymbol}, {AlarmSymbol, AlarmBell}, {AlarmSymbol}}};
  l.gameAMark = GameAMark;
  l.gameBMark = GameBMark;
  l.gameSegments = FigureSegments();
  l.gameOverMode = GameOver;
  return l;
}

}  // namespace

const ShellLayout& Layout() {
  // Built once on the first call; every later call returns the same object.
  static const ShellLayout layout = MakeLayout();
  return layout;
}

}  // namespace lk::cook
