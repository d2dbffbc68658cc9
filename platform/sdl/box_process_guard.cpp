// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/sdl/box_process_guard.h"

#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <mutex>

namespace lk {

namespace {

// How many guards live, and the process they were made in (a fork's child sees its parent's values).
std::atomic<int> guards{0};
std::atomic<pid_t> guardedProcess{0};

void BindChildToProgram() {
  if (guards.load() == 0) return;
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The program may have ended between the fork and the line above.
  if (::getppid() != guardedProcess.load()) ::_exit(1);
  sigset_t stops;
  sigemptyset(&stops);
  for (const int stop : {SIGTERM, SIGINT, SIGHUP}) {
    std::signal(stop, SIG_DFL);
    sigaddset(&stops, stop);
  }
  ::pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
}

}  // namespace

BoxProcessGuard::BoxProcessGuard() {
  static std::once_flag registered;
  std::call_once(registered, [] { ::pthread_atfork(nullptr, nullptr, BindChildToProgram); });
  guardedProcess.store(::getpid());
  guards.fetch_add(1);
}

BoxProcessGuard::~BoxProcessGuard() { guards.fetch_sub(1); }

}  // namespace lk
