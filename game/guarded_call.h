// Calls into a game module that cannot take the program down silently: a C++ exception or a fatal signal
// (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) raised while the module runs ends the program through Log->Fatal
// with the caller's text followed directly by the failure's own message.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/log.h"

namespace lk {

// While one lives, the fatal signals come to the guard's handler, which acts only during a guarded call of
// the thread that created it and hands every other signal to the handler that was there before. A loaded
// module holds one for its whole life, so that a guarded call costs no system call; a guarded call without
// one installs the handlers for its own length.
class TModuleSignalGuard {
 public:
  TModuleSignalGuard();
  ~TModuleSignalGuard();
  TModuleSignalGuard(const TModuleSignalGuard&) = delete;
  TModuleSignalGuard& operator=(const TModuleSignalGuard&) = delete;
};

// Runs invoke(context) with the fatal signals caught for the calling thread. Answers the failure's message,
// or nothing when the call returned normally. A signal lands back here through siglongjmp (the module's own
// frames are abandoned), so the caller can report it from ordinary code.
std::optional<std::string> RunGuarded(void (*invoke)(void* context), void* context);

// The message a caught signal is reported with.
std::string SignalMessage(int signal);

// The failure of call(), or nothing when it returned normally.
template <typename Call>
std::optional<std::string> FailureOf(Call&& call) {
  using CallType = std::remove_reference_t<Call>;
  return RunGuarded([](void* context) { (*static_cast<CallType*>(context))(); },
                    const_cast<void*>(static_cast<const void*>(&call)));
}

// call(); any failure ends the program with failureText followed directly by the failure's message.
template <typename Call>
void GuardedCall(std::string_view failureText, Call&& call) {
  if (const std::optional<std::string> failure = FailureOf(call)) Log->Fatal(std::string(failureText) + *failure);
}

}  // namespace lk
