// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "platform/main_loop.h"

namespace lk {

// The platform owns the book and each timer holds only a weak_ptr to it. A timer that outlives the
// platform then finds the book gone: Schedule answers false, and Cancel and the destructor do
// nothing.
struct HeadlessPlatform::TimerBook {
  struct Schedule {
    uint32_t interval;
    uint64_t generation;
    // Set to elapsed plus the interval when scheduled, and moved on by one interval at each
    // expiry.
    uint64_t due;  // in unwrapped milliseconds
  };
  // Kept in 64 bits so that ordering never wraps; now_ is the 32-bit view of it.
  uint64_t elapsed = 0;                     // unwrapped milliseconds since the start
  std::map<uint64_t, Timer*> timers;        // live timers by id
  // Keyed by id, and ids come from a counter, so iteration follows creation order.
  std::map<uint64_t, Schedule> schedules;   // running timers by id, in creation order
};

// A game timer on the manual clock: its schedule lives in the platform's book, which hands over the expiries.
class HeadlessPlatform::Timer : public PeriodicTimer {
 public:
  // The timer registers itself so that Dispatch can find it from an Expiry's id.
  Timer(const std::shared_ptr<TimerBook>& book, uint64_t id) : book_(book), id_(id) { book->timers[id_] = this; }
  ~Timer() override {
    Stop();
    // Once the entry is erased, expiries still queued for this id are dropped by Dispatch.
    if (auto book = book_.lock()) book->timers.erase(id_);
  }

 protected:
  bool Schedule(uint32_t intervalMs, uint64_t generation) override {
    auto book = book_.lock();
    if (!book) return false;
    // A fresh schedule replaces any earlier one for this id and carries the new generation on
    // every later expiry.
    book->schedules[id_] = TimerBook::Schedule{intervalMs, generation, book->elapsed + intervalMs};
    return true;
  }
  void Cancel() override {
    if (auto book = book_.lock()) book->schedules.erase(id_);
  }

 private:
  std::weak_ptr<TimerBook> book_;
  uint64_t id_;
};

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options)
    : display_(std::move(options.resolutions), options.desktop, options.stretch),
      sound_(options.soundDevice, [this](const std::string& line) { WriteLog(line); }),
      focusOnOpen_(options.focusOnOpen),
      book_(std::make_shared<TimerBook>()) {
  // Focus is queued, not delivered, so Activated arrives in a later ProcessEvents, in order with
  // other scripted events.
  display_.SetOnOpen([this] {
    if (focusOnOpen_) SetFocus(true);
  });
  // With presentMs set, every flip or ShowPrimary moves the clock on, which queues any timer
  // expiries that fall due.
  if (options.presentMs > 0) display_.SetOnPresent([this, ms = options.presentMs] { AdvanceTime(ms); });
}

HeadlessPlatform::~HeadlessPlatform() = default;

std::unique_ptr<PeriodicTimer> HeadlessPlatform::CreateTimer() {
  // Each timer takes the next id, so ids grow with creation.
  return std::make_unique<Timer>(book_, nextTimerId_++);
}

void HeadlessPlatform::ShowMessage(MessageKind kind, const std::string& caption, const std::string& text) {
  messages_.push_back(RecordedMessage{kind, caption, text});
}

bool HeadlessPlatform::AskYesNo(const std::string& caption, const std::string& text) {
  // The question is recorded as a Warning message and answered with the preset yesNoAnswer_
  // without waiting.
  messages_.push_back(RecordedMessage{MessageKind::Warning, caption, text});
  return yesNoAnswer_;
}

// The scripted input calls only queue events. The program sees them, with their shift state, when
// ProcessEvents dispatches them.
void HeadlessPlatform::PressKey(int32_t code) { queue_.push_back(KeyEvent{code, true}); }
void HeadlessPlatform::ReleaseKey(int32_t code) { queue_.push_back(KeyEvent{code, false}); }

void HeadlessPlatform::MoveMouse(int32_t x, int32_t y) {
  // Dispatch does not read the button of a move.
  queue_.push_back(MouseEvent{MouseEvent::Kind::Move, MouseButton::Left, Point{x, y}});
}

void HeadlessPlatform::PressMouse(MouseButton button, int32_t x, int32_t y) {
  queue_.push_back(MouseEvent{MouseEvent::Kind::Down, button, Point{x, y}});
}

void HeadlessPlatform::ReleaseMouse(MouseButton button, int32_t x, int32_t y) {
  queue_.push_back(MouseEvent{MouseEvent::Kind::Up, button, Point{x, y}});
}

// A focus event that repeats the present state is ignored at dispatch.
void HeadlessPlatform::SetFocus(bool active) { queue_.push_back(FocusEvent{active}); }
void HeadlessPlatform::RequestClose() { queue_.push_back(CloseEvent{}); }

void HeadlessPlatform::ConnectGamepad(int32_t controller, const std::string& name) {
  queue_.push_back(GamepadEvent{GamepadEvent::Kind::Connect, controller, {}, {}, 0, name});
}

void HeadlessPlatform::DisconnectGamepad(int32_t controller) {
  queue_.push_back(GamepadEvent{GamepadEvent::Kind::Disconnect, controller, {}, {}, 0, {}});
}

void HeadlessPlatform::PressGamepad(int32_t controller, GamepadButton button) {
  queue_.push_back(GamepadEvent{GamepadEvent::Kind::Press, controller, button, {}, 0, {}});
}

void HeadlessPlatform::ReleaseGamepad(int32_t controller, GamepadButton button) {
  queue_.push_back(GamepadEvent{GamepadEvent::Kind::Release, controller, button, {}, 0, {}});
}

void HeadlessPlatform::MoveGamepadStick(int32_t controller, StickAxis axis, int16_t value) {
  queue_.push_back(GamepadEvent{GamepadEvent::Kind::Stick, controller, {}, axis, value, {}});
}

void HeadlessPlatform::DispatchGamepad(const GamepadEvent& event, EventHandler& handler) {
  switch (event.kind) {
    // Connects and disconnects go to the log. Presses, releases and stick moves reach the handler
    // only through GamepadSet's change reporting.
    case GamepadEvent::Kind::Connect: WriteLog(gamepads_.Connect(event.controller, event.name)); break;
    case GamepadEvent::Kind::Disconnect: WriteLog(gamepads_.Disconnect(event.controller, handler)); break;
    case GamepadEvent::Kind::Press: gamepads_.Press(event.controller, event.button, handler); break;
    case GamepadEvent::Kind::Release: gamepads_.Release(event.controller, event.button, handler); break;
    case GamepadEvent::Kind::Stick: gamepads_.MoveStick(event.controller, event.axis, event.value, handler); break;
  }
}

void HeadlessPlatform::AdvanceTime(uint32_t ms) {
  auto& schedules = book_->schedules;
  // Each pass queues the earliest expiry due by target and moves that timer on by its interval, so
  // a timer due several times in the span queues several expiries. For A (interval 10, due 10) and
  // B (interval 15, due 15), advancing 30 queues A, B, A, A, B. At 30 the tie goes to A, which has
  // the lower id.
  const uint64_t target = book_->elapsed + ms;
  for (;;) {
    // The earliest due expiry; ids grow with creation, so ties go to the older timer.
    auto next = schedules.end();
    for (auto it = schedules.begin(); it != schedules.end(); ++it) {
      if (it->second.due <= target && (next == schedules.end() || it->second.due < next->second.due)) next = it;
    }
    if (next == schedules.end()) break;
    // Expiries are only queued here; the timers run when ProcessEvents dispatches them.
    queue_.push_back(Expiry{next->first, next->second.generation});
    next->second.due += next->second.interval;
  }
  book_->elapsed = target;
  // Truncated to 32 bits, so the clock wraps as a millisecond counter does.
  now_ = static_cast<uint32_t>(target);
}

bool HeadlessPlatform::RunFor(uint32_t ms, EventHandler& handler, FrameTimer& frames, uint32_t stepMs) {
  // A step of 0 becomes 1. The last step is shortened: ms 50 with step 16 runs 16, 16, 16 and 2,
  // each followed by one loop pass.
  stepMs = std::max<uint32_t>(stepMs, 1);
  for (uint32_t done = 0; done < ms; done += stepMs) {
    AdvanceTime(std::min(stepMs, ms - done));
    // Stops at the first pass that answers false. An ms of 0 runs no pass and only reports whether
    // the platform is closed.
    if (!RunLoopOnce(*this, handler, frames)) return false;
  }
  return !closed_;
}

bool HeadlessPlatform::ProcessEvents(EventHandler& handler) {
  // Events queued while one is handled (a timer handler that scripts or advances time) run in this same pass.
  std::optional<Event> motion;
  while (!queue_.empty() && !closed_) {
    // The event is copied out before pop_front destroys the queued element, and handlers may push
    // further events meanwhile.
    const Event event = queue_.front();
    queue_.pop_front();
    const auto* mouse = std::get_if<MouseEvent>(&event);
    if (mouse != nullptr && mouse->kind == MouseEvent::Kind::Move) {
      motion = event;
      continue;
    }
    if (motion) {
      Dispatch(*motion, handler);
      motion.reset();
    }
    // Checked again because the flushed move's handler may have closed the platform.
    if (!closed_) Dispatch(event, handler);
  }
  if (motion && !closed_) Dispatch(*motion, handler);
  return !closed_;
}

// kDoubleClick is never added here, so scripted presses are never double-clicks.
ShiftState HeadlessPlatform::EventShift() const { return keyboard_.Modifiers() | buttons_; }

namespace {

ShiftState ButtonBit(MouseButton button) {
  switch (button) {
    case MouseButton::Left: return kLeftButtonHeld;
    case MouseButton::Right: return kRightButtonHeld;
    case MouseButton::Middle: return kMiddleButtonHeld;
  }
  // Reached only for a value outside the enum, which then sets or clears no bit.
  return 0;
}

}  // namespace

void HeadlessPlatform::Dispatch(const Event& event, EventHandler& handler) {
  if (const auto* key = std::get_if<KeyEvent>(&event)) {
    if (key->down) {
      keyboard_.Press(key->code, key->code);
      handler.KeyDown(key->code, EventShift());
    } else {
      keyboard_.Release(key->code);
      handler.KeyUp(key->code, EventShift());
    }
  } else if (const auto* mouse = std::get_if<MouseEvent>(&event)) {
    // The position is taken from every mouse event, not only from moves.
    mouse_ = mouse->at;
    switch (mouse->kind) {
      case MouseEvent::Kind::Move:
        handler.MouseMove(EventShift(), mouse_.x, mouse_.y);
        break;
      case MouseEvent::Kind::Down:
        // The bit is set before MouseDown and cleared before MouseUp. A left press reports
        // kLeftButtonHeld, and its release reports it no longer held.
        buttons_ |= ButtonBit(mouse->button);
        handler.MouseDown(mouse->button, EventShift(), mouse_.x, mouse_.y);
        break;
      case MouseEvent::Kind::Up:
        buttons_ &= ~ButtonBit(mouse->button);
        handler.MouseUp(mouse->button, EventShift(), mouse_.x, mouse_.y);
        break;
    }
  } else if (const auto* focus = std::get_if<FocusEvent>(&event)) {
    // Repeated focus events are dropped, so SetFocus(true) twice gives one Activated.
    if (focus->active == active_) return;
    active_ = focus->active;
    if (active_) {
      handler.Activated();
    } else {
      // The keys held when the focus went elsewhere are released as far as the program can tell.
      keyboard_.ReleaseAll();
      // The gamepads are let go of without GamepadButtonUp, as for the keys.
      gamepads_.ReleaseAll();
      buttons_ = 0;
      handler.Deactivated();
    }
  } else if (std::holds_alternative<CloseEvent>(event)) {
    handler.CloseRequested();
  } else if (const auto* expiry = std::get_if<Expiry>(&event)) {
    auto it = book_->timers.find(expiry->timerId);
    // An expiry for a destroyed timer finds no entry and is dropped. Otherwise the timer gets the
    // generation it was scheduled with and whether the application is active.
    if (it != book_->timers.end()) it->second->Expire(expiry->generation, active_);
  } else if (const auto* gamepad = std::get_if<GamepadEvent>(&event)) {
    DispatchGamepad(*gamepad, handler);
  }
}

}  // namespace lk
