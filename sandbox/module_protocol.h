// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// What the program and the module host process say to each other over their channel (a sequenced-packet socket
// pair, one message per packet). A request is a RequestHeader followed by `count` segment bytes (a state's bytes
// for RestoreState); an answer is an AnswerHeader followed by the segment bytes (the state's for SaveState) and
// then the text.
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
// The largest module state that travels (SaveState's answer, RestoreState's request); the bundled devices need
// well under a kilobyte. It fits the packets sized for the segments.
inline constexpr int32_t kMaxStateBytes = 64 * 1024;
static_assert(kMaxStateBytes <= kMaxChannelSegments);
// The longest failure text that travels.
inline constexpr uint32_t kMaxAnswerText = 1024;

// SaveState runs StateSize and then SaveState; its answer carries the state. RestoreState's request carries the
// state, its answer whether the module took it.
enum class HostCall : uint32_t { Initialize = 1, Tick = 2, Finalize = 3, SaveState = 4, RestoreState = 5 };

// The exports one Tick request runs, in this order. Each optional one is skipped when the module lacks it. The
// state calls' exports have bits of their own here too, so that the status page can name them.
enum TickPart : uint32_t {
  kTickSetTime = 1u << 0,
  kTickZeroMiss = 1u << 1,
  kTickAutomatic = 1u << 2,  // its mask is ORed into Iterate's buttons
  kTickIterate = 1u << 3,
  kTickReportPlay = 1u << 4,  // after Iterate: what the device plays now
  kPartStateSize = 1u << 5,
  kPartSaveState = 1u << 6,
  kPartRestoreState = 1u << 7,
};

// The optional exports beyond the tick's, as the Ready answer lists them.
enum ExtensionExport : uint32_t {
  kHasStateExports = 1u << 0,  // StateSize, SaveState and RestoreState, all three
  kHasReportPlay = 1u << 1,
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
  Ready = 1,       // the module is loaded, bound and confined; extensions lists its ExtensionExport bits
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
  int32_t count;        // segment (or state) bytes that follow
  uint32_t textLength;  // text bytes after the segments
  uint32_t extensions;  // Ready: ExtensionExport bits
  int32_t playGame;     // ReportPlay's answers (LUMATIK_PLAY_NONE when it did not run)
  int32_t playScore;
  int32_t playEnded;
  int32_t accepted;  // RestoreState: 1 when the module took the state
};

}  // namespace lk
