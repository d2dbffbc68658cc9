// A game module whose Iterate never returns: it spins, as a module with an endless loop in its rules would.
// It leaves the file "looping" in the working folder first, so that a test knows the program is stuck now.
#include <cstdint>
#include <cstdio>

#include "modules/contract/module_contract.h"

namespace {
volatile bool spinning = true;
}  // namespace

LUMATIK_MODULE_EXPORT void Initialize() {}
LUMATIK_MODULE_EXPORT void Finalize() {}
LUMATIK_MODULE_EXPORT void Iterate(uint32_t, int32_t, uint8_t*, int32_t* sound) {
  *sound = LUMATIK_NO_SOUND;
  if (std::FILE* marker = std::fopen("looping", "w")) std::fclose(marker);
  while (spinning) {
  }
}
