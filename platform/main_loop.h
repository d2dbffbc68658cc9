// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The program's loop: waiting events first (game ticks and input take precedence over frames), then a frame.
#pragma once

#include "platform/events.h"
#include "platform/frame_timer.h"
#include "platform/platform.h"

namespace lk {

// One pass; answers false once the window was closed. Every waiting event is handled first (motion comes
// coalesced), then at most one frame runs. While no frame runs (the application is inactive, or the picture
// would not change) it sleeps until the next event instead of spinning.
bool RunLoopOnce(Platform& platform, EventHandler& handler, FrameTimer& frames);

// Passes until the window is closed.
void RunLoop(Platform& platform, EventHandler& handler, FrameTimer& frames);

}  // namespace lk
