// The game controller's buttons beside the keys on the controls page (read-only: the controller's layout is
// fixed, see game/gamepad_device_buttons.h).
#pragma once

#include <cstddef>
#include <string>

namespace lk {

// What holds the button of controls line `line` (in the controls page's order), empty for none. UL, UR, DL and
// DR are the stick's diagonals (up left, ...).
std::string GamepadLegend(size_t line);

// The controller's page keys on the game page, one line.
std::string GamepadPageKeysLegend();

}  // namespace lk
