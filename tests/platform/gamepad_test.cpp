// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The controllers as the program tracks them: a button is held while any controller holds it, the stick is
// four more buttons with a gap between its press and release thresholds, a disconnection lets go of what the
// controller held, and the headless platform hands it all to the handler in order.
#include "platform/gamepad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"

namespace lk {
namespace {

// Writes down the controller events it gets, "+A" for a press, "-A" for a release.
class Recorder : public EventHandler {
 public:
  void GamepadButtonDown(GamepadButton button) override { seen.push_back(std::string("+") + GamepadButtonName(button)); }
  void GamepadButtonUp(GamepadButton button) override { seen.push_back(std::string("-") + GamepadButtonName(button)); }
  std::vector<std::string> seen;
};

using Seen = std::vector<std::string>;

TEST(GamepadSet, AButtonIsHeldWhileAnyControllerHoldsIt) {
  GamepadSet pads;
  Recorder recorder;
  pads.Connect(1, "one");
  pads.Connect(2, "two");
  pads.Press(1, GamepadButton::A, recorder);
  pads.Press(2, GamepadButton::A, recorder);
  EXPECT_TRUE(pads.Snapshot().Holds(GamepadButton::A));
  pads.Release(1, GamepadButton::A, recorder);
  EXPECT_TRUE(pads.Snapshot().Holds(GamepadButton::A));
  pads.Release(2, GamepadButton::A, recorder);
  EXPECT_FALSE(pads.Snapshot().Holds(GamepadButton::A));
  EXPECT_EQ(recorder.seen, Seen({"+A", "-A"}));
}

TEST(GamepadSet, UnknownControllersAndRepeatsChangeNothing) {
  GamepadSet pads;
  Recorder recorder;
  pads.Press(3, GamepadButton::B, recorder);
  pads.MoveStick(3, StickAxis::X, -32768, recorder);
  EXPECT_EQ(pads.Snapshot().held, 0u);
  pads.Connect(3, "three");
  pads.Press(3, GamepadButton::B, recorder);
  pads.Press(3, GamepadButton::B, recorder);
  pads.Release(3, GamepadButton::Y, recorder);
  EXPECT_EQ(recorder.seen, Seen({"+B"}));
}

TEST(GamepadSet, TheStickHoldsADirectionPastItsThresholdWithAGapBeforeLettingGo) {
  struct Step {
    StickAxis axis;
    int16_t value;
    GamepadButtons held;
  };
  const GamepadButtons left = GamepadBit(GamepadButton::StickLeft);
  const GamepadButtons right = GamepadBit(GamepadButton::StickRight);
  const GamepadButtons up = GamepadBit(GamepadButton::StickUp);
  const Step steps[] = {
      {StickAxis::X, GamepadSet::kStickPress - 1, 0},
      {StickAxis::X, GamepadSet::kStickPress, right},
      {StickAxis::X, GamepadSet::kStickRelease, right},      // between the thresholds: still held
      {StickAxis::X, GamepadSet::kStickRelease - 1, 0},
      {StickAxis::X, GamepadSet::kStickRelease, 0},          // and not again until past the press threshold
      {StickAxis::X, -32768, left},
      {StickAxis::Y, -20000, left | up},                      // diagonal: both
      {StickAxis::X, 32767, right | up},                      // straight across: left goes, right comes
      {StickAxis::Y, 0, right},
  };
  GamepadSet pads;
  Recorder recorder;
  pads.Connect(1, "one");
  for (const Step& step : steps) {
    pads.MoveStick(1, step.axis, step.value, recorder);
    EXPECT_EQ(pads.Snapshot().held, step.held) << "after " << step.value;
  }
  EXPECT_EQ(pads.Snapshot().stick.x, 32767);
  EXPECT_EQ(pads.Snapshot().stick.y, 0);
}

TEST(GamepadSet, DisconnectingLetsGoOfWhatTheControllerHeldAndNamesIt) {
  GamepadSet pads;
  Recorder recorder;
  EXPECT_EQ(pads.Connect(1, "Pad One"), "Game controller connected: Pad One");
  pads.Press(1, GamepadButton::Start, recorder);
  pads.MoveStick(1, StickAxis::Y, 32767, recorder);
  EXPECT_EQ(pads.Disconnect(1, recorder), "Game controller disconnected: Pad One");
  EXPECT_EQ(recorder.seen, Seen({"+Start", "+Stick down", "-Start", "-Stick down"}));
  EXPECT_FALSE(pads.Connected(1));
  EXPECT_EQ(pads.Snapshot().held, 0u);
  EXPECT_EQ(pads.Snapshot().stick.y, 0);
}

TEST(HeadlessGamepads, EventsReachTheHandlerInOrderAndTheLog) {
  HeadlessPlatform platform;
  std::vector<std::string> log;
  platform.SetLogSink([&log](const std::string& line) { log.push_back(line); });
  Recorder recorder;
  platform.ConnectGamepad(4, "Sofa Pad");
  platform.PressGamepad(4, GamepadButton::X);
  platform.MoveGamepadStick(4, StickAxis::X, -20000);
  EXPECT_FALSE(platform.GetInput().Gamepad().Holds(GamepadButton::X));  // nothing handed over yet
  platform.ProcessEvents(recorder);
  EXPECT_TRUE(platform.GetInput().Gamepad().Holds(GamepadButton::X));
  EXPECT_EQ(platform.GetInput().Gamepad().stick.x, -20000);
  platform.DisconnectGamepad(4);
  platform.ProcessEvents(recorder);
  EXPECT_EQ(recorder.seen, Seen({"+X", "+Stick left", "-X", "-Stick left"}));
  EXPECT_EQ(log, Seen({"Game controller connected: Sofa Pad", "Game controller disconnected: Sofa Pad"}));
}

}  // namespace
}  // namespace lk
