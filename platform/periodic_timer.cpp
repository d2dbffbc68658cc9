// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/periodic_timer.h"

#include <stdexcept>
#include <utility>

namespace lk {

void PeriodicTimer::Start(uint32_t intervalMs, Handler handler) {
  Stop();
  if (intervalMs == 0 || !handler) return;
  handler_ = std::move(handler);
  interval_ = intervalMs;
  ++generation_;
  if (!Schedule(intervalMs, generation_)) {
    handler_ = nullptr;
    throw std::runtime_error("Not enough timers available");
  }
  running_ = true;
}

void PeriodicTimer::Stop() {
  if (running_) Cancel();
  running_ = false;
  // A new generation makes every expiry still queued for the old run stale.
  ++generation_;
  handler_ = nullptr;
}

void PeriodicTimer::Expire(uint64_t generation, bool applicationActive) {
  if (!running_ || generation != generation_ || !applicationActive || inHandler_) return;
  inHandler_ = true;
  Handler handler = handler_;  // a copy: the handler may stop or restart its own timer
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{inHandler_};
  handler();
}

}  // namespace lk
