// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The headless platform: no window, no sound, no real time. Tests script keys, mouse and focus, move a manual
// clock forward (the game timers' expiries then queue up in time order) and read back frames, sound plays and
// message boxes. Everything happens in the calling thread, in a fixed order, so runs repeat exactly.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/frame_timer.h"
#include "platform/gamepad.h"
#include "platform/headless/headless_display.h"
#include "platform/headless/headless_sound.h"
#include "platform/headless/headless_text.h"
#include "platform/keyboard_state.h"
#include "platform/platform.h"

namespace lk {

struct HeadlessOptions {
  std::vector<Size> resolutions{{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};
  DisplayMode desktop{1280, 1024, 32};
  bool soundDevice = true;
  // The window takes the focus whenever the display opens, as the SDL window does.
  bool focusOnOpen = true;
  // The time every present takes on the clock (a real one uploads the picture and may wait for the vertical
  // blank); the game timers' expiries of that time queue up behind it.
  uint32_t presentMs = 0;
  // Surfaces of the mode's size even on a wide mode.
  bool stretch = false;
};

struct RecordedMessage {
  MessageKind kind = MessageKind::Information;
  std::string caption;
  std::string text;
};

class HeadlessPlatform : public Platform, private Window, private Input, private Clock {
 public:
  explicit HeadlessPlatform(HeadlessOptions options = {});
  ~HeadlessPlatform() override;

  // Platform
  Display& GetDisplay() override { return display_; }
  Window& GetWindow() override { return *this; }
  const Input& GetInput() const override { return *this; }
  SoundDevice& GetSound() override { return sound_; }
  TextRenderer& GetText() override { return text_; }
  const Clock& GetClock() const override { return *this; }
  std::unique_ptr<PeriodicTimer> CreateTimer() override;
  void ShowMessage(MessageKind kind, const std::string& caption, const std::string& text) override;
  // Recorded as a Warning message; answered with the scripted answer (no, unless a test says otherwise).
  bool AskYesNo(const std::string& caption, const std::string& text) override;
  bool ProcessEvents(EventHandler& handler) override;
  // Time stands still: returns at once.
  void WaitForEvents(uint32_t /*maxMs*/) override {}

  // Scripting. Events queue up and reach the handler at the next ProcessEvents, in order; the keyboard and
  // mouse state changes as they are handed over. A run of moves with nothing between them is handed over as its
  // last one, as the real window coalesces them.
  void PressKey(int32_t code);
  void ReleaseKey(int32_t code);
  void MoveMouse(int32_t x, int32_t y);
  void PressMouse(MouseButton button, int32_t x, int32_t y);
  void ReleaseMouse(MouseButton button, int32_t x, int32_t y);
  void SetFocus(bool active);
  void RequestClose();
  // Game controllers by an id of the test's choosing; connecting and disconnecting write a log line.
  void ConnectGamepad(int32_t controller, const std::string& name);
  void DisconnectGamepad(int32_t controller);
  void PressGamepad(int32_t controller, GamepadButton button);
  void ReleaseGamepad(int32_t controller, GamepadButton button);
  void MoveGamepadStick(int32_t controller, StickAxis axis, int16_t value);

  // Moves the clock forward; the game timers' expiries up to the new time queue up behind the events already
  // waiting, in time order (timers created earlier first at equal times). Called from inside a timer handler
  // it stands for a handler that takes that long: the expiries run after it returns.
  void AdvanceTime(uint32_t ms);

  // The program's loop for `ms` of simulated time: in steps of `stepMs`, time moves on and one loop pass runs.
  // Stops early when the window is closed; answers whether it is still open.
  bool RunFor(uint32_t ms, EventHandler& handler, FrameTimer& frames, uint32_t stepMs = 10);

  // Inspection.
  HeadlessDisplay& GetHeadlessDisplay() { return display_; }
  HeadlessSound& GetHeadlessSound() { return sound_; }
  const std::vector<RecordedMessage>& Messages() const { return messages_; }
  void SetYesNoAnswer(bool yes) { yesNoAnswer_ = yes; }
  const std::string& Caption() const { return caption_; }
  bool CursorVisible() const { return cursorVisible_; }

  // Window
  void SetCaption(const std::string& caption) override { caption_ = caption; }
  void SetCursorVisible(bool visible) override { cursorVisible_ = visible; }
  bool Active() const override { return active_; }
  void Close() override { closed_ = true; }
  bool Closed() const override { return closed_; }

  // Input
  bool IsKeyDown(int32_t code) const override { return keyboard_.IsDown(code); }
  ShiftState Modifiers() const override { return keyboard_.Modifiers(); }
  Point MousePosition() const override { return mouse_; }
  GamepadSnapshot Gamepad() const override { return gamepads_.Snapshot(); }

  // Clock
  uint32_t Milliseconds() const override { return now_; }

 private:
  class Timer;
  friend class Timer;

  struct KeyEvent {
    int32_t code;
    bool down;
  };
  struct MouseEvent {
    enum class Kind { Move, Down, Up } kind;
    MouseButton button;
    Point at;
  };
  struct FocusEvent {
    bool active;
  };
  struct CloseEvent {};
  struct GamepadEvent {
    enum class Kind { Connect, Disconnect, Press, Release, Stick } kind;
    int32_t controller;
    GamepadButton button = GamepadButton::A;
    StickAxis axis = StickAxis::X;
    int16_t value = 0;
    std::string name;
  };
  struct Expiry {
    uint64_t timerId;
    uint64_t generation;
  };
  using Event = std::variant<KeyEvent, MouseEvent, FocusEvent, CloseEvent, Expiry, GamepadEvent>;

  void Dispatch(const Event& event, EventHandler& handler);
  ShiftState EventShift() const;

  HeadlessDisplay display_;
  HeadlessSound sound_;
  HeadlessText text_;
  void DispatchGamepad(const GamepadEvent& event, EventHandler& handler);

  KeyboardState keyboard_;
  GamepadSet gamepads_;
  Point mouse_;
  ShiftState buttons_ = 0;
  bool active_ = false;
  bool closed_ = false;
  bool focusOnOpen_;
  bool cursorVisible_ = true;
  std::string caption_;
  std::vector<RecordedMessage> messages_;
  bool yesNoAnswer_ = false;
  std::deque<Event> queue_;

  uint32_t now_ = 0;
  uint64_t nextTimerId_ = 1;
  // Shared with the timers, so a timer that outlives the platform finds nothing to unregister from.
  struct TimerBook;
  std::shared_ptr<TimerBook> book_;
};

}  // namespace lk
