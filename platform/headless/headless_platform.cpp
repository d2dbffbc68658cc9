#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <utility>

#include "platform/main_loop.h"

namespace lk {

// A game timer on the manual clock: its schedule lives in the platform, which hands over the expiries.
class HeadlessPlatform::Timer : public PeriodicTimer {
 public:
  Timer(HeadlessPlatform& platform, uint64_t id) : platform_(platform), id_(id) { platform_.timers_[id_] = this; }
  ~Timer() override {
    Stop();
    platform_.timers_.erase(id_);
  }

 protected:
  bool Schedule(uint32_t intervalMs, uint64_t generation) override {
    platform_.schedules_[id_] = HeadlessPlatform::Schedule{intervalMs, generation, platform_.elapsed_ + intervalMs};
    return true;
  }
  void Cancel() override { platform_.schedules_.erase(id_); }

 private:
  HeadlessPlatform& platform_;
  uint64_t id_;
};

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options)
    : display_(std::move(options.resolutions), options.desktop),
      sound_(options.soundDevice, [this](const std::string& line) { WriteLog(line); }),
      focusOnOpen_(options.focusOnOpen) {
  display_.SetOnOpen([this] {
    if (focusOnOpen_) SetFocus(true);
  });
}

// Timers must not outlive the platform; nothing is left to release here.
HeadlessPlatform::~HeadlessPlatform() = default;

std::unique_ptr<PeriodicTimer> HeadlessPlatform::CreateTimer() {
  return std::make_unique<Timer>(*this, nextTimerId_++);
}

void HeadlessPlatform::ShowMessage(MessageKind kind, const std::string& caption, const std::string& text) {
  messages_.push_back(RecordedMessage{kind, caption, text});
}

void HeadlessPlatform::PressKey(int32_t code) { queue_.push_back(KeyEvent{code, true}); }
void HeadlessPlatform::ReleaseKey(int32_t code) { queue_.push_back(KeyEvent{code, false}); }

void HeadlessPlatform::MoveMouse(int32_t x, int32_t y) {
  queue_.push_back(MouseEvent{MouseEvent::Kind::Move, MouseButton::Left, Point{x, y}});
}

void HeadlessPlatform::PressMouse(MouseButton button, int32_t x, int32_t y) {
  queue_.push_back(MouseEvent{MouseEvent::Kind::Down, button, Point{x, y}});
}

void HeadlessPlatform::ReleaseMouse(MouseButton button, int32_t x, int32_t y) {
  queue_.push_back(MouseEvent{MouseEvent::Kind::Up, button, Point{x, y}});
}

void HeadlessPlatform::SetFocus(bool active) { queue_.push_back(FocusEvent{active}); }
void HeadlessPlatform::RequestClose() { queue_.push_back(CloseEvent{}); }

void HeadlessPlatform::AdvanceTime(uint32_t ms) {
  const uint64_t target = elapsed_ + ms;
  for (;;) {
    // The earliest due expiry; std::map keeps ids in creation order, so ties go to the older timer.
    auto next = schedules_.end();
    for (auto it = schedules_.begin(); it != schedules_.end(); ++it) {
      if (it->second.due <= target && (next == schedules_.end() || it->second.due < next->second.due)) next = it;
    }
    if (next == schedules_.end()) break;
    queue_.push_back(Expiry{next->first, next->second.generation});
    next->second.due += next->second.interval;
  }
  elapsed_ = target;
  now_ = static_cast<uint32_t>(target);
}

bool HeadlessPlatform::RunFor(uint32_t ms, EventHandler& handler, FrameTimer& frames, uint32_t stepMs) {
  stepMs = std::max<uint32_t>(stepMs, 1);
  for (uint32_t done = 0; done < ms; done += stepMs) {
    AdvanceTime(std::min(stepMs, ms - done));
    if (!RunLoopOnce(*this, handler, frames)) return false;
  }
  return !closed_;
}

bool HeadlessPlatform::ProcessEvents(EventHandler& handler) {
  // Events queued while one is handled (a timer handler that scripts or advances time) run in this same pass.
  while (!queue_.empty() && !closed_) {
    const Event event = queue_.front();
    queue_.pop_front();
    Dispatch(event, handler);
  }
  return !closed_;
}

ShiftState HeadlessPlatform::EventShift() const { return keyboard_.Modifiers() | buttons_; }

namespace {

ShiftState ButtonBit(MouseButton button) {
  switch (button) {
    case MouseButton::Left: return kLeftButtonHeld;
    case MouseButton::Right: return kRightButtonHeld;
    case MouseButton::Middle: return kMiddleButtonHeld;
  }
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
    mouse_ = mouse->at;
    switch (mouse->kind) {
      case MouseEvent::Kind::Move:
        handler.MouseMove(EventShift(), mouse_.x, mouse_.y);
        break;
      case MouseEvent::Kind::Down:
        buttons_ |= ButtonBit(mouse->button);
        handler.MouseDown(mouse->button, EventShift(), mouse_.x, mouse_.y);
        break;
      case MouseEvent::Kind::Up:
        buttons_ &= ~ButtonBit(mouse->button);
        handler.MouseUp(mouse->button, EventShift(), mouse_.x, mouse_.y);
        break;
    }
  } else if (const auto* focus = std::get_if<FocusEvent>(&event)) {
    if (focus->active == active_) return;
    active_ = focus->active;
    if (active_) {
      handler.Activated();
    } else {
      // The keys held when the focus went elsewhere are released as far as the program can tell.
      keyboard_.ReleaseAll();
      buttons_ = 0;
      handler.Deactivated();
    }
  } else if (std::holds_alternative<CloseEvent>(event)) {
    handler.CloseRequested();
  } else if (const auto* expiry = std::get_if<Expiry>(&event)) {
    auto it = timers_.find(expiry->timerId);
    if (it != timers_.end()) it->second->Expire(expiry->generation, active_);
  }
}

}  // namespace lk
