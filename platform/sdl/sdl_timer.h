// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The game timer on an SDL timer thread: each expiry pushes one event, which the platform's event loop hands
// to the timer in the main thread. Expiries are scheduled against absolute time so the period does not drift.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/periodic_timer.h"

namespace lk {

class SdlTimer : public PeriodicTimer {
 public:
  // `eventType`: the SDL event type of expiries; `onDestroy` lets the platform forget the timer.
  SdlTimer(uint64_t id, uint32_t eventType, std::function<void(uint64_t)> onDestroy);
  ~SdlTimer() override;

  uint64_t Id() const { return id_; }

 protected:
  bool Schedule(uint32_t intervalMs, uint64_t generation) override;
  void Cancel() override;

 private:
  uint64_t id_;
  uint32_t eventType_;
  std::function<void(uint64_t)> onDestroy_;
  int sdlTimer_ = 0;
};

// The timer id and the run's generation as the platform reads them back from an expiry event.
struct TimerExpiry {
  uint64_t timerId = 0;
  uint64_t generation = 0;
};
TimerExpiry ExpiryFromEventData(void* data1, void* data2);

}  // namespace lk
