// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The games' clock: a periodic timer whose handler runs in the main thread between frames, once per expiry
// of Interval ms, never while the application is inactive (and no catch-up for that time), never re-entered,
// and never after the timer is stopped or destroyed. Every setter restarts the period from scratch.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "platform/periodic_timer.h"

namespace lk {

// The range of resolutions (ms) the system's timer accepts; {0, 0} when it cannot tell.
struct TimerPeriods {
  uint32_t minimum = 0;
  uint32_t maximum = 0;
};

// What our periodic timers accept: millisecond steps, any period a game could want.
inline constexpr TimerPeriods kSystemTimerPeriods{1, 1000000};

class TSimulatorTimer {
 public:
  using TNotifyEvent = std::function<void(TSimulatorTimer& sender)>;
  // Receives what a handler throws; the timer goes on.
  using ErrorHandler = std::function<void(const std::exception& error)>;

  // Enabled, Interval 100, Resolution 100, no handler: stopped. `timer` comes from Platform::CreateTimer.
  explicit TSimulatorTimer(std::unique_ptr<PeriodicTimer> timer, TimerPeriods periods = kSystemTimerPeriods);
  // Stops the timer first: nothing queued for it runs afterwards.
  ~TSimulatorTimer();
  TSimulatorTimer(const TSimulatorTimer&) = delete;
  TSimulatorTimer& operator=(const TSimulatorTimer&) = delete;

  // Each setter that changes something restarts the timer. A restart that cannot start the periodic event
  // throws std::runtime_error("Not enough timers available").
  void SetEnabled(bool enabled);
  // 0 stops the timer.
  void SetInterval(uint32_t ms);
  // The smaller of Interval and ms, clamped into the timer's periods.
  void SetResolution(uint32_t ms);
  // Restarts even when the handler is the same.
  void SetOnTimer(TNotifyEvent handler);
  // Where a handler's exception goes; by default it is written to the log.
  void SetOnError(ErrorHandler handler) { onError_ = std::move(handler); }

  bool Enabled() const { return enabled_; }
  uint32_t Interval() const { return interval_; }
  // The resolution held while running; 0 when none is held.
  uint32_t ActivePeriod() const { return activePeriod_; }
  uint32_t Resolution() const { return resolution_; }
  // The running periodic event's identifier; 0 when stopped.
  uint32_t TimerID() const { return timerId_; }
  bool InHandler() const { return inHandler_; }
  bool Running() const { return timerId_ != 0; }

  // One expiry: the handler, unless it is already running (a re-entered call is dropped). A handler may
  // change or stop its own timer, but must not destroy it.
  void DoTimer();

 private:
  void UpdateTimer();

  std::unique_ptr<PeriodicTimer> timer_;
  TimerPeriods periods_;
  bool enabled_ = true;
  uint32_t interval_ = 100;
  uint32_t activePeriod_ = 0;
  uint32_t resolution_ = 100;
  uint32_t timerId_ = 0;
  uint32_t nextTimerId_ = 1;
  bool inHandler_ = false;
  TNotifyEvent onTimer_;
  ErrorHandler onError_;
};

}  // namespace lk
