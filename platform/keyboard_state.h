// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// Which keys are down now, kept from the key events. Several physical keys may share one code (both Shift
// keys, both Enter keys): the code is down while any of them is.
#pragma once

#include <cstdint>
#include <map>

#include "platform/events.h"

namespace lk {

class KeyboardState {
 public:
  // `physicalKey` tells the keys of one code apart (the scancode); a repeated press changes nothing.
  void Press(int32_t physicalKey, int32_t code);
  void Release(int32_t physicalKey);
  // Everything up, as after the focus went elsewhere.
  void ReleaseAll() { down_.clear(); }

  bool IsDown(int32_t code) const;
  // The Shift, Ctrl and Alt bits of what is held.
  ShiftState Modifiers() const;

 private:
  std::map<int32_t, int32_t> down_;  // physical key -> code
};

}  // namespace lk
