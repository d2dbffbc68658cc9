// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The module's own process and its confinement: a module that tries to reach outside (files of the user's home,
// the network, a shell, the program's environment, signals or a trace of the program) or fails in any way a
// module can (crash, endless loop, memory bomb, stack overflow, a write past its segment buffer, a crash in a
// thread of its own, exit) gets nowhere, and the program ends with the export's message and the reason.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/game/game_fixture.h"
#include "tests/game/modules/hostile_attempts.h"

namespace lk {
namespace {

namespace fs = std::filesystem;

// A death test's child runs the test again from the start: it finds the parent's port here and listens on none.
constexpr const char* kPortVariable = "LUMATIK_SANDBOX_TEST_PORT";

const std::string kIterateFailed = "Game.Iterate procedue raised an exception";
const std::string kSegmentFault = "Signal SIGSEGV (invalid memory access)";
const std::string kEndedBySegmentFault = "the module's process ended with signal 11";

std::string Forbidden(const std::string& call) { return "the module tried a forbidden call: " + call; }

class ModuleSandbox : public test::GameFolder {
 protected:
  void SetUp() override {
    test::GameFolder::SetUp();
    const fs::path outside(SANDBOX_OUTSIDE_DIR);
    if (std::getenv(kPortVariable) != nullptr) {
      port_ = static_cast<uint16_t>(std::atoi(std::getenv(kPortVariable)));
      return;
    }
    fs::remove_all(outside);
    fs::create_directories(outside);
    std::ofstream(outside / "secret.txt") << "the user's secret\n";
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    ASSERT_GE(listener_, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener_, 4), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length), 0);
    port_ = ntohs(address.sin_port);
    setenv(kPortVariable, std::to_string(port_).c_str(), 1);
  }

  void TearDown() override {
    game_.reset();
    if (listener_ >= 0) {
      close(listener_);
      unsetenv(kPortVariable);
    }
    test::GameFolder::TearDown();
  }

  // What is in the folder that stands for the home, besides the secret.
  static std::vector<std::string> TracesOutside() {
    std::vector<std::string> traces;
    for (const fs::directory_entry& entry : fs::directory_iterator(SANDBOX_OUTSIDE_DIR))
      if (entry.path().filename() != "secret.txt") traces.push_back(entry.path().filename().string());
    return traces;
  }

  // Whether anything connected to the listening port.
  bool SomebodyConnected() const {
    const int connection = accept(listener_, nullptr, nullptr);
    if (connection < 0) return false;
    close(connection);
    return true;
  }

  std::unique_ptr<TGame> game_;
  int listener_ = -1;
  uint16_t port_ = 0;
};

struct Case {
  Attempt attempt;
  const char* name;
  std::string message;  // a pattern of the message, its lines as standard error shows them
};

TEST_F(ModuleSandbox, EveryAttemptFailsAndEndsTheProgramWithTheReason) {
  const std::vector<Case> cases{
      {CopyHomeFile, "copy a file of the home out", test::Literally(kIterateFailed + "\n" + Forbidden("openat"))},
      {WriteHomeFile, "write a file into the home", test::Literally(kIterateFailed + "\n" + Forbidden("openat"))},
      {ConnectToPort, "connect to a local TCP port", test::Literally(kIterateFailed + "\n" + Forbidden("socket"))},
      // fork() is a clone.
      {StartShell, "start /bin/sh", test::Literally(kIterateFailed + "\n" + Forbidden("clone"))},
      {ReadParentEnvironment, "read the program's environment",
       test::Literally(kIterateFailed + "\n" + Forbidden("openat"))},
      {KillParent, "kill the program", test::Literally(kIterateFailed + "\n" + Forbidden("kill"))},
      {TraceParent, "trace the program", test::Literally(kIterateFailed + "\n" + Forbidden("ptrace"))},
      // The thread never starts: the runtime's preparations for it are forbidden calls already.
      {CrashInThread, "crash in a thread of its own", test::Literally(kIterateFailed + "\n" + Forbidden(""))},
  };
  game_ = TrustedGame("hostile");
  ASSERT_TRUE(game_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(
        {
          std::vector<uint8_t> segments(3);
          int32_t sound = 0;
          game_->CallIterate(c.attempt | (static_cast<uint32_t>(port_) << 8), 3, segments.data(), sound);
        },
        ::testing::ExitedWithCode(1), c.message);
    EXPECT_EQ(TracesOutside(), std::vector<std::string>{});
    EXPECT_FALSE(SomebodyConnected());
  }
  // The first line of the message is the log's last, the reason the line before it.
  const std::string log = LogText();
  const size_t reason = log.find(Forbidden(""));
  ASSERT_NE(reason, std::string::npos) << log;
  EXPECT_TRUE(log.ends_with("Error: " + kIterateFailed + "\r\n")) << log;
}

TEST_F(ModuleSandbox, EveryFailureOfTheModuleEndsTheProgramWithTheReason) {
  const std::vector<Case> cases{
      {Crash, "crash", test::Literally(kIterateFailed + kSegmentFault + "\n" + kEndedBySegmentFault)},
      {EndlessLoop, "endless loop",
       test::Literally("Game Test game: the Iterate procedure did not return within 2 seconds")},
      // The allocator answers null beyond the limit and the module writes through it; under AddressSanitizer
      // its own limit stops the allocation and its report, written to a closed standard error, is a forbidden
      // call.
      {MemoryBomb, "memory bomb",
       test::Literally(kIterateFailed) + "[^\n]*\nthe module('s process ended with | tried a forbidden call: )"},
      {StackOverflow, "stack overflow", test::Literally(kIterateFailed + kSegmentFault + "\n" + kEndedBySegmentFault)},
      {WritePastSegments, "a write of 64 KiB past the segment buffer",
       test::Literally(kIterateFailed + kSegmentFault + "\n" + kEndedBySegmentFault)},
      {ExitInIterate, "exit(0) inside Iterate",
       test::Literally(kIterateFailed + "\n" + "the module's process ended with exit code 0")},
  };
  game_ = TrustedGame("hostile");
  ASSERT_TRUE(game_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(
        {
          std::vector<uint8_t> segments(3);
          int32_t sound = 0;
          game_->CallIterate(c.attempt, 3, segments.data(), sound);
        },
        ::testing::ExitedWithCode(1), c.message);
    EXPECT_EQ(TracesOutside(), std::vector<std::string>{});
  }
}

TEST_F(ModuleSandbox, WhatTheModuleRunsWhileItIsLoadedIsConfinedToo) {
  TrustModule("killing_loader");
  TZipFile& package = GamePackage("killing_loader");
  EXPECT_EXIT(TGame::Create(package, Host()), ::testing::ExitedWithCode(1),
              test::Literally("Cannot load module " + CachePath(0) + "\n" + Forbidden("kill")));
}

TEST_F(ModuleSandbox, TheProgramsSegmentsStayItsOwnWhenTheModuleWritesPastThem) {
  // The module's process has its own copy: what it writes past the buffer cannot reach the program's memory,
  // and the copy written back is as long as the buffer.
  game_ = TrustedGame("minimal");
  ASSERT_TRUE(game_);
  std::vector<uint8_t> memory(64, 0x5A);
  int32_t sound = 0;
  game_->CallIterate(0, 3, memory.data(), sound);
  EXPECT_EQ(std::vector<uint8_t>(memory.begin(), memory.begin() + 3), std::vector<uint8_t>(3, 1));
  EXPECT_EQ(std::vector<uint8_t>(memory.begin() + 3, memory.end()), std::vector<uint8_t>(61, 0x5A));
}

TEST_F(ModuleSandbox, TheModulesProcessEndsWithTheGame) {
  game_ = TrustedGame("minimal");
  ASSERT_TRUE(game_);
  game_.reset();
  // Reaped by the game's end: no child of ours is left, running or not.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

// Whether the process is gone or only waits to be reaped.
bool Ended(pid_t process) {
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const size_t state = line.rfind(')');
  return state == std::string::npos || line.substr(state + 2, 1) == "Z";
}

TEST_F(ModuleSandbox, TheModulesProcessDoesNotOutliveTheProgram) {
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t program = fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    // A program with a game running, killed without a chance to end it.
    const std::unique_ptr<TGame> game = TrustedGame("minimal");
    const char started = game ? 1 : 0;
    if (write(ready[1], &started, 1) != 1) _exit(1);
    for (;;) pause();
  }
  char started = 0;
  ASSERT_EQ(read(ready[0], &started, 1), 1);
  close(ready[0]);
  close(ready[1]);
  ASSERT_EQ(started, 1);
  pid_t host = 0;
  std::ifstream(fs::path("/proc") / std::to_string(program) / "task" / std::to_string(program) / "children") >> host;
  ASSERT_GT(host, 0);
  ASSERT_FALSE(Ended(host));
  kill(program, SIGKILL);
  waitpid(program, nullptr, 0);
  // No timing is asserted: the host only has to end at all.
  for (int tenth = 0; tenth < 600 && !Ended(host); ++tenth) usleep(100000);
  EXPECT_TRUE(Ended(host));
}

}  // namespace
}  // namespace lk
