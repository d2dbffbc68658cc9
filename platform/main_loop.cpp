#include "platform/main_loop.h"

namespace lk {

namespace {
// Long enough not to burn a core, short enough that closing the window feels immediate.
constexpr uint32_t kIdleWaitMs = 20;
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
