// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// exit() from another thread while a worker still uses a static object: with the guard up the process ends at
// once with the one line and exit code 1, and the object is never destroyed under the worker; with it down the
// ordinary end runs as before.
#include "base/exit_guard.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace lk {
namespace {

// A static object in use by a worker thread; its destructor says so on standard error.
struct Shared {
  std::atomic<long> uses{0};
  ~Shared() { std::fputs("destroyed\n", stderr); }
};

Shared& TheShared() {
  static Shared shared;
  return shared;
}

struct Outcome {
  int exitCode = -1;  // -1: still running after a minute, or ended by a signal
  std::string standardError;
};

// A child process that raises the guard (or not) and has a second thread call exit(0) while a third keeps
// using the static object.
Outcome RunChild(bool guardUp) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDERR_FILENO);
    close(pipeEnds[0]);
    Shared& shared = TheShared();
    std::thread([&shared] {
      for (;;) shared.uses.fetch_add(1);
    }).detach();
    if (guardUp) {
      RaiseExitGuard();
    } else {
      RaiseExitGuard();
      LowerExitGuard();
    }
    std::thread([] { std::exit(0); }).join();
    _exit(99);
  }
  close(pipeEnds[1]);
  Outcome outcome;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  bool open = true;
  while (open && std::chrono::steady_clock::now() < deadline) {
    pollfd readable{pipeEnds[0], POLLIN, 0};
    if (poll(&readable, 1, 100) <= 0) continue;
    char buffer[256];
    const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
    if (got <= 0) {
      open = false;
    } else {
      outcome.standardError.append(buffer, static_cast<size_t>(got));
    }
  }
  close(pipeEnds[0]);
  int status = 0;
  for (int tries = 0; tries < 600 && waitpid(child, &status, WNOHANG) == 0; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (waitpid(child, &status, WNOHANG) == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return outcome;
  }
  if (WIFEXITED(status)) outcome.exitCode = WEXITSTATUS(status);
  return outcome;
}

TEST(ExitGuard, AnExitWhileTheProgramRunsEndsAtOnceWithOneLineAndNoDestructor) {
  const Outcome outcome = RunChild(true);
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.standardError, kUnexpectedExitLine);
}

TEST(ExitGuard, TheProgramsOwnEndDestroysAsUsual) {
  const Outcome outcome = RunChild(false);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_NE(outcome.standardError.find("destroyed"), std::string::npos) << outcome.standardError;
}

}  // namespace
}  // namespace lk
