// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// SIGTERM and SIGINT end the program within a second whatever it is doing: a thread of its own waits for them,
// asks the main loop to end as the window's close button does (the settings are saved), and ends the process
// itself when the program has not ended by then (a module stuck in a call, a start-up still running).
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace lk {

// Blocks SIGTERM and SIGINT in the calling thread and in every thread it starts from now on, so that only the
// waiting thread takes them. Call first thing in main, before any other thread exists.
void BlockStopSignals();

class TStopSignals {
 public:
  // requestClose asks the main loop to end and answers false where there is no loop to ask (yet); it is called
  // from the waiting thread. The process is ended with 128 + the signal's number when the owner has not been
  // destroyed within grace of the signal, or at once for a second signal or when there is nobody to ask.
  explicit TStopSignals(std::function<bool()> requestClose,
                        std::chrono::milliseconds grace = std::chrono::milliseconds(1000));
  // The clean end has come: the waiting thread stops.
  ~TStopSignals();
  TStopSignals(const TStopSignals&) = delete;
  TStopSignals& operator=(const TStopSignals&) = delete;

 private:
  void Wait();
  [[noreturn]] void EndNow(int signal);

  std::function<bool()> requestClose_;
  std::chrono::milliseconds grace_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace lk
