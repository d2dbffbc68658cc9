#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <atomic>
#include <iostream>
#include <stdexcept>

#include "platform/keys.h"
#include "platform/sdl/sdl_timer.h"

namespace lk {

namespace {

// Timer ids are unique in the process: the timer thread's schedules are shared by every platform object.
std::atomic<uint64_t> nextTimerId{1};

MouseButton ButtonOf(uint8_t sdlButton, bool& known) {
  known = true;
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    default: known = false; return MouseButton::Left;
  }
}

ShiftState ButtonBit(MouseButton button) {
  switch (button) {
    case MouseButton::Left: return kLeftButtonHeld;
    case MouseButton::Right: return kRightButtonHeld;
    case MouseButton::Middle: return kMiddleButtonHeld;
  }
  return 0;
}

Uint32 MessageFlags(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information: return SDL_MESSAGEBOX_INFORMATION;
    case MessageKind::Warning: return SDL_MESSAGEBOX_WARNING;
    case MessageKind::Error: return SDL_MESSAGEBOX_ERROR;
  }
  return SDL_MESSAGEBOX_INFORMATION;
}

}  // namespace

std::string SdlOptions::DefaultFontFolder() { return LUMATIK_FONT_DIR; }

void ShowMessageWithoutDisplay(const std::string& caption, const std::string& text) {
  std::cerr << caption << ": " << text << std::endl;
}

SdlPlatform::SdlPlatform(SdlOptions options) : showMessageBoxes_(options.showMessageBoxes) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    throw std::runtime_error(std::string("Cannot start SDL: ") + SDL_GetError());
  }
  timerEventType_ = SDL_RegisterEvents(1);
  if (timerEventType_ == static_cast<uint32_t>(-1)) {
    SDL_Quit();
    throw std::runtime_error("Cannot register the timer event");
  }
  // Keys arrive as key events only; no text input machinery.
  SDL_StopTextInput();
  auto log = [this](const std::string& line) { WriteLog(line); };
  display_ = std::make_unique<SdlDisplay>(options.caption);
  sound_ = std::make_unique<SdlSound>(log);
  text_ = std::make_unique<SdlText>(options.fontFolder, log);
}

SdlPlatform::~SdlPlatform() {
  text_.reset();
  sound_.reset();
  display_.reset();
  SDL_Quit();
}

std::unique_ptr<PeriodicTimer> SdlPlatform::CreateTimer() {
  const uint64_t id = nextTimerId++;
  std::weak_ptr<std::map<uint64_t, SdlTimer*>> registry = timers_;
  auto timer = std::make_unique<SdlTimer>(id, timerEventType_, [registry](uint64_t gone) {
    if (auto timers = registry.lock()) timers->erase(gone);
  });
  (*timers_)[id] = timer.get();
  return timer;
}

void SdlPlatform::ShowMessage(MessageKind kind, const std::string& caption, const std::string& text) {
  if (!showMessageBoxes_) {
    ShowMessageWithoutDisplay(caption, text);
    return;
  }
  SDL_Window* window = display_->WindowId() != 0 ? SDL_GetWindowFromID(display_->WindowId()) : nullptr;
  if (SDL_ShowSimpleMessageBox(MessageFlags(kind), Utf8FromWindows1252(caption).c_str(),
                               Utf8FromWindows1252(text).c_str(), window) != 0) {
    ShowMessageWithoutDisplay(caption, text);
  }
}

bool SdlPlatform::AskYesNo(const std::string& caption, const std::string& text) {
  if (!showMessageBoxes_) {
    ShowMessageWithoutDisplay(caption, text + " (answered no: nobody to ask)");
    return false;
  }
  const std::string title = Utf8FromWindows1252(caption);
  const std::string message = Utf8FromWindows1252(text);
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
  };
  SDL_Window* window = display_->WindowId() != 0 ? SDL_GetWindowFromID(display_->WindowId()) : nullptr;
  const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING, window, title.c_str(), message.c_str(), 2, buttons, nullptr};
  int pressed = 0;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) {
    ShowMessageWithoutDisplay(caption, text + " (answered no: the question could not be shown)");
    return false;
  }
  return pressed == 1;
}

void SdlPlatform::SetCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

uint32_t SdlPlatform::Milliseconds() const { return static_cast<uint32_t>(SDL_GetTicks64()); }

void SdlPlatform::WaitForEvents(uint32_t maxMs) { SDL_WaitEventTimeout(nullptr, static_cast<int>(maxMs)); }

// Motion comes coalesced: of a run of moves with no other event between them only the latest position is
// handed over, so that a flood of motion costs a move per pass or per game step, not one per event.
bool SdlPlatform::ProcessEvents(EventHandler& handler) {
  SDL_Event event;
  SDL_Event motion;
  bool motionWaiting = false;
  while (!closed_ && SDL_PollEvent(&event)) {
    if (event.type == SDL_MOUSEMOTION) {
      motion = event;
      motionWaiting = true;
      continue;
    }
    if (motionWaiting) {
      motionWaiting = false;
      Dispatch(motion, handler);
    }
    if (!closed_) Dispatch(event, handler);
  }
  if (motionWaiting && !closed_) Dispatch(motion, handler);
  return !closed_;
}

ShiftState SdlPlatform::EventShift() const { return keyboard_.Modifiers() | buttons_; }

void SdlPlatform::Dispatch(const SDL_Event& event, EventHandler& handler) {
  if (event.type == timerEventType_) {
    const TimerExpiry expiry = ExpiryFromEventData(event.user.data1, event.user.data2);
    auto it = timers_->find(expiry.timerId);
    if (it != timers_->end()) it->second->Expire(expiry.generation, active_);
    return;
  }
  switch (event.type) {
    case SDL_QUIT:
      handler.CloseRequested();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED) {
        handler.Exposed();
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !active_) {
        active_ = true;
        handler.Activated();
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && active_) {
        active_ = false;
        keyboard_.ReleaseAll();
        buttons_ = 0;
        handler.Deactivated();
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int32_t scancode = event.key.keysym.scancode;
      const int32_t code = VirtualKeyFromScancode(scancode);
      if (code == 0) break;
      if (event.type == SDL_KEYDOWN) {
        keyboard_.Press(scancode, code);
        handler.KeyDown(code, EventShift());
      } else {
        keyboard_.Release(scancode);
        handler.KeyUp(code, EventShift());
      }
      break;
    }
    case SDL_MOUSEMOTION:
      mouse_ = display_->WindowToSurface(Point{event.motion.x, event.motion.y});
      handler.MouseMove(EventShift(), mouse_.x, mouse_.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      bool known = false;
      const MouseButton button = ButtonOf(event.button.button, known);
      if (!known) break;
      mouse_ = display_->WindowToSurface(Point{event.button.x, event.button.y});
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        buttons_ |= ButtonBit(button);
        handler.MouseDown(button, EventShift(), mouse_.x, mouse_.y);
      } else {
        buttons_ &= ~ButtonBit(button);
        handler.MouseUp(button, EventShift(), mouse_.x, mouse_.y);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace lk
