// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "sandbox/confinement.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <sched.h>
#include <seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "sandbox/module_protocol.h"

#if defined(__SANITIZE_ADDRESS__)
#define LUMATIK_HOST_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMATIK_HOST_UNDER_ASAN 1
#endif
#endif

namespace lk {

namespace {

constexpr rlim_t kAddressSpace = 256u * 1024 * 1024;
// Processor seconds for the host's whole life: SIGXCPU at the soft limit. A game uses about a hundredth of a
// second per second of play, so this is hours of play; a module that spins is ended by the call limit long before.
constexpr rlim_t kProcessorSeconds = 3600;

int reportChannel = -1;

// Async-signal-safe only: tell the program which call it was, then make a forbidden call again while SIGSYS is
// blocked in this handler, which the kernel answers by ending the process with SIGSYS.
void OnForbiddenCall(int, siginfo_t* info, void*) {
  AnswerHeader answer{};
  answer.kind = AnswerKind::Forbidden;
  answer.syscall = info->si_syscall;
  [[maybe_unused]] const ssize_t ignored = write(reportChannel, &answer, sizeof answer);
  syscall(SYS_ptrace, 0, 0, 0, 0);
  _exit(126);  // not reached
}

bool SetLimit(int resource, rlim_t soft, rlim_t hard) {
  const rlimit limit{soft, hard};
  return setrlimit(resource, &limit) == 0;
}

struct FilterDeleter {
  void operator()(void* context) const { seccomp_release(context); }
};

}  // namespace

bool LimitHostProcess(int channel, std::string& why) {
  if (channel != kHostChannel) {
    why = "the channel is not descriptor " + std::to_string(kHostChannel);
    return false;
  }
  if (close_range(0, kHostChannel - 1, 0) != 0 || close_range(kHostChannel + 1, ~0u, 0) != 0) {
    why = std::string("cannot close descriptors: ") + std::strerror(errno);
    return false;
  }
  clearenv();
  if (chdir("/") != 0) {
    why = std::string("cannot change to /: ") + std::strerror(errno);
    return false;
  }
  // New namespaces cut the network and make the file system views private; a kernel that does not give them to
  // users leaves the filter alone to hold the module (it can make none of those calls anyway).
  if (unshare(CLONE_NEWUSER | CLONE_NEWNET | CLONE_NEWNS) != 0) {
    if (unshare(CLONE_NEWUSER) == 0) unshare(CLONE_NEWNET | CLONE_NEWNS);
  }
  bool limited = SetLimit(RLIMIT_CPU, kProcessorSeconds, kProcessorSeconds + 1) && SetLimit(RLIMIT_NPROC, 0, 0) &&
                 SetLimit(RLIMIT_CORE, 0, 0) && SetLimit(RLIMIT_NOFILE, 8, 8);
#ifndef LUMATIK_HOST_UNDER_ASAN
  // AddressSanitizer's shadow memory alone is terabytes of address space; its own mmap limit holds there.
  limited = limited && SetLimit(RLIMIT_AS, kAddressSpace, kAddressSpace);
#endif
  if (!limited) {
    why = std::string("cannot set a limit: ") + std::strerror(errno);
    return false;
  }
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) != 0) {
    why = std::string("cannot drop privileges: ") + std::strerror(errno);
    return false;
  }
  return true;
}

// The handler of forbidden calls, for the filters below.
static bool CatchForbiddenCalls(int channel, std::string& why) {
  reportChannel = channel;
  struct sigaction action {};
  action.sa_sigaction = OnForbiddenCall;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  if (sigaction(SIGSYS, &action, nullptr) != 0) {
    why = std::string("cannot catch SIGSYS: ") + std::strerror(errno);
    return false;
  }
  return true;
}

bool FilterLoadingCalls(int channel, std::string& why) {
  if (!CatchForbiddenCalls(channel, why)) return false;
  const std::unique_ptr<void, FilterDeleter> filter(seccomp_init(SCMP_ACT_ALLOW));
  if (!filter) {
    why = "cannot make the system-call filter";
    return false;
  }
  scmp_filter_ctx context = filter.get();
  int failed = 0;
  for (int call :
       {SCMP_SYS(socket), SCMP_SYS(socketpair), SCMP_SYS(connect), SCMP_SYS(execve), SCMP_SYS(execveat), SCMP_SYS(kill),
        SCMP_SYS(tkill), SCMP_SYS(ptrace), SCMP_SYS(process_vm_readv), SCMP_SYS(process_vm_writev),
        SCMP_SYS(pidfd_open), SCMP_SYS(pidfd_send_signal), SCMP_SYS(pidfd_getfd)})
    failed |= seccomp_rule_add(context, SCMP_ACT_TRAP, call, 0);
  failed |= seccomp_rule_add(context, SCMP_ACT_TRAP, SCMP_SYS(tgkill), 1,
                             SCMP_A0(SCMP_CMP_NE, static_cast<scmp_datum_t>(getpid())));
  if (failed != 0 || prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 || seccomp_load(context) != 0) {
    why = "cannot load the system-call filter";
    return false;
  }
  return true;
}

bool FilterSystemCalls(int channel, std::string& why) {
  if (!CatchForbiddenCalls(channel, why)) return false;

  const std::unique_ptr<void, FilterDeleter> filter(seccomp_init(SCMP_ACT_TRAP));
  if (!filter) {
    why = "cannot make the system-call filter";
    return false;
  }
  scmp_filter_ctx context = filter.get();
  int failed = 0;
  const auto allow = [&](int call) { failed |= seccomp_rule_add(context, SCMP_ACT_ALLOW, call, 0); };
  const auto allowOnChannel = [&](int call) {
    failed |=
        seccomp_rule_add(context, SCMP_ACT_ALLOW, call, 1, SCMP_A0(SCMP_CMP_EQ, static_cast<scmp_datum_t>(channel)));
  };
  // The channel: requests in, answers out.
  for (int call :
       {SCMP_SYS(read), SCMP_SYS(write), SCMP_SYS(recvmsg), SCMP_SYS(sendmsg), SCMP_SYS(recvfrom), SCMP_SYS(sendto)})
    allowOnChannel(call);
  // Memory: the allocator of the C and C++ runtimes.
  for (int call :
       {SCMP_SYS(mmap), SCMP_SYS(munmap), SCMP_SYS(mprotect), SCMP_SYS(brk), SCMP_SYS(madvise), SCMP_SYS(mremap)})
    allow(call);
  // The clock and waiting, futexes (the runtimes' locks), the end.
  for (int call : {SCMP_SYS(clock_gettime), SCMP_SYS(clock_getres), SCMP_SYS(gettimeofday), SCMP_SYS(time),
                   SCMP_SYS(clock_nanosleep), SCMP_SYS(nanosleep), SCMP_SYS(futex), SCMP_SYS(exit),
                   SCMP_SYS(exit_group), SCMP_SYS(rt_sigreturn), SCMP_SYS(sched_yield), SCMP_SYS(getrandom)})
    allow(call);
  // abort() and raise() signal the calling thread: the module's own crash keeps its signal, and no other
  // process can be reached this way.
  for (int call : {SCMP_SYS(getpid), SCMP_SYS(gettid), SCMP_SYS(getppid), SCMP_SYS(rt_sigprocmask)}) allow(call);
  failed |= seccomp_rule_add(context, SCMP_ACT_ALLOW, SCMP_SYS(tgkill), 1,
                             SCMP_A0(SCMP_CMP_EQ, static_cast<scmp_datum_t>(getpid())));
#ifdef LUMATIK_HOST_UNDER_ASAN
  // The sanitize tree's host and modules: the sanitizers' runtime sets up a signal stack for the code it watches,
  // and the undefined-behaviour checks ask whether memory is readable by writing it into a pipe of their own.
  // With no way to open a file or a socket, a descriptor the module can write to is the channel or such a pipe.
  for (int call : {SCMP_SYS(sigaltstack), SCMP_SYS(pipe2), SCMP_SYS(close), SCMP_SYS(read), SCMP_SYS(write)})
    allow(call);
#endif
  if (failed != 0 || seccomp_load(context) != 0) {
    why = "cannot load the system-call filter";
    return false;
  }
  return true;
}

}  // namespace lk
