// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "platform/main_loop.h"

namespace lk {

namespace {
// A pass without a frame sleeps until the next event (input, a game timer's expiry, the window's close); the
// limit only bounds how long a missed wake-up could last.
constexpr uint32_t kIdleWaitMs = 250;
}  // namespace

bool RunLoopOnce(Platform& platform, EventHandler& handler, FrameTimer& frames) {
  if (!platform.ProcessEvents(handler)) return false;
  if (!frames.Idle(platform.GetWindow().Active())) platform.WaitForEvents(kIdleWaitMs);
  return !platform.GetWindow().Closed();
}

void RunLoop(Platform& platform, EventHandler& handler, FrameTimer& frames) {
  while (RunLoopOnce(platform, handler, frames)) {
  }
}

}  // namespace lk
