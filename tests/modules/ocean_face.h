// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// ocean_game's face as the tests read it: segment numbers, button masks, and a small automatic player that walks
// the diver between the boat and the treasure, keeping away from the tentacles it sees.
#pragma once

#include <array>
#include <cstdlib>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/module_harness.h"

namespace lk::test::ocean {

constexpr int SegmentCount = 68;

constexpr uint32_t GameA = 0x1;
constexpr uint32_t GameB = 0x2;
constexpr uint32_t Time = 0x4;
constexpr uint32_t Alarm = 0x8;
constexpr uint32_t Reset = 0x10;
constexpr uint32_t Left = 0x20;
constexpr uint32_t Right = 0x40;

constexpr int SegColon = 24;
constexpr int SegGameA = 27;
constexpr int SegGameB = 28;
constexpr int SegScenery = 29;
constexpr int SegReserve1 = 30;
constexpr int SegReserve2 = 31;
constexpr int SegDiverAtBoat = 32;
constexpr int SegEmptyingBag = 33;
constexpr int SegBoarding = 34;
constexpr int SegDiver1 = 35;  // positions 1 to 5: 35 to 39
constexpr int SegBag1 = 40;    // positions 1 to 5: 40 to 44
constexpr int SegReach = 45;
constexpr int SegGrab1 = 46;
constexpr int SegGrab2 = 47;
constexpr int SegLostDiver = 48;
constexpr int SegLostFrame1 = 49;
constexpr int SegLostFrame2 = 50;

constexpr int SoundStep = 1;
constexpr int SoundGold = 2;
constexpr int SoundCaught = 3;
constexpr int SoundBeat = 4;

inline const DigitSegments Digits{2, {3, 4, 5, 6, 7, 8, 9}, {10, 11, 12, 13, 14, 15, 16}, {17, 18, 19, 20, 21, 22, 23}};

// Tentacle k (0-based) reaches over position k + 1; its segments root first. 1 and 2 share the root 51.
struct TentacleFace {
  std::vector<int> segments;
  int sharedWith;  // the other tentacle on the same root, or -1
};
inline const std::array<TentacleFace, 5> Tentacles = {{
    {{51, 52, 53}, 1},
    {{51, 54, 55, 56}, 0},
    {{57, 58, 59, 60}, -1},
    {{61, 62, 63, 64}, -1},
    {{65, 66, 67}, -1},
}};

inline int StepDelay(int game, int score) {
  return (game == 0 ? 220 : 190) - (score % 100) / 10 * 10 - score / 100 * 2;
}

// A wait of ms set in one call acts in this many calls.
inline int CallsFor(int ms) { return ms <= 10 ? 1 : (ms + 9) / 10; }

[[noreturn]] inline void Fail(const std::string& what) { throw std::runtime_error(what); }

class OceanDevice {
 public:
  LoadedModule module{"ocean_game", SegmentCount};
  bool zeroMiss = true;  // ZeroMiss before every tick, so that long games never end
  long calls = 0;
  std::vector<std::pair<long, int>> sounds;  // (call, code) of every call that reported a sound
  std::vector<std::pair<long, int>> stepIntervals;  // (calls, score shown) between back-to-back step sounds

  int Tick(uint32_t buttons = 0) {
    if (zeroMiss) module.ZeroMiss();
    const int sound = module.Tick(buttons);
    ++calls;
    if (sound != -1) {
      // Two play steps with nothing audible between them are one step delay apart.
      if (sound == SoundStep && !sounds.empty() && sounds.back().second == SoundStep) {
        stepIntervals.emplace_back(calls - sounds.back().first, Score());
      }
      sounds.emplace_back(calls, sound);
    }
    TrackTentacles();
    return sound;
  }

  // Ticks until a call reports `code`; returns that call.
  long RunUntilSound(int code, long limit = 100000) {
    for (long i = 0; i < limit; ++i) {
      if (Tick() == code) return calls;
    }
    Fail("sound " + std::to_string(code) + " never came");
  }

  bool Lit(int segment) const { return module.Lit(segment); }
  int Score() const { return ReadNumber(module, Digits); }
  int Diver() const {
    for (int k = 1; k <= 5; ++k) {
      if (Lit(SegDiver1 + k - 1)) return k;
    }
    return 0;
  }
  bool Carrying() const {
    for (int k = 0; k < 5; ++k) {
      if (Lit(SegBag1 + k)) return true;
    }
    return false;
  }
  // A grab, a deposit or a loss is on the screen: the diver cannot be moved now.
  bool Busy() const { return Lit(SegGrab1) || Lit(SegGrab2) || Lit(SegEmptyingBag) || Lit(SegLostDiver); }

  // Lit segments of tentacle k; the shared root counts for the tentacle whose other segments show.
  int TentacleLength(int k) const {
    const TentacleFace& face = Tentacles[static_cast<size_t>(k)];
    if (face.sharedWith >= 0) {
      const auto& other = Tentacles[static_cast<size_t>(face.sharedWith)].segments;
      for (size_t i = 1; i < other.size(); ++i) {
        if (Lit(other[i])) return 0;
      }
    }
    int lit = 0;
    for (int s : face.segments) lit += Lit(s) ? 1 : 0;
    return lit;
  }
  bool FullyExtended(int k) const {
    return TentacleLength(k) == static_cast<int>(Tentacles[static_cast<size_t>(k)].segments.size());
  }

  // Position p may be caught at the next step: its tentacle is out all the way or one move short of it. A
  // tentacle one short looks like one on its way back, so the player remembers which way each one went last.
  bool Dangerous(int position) const {
    if (position < 1 || position > 5) return false;
    const auto k = static_cast<size_t>(position - 1);
    const int length = TentacleLength(static_cast<int>(k));
    const int full = static_cast<int>(Tentacles[k].segments.size());
    return length == full || (length == full - 1 && !shrinking_[k]);
  }

  // Presses one Left or Right per two calls to walk the diver towards `target` (0 = deposit, 5 with `grab` =
  // grab), never onto a dangerous position, and away from one it stands on.
  uint32_t PlayerButtons(int target, bool grab) {
    if (pressed_) {
      pressed_ = false;
      return 0;
    }
    if (Busy()) return 0;
    const int pos = Diver();
    uint32_t button = 0;
    if (Dangerous(pos)) {
      button = EscapeFrom(pos, target);
    } else if (pos != target) {
      const int next = pos + (target > pos ? 1 : -1);
      if (!Dangerous(next)) button = target > pos ? Right : Left;
    } else if (grab && pos == 5) {
      button = Right;
    }
    pressed_ = button != 0;
    return button;
  }

  // Plays until `done` holds (checked on every call), with the buttons of `player`.
  template <class Done, class Player>
  void PlayUntil(Done done, Player player, long limit = 2000000) {
    for (long i = 0; i < limit; ++i) {
      if (done()) return;
      Tick(player());
    }
    Fail("the player did not get there");
  }

  // Plays until the score is `target` with gold in hand.
  void ReachCarrying(int target) {
    PlayUntil([&] { return !Busy() && Carrying() && Score() == target; },
              [&] {
                if (Busy()) return PlayerButtons(Diver(), false);
                const int left = target - Score();
                if (left < 0 || (left == 0 && !Carrying())) Fail("overshot " + std::to_string(target));
                // Empty the bag while at least one grab still fits, else grab again.
                const bool deposit = Carrying() && left >= 4;
                return PlayerButtons(deposit ? 0 : 5, !deposit);
              });
  }

  // Walks the gold to the boat; returns once the bag has been emptied (the third deposit beat).
  void Deposit() {
    const size_t before = sounds.size();
    auto beats = [&] {
      int n = 0;
      for (size_t i = before; i < sounds.size(); ++i) n += sounds[i].second == SoundGold ? 1 : 0;
      return n;
    };
    PlayUntil([&] { return beats() == 3; }, [&] { return PlayerButtons(0, false); });
  }

  struct Loss {
    int tentacle;     // 0-based
    long fullStep;    // the play step at which it came out all the way
    long caughtCall;  // the call that reported sound 3
  };

  // Keeps the diver safe until a tentacle has just come out all the way at a play step, then walks the diver
  // under it and waits for the loss.
  Loss LoseDiverUnderFullTentacle() {
    for (long i = 0; i < 200000; ++i) {
      std::array<bool, 5> wasFull{};
      for (int k = 0; k < 5; ++k) wasFull[static_cast<size_t>(k)] = FullyExtended(k);
      if (Tick(PlayerButtons(Diver(), false)) != SoundStep || Busy()) continue;
      for (int k = 0; k < 5; ++k) {
        if (FullyExtended(k) && !wasFull[static_cast<size_t>(k)] && Diver() != k + 1) {
          const long fullStep = calls;
          while (Diver() != k + 1) {
            Tick(Diver() < k + 1 ? Right : Left);
            Tick();
          }
          pressed_ = false;
          while (Tick() == -1) {
          }
          if (sounds.back().second != SoundCaught) Fail("the diver under a full tentacle was not caught");
          return {k, fullStep, calls};
        }
      }
    }
    Fail("no tentacle came out all the way");
  }

  // Presses a game button for `held` calls, then plays nothing until the first play step.
  long StartGame(uint32_t button, int held = 1) {
    for (int i = 0; i < held; ++i) Tick(button);
    return RunUntilSound(SoundStep);
  }

  // Lets tentacles take divers until the game is over; returns the call that entered GameOver (the last beat
  // of the third loss).
  long LoseGame() {
    zeroMiss = false;
    for (;;) {
      const long caught = LoseDiverUnderFullTentacle().caughtCall;
      // Caught1 still shows the reserves of the misses before this loss.
      const bool third = !Lit(SegReserve1) && !Lit(SegReserve2);
      const long lastBeat = caught + LossLastBeat();
      while (calls < lastBeat) Tick();
      if (third) return lastBeat;
    }
  }

  // Calls from sound 3 to the last beat of a loss: 760 ms, then seven beats of 350 ms.
  static long LossLastBeat() { return CallsFor(760) + 7 * CallsFor(350); }

 private:
  uint32_t EscapeFrom(int pos, int target) {
    int best = -1;
    for (int q = 1; q <= 5; ++q) {
      if (q == pos || Dangerous(q)) continue;
      const bool closer = best < 0 || std::abs(q - pos) < std::abs(best - pos) ||
                          (std::abs(q - pos) == std::abs(best - pos) && std::abs(q - target) < std::abs(best - target));
      if (closer) best = q;
    }
    if (best < 0) return 0;
    return best > pos ? Right : Left;
  }

  void TrackTentacles() {
    if (Lit(SegLostDiver)) return;  // the loss picture holds the diver with tentacles of its own
    for (size_t k = 0; k < 5; ++k) {
      const int length = TentacleLength(static_cast<int>(k));
      if (length != lastLength_[k]) shrinking_[k] = length < lastLength_[k];
      lastLength_[k] = length;
    }
  }

  bool pressed_ = false;
  std::array<int, 5> lastLength_{};
  std::array<bool, 5> shrinking_{};
};

}  // namespace lk::test::ocean
