// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Game controllers in the program's own terms: the buttons of the standard controller layout (the layout of
// SDL's game controller mappings), the left stick read as four more buttons, and what is held over every
// connected controller. Backend-free: the SDL and the headless platforms feed the same set.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace lk {

class EventHandler;

enum class GamepadButton : uint8_t {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  // The left stick pushed past the threshold in one direction (pushed diagonally it holds two).
  StickUp,
  StickDown,
  StickLeft,
  StickRight,
};
inline constexpr int32_t kGamepadButtonCount = 17;

// A set of buttons, bit (1 << button).
using GamepadButtons = uint32_t;
constexpr GamepadButtons GamepadBit(GamepadButton button) { return GamepadButtons{1} << static_cast<int>(button); }

// The short name shown beside the keys ("A", "LB", "Back", ...).
const char* GamepadButtonName(GamepadButton button);

enum class StickAxis { X, Y };

// The left stick, -32768 to 32767 on each axis; negative is left and up.
struct StickPosition {
  int16_t x = 0;
  int16_t y = 0;
};

struct GamepadSnapshot {
  GamepadButtons held = 0;
  // The stick of the controller pushed farthest.
  StickPosition stick;
  bool Holds(GamepadButton button) const { return (held & GamepadBit(button)) != 0; }
};

// The connected controllers and what each holds. A button counts as held while any controller holds it; the
// handler hears a button go down when the first controller presses it and up when the last one lets go.
class GamepadSet {
 public:
  // The stick holds a direction from this far out, and lets go of it below kStickRelease (so a stick resting
  // near the threshold does not chatter).
  static constexpr int32_t kStickPress = 16384;
  static constexpr int32_t kStickRelease = 12288;

  // Answers the log line for the change.
  std::string Connect(int32_t controller, const std::string& name);
  // Whatever the controller held is let go of first.
  std::string Disconnect(int32_t controller, EventHandler& handler);
  bool Connected(int32_t controller) const { return pads_.count(controller) != 0; }
  size_t Count() const { return pads_.size(); }

  // Changes of an unknown controller are ignored.
  void Press(int32_t controller, GamepadButton button, EventHandler& handler);
  void Release(int32_t controller, GamepadButton button, EventHandler& handler);
  void MoveStick(int32_t controller, StickAxis axis, int16_t value, EventHandler& handler);
  // Everything up without telling anyone, as after the focus went elsewhere (the releases are not seen).
  void ReleaseAll();

  GamepadSnapshot Snapshot() const;

 private:
  struct Pad {
    std::string name;
    GamepadButtons held = 0;
    StickPosition stick;
  };

  GamepadButtons Held() const;
  // Sets the controller's buttons to `held`, telling the handler of every change of the whole set.
  void Change(Pad& pad, GamepadButtons held, EventHandler& handler);

  std::map<int32_t, Pad> pads_;
};

}  // namespace lk
