// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The millisecond clock of the program.
#pragma once

#include <cstdint>

namespace lk {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; only unsigned 32-bit differences are meaningful (it wraps).
  virtual uint32_t Milliseconds() const = 0;
};

}  // namespace lk
