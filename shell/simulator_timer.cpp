// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "shell/simulator_timer.h"

#include <algorithm>
#include <string>

#include "base/log.h"

namespace lk {

namespace {

void WriteErrorToLog(const std::exception& error) {
  if (Log) Log->Write(std::string("Exception in timer handler: ").append(error.what()));
}

}  // namespace

TSimulatorTimer::TSimulatorTimer(std::unique_ptr<PeriodicTimer> timer, TimerPeriods periods)
    : timer_(std::move(timer)), periods_(periods), onError_(WriteErrorToLog) {}

TSimulatorTimer::~TSimulatorTimer() {
  try {
    SetEnabled(false);
  } catch (...) {
    // Disabling only stops the event; it cannot fail to start one.
  }
}

void TSimulatorTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  UpdateTimer();
}

void TSimulatorTimer::SetInterval(uint32_t ms) {
  if (ms == interval_) return;
  interval_ = ms;
  UpdateTimer();
}

void TSimulatorTimer::SetResolution(uint32_t ms) {
  if (ms == resolution_) return;
  resolution_ = std::clamp(std::min(interval_, ms), periods_.minimum, std::max(periods_.minimum, periods_.maximum));
  UpdateTimer();
}

void TSimulatorTimer::SetOnTimer(TNotifyEvent handler) {
  onTimer_ = std::move(handler);
  UpdateTimer();
}

// On this platform a timer's precision is not a system-wide setting; ActivePeriod records the resolution the
// running timer holds, so that a stopped timer holds none.
void TSimulatorTimer::UpdateTimer() {
  if (timerId_ != 0) {
    timer_->Stop();
    timerId_ = 0;
  }
  activePeriod_ = 0;
  if (interval_ == 0 || !enabled_ || !onTimer_) return;
  activePeriod_ = resolution_;
  timer_->Start(interval_, [this] { DoTimer(); });  // throws "Not enough timers available"
  timerId_ = nextTimerId_++;
  if (nextTimerId_ == 0) nextTimerId_ = 1;
}

void TSimulatorTimer::DoTimer() {
  if (inHandler_) return;
  inHandler_ = true;
  struct Leave {
    bool& flag;
    ~Leave() { flag = false; }
  } leave{inHandler_};
  try {
    if (onTimer_) onTimer_(*this);
  } catch (const std::exception& error) {
    if (onError_) onError_(error);
  }
}

}  // namespace lk
