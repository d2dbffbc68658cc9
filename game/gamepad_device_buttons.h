// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The device buttons a game controller holds on the game page. Left and right come from the D-pad and the
// stick; on a device with the four diagonal movement buttons the stick's four diagonals and the face buttons
// X (up left), Y (up right), A (down left), B (down right) give the four positions, X and Y above A and B as
// on the controller. The shoulders are Game A and Game B, Back is Time. (Start, Guide and Back+Start are page
// keys: see shell/gamepad_keys.h.)
#pragma once

#include <cstdint>
#include <vector>

#include "game/game.h"
#include "platform/gamepad.h"

namespace lk {

// Whether the description has a button of the four diagonal movement positions.
bool HasFourPositions(const std::vector<_TButton>& buttons);

// The button mask (bits of the game page's mask) the controllers hold now.
uint32_t GamepadDeviceButtons(const GamepadSnapshot& pad, bool fourPositions);

}  // namespace lk
