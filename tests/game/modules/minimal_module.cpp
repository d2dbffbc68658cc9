// A game module with only the three required exports: no SetTime, ZeroMiss or Automatic.
#include <cstdint>

#define EXPORT extern "C" __attribute__((visibility("default")))

EXPORT void Initialize() {}
EXPORT void Finalize() {}
EXPORT void Iterate(uint32_t, int32_t count, uint8_t* segments, int32_t* sound) {
  for (int32_t i = 0; i < count; ++i) segments[i] = 1;
  *sound = -1;
}
