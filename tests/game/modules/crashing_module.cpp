// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// A game module that fails on request. Iterate fails in the way its buttons name (see Failure), or never
// returns; SetTime
// fails with the hours as the failure; ZeroMiss and Automatic always throw; Finalize throws once Iterate
// was called with Failure::ThrowInFinalize.
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "modules/contract/module_contract.h"

namespace {

enum Failure : uint32_t {
  None = 0,
  NullWrite = 1,
  Abort = 2,
  DivideByZero = 3,
  Throw = 4,
  ThrowOther = 5,
  StackOverflow = 6,
  Trap = 7,
  Bus = 8,
  ThrowInFinalize = 9,
  LoopForever = 10,
};

bool throwInFinalize = false;
volatile int zero = 0;
volatile int seven = 7;
int* volatile nowhere = nullptr;

volatile bool deeper = true;
volatile bool looping = true;

// Deep enough to overflow any stack: the guard page stops it long before deeper is read as false.
int Recurse(int depth) {
  volatile char frame[4096];
  frame[0] = static_cast<char>(depth);
  return (deeper ? Recurse(depth + 1) : 0) + frame[0];
}

}  // namespace

LUMATIK_MODULE_EXPORT void Initialize() {}
LUMATIK_MODULE_EXPORT void Finalize() {
  if (throwInFinalize) throw std::runtime_error("lost the high scores");
}
LUMATIK_MODULE_EXPORT void Iterate(uint32_t buttons, int32_t, uint8_t*, int32_t* sound) {
  *sound = LUMATIK_NO_SOUND;
  switch (buttons) {
    case NullWrite: *nowhere = 1; break;
    case Abort: std::abort();
    case DivideByZero: *sound = seven / zero; break;
    case Throw: throw std::runtime_error("the egg fell off the table");
    case ThrowOther: throw 42;
    case StackOverflow: *sound = Recurse(0); break;
    case Trap: __builtin_trap();
    case Bus: std::raise(SIGBUS); break;
    case ThrowInFinalize: throwInFinalize = true; break;
    case LoopForever:
      while (looping) {
      }
      break;
    default: break;
  }
}
LUMATIK_MODULE_EXPORT void SetTime(int32_t hours, int32_t) {
  throw std::runtime_error("hour " + std::to_string(hours));
}
LUMATIK_MODULE_EXPORT void ZeroMiss() { throw std::runtime_error("misses"); }
LUMATIK_MODULE_EXPORT void Automatic(int32_t*) { throw std::runtime_error("no idea"); }
