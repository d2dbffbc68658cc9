// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "base/readable_lines.h"
#include "platform/keys.h"
#include "platform/sdl/box_process_guard.h"
#include "platform/sdl/sdl_timer.h"
#include "platform/sdl/x_display_watch.h"
#include "platform/sdl/sdl_video_driver.h"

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

std::optional<GamepadButton> GamepadButtonOf(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
    default: return std::nullopt;
  }
}

Uint32 MessageFlags(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information: return SDL_MESSAGEBOX_INFORMATION;
    case MessageKind::Warning: return SDL_MESSAGEBOX_WARNING;
    case MessageKind::Error: return SDL_MESSAGEBOX_ERROR;
  }
  return SDL_MESSAGEBOX_INFORMATION;
}

// SDL draws an X11 box in a child process of its own, which can fail where the program is busy with threads;
// a second try, standing alone, mostly gets through.
bool ShowBox(Uint32 flags, const std::string& caption, const std::string& text, SDL_Window* parent) {
  const BoxProcessGuard boxEndsWithTheProgram;
  const std::string title = Utf8FromWindows1252(caption);
  const std::string message = Utf8FromWindows1252(ReadableLines(text));
  if (SDL_ShowSimpleMessageBox(flags, title.c_str(), message.c_str(), parent) == 0) return true;
  return SDL_ShowSimpleMessageBox(flags, title.c_str(), message.c_str(), nullptr) == 0;
}

}  // namespace

std::string SdlOptions::DefaultFontFolder() { return LUMATIK_FONT_DIR; }

void ShowMessageWithoutDisplay(const std::string& caption, const std::string& text) {
  std::cerr << caption << ": " << ReadableLines(text) << std::endl;
}

bool ShowErrorWindow(const std::string& caption, const std::string& text) {
  if (ShowBox(SDL_MESSAGEBOX_ERROR, caption, text, nullptr)) return true;
  // The text is on standard error already; say why nobody saw it in a window.
  if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) {
    std::cerr << "The error window could not be shown: " << SDL_GetError() << std::endl;
  }
  return false;
}

void QuitSdl() { SDL_Quit(); }

bool RequestQuitFromAnyThread() {
  if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
  SDL_Event event{};
  event.type = SDL_QUIT;
  return SDL_PushEvent(&event) == 1;
}

SdlPlatform::SdlPlatform(SdlOptions options) : showMessageBoxes_(options.showMessageBoxes) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  auto log = [this](const std::string& line) { WriteLog(line); };
  // Before SDL starts: its X11 driver keeps the handler it finds and puts it back when it quits, and the errors
  // of its last requests arrive after that (a wake-up it sent from its timer thread, on a second connection, to
  // a window the main connection has destroyed meanwhile).
  WatchXDisplay(log);
  ChooseVideoDriver();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
    StopLoggingXErrors();
    throw std::runtime_error(std::string("Cannot start SDL: ") + SDL_GetError());
  }
  // And after: the driver puts its own in front, which gives the desktop its mode back at the first error and
  // then ends the process.
  WatchXDisplay(log);
  timerEventType_ = SDL_RegisterEvents(1);
  if (timerEventType_ == static_cast<uint32_t>(-1)) {
    SDL_Quit();
    StopLoggingXErrors();
    throw std::runtime_error("Cannot register the timer event");
  }
  // Keys arrive as key events only; no text input machinery.
  SDL_StopTextInput();
  display_ = std::make_unique<SdlDisplay>(options.caption, options.stretch, options.windowSizeFile);
  sound_ = std::make_unique<SdlSound>(log);
  text_ = std::make_unique<SdlText>(options.fontFolder, log);
  StartControllers(options.controllerMappings);
}

// Without controller support the program goes on with keyboard and mouse. Controllers present at the start
// arrive as connection events like those plugged in later.
void SdlPlatform::StartControllers(const std::string& mappings) {
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    startLog_.push_back(std::string("Game controllers are not available: ") + SDL_GetError());
    return;
  }
  std::error_code error;
  if (mappings.empty() || !std::filesystem::is_regular_file(mappings, error)) return;
  const int added = SDL_GameControllerAddMappingsFromFile(mappings.c_str());
  if (added < 0) {
    startLog_.push_back("Cannot read the game controller mappings " + mappings + ": " + SDL_GetError());
  } else {
    startLog_.push_back("Game controller mappings read from " + mappings + ": " + std::to_string(added));
  }
}

void SdlPlatform::ControllerCloser::operator()(SDL_GameController* controller) const {
  SDL_GameControllerClose(controller);
}

void SdlPlatform::DispatchController(const SDL_Event& event, EventHandler& handler) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* opened = SDL_GameControllerOpen(event.cdevice.which);
      if (!opened) {
        WriteLog(std::string("Cannot open a game controller: ") + SDL_GetError());
        break;
      }
      std::unique_ptr<SDL_GameController, ControllerCloser> controller(opened);
      const int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(opened));
      if (controllers_.count(id) != 0) break;  // already open; the extra reference closes here
      const char* name = SDL_GameControllerName(opened);
      controllers_[id] = std::move(controller);
      WriteLog(gamepads_.Connect(id, name ? name : "unnamed"));
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const int32_t id = event.cdevice.which;
      if (controllers_.erase(id) != 0) WriteLog(gamepads_.Disconnect(id, handler));
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const std::optional<GamepadButton> button = GamepadButtonOf(event.cbutton.button);
      if (!button) break;
      if (event.type == SDL_CONTROLLERBUTTONDOWN) {
        gamepads_.Press(event.cbutton.which, *button, handler);
      } else {
        gamepads_.Release(event.cbutton.which, *button, handler);
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        gamepads_.MoveStick(event.caxis.which, StickAxis::X, event.caxis.value, handler);
      } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        gamepads_.MoveStick(event.caxis.which, StickAxis::Y, event.caxis.value, handler);
      }
      break;
    case SDL_JOYDEVICEADDED:
      // A joystick SDL has no mapping for stays a joystick: say why it does nothing.
      if (!SDL_IsGameController(event.jdevice.which)) {
        const char* name = SDL_JoystickNameForIndex(event.jdevice.which);
        WriteLog(std::string("Joystick without a game controller mapping: ") + (name ? name : "unnamed"));
      }
      break;
    default:
      break;
  }
}

SdlPlatform::~SdlPlatform() {
  controllers_.clear();
  text_.reset();
  sound_.reset();
  display_.reset();
  SDL_Quit();
  StopLoggingXErrors();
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
  SDL_Window* window = ParentWindow();
  if (!ShowBox(MessageFlags(kind), caption, text, window)) ShowMessageWithoutDisplay(caption, text);
}

bool SdlPlatform::AskYesNo(const std::string& caption, const std::string& text) {
  if (!showMessageBoxes_) {
    ShowMessageWithoutDisplay(caption, text + " (answered no: nobody to ask)");
    return false;
  }
  const std::string title = Utf8FromWindows1252(caption);
  const std::string message = Utf8FromWindows1252(ReadableLines(text));
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
  };
  SDL_Window* window = ParentWindow();
  const SDL_MessageBoxData box{SDL_MESSAGEBOX_WARNING, window, title.c_str(), message.c_str(), 2, buttons, nullptr};
  int pressed = 0;
  const BoxProcessGuard boxEndsWithTheProgram;
  if (SDL_ShowMessageBox(&box, &pressed) != 0) {
    ShowMessageWithoutDisplay(caption, text + " (answered no: the question could not be shown)");
    return false;
  }
  return pressed == 1;
}

SDL_Window* SdlPlatform::ParentWindow() const {
  if (std::this_thread::get_id() != owner_ || display_->WindowId() == 0) return nullptr;
  return SDL_GetWindowFromID(display_->WindowId());
}

void SdlPlatform::SetCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

uint32_t SdlPlatform::Milliseconds() const { return static_cast<uint32_t>(SDL_GetTicks64()); }

void SdlPlatform::WaitForEvents(uint32_t maxMs) { SDL_WaitEventTimeout(nullptr, static_cast<int>(maxMs)); }

// Motion comes coalesced: of a run of moves with no other event between them only the latest position is
// handed over, so that a flood of motion costs a move per pass or per game step, not one per event.
bool SdlPlatform::ProcessEvents(EventHandler& handler) {
  for (const std::string& line : startLog_) WriteLog(line);
  startLog_.clear();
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
  if (!active_ && !closed_) {
    // A window that holds the focus without its focus event having come through (seen with a window opened
    // right after another one closed) would otherwise stay paused until the user clicks it.
    if (display_->HasInputFocus()) {
      active_ = true;
      handler.Activated();
    } else {
      display_->KeepAskingForFocus();
    }
  }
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
      if (event.window.event == SDL_WINDOWEVENT_SHOWN || event.window.event == SDL_WINDOWEVENT_RESTORED) {
        handler.Exposed();
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !active_) {
        active_ = true;
        handler.Activated();
      } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                 event.window.event == SDL_WINDOWEVENT_EXPOSED) {
        display_->WindowResized();
      } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && active_) {
        active_ = false;
        keyboard_.ReleaseAll();
        gamepads_.ReleaseAll();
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
        handler.MouseDown(button, EventShift() | (event.button.clicks >= 2 ? kDoubleClick : 0), mouse_.x, mouse_.y);
      } else {
        buttons_ &= ~ButtonBit(button);
        handler.MouseUp(button, EventShift(), mouse_.x, mouse_.y);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_JOYDEVICEADDED:
      DispatchController(event, handler);
      break;
    default:
      break;
  }
}

}  // namespace lk
