// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Reads a game description from the input. Any bytes are read or refused with a description error; what is read
// writes back to exactly the bytes it was read from, and the validator judges it without fault.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "storage/game_description.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    size_t extra = 0;
    const lk::GameDescription description = lk::ReadGameDescription(std::span<const uint8_t>(data, size), &extra);
    const std::vector<uint8_t> written = lk::WriteGameDescription(description);
    if (written.size() != size - extra || !std::equal(written.begin(), written.end(), data)) __builtin_trap();
    lk::DescriptionBodyProblems(description);
  } catch (const lk::EDescriptionError&) {
  }
  return 0;
}
