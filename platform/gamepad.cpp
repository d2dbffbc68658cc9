// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/gamepad.h"

#include <cstdlib>

#include "platform/events.h"

namespace lk {

namespace {

// Indexed by the enum's value, so the order must follow GamepadButton.
constexpr const char* kNames[kGamepadButtonCount] = {
    "A",          "B",         "X",         "Y",          "Back",       "Guide",    "Start",      "LB",         "RB",
    "D-pad up",   "D-pad down", "D-pad left", "D-pad right", "Stick up", "Stick down", "Stick left", "Stick right",
};

// Summed in 32 bits, so abs(-32768) cannot overflow.
int32_t Reach(const StickPosition& stick) { return std::abs(int32_t{stick.x}) + std::abs(int32_t{stick.y}); }

}  // namespace

const char* GamepadButtonName(GamepadButton button) {
  const auto index = static_cast<int32_t>(button);
  // Values outside the enum give an empty name.
  return index >= 0 && index < kGamepadButtonCount ? kNames[index] : "";
}

std::string GamepadSet::Connect(int32_t controller, const std::string& name) {
  // A repeated id starts over with nothing held and no stick offset, and the handler is not told.
  pads_[controller] = Pad{name, 0, {}};
  return "Game controller connected: " + name;
}

std::string GamepadSet::Disconnect(int32_t controller, EventHandler& handler) {
  auto it = pads_.find(controller);
  // For an unknown id the log line carries no name.
  if (it == pads_.end()) return "Game controller disconnected";
  const std::string name = it->second.name;
  // The buttons are released while the pad is still in the map. This lets Change compare the whole
  // set before and after, so only buttons held by this pad alone produce GamepadButtonUp, and
  // Change never touches an erased pad.
  Change(it->second, 0, handler);
  pads_.erase(controller);
  return "Game controller disconnected: " + name;
}

void GamepadSet::Press(int32_t controller, GamepadButton button, EventHandler& handler) {
  auto it = pads_.find(controller);
  if (it != pads_.end()) Change(it->second, it->second.held | GamepadBit(button), handler);
}

void GamepadSet::Release(int32_t controller, GamepadButton button, EventHandler& handler) {
  auto it = pads_.find(controller);
  if (it != pads_.end()) Change(it->second, it->second.held & ~GamepadBit(button), handler);
}

void GamepadSet::MoveStick(int32_t controller, StickAxis axis, int16_t value, EventHandler& handler) {
  auto it = pads_.find(controller);
  if (it == pads_.end()) return;
  Pad& pad = it->second;
  const GamepadButton negative = axis == StickAxis::X ? GamepadButton::StickLeft : GamepadButton::StickUp;
  const GamepadButton positive = axis == StickAxis::X ? GamepadButton::StickRight : GamepadButton::StickDown;
  (axis == StickAxis::X ? pad.stick.x : pad.stick.y) = value;
  // Past kStickPress the side is held; once held, it stays so down to kStickRelease.
  const GamepadButtons side = GamepadBit(value < 0 ? negative : positive);
  const int32_t magnitude = std::abs(int32_t{value});
  const int32_t threshold = (pad.held & side) != 0 ? kStickRelease : kStickPress;
  // Both directions of the axis are cleared first, so a sign flip drops the old side in the same
  // Change. Going from +20000 to -20000 on X, StickLeft (not yet held) is tested against 16384 and
  // goes down, and StickRight goes up. The handler hears Left down before Right up, in button
  // order.
  GamepadButtons held = pad.held & ~(GamepadBit(negative) | GamepadBit(positive));
  // From rest, 13000 stays below 16384 and nothing is held. Once StickRight is held, 13000 still
  // reaches 12288 and keeps it, while 12000 lets it go.
  if (magnitude >= threshold) held |= side;
  Change(pad, held, handler);
}

void GamepadSet::ReleaseAll() {
  // No handler calls are made. Because Held() becomes 0, the next press of any button reports a
  // fresh down.
  for (auto& [id, pad] : pads_) {
    pad.held = 0;
    pad.stick = {};
  }
}

GamepadButtons GamepadSet::Held() const {
  GamepadButtons held = 0;
  for (const auto& [id, pad] : pads_) held |= pad.held;
  return held;
}

GamepadSnapshot GamepadSet::Snapshot() const {
  GamepadSnapshot snapshot;
  snapshot.held = Held();
  for (const auto& [id, pad] : pads_) {
    // The comparison is strict, so on equal reach the controller with the lower id wins (map
    // order). With every stick at rest the snapshot stick stays at {0, 0}.
    if (Reach(pad.stick) > Reach(snapshot.stick)) snapshot.stick = pad.stick;
  }
  return snapshot;
}

void GamepadSet::Change(Pad& pad, GamepadButtons held, EventHandler& handler) {
  // Comparing the union over all pads before and after means a button still held by another
  // controller gives no event. Events go out in button-index order.
  const GamepadButtons before = Held();
  pad.held = held;
  const GamepadButtons after = Held();
  for (int32_t i = 0; i < kGamepadButtonCount; ++i) {
    const auto button = static_cast<GamepadButton>(i);
    const GamepadButtons bit = GamepadBit(button);
    if ((before & bit) == (after & bit)) continue;
    if ((after & bit) != 0) {
      handler.GamepadButtonDown(button);
    } else {
      handler.GamepadButtonUp(button);
    }
  }
}

}  // namespace lk
