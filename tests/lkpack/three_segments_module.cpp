// A game module with three segments for the package builder's tests: all three lit after Initialize, only
// segment 1 once SetTime has been called (the "clock display" of a preview).
#include <cstdint>

namespace {
bool clockShown = false;
}

extern "C" __attribute__((visibility("default"))) void Initialize() { clockShown = false; }
extern "C" __attribute__((visibility("default"))) void Finalize() {}
extern "C" __attribute__((visibility("default"))) void SetTime(int32_t, int32_t) { clockShown = true; }
extern "C" __attribute__((visibility("default"))) void Iterate(uint32_t, int32_t count, uint8_t* segments,
                                                               int32_t* sound) {
  for (int32_t i = 0; i < count && i < 3; ++i) segments[i] = clockShown ? (i == 1) : 1;
  *sound = -1;
}
