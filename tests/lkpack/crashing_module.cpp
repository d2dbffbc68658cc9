// A game module that crashes in Iterate: probing it must cost a message, not the prober.
#include <cstdlib>
#include <cstdint>

extern "C" __attribute__((visibility("default"))) void Initialize() {}
extern "C" __attribute__((visibility("default"))) void Finalize() {}
extern "C" __attribute__((visibility("default"))) void Iterate(uint32_t, int32_t, uint8_t*, int32_t*) {
  std::abort();
}
