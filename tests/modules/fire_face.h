// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// fire_game's face as the tests read it: segment numbers, button masks, and a small automatic player that moves
// the firemen under the jumpers it sees.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tests/support/module_harness.h"

namespace lk::test::fire {

constexpr int SegmentCount = 67;

constexpr uint32_t GameA = 0x1;
constexpr uint32_t GameB = 0x2;
constexpr uint32_t Time = 0x4;
constexpr uint32_t Alarm = 0x8;
constexpr uint32_t Reset = 0x10;
constexpr uint32_t Left = 0x20;
constexpr uint32_t Right = 0x40;

constexpr int SegGameA = 0;
constexpr int SegGameB = 1;
constexpr int SegAm = 2;
constexpr int SegPm = 3;
constexpr int SegLead = 4;
constexpr int SegColon = 5;
constexpr int SegMissLabel = 6;
constexpr int SegAlarm = 7;
constexpr int SegBell1 = 8;
constexpr int SegBell2 = 9;
constexpr int SegMiss1 = 10;
constexpr int SegMiss3 = 11;
constexpr int SegMiss2 = 12;
constexpr int SegFlickerFirst = 34;
constexpr int SegFallenLeft = 38;   // 38, 39, 40: left, middle, right bounce point
constexpr int SegFiremenLeft = 41;  // 41, 42, 43: left, middle, right

constexpr int BouncePoints[3] = {6, 14, 20};
constexpr int LastPosition = 23;

inline const DigitSegments Digits{SegLead,
                                  {13, 14, 15, 16, 17, 18, 19},
                                  {20, 21, 22, 23, 24, 25, 26},
                                  {27, 28, 29, 30, 31, 32, 33}};

inline int JumperSegment(int position) {
  if (position == 2) return 44;
  if (position == 1) return 45;
  return position + 43;
}

inline bool JumperAt(const LoadedModule& m, int position) { return m.Lit(JumperSegment(position)); }

inline int JumpersShown(const LoadedModule& m) {
  int n = 0;
  for (int p = 1; p <= LastPosition; ++p) n += JumperAt(m, p) ? 1 : 0;
  return n;
}

// 0, 1, 2 for the one lit firemen segment; -1 when not exactly one is lit.
inline int FiremenShown(const LoadedModule& m) {
  int found = -1;
  for (int p = 0; p < 3; ++p) {
    if (!m.Lit(SegFiremenLeft + p)) continue;
    if (found >= 0) return -1;
    found = p;
  }
  return found;
}

inline int MissesShown(const LoadedModule& m) {
  if (m.Lit(SegMiss3)) return 3;
  if (m.Lit(SegMiss2)) return 2;
  return m.Lit(SegMiss1) ? 1 : 0;
}

inline bool MissMarksOff(const LoadedModule& m) {
  return !m.Lit(SegMissLabel) && !m.Lit(SegMiss1) && !m.Lit(SegMiss2) && !m.Lit(SegMiss3);
}

// Plays from the picture alone: it walks the firemen towards the nearest jumper that stands on a bounce point,
// else towards one about to land, pressing and releasing the buttons (a move needs a fresh press). Avoiding
// does the opposite: it keeps the firemen away from every jumper that could be caught, to force a miss.
class AutoPlayer {
 public:
  enum class Aim { Catch, Avoid };

  uint32_t Buttons(const LoadedModule& m, Aim aim) {
    const int firemen = FiremenShown(m);
    if (firemen < 0 || pressed_) {
      pressed_ = false;
      return 0;
    }
    const int target = aim == Aim::Catch ? CatchTarget(m, firemen) : AvoidTarget(m, firemen);
    if (target == firemen) return 0;
    pressed_ = true;
    return target < firemen ? Left : Right;
  }

 private:
  static int Nearest(const LoadedModule& m, int firemen, int offset) {
    int best = -1;
    for (int p = 0; p < 3; ++p) {
      if (!JumperAt(m, BouncePoints[p] + offset)) continue;
      if (best < 0 || std::abs(p - firemen) < std::abs(best - firemen)) best = p;
    }
    return best;
  }

  static int CatchTarget(const LoadedModule& m, int firemen) {
    for (int offset : {0, -1, -2}) {
      const int p = Nearest(m, firemen, offset);
      if (p >= 0) return p;
    }
    return firemen;
  }

  static int AvoidTarget(const LoadedModule& m, int firemen) {
    auto danger = [&](int p) { return JumperAt(m, BouncePoints[p]) || JumperAt(m, BouncePoints[p] - 1); };
    if (!danger(firemen)) return firemen;
    for (int p = 0; p < 3; ++p) {
      if (!danger(p)) return p;
    }
    return firemen;
  }

  bool pressed_ = false;
};

}  // namespace lk::test::fire
