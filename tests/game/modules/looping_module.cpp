// A game module whose Iterate never returns: it spins, as a module with an endless loop in its rules would.
// It leaves the file "looping" in the working folder first, so that a test knows the program is stuck now.
#include <cstdint>
#include <cstdio>

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {
volatile bool spinning = true;
}  // namespace

EXPORT void Initialize() {}
EXPORT void Finalize() {}
EXPORT void Iterate(uint32_t, int32_t, uint8_t*, int32_t* sound) {
  *sound = -1;
  if (std::FILE* marker = std::fopen("looping", "w")) std::fclose(marker);
  while (spinning) {
  }
}
