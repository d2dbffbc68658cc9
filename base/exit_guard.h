// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// exit() called while the program runs, by anyone but the program's own end (Xlib when its display is gone, a
// driver or other library that gives up), would destroy the static objects (the log, the settings, the page
// manager) under threads that still use them: seen as a process left spinning at a full core, writing blanks.
// While the guard is up such an exit ends the process at once: one line on standard error, exit code 1, no
// destructor run. The settings file is only ever replaced whole by a rename, so it stays whole.
#pragma once

namespace lk {

// Puts the guard up. Its handler runs before every exit handler registered earlier: call it once the libraries
// that register their own are loaded (the display and its drivers), and again after loading more.
void RaiseExitGuard();
// The program's own end: exit() destroys everything as usual again.
void LowerExitGuard();

// The line the guard ends the process with.
inline constexpr const char* kUnexpectedExitLine =
    "lumatik: a library ended the program with exit() while it ran; the program ends\n";

}  // namespace lk
