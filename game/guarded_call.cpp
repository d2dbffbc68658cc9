#include "game/guarded_call.h"

#include <setjmp.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <exception>
#include <memory>

namespace lk {

namespace {

constexpr std::array<int, 5> kFatalSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// One guarded call at a time, always from the thread that installed the handlers (the main thread): plain
// statics are enough. The handler acts on them only while a call is under guard.
sigjmp_buf landing;
volatile sig_atomic_t guardActive = 0;
volatile sig_atomic_t caughtSignal = 0;
volatile pid_t guardedThread = 0;
std::array<struct sigaction, kFatalSignals.size()> previousActions;

size_t SlotOf(int signal) {
  for (size_t i = 0; i < kFatalSignals.size(); ++i)
    if (kFatalSignals[i] == signal) return i;
  return 0;
}

// Only async-signal-safe work here: either jump back to the guarded call, or hand the signal to whoever had
// it before (a fault of another thread, or after the call returned).
void OnFatalSignal(int signal, siginfo_t* /*info*/, void* /*context*/) {
  if (guardActive != 0 && gettid() == guardedThread) {
    guardActive = 0;
    caughtSignal = signal;
    siglongjmp(landing, 1);
  }
  sigaction(signal, &previousActions[SlotOf(signal)], nullptr);
  raise(signal);
}

// A module that overflows its stack must still reach the handler, so the main thread gets a signal stack of
// its own unless it already has one (the sanitizers install theirs). Set once, kept for the process.
void EnsureSignalStack() {
  stack_t current{};
  if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0) return;
  constexpr size_t kStackSize = 64 * 1024;
  static const std::unique_ptr<char[]> stack(new char[kStackSize]);
  stack_t ours{};
  ours.ss_sp = stack.get();
  ours.ss_size = kStackSize;
  sigaltstack(&ours, nullptr);
}

// Guards nest: the outermost installs the handlers, its end restores the ones before.
int guardCount = 0;

void InstallHandlers() {
  EnsureSignalStack();
  guardedThread = gettid();
  struct sigaction action {};
  action.sa_sigaction = OnFatalSignal;
  // Not blocked while handled: the jump back then leaves the signal mask as it was, without a system call
  // on every guarded call to save and restore it.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < kFatalSignals.size(); ++i) sigaction(kFatalSignals[i], &action, &previousActions[i]);
}

void RestoreHandlers() {
  for (size_t i = 0; i < kFatalSignals.size(); ++i) sigaction(kFatalSignals[i], &previousActions[i], nullptr);
}

std::optional<std::string> InvokeCatchingExceptions(void (*invoke)(void*), void* context) {
  try {
    invoke(context);
  } catch (const std::exception& error) {
    return std::string(error.what());
  } catch (...) {
    return std::string("Unknown exception");
  }
  return std::nullopt;
}

}  // namespace

std::string SignalMessage(int signal) {
  switch (signal) {
    case SIGSEGV: return "Signal SIGSEGV (invalid memory access)";
    case SIGBUS: return "Signal SIGBUS (bus error)";
    case SIGFPE: return "Signal SIGFPE (arithmetic error)";
    case SIGILL: return "Signal SIGILL (illegal instruction)";
    case SIGABRT: return "Signal SIGABRT (aborted)";
    default: return "Signal " + std::to_string(signal);
  }
}

TModuleSignalGuard::TModuleSignalGuard() {
  if (guardCount++ == 0) InstallHandlers();
}

TModuleSignalGuard::~TModuleSignalGuard() {
  if (--guardCount == 0) RestoreHandlers();
}

std::optional<std::string> RunGuarded(void (*invoke)(void*), void* context) {
  const TModuleSignalGuard guard;
  if (sigsetjmp(landing, 0) != 0) return SignalMessage(caughtSignal);
  guardActive = 1;
  std::optional<std::string> failure = InvokeCatchingExceptions(invoke, context);
  guardActive = 0;
  return failure;
}

}  // namespace lk
