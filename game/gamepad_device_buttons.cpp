// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "game/gamepad_device_buttons.h"

#include <iterator>

#include "modules/contract/module_contract.h"

namespace lk {

namespace {

// A device with any one of these bits gets the four-position mapping.
constexpr uint32_t kFourPositions =
    LUMATIK_BUTTON_UP_LEFT | LUMATIK_BUTTON_UP_RIGHT | LUMATIK_BUTTON_DOWN_LEFT | LUMATIK_BUTTON_DOWN_RIGHT;

struct ButtonBit {
  GamepadButton button;
  uint32_t mask;
};

// Mapped whatever buttons the device has; the D-pad gives left and right on both kinds of device.
constexpr ButtonBit kEveryDevice[] = {
    {GamepadButton::LeftShoulder, LUMATIK_BUTTON_GAME_A}, {GamepadButton::RightShoulder, LUMATIK_BUTTON_GAME_B},
    {GamepadButton::Back, LUMATIK_BUTTON_TIME},           {GamepadButton::DpadLeft, LUMATIK_BUTTON_LEFT},
    {GamepadButton::DpadRight, LUMATIK_BUTTON_RIGHT},
};

// Only on a two-position device does the stick stand for left and right; on the other kind it
// gives diagonals.
constexpr ButtonBit kTwoPositions[] = {
    {GamepadButton::StickLeft, LUMATIK_BUTTON_LEFT},
    {GamepadButton::StickRight, LUMATIK_BUTTON_RIGHT},
};

constexpr ButtonBit kFourPositionButtons[] = {
    {GamepadButton::X, LUMATIK_BUTTON_UP_LEFT},
    {GamepadButton::Y, LUMATIK_BUTTON_UP_RIGHT},
    {GamepadButton::A, LUMATIK_BUTTON_DOWN_LEFT},
    {GamepadButton::B, LUMATIK_BUTTON_DOWN_RIGHT},
};

uint32_t MaskOf(const GamepadSnapshot& pad, const ButtonBit* begin, const ButtonBit* end) {
  uint32_t mask = 0;
  for (const ButtonBit* row = begin; row != end; ++row) {
    // Several rows may be held at once; their bits are combined.
    if (pad.Holds(row->button)) mask |= row->mask;
  }
  return mask;
}

// A stick pushed past its threshold in any direction stands in the diagonal of its quadrant; straight up or
// sideways is taken by the side the stick leans to.
uint32_t StickDiagonal(const GamepadSnapshot& pad) {
  constexpr GamepadButtons kStick = GamepadBit(GamepadButton::StickUp) | GamepadBit(GamepadButton::StickDown) |
                                    GamepadBit(GamepadButton::StickLeft) | GamepadBit(GamepadButton::StickRight);
  // With no stick direction past its threshold nothing is held; otherwise exactly one diagonal is
  // returned.
  if ((pad.held & kStick) == 0) return 0;
  // For example, only StickUp held with x at 0.3 gives up right; with x at -0.2 it gives up left.
  // A held direction wins over the sign of the axis.
  const bool left = pad.Holds(GamepadButton::StickLeft) || (!pad.Holds(GamepadButton::StickRight) && pad.stick.x < 0);
  const bool up = pad.Holds(GamepadButton::StickUp) || (!pad.Holds(GamepadButton::StickDown) && pad.stick.y < 0);
  if (up) return left ? LUMATIK_BUTTON_UP_LEFT : LUMATIK_BUTTON_UP_RIGHT;
  return left ? LUMATIK_BUTTON_DOWN_LEFT : LUMATIK_BUTTON_DOWN_RIGHT;
}

// The D-pad pressed diagonally (two arrows at once).
uint32_t DpadDiagonal(const GamepadSnapshot& pad) {
  const bool up = pad.Holds(GamepadButton::DpadUp);
  const bool down = pad.Holds(GamepadButton::DpadDown);
  const bool left = pad.Holds(GamepadButton::DpadLeft);
  const bool right = pad.Holds(GamepadButton::DpadRight);
  uint32_t mask = 0;
  // One arrow alone gives no diagonal here; each pair of adjacent arrows adds its own bit.
  if (up && left) mask |= LUMATIK_BUTTON_UP_LEFT;
  if (up && right) mask |= LUMATIK_BUTTON_UP_RIGHT;
  if (down && left) mask |= LUMATIK_BUTTON_DOWN_LEFT;
  if (down && right) mask |= LUMATIK_BUTTON_DOWN_RIGHT;
  return mask;
}

}  // namespace

bool HasFourPositions(const std::vector<_TButton>& buttons) {
  for (const _TButton& button : buttons) {
    // Indexes outside 1 to 32 are skipped before the shift, since they have no bit in the 32-bit
    // mask.
    if (button.Index >= 1 && button.Index <= 32 && ((uint32_t{1} << (button.Index - 1)) & kFourPositions) != 0) {
      return true;
    }
  }
  return false;
}

uint32_t GamepadDeviceButtons(const GamepadSnapshot& pad, bool fourPositions) {
  uint32_t mask = MaskOf(pad, std::begin(kEveryDevice), std::end(kEveryDevice));
  // On a two-position device the stick adds left and right; on a four-position device the face
  // buttons, the stick's quadrant and the D-pad's diagonals are added to the common bits.
  if (!fourPositions) return mask | MaskOf(pad, std::begin(kTwoPositions), std::end(kTwoPositions));
  return mask | MaskOf(pad, std::begin(kFourPositionButtons), std::end(kFourPositionButtons)) | StickDiagonal(pad) |
         DpadDiagonal(pad);
}

}  // namespace lk
