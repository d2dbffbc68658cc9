// Asking a game module how many segments it drives, without trusting it: the module is loaded in a
// separate process (lkpack's hidden "probe-module" command), so a module that crashes, hangs or writes
// wildly costs a plain message, never the caller.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lk {

inline constexpr const char* ProbeCommand = "probe-module";

struct ModuleProbe {
  int32_t segmentCount = 0;
  std::vector<int32_t> clockSegments;  // lit after SetTime(10, 10), the Time button and a few ticks: the clock
};

// Runs `program probe-module library` and reads its answer. Throws std::runtime_error with the reason.
ModuleProbe ProbeModule(const std::filesystem::path& program, const std::filesystem::path& library);

// The body of the probe command: Initialize, then Iterate once over a buffer full of a sentinel with a
// large Count. The module writes 0 or 1 into its first N bytes and leaves the rest alone, so N is the first
// sentinel byte. Prints the answer on standard output; returns the exit code.
int RunModuleProbe(const std::filesystem::path& library);

}  // namespace lk
