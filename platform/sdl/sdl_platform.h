// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The real platform on SDL2: one window, the SDL event loop, SDL2_mixer sound and SDL2_ttf text.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/keyboard_state.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_sound.h"
#include "platform/sdl/sdl_text.h"

union SDL_Event;
struct SDL_Window;
struct _SDL_GameController;
using SDL_GameController = _SDL_GameController;

namespace lk {

class SdlTimer;

struct SdlOptions {
  std::string caption = "Lumatik";
  // Holds DejaVuSans.ttf and DejaVuSans-Bold.ttf.
  std::string fontFolder = DefaultFontFolder();
  // Off for unattended runs on a display nobody watches (a virtual X server): message boxes then go to
  // standard error and the run goes on as if they had been answered.
  bool showMessageBoxes = true;
  // A file of game controller mappings in SDL's community database format; read when it exists. Mappings in
  // the environment variable SDL_GAMECONTROLLERCONFIG are read by SDL itself.
  std::string controllerMappings;
  // The surface has the mode's size even on a wide mode (see SurfaceSizeFor).
  bool stretch = false;
  // Where the window's size is kept between runs, empty for nowhere.
  std::string windowSizeFile;

  static std::string DefaultFontFolder();
};

class SdlPlatform : public Platform, private Window, private Input, private Clock {
 public:
  // Starts SDL's video, timer and event parts; throws std::runtime_error when there is no display to use.
  explicit SdlPlatform(SdlOptions options = {});
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Platform
  Display& GetDisplay() override { return *display_; }
  Window& GetWindow() override { return *this; }
  const Input& GetInput() const override { return *this; }
  SoundDevice& GetSound() override { return *sound_; }
  TextRenderer& GetText() override { return *text_; }
  const Clock& GetClock() const override { return *this; }
  std::unique_ptr<PeriodicTimer> CreateTimer() override;
  void ShowMessage(MessageKind kind, const std::string& caption, const std::string& text) override;
  bool AskYesNo(const std::string& caption, const std::string& text) override;
  bool ProcessEvents(EventHandler& handler) override;
  void WaitForEvents(uint32_t maxMs) override;

  SdlDisplay& GetSdlDisplay() { return *display_; }

  // Window
  void SetCaption(const std::string& caption) override { display_->SetCaption(caption); }
  void SetCursorVisible(bool visible) override;
  bool Active() const override { return active_; }
  void Close() override { closed_ = true; }
  bool Closed() const override { return closed_; }

  // Input
  bool IsKeyDown(int32_t code) const override { return keyboard_.IsDown(code); }
  ShiftState Modifiers() const override { return keyboard_.Modifiers(); }
  Point MousePosition() const override { return mouse_; }
  GamepadSnapshot Gamepad() const override { return gamepads_.Snapshot(); }

  // Clock
  uint32_t Milliseconds() const override;

 private:
  void Dispatch(const SDL_Event& event, EventHandler& handler);
  void StartControllers(const std::string& mappings);
  void DispatchController(const SDL_Event& event, EventHandler& handler);
  ShiftState EventShift() const;
  SDL_Window* ParentWindow() const;

  uint32_t timerEventType_ = 0;
  std::unique_ptr<SdlDisplay> display_;
  std::unique_ptr<SdlSound> sound_;
  std::unique_ptr<SdlText> text_;
  // Live timers by id; shared with them, so a timer that outlives the platform finds nothing to unregister from.
  std::shared_ptr<std::map<uint64_t, SdlTimer*>> timers_ = std::make_shared<std::map<uint64_t, SdlTimer*>>();
  KeyboardState keyboard_;
  GamepadSet gamepads_;
  struct ControllerCloser {
    void operator()(SDL_GameController* controller) const;
  };
  // Open controllers by joystick instance id.
  std::map<int32_t, std::unique_ptr<SDL_GameController, ControllerCloser>> controllers_;
  // Lines from the start, before anyone listens to the log; written with the first events.
  std::vector<std::string> startLog_;
  Point mouse_;
  ShiftState buttons_ = 0;
  bool active_ = false;
  bool closed_ = false;
  bool showMessageBoxes_ = true;
  // Boxes get the window as their parent only on this thread; elsewhere they stand alone.
  std::thread::id owner_ = std::this_thread::get_id();
};

// For a message before any platform exists or where it could not start: standard error, no waiting.
void ShowMessageWithoutDisplay(const std::string& caption, const std::string& text);

// An error box of its own, without a main window (before one exists, or from a thread other than the one that
// owns it): shown where there is a display, false where it could not be. Works before SDL is started.
bool ShowErrorWindow(const std::string& caption, const std::string& text);

// Asks the event loop to end as the window's close button does; safe from any thread. False before SDL runs.
bool RequestQuitFromAnyThread();

// Ends SDL where the program ends early (a full-screen display mode is given back); its objects stay unused.
void QuitSdl();

}  // namespace lk
