// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The periodic game timer: every `interval` ms one call of its handler, always in the main thread between
// frames (the backend hands each expiry over), none while the application is inactive and no catch-up for that
// time, never re-entered, none after Stop or destruction.
#pragma once

#include <cstdint>
#include <functional>

namespace lk {

class PeriodicTimer {
 public:
  using Handler = std::function<void()>;

  PeriodicTimer() = default;
  virtual ~PeriodicTimer() = default;
  PeriodicTimer(const PeriodicTimer&) = delete;
  PeriodicTimer& operator=(const PeriodicTimer&) = delete;

  // (Re)starts the period from now. An interval of 0 or an empty handler stops the timer instead. Throws
  // std::runtime_error("Not enough timers available") when the backend cannot start one.
  void Start(uint32_t intervalMs, Handler handler);
  // Expiries already handed over but not yet run are lost. A handler may stop or restart its own timer, but
  // must not destroy it.
  void Stop();
  bool Running() const { return running_; }
  uint32_t Interval() const { return interval_; }

  // Run by the backend in the main thread for each expiry of the run `generation` it was scheduled under.
  // Stale expiries (stopped or restarted since), expiries while inactive and expiries that arrive while the
  // handler runs are consumed without effect.
  void Expire(uint64_t generation, bool applicationActive);

 protected:
  // The backend starts handing over one expiry every interval, from now, tagged with `generation`; false
  // when it cannot.
  virtual bool Schedule(uint32_t intervalMs, uint64_t generation) = 0;
  // The backend stops handing over expiries. Derived destructors call Stop() so this runs while they exist.
  virtual void Cancel() = 0;

 private:
  Handler handler_;
  uint32_t interval_ = 0;
  uint64_t generation_ = 0;
  bool running_ = false;
  bool inHandler_ = false;
};

}  // namespace lk
