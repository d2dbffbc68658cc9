// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The game controller's buttons beside the keys on the controls page and in the game page's help (read-only:
// the controller's layout is fixed, see game/gamepad_device_buttons.h).
#pragma once

#include <cstdint>
#include <string>

namespace lk {

// What holds the device button with this bit of the button mask, empty for none. UL, UR, DL and DR are the
// stick's diagonals (up left, ...).
std::string GamepadLegend(uint32_t button);

// The controller's page keys on the game page, one line.
std::string GamepadPageKeysLegend();

}  // namespace lk
