#include "modules/ocean/ocean_layout.h"

#include <numeric>

namespace lk::ocean {

namespace {

std::vector<int32_t> GameSegments() {
  std::vector<int32_t> segments(LastGameSegment - FirstGameSegment + 1);
  std::iota(segments.begin(), segments.end(), int32_t{FirstGameSegment});
  return segments;
}

ModeSet IdleModes() {
  ModeSet idle = Modes({TimeSet, Clock, AlarmSet, ClockReturn, DemoNewDiver, DemoGrab1, DemoGrab2, DemoGrab3,
                        DemoDeposit1, DemoDeposit2, DemoDeposit3, GameOver});
  for (int32_t mode = DemoCaught1; mode <= DemoCaught9; ++mode) idle.set(static_cast<size_t>(mode));
  return idle;
}

std::array<int32_t, 7> DigitAt(int32_t first) { return {first, first + 1, first + 2, first + 3, first + 4, first + 5, first + 6}; }

}  // namespace

const ShellLayout& Layout() {
  static const ShellLayout layout{
      .segmentCount = SegmentCount,
      .clockReturnMode = ClockReturn,
      .idleModes = IdleModes(),
      .playModes = Modes({Play, Ready}),
      .movementModes = Modes({Play}),
      .digits = {.am = AmMark,
                 .pm = PmMark,
                 .lead = LeadingOne,
                 .colon = Colon,
                 .d1 = DigitAt(Digit1),
                 .d2 = DigitAt(Digit2),
                 .d3 = DigitAt(Digit3)},
      .alarm = {.segments = {AlarmSymbol, AlarmBell},
                .lit = {{{}, {AlarmSymbol}, {AlarmSymbol}, {AlarmSymbol, AlarmBell}, {AlarmSymbol}}}},
      .gameSegments = GameSegments(),
  };
  return layout;
}

}  // namespace lk::ocean
