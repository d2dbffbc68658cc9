// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "base/exit_guard.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace lk {

namespace {

std::atomic<bool> guardUp{false};
// The process that raised it: a child forked from it ends as quietly as it would have with _exit.
std::atomic<pid_t> guardingProcess{0};

void EndAtUnexpectedExit() {
  if (!guardUp.load()) return;
  if (getpid() == guardingProcess.load()) {
    [[maybe_unused]] const ssize_t written =
        write(STDERR_FILENO, kUnexpectedExitLine, std::strlen(kUnexpectedExitLine));
  }
  _exit(1);
}

}  // namespace

void RaiseExitGuard() {
  guardingProcess = getpid();
  guardUp = true;
  // Registered again each time: exit handlers run in the reverse order of registration, and the first of ours
  // to run ends the process.
  std::atexit(EndAtUnexpectedExit);
}

void LowerExitGuard() { guardUp = false; }

}  // namespace lk
