// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Random(n) of the game modules: a small generator with a fixed seed, so that every load of a module (every
// new game object) plays the same sequence.
#pragma once

#include <cstdint>

namespace lk {

class FixedSeedRandom {
 public:
  // A whole number from 0 to n - 1, each with equal chance (rejection keeps it exactly uniform).
  int32_t Next(int32_t n) {
    if (n <= 1) return 0;
    const uint32_t range = static_cast<uint32_t>(n);
    const uint32_t limit = UINT32_MAX - UINT32_MAX % range;
    uint32_t x;
    do {
      x = NextWord();
    } while (x >= limit);
    return static_cast<int32_t>(x % range);
  }

  // The generator's whole state, for a saved device; xorshift32 never leaves or reaches 0.
  uint32_t State() const { return state_; }
  bool SetState(uint32_t state) {
    if (state == 0) return false;
    state_ = state;
    return true;
  }

 private:
  // xorshift32: tiny, fast and good enough for a handheld's dice.
  uint32_t NextWord() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }

  uint32_t state_ = 0x2545F491u;
};

}  // namespace lk
