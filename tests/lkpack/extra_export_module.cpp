// A library with the whole game interface and one more export, for the module file check: a game module
// exports its interface and nothing else.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) void Initialize() {}
extern "C" __attribute__((visibility("default"))) void Finalize() {}
extern "C" __attribute__((visibility("default"))) void Iterate(uint32_t, int32_t, uint8_t*, int32_t* sound) {
  *sound = -1;
}
extern "C" __attribute__((visibility("default"))) int32_t Cheat() { return 1; }
