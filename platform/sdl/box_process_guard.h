// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// SDL draws an X11 message box in a child process of its own (a fork without exec) and waits for it. That child
// starts with the program's blocked stop signals and would outlive a killed program, staying on the screen and
// deaf to SIGTERM. While a guard lives, a child forked by this process dies with the thread that forked it and
// takes SIGTERM, SIGINT and SIGHUP as any process does.
#pragma once

namespace lk {

class BoxProcessGuard {
 public:
  BoxProcessGuard();
  ~BoxProcessGuard();
  BoxProcessGuard(const BoxProcessGuard&) = delete;
  BoxProcessGuard& operator=(const BoxProcessGuard&) = delete;
};

}  // namespace lk
