#include "game/gamepad_device_buttons.h"

#include <iterator>

namespace lk {

namespace {

constexpr uint32_t kGameA = 0x1;
constexpr uint32_t kGameB = 0x2;
constexpr uint32_t kTime = 0x4;
constexpr uint32_t kLeft = 0x20;
constexpr uint32_t kRight = 0x40;
constexpr uint32_t kUpLeft = 0x200;
constexpr uint32_t kUpRight = 0x400;
constexpr uint32_t kDownLeft = 0x800;
constexpr uint32_t kDownRight = 0x1000;
constexpr uint32_t kFourPositions = kUpLeft | kUpRight | kDownLeft | kDownRight;

struct ButtonBit {
  GamepadButton button;
  uint32_t mask;
};

constexpr ButtonBit kEveryDevice[] = {
    {GamepadButton::LeftShoulder, kGameA}, {GamepadButton::RightShoulder, kGameB}, {GamepadButton::Back, kTime},
    {GamepadButton::DpadLeft, kLeft},      {GamepadButton::DpadRight, kRight},
};

constexpr ButtonBit kTwoPositions[] = {
    {GamepadButton::StickLeft, kLeft},
    {GamepadButton::StickRight, kRight},
};

constexpr ButtonBit kFourPositionButtons[] = {
    {GamepadButton::X, kUpLeft},
    {GamepadButton::Y, kUpRight},
    {GamepadButton::A, kDownLeft},
    {GamepadButton::B, kDownRight},
};

uint32_t MaskOf(const GamepadSnapshot& pad, const ButtonBit* begin, const ButtonBit* end) {
  uint32_t mask = 0;
  for (const ButtonBit* row = begin; row != end; ++row) {
    if (pad.Holds(row->button)) mask |= row->mask;
  }
  return mask;
}

// A stick pushed past its threshold in any direction stands in the diagonal of its quadrant; straight up or
// sideways is taken by the side the stick leans to.
uint32_t StickDiagonal(const GamepadSnapshot& pad) {
  constexpr GamepadButtons kStick = GamepadBit(GamepadButton::StickUp) | GamepadBit(GamepadButton::StickDown) |
                                    GamepadBit(GamepadButton::StickLeft) | GamepadBit(GamepadButton::StickRight);
  if ((pad.held & kStick) == 0) return 0;
  const bool left = pad.Holds(GamepadButton::StickLeft) || (!pad.Holds(GamepadButton::StickRight) && pad.stick.x < 0);
  const bool up = pad.Holds(GamepadButton::StickUp) || (!pad.Holds(GamepadButton::StickDown) && pad.stick.y < 0);
  if (up) return left ? kUpLeft : kUpRight;
  return left ? kDownLeft : kDownRight;
}

// The D-pad pressed diagonally (two arrows at once).
uint32_t DpadDiagonal(const GamepadSnapshot& pad) {
  const bool up = pad.Holds(GamepadButton::DpadUp);
  const bool down = pad.Holds(GamepadButton::DpadDown);
  const bool left = pad.Holds(GamepadButton::DpadLeft);
  const bool right = pad.Holds(GamepadButton::DpadRight);
  uint32_t mask = 0;
  if (up && left) mask |= kUpLeft;
  if (up && right) mask |= kUpRight;
  if (down && left) mask |= kDownLeft;
  if (down && right) mask |= kDownRight;
  return mask;
}

}  // namespace

bool HasFourPositions(const std::vector<_TButton>& buttons) {
  for (const _TButton& button : buttons) {
    if (button.Index >= 1 && button.Index <= 32 && ((uint32_t{1} << (button.Index - 1)) & kFourPositions) != 0) {
      return true;
    }
  }
  return false;
}

uint32_t GamepadDeviceButtons(const GamepadSnapshot& pad, bool fourPositions) {
  uint32_t mask = MaskOf(pad, std::begin(kEveryDevice), std::end(kEveryDevice));
  if (!fourPositions) return mask | MaskOf(pad, std::begin(kTwoPositions), std::end(kTwoPositions));
  return mask | MaskOf(pad, std::begin(kFourPositionButtons), std::end(kFourPositionButtons)) | StickDiagonal(pad) |
         DpadDiagonal(pad);
}

}  // namespace lk
