// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Everything the program needs of the machine, behind one object: the SDL backend for real runs, the
// headless backend for tests. Value types and backend-free helpers (surfaces, image and wave lists, keys,
// palette, timers' rules, libraries, folders) live beside it in platform/.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/events.h"
#include "platform/input.h"
#include "platform/periodic_timer.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/window.h"

namespace lk {

enum class MessageKind { Information, Warning, Error };

// Receives the platform's own log lines (the missing sound device, for one).
using LogSink = std::function<void(const std::string& line)>;

class Platform {
 public:
  virtual ~Platform() = default;

  virtual Display& GetDisplay() = 0;
  virtual Window& GetWindow() = 0;
  virtual const Input& GetInput() const = 0;
  virtual SoundDevice& GetSound() = 0;
  virtual TextRenderer& GetText() = 0;
  virtual const Clock& GetClock() const = 0;

  // A stopped game timer; its handler runs from ProcessEvents.
  virtual std::unique_ptr<PeriodicTimer> CreateTimer() = 0;

  // Blocks until answered. Without a display the text goes to standard error and the call returns at once.
  virtual void ShowMessage(MessageKind kind, const std::string& caption, const std::string& text) = 0;
  // A yes/no question; blocks until answered. Without a display, or when nobody can answer, the answer is no.
  virtual bool AskYesNo(const std::string& caption, const std::string& text) = 0;

  // Hands every waiting event to the handler and runs the game timers' waiting expiries, all in the order
  // they happened. Answers false once the window was closed.
  virtual bool ProcessEvents(EventHandler& handler) = 0;
  // Sleeps until an event arrives or the time is up (the loop's wait while there is nothing to draw).
  virtual void WaitForEvents(uint32_t maxMs) = 0;

  void SetLogSink(LogSink sink) { logSink_ = std::move(sink); }

 protected:
  void WriteLog(const std::string& line) const {
    if (logSink_) logSink_(line);
  }

 private:
  LogSink logSink_;
};

}  // namespace lk
