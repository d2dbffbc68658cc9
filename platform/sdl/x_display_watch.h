// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// What the X display may do to the process. Xlib's own handlers end it with exit() on any X error and when the
// connection to the X server breaks; exit() then destroys the static objects under the program's threads (one
// such run wrote blanks at megabytes a second for minutes). Here an X error is logged and the program goes on
// (one bad request, say for a window that has just gone, must not end a game), and a lost display ends the
// process at once with one line on standard error and exit code 1.
#pragma once

#include <functional>
#include <string>

struct _XDisplay;
union _XEvent;

namespace lk {

// Installs both handlers (again, where they are in place). An X error goes to `log`, which may be called on any
// thread that talks to the display; an empty `log` writes to standard error. Where the program does not talk
// to an X display the handlers are never called.
void WatchXDisplay(std::function<void(const std::string&)> log);
// The X errors go to standard error again (the log's owner is going away).
void StopLoggingXErrors();

// The line an X error is logged with, from its codes: "X error: BadWindow (...), request 25.0 (X_SendEvent),
// resource 0x..., serial N" (the text of the error and of the request from the display, where it has them).
std::string XErrorLine(const std::string& errorText, int requestCode, int minorCode, const std::string& requestName,
                       unsigned long resource, unsigned long serial);

// The one line a lost display ends the program with, for the display of that name.
std::string DisplayLostLine(const char* displayName);

}  // namespace lk
