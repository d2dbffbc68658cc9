// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/frame_timer.h"

namespace lk {

bool FrameTimer::Idle(bool applicationActive) {
  if (!enabled_ || (activeOnly_ && !applicationActive)) return false;
  const uint32_t now = clock_.Milliseconds();
  if (started_ && interval_ != 0 && now - lastFrame_ < interval_) return false;
  if (wanted_ && !wanted_()) return false;
  if (!started_) {
    // The first frame opens the first counting window; frames are counted at their ends.
    started_ = true;
    windowStart_ = now;
  } else {
    ++framesInWindow_;
  }
  lastFrame_ = now;
  const uint32_t elapsed = now - windowStart_;
  if (elapsed >= 1000) {
    frameRate_ = static_cast<int32_t>((static_cast<uint64_t>(framesInWindow_) * 1000 + elapsed / 2) / elapsed);
    framesInWindow_ = 0;
    windowStart_ = now;
  }
  if (handler_) handler_();
  return true;
}

}  // namespace lk
