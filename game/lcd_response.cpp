// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

#include "game/lcd_response.h"

#include <algorithm>

#include "game/lcd_look.h"

namespace lk {

namespace {

// The level `elapsed` ms into a change from `from` towards `to` that takes `whole` ms for the full swing; a
// partial swing takes its share of that time.
int32_t EasedLevel(int32_t from, int32_t to, uint32_t elapsed, uint32_t whole) {
  const int64_t distance = to - from;
  const int64_t duration = std::max<int64_t>(1, static_cast<int64_t>(whole) * std::abs(distance) / kFullInk);
  if (elapsed >= duration) return to;
  // Ease out: 1 - (1 - u)^2, in whole numbers.
  const int64_t left = duration - elapsed;
  const int64_t done = duration * duration - left * left;
  return from + static_cast<int32_t>(distance * done / (duration * duration));
}

}  // namespace

void LcdResponse::Reset() {
  changes_.clear();
  levels_.clear();
  changing_ = false;
}

bool LcdResponse::Follow(std::span<const uint8_t> segments, uint32_t now) {
  lastFollow_ = now;
  changing_ = false;
  if (segments.size() != changes_.size()) {
    changes_.assign(segments.size(), Change{});
    levels_.assign(segments.size(), 0);
    for (size_t i = 0; i < segments.size(); ++i) {
      changes_[i].on = segments[i] != 0;
      levels_[i] = changes_[i].on ? kFullInk : 0;
    }
    return false;
  }
  bool changing = false;
  for (size_t i = 0; i < segments.size(); ++i) {
    Change& change = changes_[i];
    const bool on = segments[i] != 0;
    if (on != change.on) {
      change.on = on;
      change.since = now;
      change.from = levels_[i];
    }
    const int32_t target = on ? kFullInk : 0;
    if (levels_[i] == target) continue;
    levels_[i] = EasedLevel(change.from, target, now - change.since, on ? kOnMs : kOffMs);
    changing = changing || levels_[i] != target;
  }
  changing_ = changing;
  return changing;
}

}  // namespace lk
