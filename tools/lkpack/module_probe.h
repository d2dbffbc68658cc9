// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Asking a game module how many segments it drives, without trusting it: the module runs in the module host
// process, confined as the program confines it (sandbox/module_process.h), so a module that crashes, hangs,
// writes wildly or reaches outside costs a plain message, never the caller.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lk {

struct ModuleProbe {
  int32_t segmentCount = 0;
  std::vector<int32_t> clockSegments;  // lit after SetTime(10, 10), the Time button and a few ticks: the clock
};

// Initialize, then Iterate once over a buffer full of a sentinel with a large count. The module writes 0 or 1
// into its first N bytes and leaves the rest alone, so N is the first sentinel byte. program is the running tool,
// beside which the module host is. Throws std::runtime_error with the reason.
ModuleProbe ProbeModule(const std::filesystem::path& program, const std::filesystem::path& library);

}  // namespace lk
