// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// What the program and the module host process say to each other over their channel (a sequenced-packet socket
// pair, one message per packet). A request is a RequestHeader followed by `count` segment bytes; an answer is an
// AnswerHeader followed by the segment bytes and then the text.
#pragma once

#include <cstdint>

namespace lk {

// The host's end of the channel is always this descriptor.
inline constexpr int kHostChannel = 3;
// A page shared with the program, passed as this descriptor and closed once mapped: the host writes there which
// export runs, so that the program can name it when the process ends or hangs inside it.
inline constexpr int kHostStatusPage = 4;

struct HostStatus {
  volatile uint32_t runningPart;  // the TickPart of the export that runs, 0 between calls
};
// The largest segment buffer that travels; a game description has a few hundred segments.
inline constexpr int32_t kMaxChannelSegments = 64 * 1024;
// The longest failure text that travels.
inline constexpr uint32_t kMaxAnswerText = 1024;

enum class HostCall : uint32_t { Initialize = 1, Tick = 2, Finalize = 3 };

// The exports one Tick request runs, in this order. Each optional one is skipped when the module lacks it.
enum TickPart : uint32_t {
  kTickSetTime = 1u << 0,
  kTickZeroMiss = 1u << 1,
  kTickAutomatic = 1u << 2,  // its mask is ORed into Iterate's buttons
  kTickIterate = 1u << 3,
};

struct RequestHeader {
  HostCall call;
  uint32_t parts;  // TickPart bits of a Tick
  int32_t hours;
  int32_t minutes;
  uint32_t buttons;
  int32_t count;         // segment bytes that follow
  int32_t iterateCount;  // the count Iterate gets (count is that clamped to 0..kMaxChannelSegments)
};

enum class AnswerKind : uint32_t {
  Ready = 1,       // the module is loaded, bound and confined; the text lists nothing
  Done = 2,        // the call returned
  Threw = 3,       // an export threw: failedPart names it, the text is the exception's message
  CannotLoad = 4,  // the text is the loader's reason
  Incorrect = 5,   // Initialize, Finalize or Iterate is missing
  Forbidden = 6,   // the module made a system call it may not; syscall is its number (the process ends next)
};

struct AnswerHeader {
  AnswerKind kind;
  uint32_t failedPart;  // TickPart of the export that threw (0 for Initialize and Finalize)
  int32_t sound;
  int32_t automatic;
  int32_t syscall;
  int32_t count;        // segment bytes that follow
  uint32_t textLength;  // text bytes after the segments
};

}  // namespace lk
