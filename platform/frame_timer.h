// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The frame timer: runs its handler from the main loop's idle passes, as often as the loop comes round (or
// no more often than its interval), only while the application is active when so set; counts the frame rate.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/clock.h"

namespace lk {

class FrameTimer {
 public:
  explicit FrameTimer(const Clock& clock) : clock_(clock) {}

  void SetHandler(std::function<void()> handler) { handler_ = std::move(handler); }
  // Asked before each frame whether the picture would change; a pass it answers no for draws nothing and
  // counts no frame, so that a still picture costs nothing. Empty: every pass draws.
  void SetWanted(std::function<bool()> wanted) { wanted_ = std::move(wanted); }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // 0: every idle pass.
  void SetInterval(uint32_t intervalMs) { interval_ = intervalMs; }
  void SetActiveOnly(bool activeOnly) { activeOnly_ = activeOnly; }
  bool ActiveOnly() const { return activeOnly_; }

  // One idle pass of the loop; answers whether a frame ran.
  bool Idle(bool applicationActive);

  // Frames per second over the latest window of at least one second, rounded; 0 until a window is full.
  int32_t FrameRate() const { return frameRate_; }

 private:
  const Clock& clock_;
  std::function<void()> handler_;
  std::function<bool()> wanted_;
  bool enabled_ = true;
  bool activeOnly_ = true;
  uint32_t interval_ = 0;
  bool started_ = false;
  uint32_t lastFrame_ = 0;
  uint32_t windowStart_ = 0;
  uint32_t framesInWindow_ = 0;
  int32_t frameRate_ = 0;
};

}  // namespace lk
