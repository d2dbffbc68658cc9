// SPDX-FileCopyrightText: 2026 The Lumatik developers
// SPDX-License-Identifier: MIT

// The egg game module through its exported interface, loaded with dlopen as the host loads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/module_harness.h"

namespace lk::test {
namespace {

constexpr int kSegments = 74;

// The device's face.
constexpr int kAm = 0;
constexpr int kArm[4] = {3, 4, 1, 2};  // by catcher position: up-left, up-right, down-left, down-right
constexpr int kBellPose1 = 5;
constexpr int kBellPose2 = 6;
constexpr int kRing1 = 7;
constexpr int kRing2 = 8;
constexpr int kMissMark[3] = {9, 10, 11};
constexpr int kLeftScene = 12;   // positions 1 to 4
constexpr int kRightScene = 16;  // positions 1 to 4
constexpr int kColon = 20;
constexpr int kChute[4] = {31, 36, 21, 26};  // position 1 of chutes 0 to 3; five positions each
constexpr int kGameA = 41;
constexpr int kGameB = 42;
constexpr int kPm = 44;
constexpr int kHalfMiss = 45;
constexpr int kBodyLeft = 67;
constexpr int kBodyRight = 68;
constexpr int kBrokenLeft = 69;
constexpr int kBrokenRight = 70;
constexpr int kLeftBase = 71;
constexpr int kRightBase = 72;
constexpr int kMissLabel = 73;
const DigitSegments kDigits = {43,
                               {46, 47, 48, 49, 50, 51, 52},
                               {53, 54, 55, 56, 57, 58, 59},
                               {60, 61, 62, 63, 64, 65, 66}};

constexpr uint32_t kKeyGameA = 0x1;
constexpr uint32_t kKeyGameB = 0x2;
constexpr uint32_t kKeyTime = 0x4;
constexpr uint32_t kKeyAlarm = 0x8;
constexpr uint32_t kKeyReset = 0x10;
constexpr uint32_t kDirection[4] = {0x200, 0x400, 0x800, 0x1000};  // up-left, up-right, down-left, down-right

constexpr int kSoundStep = 1;
constexpr int kSoundCatch = 2;
constexpr int kSoundTick = 3;

// A wait of ms set in one call acts in the ceil(ms / 10)-th following call.
int Ticks(int ms) { return (ms + 9) / 10; }
int StepDelay(int score) { return 250 - 10 * ((score % 100) / 10) - 2 * (score / 100); }
int MaxEggs(int score) { return std::min(1 + (score % 100) / 5, 6); }

struct SoundAt {
  int64_t tick;
  int32_t code;
  bool operator==(const SoundAt&) const = default;
};

std::ostream& operator<<(std::ostream& os, const SoundAt& s) { return os << "{" << s.tick << ", " << s.code << "}"; }

// The loaded module with a tick counter and the list of every sound it asked for.
class EggDevice {
 public:
  int32_t Tick(uint32_t buttons = 0) {
    ++now;
    const int32_t sound = m.Tick(buttons);
    if (sound != -1) sounds.push_back({now, sound});
    return sound;
  }
  void Run(int count, uint32_t buttons = 0) {
    for (int i = 0; i < count; ++i) Tick(buttons);
  }
  // Game A or B pressed in an idle mode, held for one more call, then released: play waits 250 ms from here.
  void StartGame(uint32_t gameKey) {
    Tick(gameKey);
    Tick(gameKey);
    Tick();
  }
  int Number() const { return ReadNumber(m, kDigits); }
  bool Lit(int segment) const { return m.Lit(segment); }

  // The catcher position shown by its arm; -1 when no arm is lit, -2 when several are.
  int Catcher() const {
    int found = -1;
    for (int p = 0; p < 4; ++p) {
      if (m.Lit(kArm[p])) found = found == -1 ? p : -2;
    }
    return found;
  }
  bool EggAtEnd(int chute) const { return m.Lit(kChute[chute] + 4); }
  int EggsOn(int chute) const {
    int n = 0;
    for (int p = 0; p < 5; ++p) n += m.Lit(kChute[chute] + p) ? 1 : 0;
    return n;
  }
  int Eggs() const { return EggsOn(0) + EggsOn(1) + EggsOn(2) + EggsOn(3); }
  int ActiveChutes() const {
    int n = 0;
    for (int c = 0; c < 4; ++c) n += EggsOn(c) > 0 ? 1 : 0;
    return n;
  }
  std::vector<bool> MissMarks() const {
    return {m.Lit(kMissMark[0]), m.Lit(kMissMark[1]), m.Lit(kMissMark[2]), m.Lit(kMissLabel)};
  }

  LoadedModule m{"egg_game", kSegments};
  int64_t now = 0;
  std::vector<SoundAt> sounds;
};

// A player that reads the segments. Catching, it takes the catcher to any chute whose end holds an egg;
// dodging, it takes the catcher away from such a chute. A key goes down only after a call with no key held,
// so that every press is a fresh one for its latch.
class Player {
 public:
  uint32_t Keys(const EggDevice& d, bool catching) {
    if (last_ != 0) return last_ = 0;
    last_ = catching ? CatchKeys(d) : DodgeKeys(d);
    return last_;
  }

 private:
  static uint32_t CatchKeys(const EggDevice& d) {
    for (int c = 0; c < 4; ++c) {
      if (d.EggAtEnd(c)) return d.Catcher() == c ? 0 : kDirection[c];
    }
    return 0;
  }
  static uint32_t DodgeKeys(const EggDevice& d) {
    const int at = d.Catcher();
    if (at < 0 || !d.EggAtEnd(at)) return 0;
    for (int c = 0; c < 4; ++c) {
      if (!d.EggAtEnd(c)) return kDirection[c];
    }
    return 0;
  }
  uint32_t last_ = 0;
};

// Reads the half-points lost from the timing of sound 3. A break plays it at once; then a half miss walks the
// scene after 500 ms and 4 x 250 ms (the last one is the count), a whole miss counts after 1000 ms. A bonus
// plays it five times 500 ms apart and clears the misses.
class MissCounter {
 public:
  enum Kind { Half, Whole, Bonus };

  void See(int64_t tick, int32_t sound) {
    if (sound == -1) return;
    if (sound != kSoundTick) {
      if (open_) unexpected = true;
      open_ = false;
      return;
    }
    if (!open_) {
      open_ = true;
      gaps_.clear();
    } else {
      gaps_.push_back(tick - last_);
      Classify();
    }
    last_ = tick;
  }
  bool Open() const { return open_; }

  int misses = 0;
  std::vector<Kind> kinds;
  bool unexpected = false;

 private:
  void Classify() {
    static const std::vector<int64_t> whole = {100}, half = {50, 25, 25, 25, 25}, bonus = {50, 50, 50, 50};
    const auto prefixOf = [&](const std::vector<int64_t>& p) {
      return gaps_.size() <= p.size() && std::equal(gaps_.begin(), gaps_.end(), p.begin());
    };
    for (const auto& [pattern, kind] : {std::pair{whole, Whole}, std::pair{half, Half}, std::pair{bonus, Bonus}}) {
      if (gaps_ == pattern) {
        kinds.push_back(kind);
        misses = kind == Bonus ? 0 : std::min(misses + (kind == Half ? 1 : 2), 6);
        open_ = false;
        return;
      }
    }
    if (!prefixOf(whole) && !prefixOf(half) && !prefixOf(bonus)) {
      unexpected = true;
      open_ = false;
    }
  }

  bool open_ = false;
  int64_t last_ = 0;
  std::vector<int64_t> gaps_;
};

// Counts the play steps since the half-miss figure last changed. It changes after every 5000 ms of play, about
// 20 steps, and an egg left at a chute end falls within 4 steps: let one fall only while the figure is settled.
struct FigureWatch {
  void See(const EggDevice& d, int32_t sound) {
    if (sound == kSoundStep) {
      if (d.Lit(kHalfMiss) != shown) {
        shown = !shown;
        steps = 0;
      } else {
        ++steps;
      }
    } else if (sound == kSoundCatch) {
      ++steps;
    }
  }
  bool Settled() const { return steps <= 12; }

  bool shown = true;  // a game starts with the figure and a full 5000 ms
  int steps = 0;
};

// Time pressed in an idle mode and released: TimeKey, then ClockReturn draws the clock and starts its
// 1000 ms wait.
void GoToClock(EggDevice& d) {
  d.Tick(kKeyTime);
  d.Tick();
  d.Tick();
}

// --- Power-on, Reset and the interface --------------------------------------------------------------------

TEST(EggGame, PowerOnShowsTheClockSettingPictureAndResetRestoresIt) {
  EggDevice d;
  d.Tick();
  for (int s = 1; s < kSegments; ++s) {
    const bool playfield = (s <= 19) || (s >= 21 && s <= 42) || s == kHalfMiss || s >= 67;
    if (playfield) {
      EXPECT_TRUE(d.Lit(s)) << "segment " << s;
    }
  }
  EXPECT_EQ(d.Number(), 1200);  // 0:00 shows as 12:00 AM
  EXPECT_TRUE(d.Lit(kAm));
  EXPECT_FALSE(d.Lit(kPm));
  EXPECT_TRUE(d.Lit(kColon));

  GoToClock(d);
  ASSERT_FALSE(d.Lit(kGameA));
  ASSERT_TRUE(d.Lit(kArm[1]));
  const std::vector<uint8_t> before = d.m.segments;
  EXPECT_EQ(d.Tick(kKeyReset), -1);
  EXPECT_EQ(d.m.segments, before) << "the Reset call leaves the segments as they were";
  d.Tick();
  EXPECT_TRUE(d.Lit(kGameA));
  EXPECT_TRUE(d.Lit(kBodyLeft));
  EXPECT_EQ(d.Number(), 1200);
}

TEST(EggGame, IterateWritesAtMostItsOwnSegments) {
  LoadedModule m("egg_game", kSegments);
  std::vector<uint8_t> buffer(100, 0xAB);
  int32_t sound = -2;
  m.IterateRaw(0, 100, buffer.data(), &sound);
  EXPECT_EQ(sound, -1);
  EXPECT_EQ(buffer[1], 1);  // the clock-setting picture
  for (size_t i = kSegments; i < buffer.size(); ++i) EXPECT_EQ(buffer[i], 0xAB) << "byte " << i;
  m.IterateRaw(0, 0, buffer.data(), &sound);
  EXPECT_EQ(sound, -1);
}

// --- The diagonal keys ------------------------------------------------------------------------------------

struct ClockKeyCase {
  bool alarm;     // set the alarm time instead of the clock
  int key;        // direction index
  int calls;      // calls with the key held
  int expected;   // the time shown, as hhmm on a 12-hour face
  bool pm;
};

class EggClockKeys : public ::testing::TestWithParam<ClockKeyCase> {};

// The setting repeats every 250 ms while the key is held: it acts in the first call and every 25th after.
TEST_P(EggClockKeys, SetHoursOrMinutesWhileHeld) {
  const ClockKeyCase& c = GetParam();
  EggDevice d;
  if (c.alarm) d.Tick(kKeyAlarm);  // alarm time 12:00 PM, now in AlarmSet with its wait at 0
  d.Run(c.calls, kDirection[c.key]);
  EXPECT_EQ(d.Number(), c.expected);
  EXPECT_EQ(d.Lit(kPm), c.pm);
}

INSTANTIATE_TEST_SUITE_P(Egg, EggClockKeys,
                         ::testing::Values(ClockKeyCase{false, 0, 51, 300, false},   // up-left: hours 0 -> 3
                                           ClockKeyCase{false, 2, 51, 300, false},   // down-left: hours
                                           ClockKeyCase{false, 1, 51, 1203, false},  // up-right: minutes
                                           ClockKeyCase{false, 3, 50, 1202, false},  // down-right: 2 repeats
                                           ClockKeyCase{false, 1, 1476, 100, false},  // 60 minutes carry: 1:00
                                           ClockKeyCase{true, 0, 26, 200, true},      // alarm hours 12 -> 14
                                           ClockKeyCase{true, 3, 26, 1202, true}));   // alarm minutes

TEST(EggGame, TheClockDoesNotRunWhileBeingSet) {
  EggDevice d;
  d.Run(6001);  // a minute and more in TimeSet
  EXPECT_EQ(d.Number(), 1200);
}

// In play each key moves the catcher to its own position once per press; a key held down does not stop
// another key from acting.
TEST(EggGame, DirectionKeysMoveTheCatcherOncePerPress) {
  EggDevice d;
  d.StartGame(kKeyGameA);
  struct Press {
    uint32_t keys;
    int expected;
  };
  const uint32_t ul = kDirection[0], ur = kDirection[1], dl = kDirection[2], dr = kDirection[3];
  const Press presses[] = {
      {ul, 0},      {ul, 0},      {ul | dl, 2}, {ul | dl, 2}, {dl, 2},  // up-left held; down-left pressed
      {ul | dl, 0},                                                     // up-left pressed again
      {0, 0},       {dr, 3},      {0, 3},       {ur, 1},      {0, 1},   {dl, 2}, {0, 2},
  };
  for (const Press& p : presses) {
    d.Tick(p.keys);
    EXPECT_EQ(d.Catcher(), p.expected) << "call " << d.now;
    EXPECT_EQ(d.Lit(kBodyLeft), p.expected == 0 || p.expected == 2);
    EXPECT_EQ(d.Lit(kBodyRight), p.expected == 1 || p.expected == 3);
  }
}

// --- Game start -------------------------------------------------------------------------------------------

TEST(EggGame, HighScoreShowsWhileGameKeyHeldAndPlayStartsAfterRelease) {
  EggDevice d;
  d.Tick(kKeyGameB);
  d.Run(200, kKeyGameB);
  EXPECT_EQ(d.Number(), 0);
  EXPECT_TRUE(d.Lit(kGameB));
  EXPECT_FALSE(d.Lit(kGameA));
  EXPECT_FALSE(d.Lit(kColon));
  EXPECT_FALSE(d.Lit(kBodyRight)) << "no playfield while the high score shows";
  EXPECT_TRUE(d.sounds.empty());

  d.Tick();  // released: play begins with a 250 ms wait
  const int64_t released = d.now;
  d.Run(Ticks(250));
  ASSERT_FALSE(d.sounds.empty());
  EXPECT_EQ(d.sounds.front(), (SoundAt{released + 25, kSoundStep}));
  EXPECT_EQ(d.Catcher(), 1) << "the catcher starts up-right";
  EXPECT_TRUE(d.Lit(kChute[0])) << "the first egg enters chute 0";
  EXPECT_EQ(d.Eggs(), 1);
  EXPECT_TRUE(d.Lit(kHalfMiss));
  EXPECT_TRUE(d.Lit(kGameB));
}

// --- Breaks and misses ------------------------------------------------------------------------------------

// From power-on, game A, nobody moves: the egg of chute 0 rolls one position every fourth step (250 ms at
// score 0) and falls at step 21. The half-miss figure went off at step 20 (5000 ms of play), so this break
// costs a whole miss. The next egg takes chute 1; the catcher steps aside, and that egg falls after the figure
// came back, so it costs half a miss and walks the break scene.
TEST(EggGame, WholeAndHalfMissSequences) {
  EggDevice d;
  d.StartGame(kKeyGameA);
  const int64_t g = d.now;

  d.Run(500);
  EXPECT_FALSE(d.Lit(kHalfMiss)) << "the figure toggles after 5000 ms of play";
  EXPECT_TRUE(d.Lit(kChute[0] + 4));
  d.Run(26);  // step 21: the egg falls; the next call shows it broken on the left
  EXPECT_TRUE(d.Lit(kLeftBase));
  EXPECT_TRUE(d.Lit(kBrokenLeft));
  for (int p = 0; p < 4; ++p) EXPECT_FALSE(d.Lit(kLeftScene + p));
  EXPECT_EQ(d.Eggs(), 0);
  d.Run(100);  // the count after 1000 ms: a whole miss
  EXPECT_FALSE(d.Lit(kLeftBase));
  EXPECT_FALSE(d.Lit(kBrokenLeft));
  EXPECT_EQ(d.MissMarks(), (std::vector<bool>{true, false, false, true}));
  d.Run(50);  // Resume
  EXPECT_EQ(d.Number(), 0);
  EXPECT_TRUE(d.Lit(kMissMark[0]));

  d.Run(26);  // g+702: the first step after the break has put an egg into chute 1
  EXPECT_TRUE(d.Lit(kChute[1]));
  d.Tick(kDirection[0]);
  d.Tick();
  d.Run(1201 - 703);  // up to the fall at g+1201
  EXPECT_TRUE(d.Lit(kHalfMiss));
  d.Tick();  // g+1202
  EXPECT_TRUE(d.Lit(kRightBase));
  EXPECT_TRUE(d.Lit(kBrokenRight));
  for (int step = 0; step < 4; ++step) {
    d.Run(step == 0 ? 50 : 25);
    EXPECT_TRUE(d.Lit(kRightBase));
    EXPECT_FALSE(d.Lit(kBrokenRight));
    for (int p = 0; p < 4; ++p) EXPECT_EQ(d.Lit(kRightScene + p), p == step) << "scene step " << step;
  }
  d.Run(25);  // g+1352: half a miss, 3 half-points; Blink has toggled 42 times, so the second mark is dark
  EXPECT_FALSE(d.Lit(kRightBase));
  for (int p = 0; p < 4; ++p) EXPECT_FALSE(d.Lit(kRightScene + p));
  EXPECT_EQ(d.MissMarks(), (std::vector<bool>{true, false, false, true}));
  d.Run(75);  // g+1427: the first step after Resume lights the blinking mark
  EXPECT_EQ(d.MissMarks(), (std::vector<bool>{true, true, false, true}));
  d.Run(25);
  EXPECT_EQ(d.MissMarks(), (std::vector<bool>{true, false, false, true}));

  std::vector<SoundAt> expected;
  for (int n = 1; n <= 20; ++n) expected.push_back({g + 25 * n, kSoundStep});
  expected.push_back({g + 526, kSoundTick});
  expected.push_back({g + 626, kSoundTick});
  for (int m = 0; m < 20; ++m) expected.push_back({g + 701 + 25 * m, kSoundStep});
  for (int64_t t : {1202, 1252, 1277, 1302, 1327, 1352}) expected.push_back({g + t, kSoundTick});
  expected.push_back({g + 1427, kSoundStep});
  expected.push_back({g + 1452, kSoundStep});
  EXPECT_EQ(d.sounds, expected);

  d.m.ZeroMiss();
  d.Run(25);
  EXPECT_EQ(d.MissMarks(), (std::vector<bool>{false, false, false, false})) << "ZeroMiss clears the half-points";
}

// Plays with the player: catching while `catching` says so, ZeroMiss before every call while `zeroMiss`
// says so, until `done` or the call limit. Feeds every sound to the counter.
void Play(EggDevice& d, Player& player, MissCounter& counter, const std::function<bool()>& done,
          const std::function<bool()>& catching, bool zeroMiss, int64_t limit, FigureWatch* watch = nullptr) {
  for (int64_t i = 0; i < limit && !done(); ++i) {
    if (zeroMiss) d.m.ZeroMiss();
    const int32_t sound = d.Tick(player.Keys(d, catching()));
    counter.See(d.now, sound);
    if (watch != nullptr) watch->See(d, sound);
  }
}

// Plays one whole game by letting every egg fall; answers the call of the last count (game over), or -1.
int64_t DodgeToGameOver(EggDevice& d, Player& player, MissCounter& counter) {
  Play(d, player, counter, [&] { return counter.misses >= 6 || counter.unexpected; }, [] { return false; }, false,
       100000);
  return counter.misses >= 6 && !counter.unexpected ? d.sounds.back().tick : -1;
}

struct GameOverCase {
  std::vector<MissCounter::Kind> plan;  // how each egg the player lets fall should count
};

class EggGameOver : public ::testing::TestWithParam<GameOverCase> {};

// The player lets an egg fall only when the half-miss figure promises the planned kind of miss, and catches
// the others. The game ends at 6 half-points (a whole miss at 5 gives 6, not 7), and the high score of the
// game takes the final score.
TEST_P(EggGameOver, EndsAtSixHalfPointsAndKeepsTheHighScore) {
  const auto& plan = GetParam().plan;
  EggDevice d;
  d.StartGame(kKeyGameB);
  Player player;
  MissCounter counter;
  FigureWatch watch;
  const auto catching = [&] {
    if (counter.kinds.size() >= plan.size()) return true;
    const bool wantHalf = plan[counter.kinds.size()] == MissCounter::Half;
    return counter.Open() || d.Lit(kHalfMiss) != wantHalf || !watch.Settled();
  };
  Play(d, player, counter, [&] { return counter.misses >= 6 || counter.unexpected; }, catching, false, 400000,
       &watch);
  ASSERT_FALSE(counter.unexpected);
  EXPECT_EQ(counter.kinds, plan);
  ASSERT_EQ(counter.misses, 6);
  const int64_t over = d.sounds.back().tick;

  const int finalScore = d.Number();
  EXPECT_GT(finalScore, 0);
  EXPECT_EQ(d.MissMarks(), (std::vector<bool>{true, true, true, true}));
  EXPECT_FALSE(d.Lit(kColon));
  EXPECT_TRUE(d.Lit(kGameB));
  d.Run(1000);
  EXPECT_EQ(d.sounds.back().tick, over) << "no play after game over";

  d.Tick(kDirection[3]);  // the catcher still turns in GameOver
  EXPECT_EQ(d.Catcher(), 3);
  d.Tick();
  EXPECT_EQ(d.Number(), finalScore);
  d.Tick(kKeyGameB);
  d.Tick(kKeyGameB);
  EXPECT_EQ(d.Number(), finalScore) << "the high score of game B";
}

INSTANTIATE_TEST_SUITE_P(Egg, EggGameOver,
                         ::testing::Values(GameOverCase{{MissCounter::Whole, MissCounter::Whole, MissCounter::Half,
                                                         MissCounter::Whole}},
                                           GameOverCase{{MissCounter::Whole, MissCounter::Whole, MissCounter::Half,
                                                         MissCounter::Half}},
                                           GameOverCase{{MissCounter::Half, MissCounter::Whole, MissCounter::Half,
                                                         MissCounter::Half, MissCounter::Half}}));


// Game B played by the catching player, with ZeroMiss before every call, until the score wraps from 999 to 0.
// Every step keeps to StepDelay and MaxEggs of the score shown; afterwards the high score of game B is 999.
TEST(EggGame, LongGameKeepsStepDelayAndMaxEggsAndWrapsTo999) {
  EggDevice d;
  d.StartGame(kKeyGameB);
  Player player;
  MissCounter counter;
  std::vector<std::string> faults;
  const auto fault = [&](const std::string& what) {
    if (faults.size() < 10) faults.push_back(what + " at call " + std::to_string(d.now));
  };
  std::vector<int> sampledScores;
  std::optional<SoundAt> lastEvent;
  int lastEventScore = 0;
  int prevEggs = 0;
  int prevScore = 0;
  int mostEggsAtFirstFive = 0;
  int mostEggsFrom25 = 0;
  int mostChutes = 0;
  bool wrapped = false;
  for (int64_t i = 0; i < 3000000 && !wrapped; ++i) {
    d.m.ZeroMiss();
    const int32_t sound = d.Tick(player.Keys(d, true));
    counter.See(d.now, sound);
    const int score = d.Number();
    const int eggs = d.Eggs();
    if (sound == kSoundStep) {
      if (lastEvent) {
        sampledScores.push_back(lastEventScore);
        if (d.now - lastEvent->tick != Ticks(StepDelay(lastEventScore))) {
          fault("step after " + std::to_string(d.now - lastEvent->tick) + " calls at score " +
                std::to_string(lastEventScore));
        }
      }
      if (eggs > prevEggs + 1 || (eggs > prevEggs && eggs > MaxEggs(score))) {
        fault(std::to_string(eggs) + " eggs at score " + std::to_string(score));
      }
      if (score < 5 && d.now < 100000) mostEggsAtFirstFive = std::max(mostEggsAtFirstFive, eggs);
      if (score % 100 >= 25) mostEggsFrom25 = std::max(mostEggsFrom25, eggs);
      mostChutes = std::max(mostChutes, d.ActiveChutes());
    }
    if (sound == kSoundCatch) {
      if (score != (prevScore + 1) % 1000 || eggs != prevEggs - 1) fault("catch to " + std::to_string(score));
      wrapped = prevScore == 999 && score == 0;
    }
    if (sound == kSoundStep || sound == kSoundCatch) {
      lastEvent = SoundAt{d.now, sound};
      lastEventScore = score;
    } else if (sound != -1) {
      lastEvent.reset();
    }
    prevEggs = eggs;
    if (score >= 0) prevScore = score;
  }
  ASSERT_TRUE(wrapped);
  EXPECT_TRUE(faults.empty()) << faults.front();
  EXPECT_TRUE(counter.kinds.empty()) << "an egg at a chute end under the catcher is always caught";
  for (int score : {0, 10, 99, 100, 110, 999}) {
    EXPECT_NE(std::find(sampledScores.begin(), sampledScores.end(), score), sampledScores.end())
        << "no step timed at score " << score;
  }
  EXPECT_EQ(mostEggsAtFirstFive, 1);
  EXPECT_EQ(mostEggsFrom25, 6);
  EXPECT_EQ(mostChutes, 4) << "game B uses all four chutes";

  ASSERT_GT(DodgeToGameOver(d, player, counter), 0);
  d.Tick(kKeyGameB);
  d.Tick(kKeyGameB);
  EXPECT_EQ(d.Number(), 999);
}

TEST(EggGame, GameANeverHasEggsInFourChutes) {
  EggDevice d;
  d.StartGame(kKeyGameA);
  Player player;
  int mostChutes = 0;
  while (d.now < 400000 && d.Number() != 150) {
    d.m.ZeroMiss();
    d.Tick(player.Keys(d, true));
    mostChutes = std::max(mostChutes, d.ActiveChutes());
  }
  ASSERT_EQ(d.Number(), 150);
  EXPECT_EQ(mostChutes, 3);
}

struct BonusCase {
  int score;
  bool bonus;
};

class EggBonus : public ::testing::TestWithParam<BonusCase> {};

// A whole miss shortly before the score: a catch to 200 or 500 then runs five ticks of sound 3 that hide and
// show the miss marks and clear the misses; a catch to another hundred does not.
TEST_P(EggBonus, CatchAtTwoOrFiveHundredWithMissesClearsThem) {
  const BonusCase& c = GetParam();
  EggDevice d;
  d.StartGame(kKeyGameA);
  Player player;
  MissCounter counter;
  const auto scoreIs = [&](int s) { return [&d, s] { return d.Number() == s; }; };
  FigureWatch watch;
  Play(d, player, counter, scoreIs(c.score - 30), [] { return true; }, true, 2000000, &watch);
  ASSERT_EQ(d.Number(), c.score - 30);
  // Let eggs fall while the half-miss figure is off, until one miss has been counted.
  Play(d, player, counter, [&] { return !counter.kinds.empty(); },
       [&] { return counter.Open() || d.Lit(kHalfMiss) || !watch.Settled(); }, false, 200000, &watch);
  ASSERT_EQ(counter.kinds, std::vector<MissCounter::Kind>{MissCounter::Whole});
  Play(d, player, counter, [&] { return d.sounds.back().code == kSoundCatch && d.Number() == c.score; },
       [] { return true; }, false, 200000);
  ASSERT_EQ(d.Number(), c.score);
  ASSERT_EQ(counter.kinds.size(), 1u) << "one miss only";
  const int64_t caught = d.now;
  const size_t first = d.sounds.size();
  const std::vector<bool> twoHalfPoints = {true, false, false, true};
  const std::vector<bool> none = {false, false, false, false};

  if (!c.bonus) {
    Play(d, player, counter, [] { return false; }, [] { return true; }, false, Ticks(StepDelay(c.score)) + 1);
    for (size_t i = first; i < d.sounds.size(); ++i) EXPECT_NE(d.sounds[i].code, kSoundTick);
    EXPECT_EQ(d.MissMarks(), twoHalfPoints);
    return;
  }
  int64_t at = caught + Ticks(StepDelay(c.score));
  for (int step = 1; step <= 5; ++step) {
    d.Run(static_cast<int>(at - d.now));
    EXPECT_EQ(d.sounds.back(), (SoundAt{at, kSoundTick})) << "bonus tick " << step;
    EXPECT_EQ(d.MissMarks(), step % 2 == 0 ? twoHalfPoints : none) << "bonus tick " << step;
    at += 50;
  }
  d.Run(static_cast<int>(at - d.now));
  EXPECT_EQ(d.sounds.back(), (SoundAt{at, kSoundStep}));
  EXPECT_EQ(d.sounds.size() - first, 6u);
  EXPECT_EQ(d.MissMarks(), none);
}

INSTANTIATE_TEST_SUITE_P(Egg, EggBonus,
                         ::testing::Values(BonusCase{200, true}, BonusCase{500, true}, BonusCase{300, false}));

// The final score stays for 300 s, then the device goes back to the clock with the time that ran on.
TEST(EggGame, GameOverReturnsToTheClock) {
  EggDevice d;
  d.StartGame(kKeyGameA);
  Player player;
  MissCounter counter;
  const int64_t over = DodgeToGameOver(d, player, counter);
  ASSERT_GT(over, 0);
  EXPECT_EQ(counter.misses, 6);
  d.Run(static_cast<int>(over + 30000 - d.now));
  EXPECT_FALSE(d.Lit(kColon));
  EXPECT_EQ(d.Number(), 0);
  d.Tick();  // ClockReturn draws the clock
  EXPECT_TRUE(d.Lit(kColon));
  EXPECT_TRUE(d.Lit(kAm));
  // The clock has run since the call after the Game A press.
  const int64_t minutes = (d.now - 1) * 10 / 60000;
  EXPECT_EQ(d.Number(), 1200 + minutes);
  EXPECT_EQ(d.Catcher(), 1);
  EXPECT_EQ(d.Eggs(), 0);
  EXPECT_EQ(d.MissMarks(), (std::vector<bool>{false, false, false, false}));
  EXPECT_FALSE(d.Lit(kGameA));
}


// --- Clock, demonstration and alarm -----------------------------------------------------------------------

// The break scene of one side as shown: 1 broken egg, 2 to 5 positions 1 to 4, 0 nothing; -1 if mixed.
int SceneStep(const EggDevice& d, bool left) {
  const int base = left ? kLeftBase : kRightBase, broken = left ? kBrokenLeft : kBrokenRight;
  const int first = left ? kLeftScene : kRightScene;
  int lit = 0, step = 0;
  for (int p = 0; p < 4; ++p) {
    if (d.Lit(first + p)) {
      ++lit;
      step = p + 2;
    }
  }
  if (d.Lit(broken)) {
    ++lit;
    step = 1;
  }
  if (lit > 1 || d.Lit(base) != (lit == 1)) return -1;
  return step;
}

// The demonstration moves once a second: the catcher to a random chute, the eggs (at most five), and a break
// scene that walks its four positions after an egg falls on its side. The half-miss figure toggles every 5 s.
TEST(EggGame, ClockDemonstration) {
  EggDevice d;
  GoToClock(d);
  const int64_t start = d.now;
  EXPECT_EQ(d.Catcher(), 1);
  EXPECT_TRUE(d.Lit(kColon));
  std::vector<uint8_t> picture = d.m.segments;
  int scene[2] = {0, 0};
  bool positions[4] = {};
  bool sceneStarted[2] = {false, false};
  for (int step = 1; step <= 600; ++step) {
    d.Run(99);
    ASSERT_EQ(d.m.segments, picture) << "the picture changes only once a second";
    d.Tick();
    ASSERT_EQ(d.now, start + 100 * step);
    picture = d.m.segments;
    const int at = d.Catcher();
    ASSERT_GE(at, 0);
    positions[at] = true;
    EXPECT_EQ(d.Lit(kBodyLeft), at == 0 || at == 2);
    EXPECT_LE(d.Eggs(), 5);
    EXPECT_EQ(d.Lit(kHalfMiss), (step / 5) % 2 == 0) << "demo step " << step;
    for (int side = 0; side < 2; ++side) {
      const int now = SceneStep(d, side == 0);
      ASSERT_GE(now, 0);
      if (scene[side] >= 1 && scene[side] <= 4) {
        EXPECT_EQ(now, scene[side] + 1) << "demo step " << step;
      } else {
        EXPECT_LE(now, 1) << "demo step " << step;
      }
      sceneStarted[side] = sceneStarted[side] || now == 1;
      scene[side] = now;
    }
  }
  EXPECT_TRUE(positions[0] && positions[1] && positions[2] && positions[3]);
  EXPECT_TRUE(sceneStarted[0] && sceneStarted[1]) << "eggs fall on both sides";
  EXPECT_TRUE(d.sounds.empty()) << "the demonstration is silent";
}

// While held, Time shows the alarm time; released, the clock comes back.
TEST(EggGame, TimeKeyShowsTheAlarmTimeWhileHeld) {
  EggDevice d;
  GoToClock(d);
  d.Run(10, kKeyTime);
  EXPECT_EQ(d.Number(), 1200);
  EXPECT_TRUE(d.Lit(kPm)) << "the alarm's 12:00 is noon";
  d.Tick();
  EXPECT_TRUE(d.Lit(kAm)) << "the clock's 12:00 is midnight";
  EXPECT_TRUE(d.Lit(kArm[1]));
}

// The alarm rings through its minute in the clock, with sound 5 once a second and the half-miss figure lit.
// The clock redraws at the end of its 1000 ms wait, always in the second half of the ringing cycle, so the
// bell shows its second pose with its ring mark throughout. Time silences it for the rest of that minute.
TEST(EggGame, AlarmRingsInTheClockUntilSilenced) {
  EggDevice d;
  d.Tick(kKeyAlarm);  // armed, alarm time 12:00
  d.Tick();
  EXPECT_TRUE(d.Lit(kBellPose1));
  EXPECT_FALSE(d.Lit(kRing1));
  GoToClock(d);
  const int64_t clockStart = d.now;
  d.m.SetTime(12, 0);
  d.Run(100);
  // The bell swings: pose 1 with its ring mark in the first half of each second, pose 2 in the second.
  int pose1 = 0;
  int pose2 = 0;
  for (int i = 0; i < 1000; ++i) {
    d.Tick();
    const bool first = d.Lit(kBellPose1) && d.Lit(kRing1) && !d.Lit(kBellPose2) && !d.Lit(kRing2);
    const bool second = d.Lit(kBellPose2) && d.Lit(kRing2) && !d.Lit(kBellPose1) && !d.Lit(kRing1);
    ASSERT_TRUE(first || second) << "exactly one pose at a time";
    (first ? pose1 : pose2)++;
    if ((d.now - clockStart) % 100 == 0) {
      EXPECT_TRUE(d.Lit(kHalfMiss)) << "ringing lights the figure at every demo step";
    }
  }
  EXPECT_GT(pose1, 400);
  EXPECT_GT(pose2, 400);
  ASSERT_GE(d.sounds.size(), 10u);
  for (size_t i = 0; i < d.sounds.size(); ++i) {
    EXPECT_EQ(d.sounds[i].code, 5);
    if (i > 0) {
      EXPECT_EQ(d.sounds[i].tick - d.sounds[i - 1].tick, 100);
    }
  }
  GoToClock(d);
  const size_t rung = d.sounds.size();
  d.Run(1000);
  EXPECT_EQ(d.sounds.size(), rung) << "silenced";
  EXPECT_TRUE(d.Lit(kBellPose1));
  EXPECT_FALSE(d.Lit(kRing1) || d.Lit(kBellPose2));
}

// In play the alarm sounds nothing: the Play picture shows no bell, only the half-miss figure.
TEST(EggGame, AlarmIsQuietInPlay) {
  EggDevice d;
  d.Tick(kKeyAlarm);
  d.StartGame(kKeyGameA);
  d.m.SetTime(12, 0);
  d.Run(499);  // play steps only: the first egg needs 21 steps to fall
  for (const SoundAt& s : d.sounds) EXPECT_EQ(s.code, kSoundStep);
  EXPECT_EQ(d.sounds.size(), 19u);
  EXPECT_TRUE(d.Lit(kHalfMiss));
}

}  // namespace
}  // namespace lk::test
