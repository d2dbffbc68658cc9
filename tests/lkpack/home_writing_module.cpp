// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A game module whose Initialize writes a file into the builder's home (a folder of the test's build tree stands
// for it), as one did while its package was built: the probe must stop it and say why.
#include <cstdint>
#include <cstdio>

#include "modules/contract/module_contract.h"

LUMATIK_MODULE_EXPORT void Initialize() {
  if (std::FILE* file = std::fopen(LKPACK_OUTSIDE_DIR "/written.txt", "w")) std::fclose(file);
}
LUMATIK_MODULE_EXPORT void Finalize() {}
LUMATIK_MODULE_EXPORT void Iterate(uint32_t, int32_t count, uint8_t* segments, int32_t* sound) {
  for (int32_t i = 0; i < count && i < 3; ++i) segments[i] = 0;
  *sound = LUMATIK_NO_SOUND;
}
