// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "tools/lkpack/module_probe.h"

#include <chrono>
#include <stdexcept>

#include "modules/contract/module_contract.h"
#include "sandbox/module_process.h"

namespace lk {
namespace {

// The largest segment count a probe can find.
constexpr int32_t ProbeBufferSize = 4096;
// The buffer is filled with this value, so any byte still holding it was not written by the
// module.
constexpr uint8_t Sentinel = 0xA5;
constexpr int ProbeSeconds = 20;
constexpr int SettleTicks = 5;

// The reason a failed call gives, for lkpack's message.
std::string FailureText(const CallOutcome& outcome) {
  switch (outcome.kind) {
    case CallOutcome::Kind::Threw: return "the module threw: " + outcome.text;
    case CallOutcome::Kind::Stuck:
      return "the module did not answer within " + std::to_string(ProbeSeconds) + " seconds";
    case CallOutcome::Kind::CannotLoad: return "the module cannot be loaded: " + outcome.text;
    case CallOutcome::Kind::Incorrect: return "the module lacks Initialize, Finalize or Iterate";
    default: break;
  }
  if (outcome.forbidden) return outcome.reason;
  if (outcome.signal != 0) return "the module crashed (signal " + std::to_string(outcome.signal) + ")";
  return "the module ended the probe without an answer (" + outcome.reason + ")";
}

void Check(const CallOutcome& outcome) {
  if (!outcome.Ok()) throw std::runtime_error(FailureText(outcome));
}

// kTickIterate is always added to the parts given. Every tick carries the fixed time 10:10, and
// any outcome other than Ok throws.
void Iterate(ModuleProcess& process, uint32_t parts, uint32_t buttons, std::vector<uint8_t>& buffer, int32_t count) {
  TickCall call;
  call.parts = parts | kTickIterate;
  call.hours = 10;
  call.minutes = 10;
  call.buttons = buttons;
  call.count = count;
  call.segments = buffer.data();
  Check(process.Tick(call));
}

}  // namespace

// A start failure is reported through outcome. Initialize must succeed before any tick.
ModuleProbe ProbeModule(const std::filesystem::path& /*program*/, const std::filesystem::path& library) {
  CallOutcome outcome;
  const std::unique_ptr<ModuleProcess> process =
      ModuleProcess::Start(library.string(), std::chrono::seconds(ProbeSeconds), outcome);
  if (!process) Check(outcome);
  Check(process->Initialize());

  std::vector<uint8_t> buffer(ProbeBufferSize, Sentinel);
  // The first tick offers the whole buffer. The segment count is the length of the leading run of
  // bytes the module overwrote.
  Iterate(*process, 0, 0, buffer, ProbeBufferSize);
  ModuleProbe probe;
  int32_t& count = probe.segmentCount;
  while (count < ProbeBufferSize && buffer[static_cast<size_t>(count)] != Sentinel) ++count;
  // Bytes inside the count must be 0 or 1, and every byte after it must still hold the sentinel.
  // If the module writes 0, 1, 1 and then byte 10, the count is 3 and the probe throws at byte 10.
  for (int32_t i = 0; i < ProbeBufferSize; ++i) {
    const uint8_t byte = buffer[static_cast<size_t>(i)];
    if (i < count ? byte > 1 : byte != Sentinel)
      throw std::runtime_error("the module wrote " + std::to_string(byte) + " into byte " + std::to_string(i) +
                               " of the segment buffer");
  }
  if (count > 0) {
    // The device's Time button shows the clock; a few idle ticks let the display settle on it.
    Iterate(*process, kTickSetTime, LUMATIK_BUTTON_TIME, buffer, count);
    for (int tick = 0; tick < SettleTicks; ++tick) Iterate(*process, 0, 0, buffer, count);
    for (int32_t i = 0; i < count; ++i)
      if (buffer[static_cast<size_t>(i)] != 0) probe.clockSegments.push_back(i);
  }
  // Finalize is left out: the host ends with its channel, and a probe needs nothing more from the module.
  return probe;
}

}  // namespace lk
