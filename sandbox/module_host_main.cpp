// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// lumatik-module-host PARENT_PID LIBRARY: the process a game module runs in. Started by the program (and by lkpack)
// with the channel as descriptor 3 and the status page as descriptor 4; loads the library, confines itself and
// then runs the exports as the channel asks, one request at a time. It ends when the channel closes, after
// Finalize, or with its parent.
#include <dlfcn.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "modules/contract/module_contract.h"
#include "sandbox/confinement.h"
#include "sandbox/module_protocol.h"

// The sanitize tree's host: the module's own faults end the process with their signal, as in the release tree,
// and nothing runs at the end.
extern "C" const char* __asan_default_options() {
  return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0:detect_leaks=0:"
         "allow_user_segv_handler=1:mmap_limit_mb=256:allocator_may_return_null=1";
}

namespace {

using namespace lk;

constexpr size_t kPage = 4096;
// Beyond the end of the segment buffer: a module that writes past its buffer lands here and crashes.
constexpr size_t kGuardSize = 1024 * 1024;

HostStatus* status = nullptr;
HostStatus unshared{};

// The segment buffer ends where an inaccessible guard region begins.
class SegmentBuffer {
 public:
  uint8_t* Resize(size_t count) {
    const size_t pages = (count + kPage - 1) / kPage * kPage + kPage;
    if (pages != dataSize_) {
      if (base_ != nullptr) munmap(base_, dataSize_ + kGuardSize);
      void* mapped = mmap(nullptr, pages + kGuardSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (mapped == MAP_FAILED) _exit(125);
      base_ = static_cast<uint8_t*>(mapped);
      dataSize_ = pages;
      if (mprotect(base_, dataSize_, PROT_READ | PROT_WRITE) != 0) _exit(125);
    }
    return base_ + dataSize_ - count;
  }

 private:
  uint8_t* base_ = nullptr;
  size_t dataSize_ = 0;
};

void Send(AnswerKind kind, const std::string& text = {}, uint32_t extensions = 0) {
  AnswerHeader answer{};
  answer.kind = kind;
  answer.extensions = extensions;
  answer.textLength = static_cast<uint32_t>(std::min<size_t>(text.size(), kMaxAnswerText));
  std::string packet(reinterpret_cast<const char*>(&answer), sizeof answer);
  packet.append(text, 0, answer.textLength);
  if (write(kHostChannel, packet.data(), packet.size()) < 0) _exit(1);
}

// Runs one export; answers whether it threw and with what.
template <typename Call>
bool Run(uint32_t part, std::string& thrown, Call&& call) {
  status->runningPart = part;
  bool returned = false;
  try {
    call();
    returned = true;
  } catch (const std::exception& error) {
    thrown = error.what();
  } catch (...) {
    thrown = "Unknown exception";
  }
  status->runningPart = 0;
  return returned;
}

// StateSize, then SaveState into a guarded buffer of that size; the bytes written, or none (with a note when the
// module asked for more than travels).
bool SaveModuleState(const LumatikModuleExports& exports, SegmentBuffer& buffer, std::string& thrown,
                     AnswerHeader& answer, const uint8_t*& payload, size_t& payloadSize) {
  int32_t size = 0;
  if (!Run(kPartStateSize, thrown, [&] { exports.stateSize(&size); })) {
    answer.failedPart = kPartStateSize;
    return false;
  }
  if (size <= 0) return true;
  if (size > kMaxStateBytes) {
    thrown = "the module's state of " + std::to_string(size) + " bytes is larger than " +
             std::to_string(kMaxStateBytes) + " bytes";
    return true;
  }
  uint8_t* state = buffer.Resize(static_cast<size_t>(size));
  int32_t written = 0;
  if (!Run(kPartSaveState, thrown, [&] { exports.saveState(state, size, &written); })) {
    answer.failedPart = kPartSaveState;
    return false;
  }
  if (written <= 0 || written > size) return true;
  payload = state;
  payloadSize = static_cast<size_t>(written);
  return true;
}

[[noreturn]] void Serve(const LumatikModuleExports& exports) {
  // The largest request; the answer packet has room for the segments and the text.
  static uint8_t request[sizeof(RequestHeader) + kMaxChannelSegments];
  static uint8_t answerPacket[sizeof(AnswerHeader) + kMaxChannelSegments + kMaxAnswerText];
  SegmentBuffer buffer;
  // A state of its own: a module that reads or writes past it lands in the guard as with the segments.
  SegmentBuffer stateBuffer;
  const bool hasState = LumatikHasStateExports(&exports) != 0;
  for (;;) {
    const ssize_t got = read(kHostChannel, request, sizeof request);
    if (got < static_cast<ssize_t>(sizeof(RequestHeader))) _exit(0);  // the program has gone
    RequestHeader header;
    std::memcpy(&header, request, sizeof header);
    if (header.count < 0 || header.count > kMaxChannelSegments ||
        static_cast<size_t>(got) != sizeof header + static_cast<size_t>(header.count))
      _exit(2);
    const size_t count = static_cast<size_t>(header.count);
    AnswerHeader answer{};
    answer.kind = AnswerKind::Done;
    answer.playGame = LUMATIK_PLAY_NONE;
    std::string thrown;
    bool ok = true;
    bool last = false;
    const uint8_t* payload = nullptr;  // the bytes that follow the answer's header
    size_t payloadSize = 0;
    switch (header.call) {
      case HostCall::Initialize: ok = Run(0, thrown, [&] { exports.initialize(); }); break;
      case HostCall::Finalize:
        ok = Run(0, thrown, [&] { exports.finalize(); });
        last = true;
        break;
      case HostCall::SaveState:
        if (hasState) ok = SaveModuleState(exports, stateBuffer, thrown, answer, payload, payloadSize);
        answer.count = static_cast<int32_t>(payloadSize);
        break;
      case HostCall::RestoreState: {
        if (!hasState || count > static_cast<size_t>(kMaxStateBytes)) break;
        uint8_t* state = stateBuffer.Resize(count);
        std::memcpy(state, request + sizeof header, count);
        int32_t accepted = 0;
        ok = Run(kPartRestoreState, thrown,
                 [&] { exports.restoreState(state, static_cast<int32_t>(count), &accepted); });
        if (!ok) answer.failedPart = kPartRestoreState;
        answer.accepted = accepted == 1 ? 1 : 0;
        break;
      }
      case HostCall::Tick: {
        uint8_t* segments = buffer.Resize(count);
        std::memcpy(segments, request + sizeof header, count);
        uint32_t buttons = header.buttons;
        int32_t sound = LUMATIK_NO_SOUND;
        int32_t automatic = 0;
        const uint32_t parts = header.parts;
        if (ok && (parts & kTickSetTime) && exports.setTime) {
          ok = Run(kTickSetTime, thrown, [&] { exports.setTime(header.hours, header.minutes); });
          if (!ok) answer.failedPart = kTickSetTime;
        }
        if (ok && (parts & kTickZeroMiss) && exports.zeroMiss) {
          ok = Run(kTickZeroMiss, thrown, [&] { exports.zeroMiss(); });
          if (!ok) answer.failedPart = kTickZeroMiss;
        }
        if (ok && (parts & kTickAutomatic) && exports.automatic) {
          ok = Run(kTickAutomatic, thrown, [&] { exports.automatic(&automatic); });
          if (!ok) answer.failedPart = kTickAutomatic;
          buttons |= static_cast<uint32_t>(automatic);
        }
        if (ok && (parts & kTickIterate)) {
          ok = Run(kTickIterate, thrown, [&] { exports.iterate(buttons, header.iterateCount, segments, &sound); });
          if (!ok) answer.failedPart = kTickIterate;
        }
        if (ok && (parts & kTickReportPlay) && exports.reportPlay) {
          int32_t game = LUMATIK_PLAY_NONE;
          int32_t score = 0;
          int32_t ended = 0;
          ok = Run(kTickReportPlay, thrown, [&] { exports.reportPlay(&game, &score, &ended); });
          if (!ok) answer.failedPart = kTickReportPlay;
          answer.playGame = game;
          answer.playScore = score;
          answer.playEnded = ended;
        }
        answer.sound = sound;
        answer.automatic = automatic;
        answer.count = header.count;
        payload = segments;
        payloadSize = count;
        break;
      }
      default: _exit(2);
    }
    if (!ok) answer.kind = AnswerKind::Threw;
    answer.textLength = static_cast<uint32_t>(std::min<size_t>(thrown.size(), kMaxAnswerText));
    std::memcpy(answerPacket, &answer, sizeof answer);
    size_t size = sizeof answer;
    if (payloadSize > 0) std::memcpy(answerPacket + size, payload, payloadSize);
    size += payloadSize;
    std::memcpy(answerPacket + size, thrown.data(), answer.textLength);
    size += answer.textLength;
    if (write(kHostChannel, answerPacket, size) < 0) _exit(1);
    // Nothing of the runtime's own end runs: the module's destructors and exit handlers would be calls into
    // the module outside any request.
    if (last) _exit(0);
  }
}

LumatikAnyProc* LookupExport(void* library, const char* name) {
  return reinterpret_cast<LumatikAnyProc*>(dlsym(library, name));
}

}  // namespace

int main(int argc, char** argv) {
  // The host never outlives the program that started it.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (argc != 3 || getppid() != static_cast<pid_t>(std::atoll(argv[1]))) return 1;
  void* page = mmap(nullptr, sizeof(HostStatus), PROT_READ | PROT_WRITE, MAP_SHARED, kHostStatusPage, 0);
  status = page != MAP_FAILED ? static_cast<HostStatus*>(page) : &unshared;

  std::string why;
  if (!FilterLoadingCalls(kHostChannel, why)) {
    Send(AnswerKind::CannotLoad, "cannot confine the module: " + why);
    _exit(1);
  }
  void* library = dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = dlerror();
    Send(AnswerKind::CannotLoad, reason != nullptr ? reason : "the module cannot be loaded");
    _exit(1);
  }
  const LumatikModuleExports exports = LumatikBindExports(&LookupExport, library);
  if (!LumatikHasRequiredExports(&exports)) {
    Send(AnswerKind::Incorrect);
    _exit(1);
  }
  if (!LimitHostProcess(kHostChannel, why) || !FilterSystemCalls(kHostChannel, why)) {
    Send(AnswerKind::CannotLoad, "cannot confine the module: " + why);
    _exit(1);
  }
  const uint32_t extensions = (LumatikHasStateExports(&exports) ? kHasStateExports : 0u) |
                              (exports.reportPlay != nullptr ? kHasReportPlay : 0u);
  Send(AnswerKind::Ready, {}, extensions);
  Serve(exports);
}
