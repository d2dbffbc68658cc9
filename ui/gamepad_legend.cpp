#include "ui/gamepad_legend.h"

#include <array>

namespace lk {

namespace {

// In the order of the controls page's lines: Game A, Game B, Time, Alarm, ACL, left, right, up left, up right,
// down left, down right, Game A+B, up, down, fire.
constexpr std::array<const char*, 15> kLegends{{
    "LB", "RB", "Back", "", "", "D-pad left", "D-pad right", "X, stick UL", "Y, stick UR", "A, stick DL",
    "B, stick DR", "", "", "", "",
}};

}  // namespace

std::string GamepadLegend(size_t line) { return line < kLegends.size() ? kLegends[line] : ""; }

std::string GamepadPageKeysLegend() { return "Pad: Start=Pause  Guide, Back+Start=Menu"; }

}  // namespace lk
