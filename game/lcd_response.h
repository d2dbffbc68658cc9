// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The liquid crystal's response in the Real look: a segment switched on darkens to full ink in about 40 ms, one
// switched off clears in about 120 ms, both easing out (quick at first, gentle at the end), so that quick moves
// leave a faint trail. Driven by the program's millisecond clock, whatever the frame rate.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace lk {

class LcdResponse {
 public:
  static constexpr uint32_t kOnMs = 40;
  static constexpr uint32_t kOffMs = 120;
  // While a change is under way, the next frame is due this long after the last: about 30 frames a second is
  // smooth to the eye, at a fraction of the cost of presenting the whole screen at every pass of the loop.
  static constexpr uint32_t kFramePeriodMs = 33;

  // Takes the segments' states (non-zero is on) at `now` and brings every level up to that time. A change of the
  // segment count (a new game, the first call) starts every segment settled. Answers whether any segment is
  // still changing, that is whether another frame will look different.
  bool Follow(std::span<const uint8_t> segments, uint32_t now);
  // The level of every segment, 0 (unlit) to kFullInk.
  std::span<const int32_t> Levels() const { return levels_; }
  // Whether a change was under way at the last Follow and the next frame of it is due at `now`.
  bool FrameDue(uint32_t now) const { return changing_ && now - lastFollow_ >= kFramePeriodMs; }
  // Starts over: every segment settled at the next Follow.
  void Reset();

 private:
  struct Change {
    bool on = false;
    uint32_t since = 0;  // when the segment last switched
    int32_t from = 0;    // its level then
  };
  std::vector<Change> changes_;
  std::vector<int32_t> levels_;
  bool changing_ = false;
  uint32_t lastFollow_ = 0;
};

}  // namespace lk
