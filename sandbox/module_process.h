// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A game module run in a process of its own (the module host, lumatik-module-host), confined so that it can
// compute its game and nothing else. The program's side: starts the host, passes each call over the channel and
// waits at most the call limit for the answer. Nothing here ends the program; the caller reads the outcome.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "sandbox/module_protocol.h"

namespace lk {

// The file name of the host executable, looked for beside the running program.
inline constexpr const char* kModuleHostName = "lumatik-module-host";

// How a call into the module ended.
struct CallOutcome {
  enum class Kind {
    Returned,    // the export returned
    Threw,       // the export threw a C++ exception: text is its message
    Ended,       // the host process ended (crash, forbidden call, exit): signal and reason say how
    Stuck,       // no answer within the limit; the host was killed
    CannotLoad,  // the library did not load: text is the loader's reason
    Incorrect,   // a required export is missing
  };
  Kind kind = Kind::Returned;
  uint32_t failedPart = 0;  // the TickPart that threw or was running when the process ended
  int signal = 0;           // the signal that ended the process, 0 when it exited
  bool forbidden = false;   // it ended for a forbidden system call (reason names it)
  std::string text;
  std::string reason;  // in words, for a process that ended

  bool Ok() const { return kind == Kind::Returned; }
};

// The calls of one tick and what they answer.
struct TickCall {
  uint32_t parts = 0;  // TickPart bits
  int32_t hours = 0;
  int32_t minutes = 0;
  uint32_t buttons = 0;  // the Automatic answer is ORed in before Iterate
  int32_t count = 0;
  uint8_t* segments = nullptr;  // count bytes, sent and written back
  int32_t sound = 0;            // Iterate's answer
  int32_t automatic = 0;        // Automatic's answer; 0 when the module has no Automatic
  // ReportPlay's answers (with kTickReportPlay); LUMATIK_PLAY_NONE, 0, 0 when the module has no ReportPlay.
  int32_t playGame = 0;
  int32_t playScore = 0;
  int32_t playEnded = 0;
};

class ModuleProcess {
 public:
  // Starts the host for the library (loaded, bound and confined before this returns). Null with the outcome
  // when the host cannot start, the library does not load or lacks a required export.
  static std::unique_ptr<ModuleProcess> Start(const std::string& libraryPath, std::chrono::milliseconds limit,
                                              CallOutcome& outcome);
  // Closes the channel, which ends the host, and waits for it.
  ~ModuleProcess();
  ModuleProcess(const ModuleProcess&) = delete;
  ModuleProcess& operator=(const ModuleProcess&) = delete;

  CallOutcome Initialize();
  CallOutcome Tick(TickCall& call);
  // The host ends after Finalize.
  CallOutcome Finalize();
  // The module's state as SaveState wrote it (at most kMaxStateBytes); empty when the module has no state
  // exports or saved nothing (the outcome's text says why when the module asked for too much room).
  CallOutcome SaveState(std::vector<uint8_t>& state);
  // Hands the bytes to RestoreState; accepted is whether the module took them (false without the exports or for
  // more than kMaxStateBytes, which never travel).
  CallOutcome RestoreState(std::span<const uint8_t> state, bool& accepted);

  // The optional exports beyond the tick's the module has.
  bool HasStateExports() const { return (extensions_ & kHasStateExports) != 0; }
  bool HasReportPlay() const { return (extensions_ & kHasReportPlay) != 0; }

  pid_t HostId() const { return host_; }

 private:
  ModuleProcess(pid_t host, int channel, HostStatus* status, std::chrono::milliseconds limit)
      : host_(host), channel_(channel), status_(status), limit_(limit) {}
  // Sends the request with its bytes and takes the answer's bytes (at most backCapacity) into back.
  CallOutcome Exchange(const RequestHeader& request, const uint8_t* bytes, uint8_t* back, size_t backCapacity,
                       AnswerHeader* answerBack);
  // Waits for the next answer into answer_; fills outcome when there is none (ended or stuck).
  bool Receive(std::chrono::steady_clock::time_point deadline, CallOutcome& outcome);
  void Ended(CallOutcome& outcome, int forbiddenCall);
  void Reap();

  pid_t host_;
  int channel_;
  HostStatus* status_;  // the shared page
  std::chrono::milliseconds limit_;
  uint32_t extensions_ = 0;  // ExtensionExport bits of the Ready answer
  bool reaped_ = false;
  int waitStatus_ = 0;
  bool statusKnown_ = false;
  std::vector<uint8_t> request_;
  std::vector<uint8_t> answer_;
  size_t answerLength_ = 0;
};

// Where the host executable is: beside the running program, or else the build tree's.
std::string ModuleHostPath();

// The reason a host process's wait status gives, in words.
std::string EndingReason(int waitStatus);

// The name of a system call of this machine, or its number when it has none.
std::string SystemCallName(int number);

}  // namespace lk
