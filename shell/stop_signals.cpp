// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "shell/stop_signals.h"

#include <pthread.h>
#include <signal.h>

#include <string>

#include "base/log.h"

namespace lk {

namespace {

sigset_t StopSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  return set;
}

std::string SignalName(int signal) { return signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : "?"; }

}  // namespace

void BlockStopSignals() {
  const sigset_t set = StopSignalSet();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

TStopSignals::TStopSignals(std::function<bool()> requestClose, std::chrono::milliseconds grace)
    : requestClose_(std::move(requestClose)), grace_(grace) {
  BlockStopSignals();
  thread_ = std::thread([this] { Wait(); });
}

TStopSignals::~TStopSignals() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  ended_.notify_all();
  // Wakes the thread if it still waits for a signal; it sees stopping_ and leaves.
  pthread_kill(thread_.native_handle(), SIGTERM);
  thread_.join();
}

void TStopSignals::Wait() {
  const sigset_t set = StopSignalSet();
  int signal = 0;
  if (sigwait(&set, &signal) != 0) return;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
  }
  if (Log) Log->Write("Signal " + SignalName(signal) + ": closing the program");
  if (!requestClose_ || !requestClose_()) EndNow(signal);

  // A second signal while the program closes ends it at once.
  std::thread second([this, set] {
    int again = 0;
    if (sigwait(&set, &again) != 0) return;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) return;
    }
    EndNow(again);
  });
  std::unique_lock<std::mutex> lock(mutex_);
  bool closed = ended_.wait_for(lock, grace_, [this] { return stopping_; });
  // An error met while closing (the settings could not be written) is being shown: the user reads it first.
  if (!closed && FatalInProgress()) {
    ended_.wait(lock, [this] { return stopping_; });
    closed = true;
  }
  lock.unlock();
  if (!closed) EndNow(signal);
  pthread_kill(second.native_handle(), SIGTERM);
  second.join();
}

void TStopSignals::EndNow(int signal) {
  // After an error the exit code stays the error's.
  const bool error = FatalInProgress();
  if (Log) Log->Write("Signal " + SignalName(signal) + ": the program did not close in time and is ended");
  EndProcess(error ? 1 : 128 + signal);
}

}  // namespace lk
