// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// SIGTERM and SIGINT: the main loop is asked to end; the process is ended by the waiting thread when the
// program does not end in time, at once when there is nobody to ask or for a second signal; a clean end in
// time is left alone. Each case runs in a child process of its own.
#include "shell/stop_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace lk {
namespace {

using namespace std::chrono_literals;

class StopSignals : public ::testing::Test {
 protected:
  // The waiting thread must be started in the child, not inherited through fork.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Waits without a time limit of its own (the test's limit bounds it).
void WaitFor(const std::atomic<bool>& flag) {
  while (!flag) std::this_thread::sleep_for(1ms);
}

TEST_F(StopSignals, ACleanEndInTimeIsLeftAlone) {
  EXPECT_EXIT(
      {
        std::atomic<bool> asked{false};
        {
          TStopSignals stop([&] { return asked = true; }, 60s);
          kill(getpid(), SIGTERM);
          WaitFor(asked);
        }
        std::_Exit(7);
      },
      ::testing::ExitedWithCode(7), "");
}

TEST_F(StopSignals, AProgramThatDoesNotEndInTimeIsEnded) {
  for (const int signal : {SIGTERM, SIGINT}) {
    EXPECT_EXIT(
        {
          TStopSignals stop([] { return true; }, 100ms);
          kill(getpid(), signal);
          for (;;) pause();
        },
        ::testing::ExitedWithCode(128 + signal), "")
        << signal;
  }
}

TEST_F(StopSignals, WithNobodyToAskTheProgramEndsAtOnce) {
  EXPECT_EXIT(
      {
        TStopSignals stop([] { return false; }, 60s);
        kill(getpid(), SIGINT);
        for (;;) pause();
      },
      ::testing::ExitedWithCode(128 + SIGINT), "");
}

TEST_F(StopSignals, ASecondSignalEndsTheProgramAtOnce) {
  EXPECT_EXIT(
      {
        std::atomic<bool> asked{false};
        TStopSignals stop([&] { return asked = true; }, 60s);
        kill(getpid(), SIGTERM);
        WaitFor(asked);
        kill(getpid(), SIGTERM);
        for (;;) pause();
      },
      ::testing::ExitedWithCode(128 + SIGTERM), "");
}

}  // namespace
}  // namespace lk
