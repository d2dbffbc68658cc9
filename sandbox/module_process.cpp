// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "sandbox/module_process.h"

#include <fcntl.h>
#include <poll.h>
#include <seccomp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace lk {

namespace {

// The size of the host's answer buffer: the header, a full set of segments and the longest text.
constexpr size_t kLargestAnswer = sizeof(AnswerHeader) + kMaxChannelSegments + kMaxAnswerText;
constexpr size_t kLargestRequest = sizeof(RequestHeader) + kMaxChannelSegments;

// An end of the socket pair, closed with the object.
struct Descriptor {
  // -1 means no descriptor is held, and the destructor then closes nothing.
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
  // Hands the descriptor to a new owner, so this object's destructor no longer closes it.
  int Release() {
    const int kept = fd;
    fd = -1;
    return kept;
  }
};

// The descriptor as a close-on-exec one numbered above floor (the old one closed).
int MovedAbove(int fd, int floor) {
  // A failed descriptor (negative) or one already above floor comes back unchanged. With floor 4,
  // descriptor 3 becomes the lowest free number from 5 up. If fcntl fails, -1 is returned and the
  // original is still closed.
  if (fd < 0 || fd > floor) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, floor + 1);
  close(fd);
  return moved;
}

}  // namespace

// Prefers a host executable beside the running program, found through /proc/self/exe. A file that
// is not executable falls through to the build folder.
std::string ModuleHostPath() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) {
    const std::filesystem::path beside = program.parent_path() / kModuleHostName;
    if (access(beside.c_str(), X_OK) == 0) return beside.string();
  }
  // Tests and benchmarks run from their own folders of the build tree.
  return std::string(LUMATIK_BUILD_APP_DIR "/") + kModuleHostName;
}

std::string SystemCallName(int number) {
  // The library gives back an allocated name, or null for a number it does not know. It is
  // released with free either way, and free of null does nothing.
  char* name = seccomp_syscall_resolve_num_arch(SCMP_ARCH_NATIVE, number);
  std::string text = name != nullptr ? std::string(name) : "system call " + std::to_string(number);
  std::free(name);
  return text;
}

std::string EndingReason(int waitStatus) {
  if (WIFSIGNALED(waitStatus)) return "the module's process ended with signal " + std::to_string(WTERMSIG(waitStatus));
  return "the module's process ended with exit code " + std::to_string(WEXITSTATUS(waitStatus));
}

// Steps in order: make the channel pair and the shared status page, spawn the host with them as
// descriptors 3 and 4 and an empty environment, then wait up to `limit` for its first answer.
std::unique_ptr<ModuleProcess> ModuleProcess::Start(const std::string& libraryPath, std::chrono::milliseconds limit,
                                                    CallOutcome& outcome) {
  outcome = CallOutcome{};
  int pair[2];
  // SOCK_SEQPACKET keeps message boundaries, so each recv returns exactly one answer packet.
  // SOCK_CLOEXEC keeps this end out of the child.
  if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) {
    outcome.kind = CallOutcome::Kind::CannotLoad;
    outcome.text = std::string("cannot make the module's channel: ") + std::strerror(errno);
    return nullptr;
  }
  Descriptor ours{pair[0]};
  Descriptor theirs{pair[1]};
  // If memfd_create fails, page.fd is -1, ftruncate is skipped and `shared` stays MAP_FAILED.
  Descriptor page{memfd_create("lumatik-module-status", MFD_CLOEXEC)};
  void* shared = MAP_FAILED;
  if (page.fd >= 0 && ftruncate(page.fd, sizeof(HostStatus)) == 0)
    shared = mmap(nullptr, sizeof(HostStatus), PROT_READ | PROT_WRITE, MAP_SHARED, page.fd, 0);
  // On this return the Descriptor destructors close both channel ends and the page.
  if (shared == MAP_FAILED) {
    outcome.kind = CallOutcome::Kind::CannotLoad;
    outcome.text = std::string("cannot make the module's status page: ") + std::strerror(errno);
    return nullptr;
  }
  HostStatus* status = static_cast<HostStatus*>(shared);

  const std::string host = ModuleHostPath();
  const std::string channel = std::to_string(kHostChannel);
  // The host compares this pid with its parent and exits with 1 when they differ.
  const std::string parent = std::to_string(getpid());
  char* arguments[] = {const_cast<char*>(host.c_str()), const_cast<char*>(parent.c_str()),
                       const_cast<char*>(libraryPath.c_str()), nullptr};
  // The host starts with nothing of the user's environment.
  char* environment[] = {nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // dup2 onto its own number would keep close-on-exec: the child's ends are moved out of the way first.
  theirs.fd = MovedAbove(theirs.fd, kHostStatusPage);
  page.fd = MovedAbove(page.fd, kHostStatusPage);
  posix_spawn_file_actions_adddup2(&actions, theirs.fd, kHostChannel);
  posix_spawn_file_actions_adddup2(&actions, page.fd, kHostStatusPage);
  pid_t child = 0;
  // posix_spawn reports failure through its return value, not errno, which is why the message
  // below uses strerror(spawned).
  const int spawned = posix_spawn(&child, host.c_str(), &actions, nullptr, arguments, environment);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    munmap(status, sizeof(HostStatus));
    outcome.kind = CallOutcome::Kind::CannotLoad;
    outcome.text = "cannot start " + host + ": " + std::strerror(spawned);
    return nullptr;
  }
  // The parent must close the child's end. Otherwise the channel never reads as closed after the
  // host dies, and Receive would wait for the deadline instead of seeing the end.
  std::unique_ptr<ModuleProcess> process(new ModuleProcess(child, ours.Release(), status, limit));
  close(theirs.Release());

  if (!process->Receive(std::chrono::steady_clock::now() + limit, outcome)) return nullptr;
  AnswerHeader answer;
  const uint8_t* packet = process->answer_.data();
  std::memcpy(&answer, packet, sizeof answer);
  // Receive guarantees at least a header's worth of bytes, so this subtraction cannot underflow.
  const std::string text(reinterpret_cast<const char*>(packet) + sizeof answer, process->answerLength_ - sizeof answer);
  switch (answer.kind) {
    // Only Ready hands the process out. On every other path the unique_ptr's destructor closes the
    // channel and reaps the host.
    case AnswerKind::Ready: process->extensions_ = answer.extensions; return process;
    case AnswerKind::CannotLoad: outcome.kind = CallOutcome::Kind::CannotLoad; break;
    case AnswerKind::Incorrect: outcome.kind = CallOutcome::Kind::Incorrect; break;
    default:
      outcome.kind = CallOutcome::Kind::CannotLoad;
      outcome.text = "the module host answered out of turn";
      return nullptr;
  }
  outcome.text = text;
  return nullptr;
}

// The channel must close before Reap. A host blocked reading requests only exits when its read
// comes back short, and waiting first would hang.
ModuleProcess::~ModuleProcess() {
  close(channel_);
  Reap();
  munmap(status_, sizeof(HostStatus));
}

// Runs at most once. reaped_ is set even when waitpid fails, and statusKnown_ then stays false so
// the wait status is not read.
void ModuleProcess::Reap() {
  if (reaped_) return;
  pid_t waited;
  do {
    waited = waitpid(host_, &waitStatus_, 0);
  } while (waited < 0 && errno == EINTR);
  // A forked copy of the program shares the parent's host but cannot wait for it.
  statusKnown_ = waited == host_;
  reaped_ = true;
}

void ModuleProcess::Ended(CallOutcome& outcome, int forbiddenCall) {
  Reap();
  outcome.kind = CallOutcome::Kind::Ended;
  // The host sets runningPart before each export and clears it after, so a nonzero value names the
  // part that was running when the process ended.
  outcome.failedPart = status_->runningPart;
  outcome.signal = statusKnown_ && WIFSIGNALED(waitStatus_) ? WTERMSIG(waitStatus_) : 0;
  outcome.forbidden = forbiddenCall >= 0;
  outcome.reason = forbiddenCall >= 0 ? "the module tried a forbidden call: " + SystemCallName(forbiddenCall)
                   : statusKnown_     ? EndingReason(waitStatus_)
                                      : std::string("the module's process ended");
}

// Loops until a real answer arrives, the host ends, or the deadline passes. Forbidden reports are
// only remembered, because the host kills itself right after sending one.
bool ModuleProcess::Receive(std::chrono::steady_clock::time_point deadline, CallOutcome& outcome) {
  // Sized once: a tick's answer is read into it without filling it first.
  answer_.resize(kLargestAnswer);
  int forbiddenCall = -1;
  for (;;) {
    if (reaped_) {
      Ended(outcome, forbiddenCall);
      return false;
    }
    // Recomputed on each pass, so interrupted polls and skipped Forbidden packets do not extend
    // the deadline. A deadline already past counts as a timeout without polling.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    pollfd wait{channel_, POLLIN, 0};
    const int ready = left > 0 ? poll(&wait, 1, static_cast<int>(left)) : 0;
    if (ready < 0 && errno == EINTR) continue;
    // A timeout kills the host. If it had reported a forbidden call, it ends as Ended with that
    // call. Otherwise it ends as Stuck, naming the part from the status page.
    if (ready == 0) {
      // A host that reported a forbidden call is on its way out; anything else is stuck in the module.
      kill(host_, SIGKILL);
      if (forbiddenCall >= 0) {
        Ended(outcome, forbiddenCall);
      } else {
        Reap();
        outcome.kind = CallOutcome::Kind::Stuck;
        outcome.failedPart = status_->runningPart;
      }
      return false;
    }
    // The buffer holds the largest answer the host can build. On a sequenced-packet socket, a
    // longer message would be cut to the buffer.
    const ssize_t got = recv(channel_, answer_.data(), answer_.size(), 0);
    if (got < 0 && errno == EINTR) continue;
    // A closed peer gives 0 bytes. Errors other than EINTR and packets shorter than a header are
    // treated the same way.
    if (got < static_cast<ssize_t>(sizeof(AnswerHeader))) {
      // The channel closed: the host has ended (it cannot close its end and live on).
      Ended(outcome, forbiddenCall);
      return false;
    }
    answerLength_ = static_cast<size_t>(got);
    AnswerHeader answer;
    std::memcpy(&answer, answer_.data(), sizeof answer);
    if (answer.kind == AnswerKind::Forbidden) {
      forbiddenCall = answer.syscall;
      continue;
    }
    return true;
  }
}

// Packs the header and its `count` bytes into one packet, sends it and checks the answer before
// copying the payload into `back`. Callers keep request.count between 0 and the largest the host
// accepts.
CallOutcome ModuleProcess::Exchange(const RequestHeader& request, const uint8_t* bytes, uint8_t* back,
                                    size_t backCapacity, AnswerHeader* answerBack) {
  CallOutcome outcome;
  if (reaped_) {
    Ended(outcome, -1);
    return outcome;
  }
  const size_t count = static_cast<size_t>(request.count);
  request_.resize(sizeof request + count);
  std::memcpy(request_.data(), &request, sizeof request);
  if (count > 0) std::memcpy(request_.data() + sizeof request, bytes, count);
  // The deadline is taken before sending, so the limit covers both the send and the wait for the
  // answer.
  const auto deadline = std::chrono::steady_clock::now() + limit_;
  ssize_t sent;
  do {
    // MSG_NOSIGNAL makes a vanished host show up as an EPIPE error here, not as SIGPIPE to the
    // whole program.
    sent = send(channel_, request_.data(), request_.size(), MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  if (sent < 0) {
    Ended(outcome, -1);
    return outcome;
  }
  if (!Receive(deadline, outcome)) return outcome;
  const uint8_t* packet = answer_.data();
  AnswerHeader answer;
  std::memcpy(&answer, packet, sizeof answer);
  // A negative count in the answer is treated as no payload.
  const size_t backCount = answer.count > 0 ? static_cast<size_t>(answer.count) : 0;
  if (answer.kind != AnswerKind::Done && answer.kind != AnswerKind::Threw) {
    outcome.kind = CallOutcome::Kind::Ended;
    outcome.reason = "the module host answered out of turn";
    return outcome;
  }
  // With a 100-byte payload and 20 bytes of text, the packet must hold at least the header plus
  // 120 bytes. backCapacity also guards the caller's buffer.
  if (backCount > backCapacity || answer.textLength > kMaxAnswerText ||
      sizeof answer + backCount + answer.textLength > answerLength_) {
    outcome.kind = CallOutcome::Kind::Ended;
    outcome.reason = "the module host's answer is damaged";
    return outcome;
  }
  if (backCount > 0) std::memcpy(back, packet + sizeof answer, backCount);
  if (answerBack != nullptr) *answerBack = answer;
  // A returned call may carry a note too (a state too large to travel).
  outcome.text.assign(reinterpret_cast<const char*>(packet) + sizeof answer + backCount, answer.textLength);
  // For any other answer the outcome keeps the kind it was made with.
  if (answer.kind == AnswerKind::Threw) {
    outcome.kind = CallOutcome::Kind::Threw;
    outcome.failedPart = answer.failedPart;
  }
  return outcome;
}

CallOutcome ModuleProcess::Initialize() {
  RequestHeader request{};
  request.call = HostCall::Initialize;
  return Exchange(request, nullptr, nullptr, 0, nullptr);
}

CallOutcome ModuleProcess::Tick(TickCall& call) {
  RequestHeader request{};
  request.call = HostCall::Tick;
  request.parts = call.parts;
  request.hours = call.hours;
  request.minutes = call.minutes;
  request.buttons = call.buttons;
  // Only the clamped count of segment bytes travels and comes back, while iterateCount keeps the
  // caller's count. The same call.segments buffer is both sent and overwritten by the answer.
  request.count = std::clamp(call.count, 0, kMaxChannelSegments);
  request.iterateCount = call.count;
  AnswerHeader answer{};
  CallOutcome outcome =
      Exchange(request, call.segments, call.segments, static_cast<size_t>(request.count), &answer);
  // The results are copied on Threw too. The host fills sound, automatic and play fields for the
  // parts that ran before one threw.
  if (outcome.kind == CallOutcome::Kind::Returned || outcome.kind == CallOutcome::Kind::Threw) {
    call.sound = answer.sound;
    call.automatic = answer.automatic;
    call.playGame = answer.playGame;
    call.playScore = answer.playScore;
    call.playEnded = answer.playEnded;
  }
  return outcome;
}

CallOutcome ModuleProcess::Finalize() {
  RequestHeader request{};
  request.call = HostCall::Finalize;
  CallOutcome outcome = Exchange(request, nullptr, nullptr, 0, nullptr);
  return outcome;
}

CallOutcome ModuleProcess::SaveState(std::vector<uint8_t>& state) {
  state.clear();
  // Without state exports, the state stays empty and the outcome is the default one, and the host
  // is never asked.
  if (!HasStateExports()) return {};
  RequestHeader request{};
  request.call = HostCall::SaveState;
  // The buffer is sized to the largest state, so any answer the host may send passes the capacity
  // check in Exchange.
  std::vector<uint8_t> back(static_cast<size_t>(kMaxStateBytes));
  AnswerHeader answer{};
  CallOutcome outcome = Exchange(request, nullptr, back.data(), back.size(), &answer);
  if (outcome.Ok()) {
    // The host sends a count of 0 when the module wrote nothing usable or asked for a state too
    // large to travel. In the second case the note is in outcome.text.
    back.resize(static_cast<size_t>(std::max(answer.count, 0)));
    state = std::move(back);
  }
  return outcome;
}

CallOutcome ModuleProcess::RestoreState(std::span<const uint8_t> state, bool& accepted) {
  accepted = false;
  // An oversized state or missing exports returns before contacting the host, with accepted left
  // false.
  if (!HasStateExports() || state.size() > static_cast<size_t>(kMaxStateBytes)) return {};
  RequestHeader request{};
  request.call = HostCall::RestoreState;
  request.count = static_cast<int32_t>(state.size());
  AnswerHeader answer{};
  CallOutcome outcome = Exchange(request, state.data(), nullptr, 0, &answer);
  // The state counts as accepted only when the call succeeded and the host's answer says 1.
  accepted = outcome.Ok() && answer.accepted == 1;
  return outcome;
}

}  // namespace lk
