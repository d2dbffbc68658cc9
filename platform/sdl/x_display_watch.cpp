// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/sdl/x_display_watch.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <iostream>
#include <mutex>

// Last: Xlib defines macros (None, Bool, Status) that other headers use as names.
#include <X11/Xlib.h>

namespace lk {

namespace {

std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}

std::function<void(const std::string&)>& LogTarget() {
  static std::function<void(const std::string&)> log;
  return log;
}

// The process that installed the handlers: a child forked from it (SDL shows message boxes in one) inherits
// them, and its own broken connection is not the program's to report.
pid_t watchingProcess = 0;

int OnXError(::Display* display, XErrorEvent* error) {
  char errorText[160] = "";
  XGetErrorText(display, error->error_code, errorText, sizeof errorText);
  char requestName[80] = "";
  const std::string code = std::to_string(error->request_code);
  XGetErrorDatabaseText(display, "XRequest", code.c_str(), "", requestName, sizeof requestName);
  const std::string line =
      XErrorLine(errorText, error->request_code, error->minor_code, requestName, error->resourceid, error->serial);
  const std::lock_guard<std::mutex> lock(LogMutex());
  if (LogTarget()) {
    LogTarget()(line);
  } else {
    std::cerr << line << std::endl;
  }
  // Xlib ignores the value.
  return 0;
}

// Never returns: Xlib would call exit() after it. No lock is taken that another thread may hold, and nothing
// is destroyed; the settings file is only ever replaced whole by a rename, so ending at any moment leaves it
// whole.
int OnDisplayLost(::Display* display) {
  // Two threads may find the connection broken at once (the main one and SDL's timer thread waking it): the
  // first says why and ends the process, the other waits for that.
  static std::atomic_flag ending = ATOMIC_FLAG_INIT;
  if (ending.test_and_set()) {
    for (;;) pause();
  }
  if (getpid() == watchingProcess) {
    char line[256];
    const char* name = display != nullptr ? DisplayString(display) : nullptr;
    const int length = std::snprintf(line, sizeof line, "%s\n", DisplayLostLine(name).c_str());
    if (length > 0) {
      [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line, static_cast<size_t>(length));
    }
  }
  _exit(1);
}

}  // namespace

std::string XErrorLine(const std::string& errorText, int requestCode, int minorCode, const std::string& requestName,
                       unsigned long resource, unsigned long serial) {
  char numbers[96];
  std::snprintf(numbers, sizeof numbers, "request %d.%d", requestCode, minorCode);
  std::string line = "X error: " + (errorText.empty() ? std::string("unknown error") : errorText) + ", " + numbers;
  if (!requestName.empty()) line += " (" + requestName + ")";
  char rest[64];
  std::snprintf(rest, sizeof rest, ", resource 0x%lx, serial %lu", resource, serial);
  return line + rest;
}

std::string DisplayLostLine(const char* displayName) {
  const std::string name = displayName != nullptr && displayName[0] != '\0' ? displayName : "(unnamed)";
  return "lumatik: the connection to the X display " + name + " was lost; the program ends";
}

void WatchXDisplay(std::function<void(const std::string&)> log) {
  {
    const std::lock_guard<std::mutex> lock(LogMutex());
    LogTarget() = std::move(log);
  }
  watchingProcess = getpid();
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnDisplayLost);
}

void StopLoggingXErrors() {
  const std::lock_guard<std::mutex> lock(LogMutex());
  LogTarget() = {};
}

}  // namespace lk
