// The program's loop: waiting events first (game ticks and input take precedence over frames), then a frame.
#pragma once

#include "platform/events.h"
#include "platform/frame_timer.h"
#include "platform/platform.h"

namespace lk {

// One pass; answers false once the window was closed. While no frame can run (the application is inactive)
// it waits a little for events instead of spinning.
bool RunLoopOnce(Platform& platform, EventHandler& handler, FrameTimer& frames);

// Passes until the window is closed.
void RunLoop(Platform& platform, EventHandler& handler, FrameTimer& frames);

}  // namespace lk
